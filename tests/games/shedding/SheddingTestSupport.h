#pragma once
// What the Tien Len and Sam tests share: the table rig against devserver (table/TableTestSupport.h) with pings
// that answer (a long hand must not look like lost internet), frames pumped until the table reaches a state, the
// table channel's frames as devserver recorded them, and readings of the user's hand, buttons and seat badges.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/NetProbes.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/decor/Blinking2.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

namespace shedding_test {

class SheddingTest : public table_test::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        auto probes = std::make_shared<engine::FakeNetProbes>();
        probes->autoAnswer = true;
        engine::NetProbes::install(probes);
    }

    // Fixed steps until `done` holds, waiting for devserver's frames in real time (at most `limitMs`).
    bool pumpUntil(const std::function<bool()>& done, int limitMs = 3000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (connection && connection->queuedPackets() == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            frames(1);
        }
        return true;
    }
    void advance(double seconds) { frames(static_cast<int>(seconds / engine::Time::FIXED_DELTA + 0.5)); }

    // The table channel's messages the client sent, exactly as they arrived, in order.
    static std::vector<std::string> tableSends(const test_support::DevServer& server) {
        std::vector<std::string> out;
        for (const auto& line : server.recordLines()) {
            auto parsed = JSONNode::parse(line);
            if (!parsed) continue;
            JSONNode& record = parsed.node();
            if (record.getString("class") != "GameTransportPacket") continue;
            if (const JSONNode* fields = record.getObject("fields")) out.push_back(fields->getString("gamedata"));
        }
        return out;
    }
    bool waitForSends(const test_support::DevServer& server, std::size_t count) {
        return server.waitForRecord([&](const auto&) { return tableSends(server).size() >= count; }, 2000);
    }

    static ThisPlayer& me() { return *game()->thisPlayer; }
    static std::shared_ptr<OtherPlayer> other(const std::string& name) {
        return std::dynamic_pointer_cast<OtherPlayer>(game()->getPlayer(name));
    }
    // The user's hand as Tien Len codes, "*" after a selected card.
    static std::string hand() {
        std::string out;
        for (const auto& card : me().cards)
            out += (out.empty() ? "" : " ") + std::to_string(card->card.encode_tienlen()) +
                   (card->isSelected() ? "*" : "");
        return out;
    }
    static std::string played() {
        std::string out;
        for (const Card& card : game()->lastCards)
            out += (out.empty() ? "" : " ") + std::to_string(card.encode_tienlen());
        return out;
    }
    static bool shown(const engine::Ref<engine::Button>& button) {
        return button && button->node().activeInHierarchy();
    }
    static bool blinking(const engine::Ref<engine::Button>& button) {
        auto* b = button ? button->node().get<Blinking2>() : nullptr;
        return b && b->blinking;
    }
    // The seat's result badge text ("" while it is hidden).
    static std::string badge(const Player& seat) {
        if (!seat.viewControl || !seat.viewControl->WinnerImage || !seat.viewControl->WinnerImage->activeSelf())
            return "";
        engine::Node* label = seat.viewControl->WinnerImage->findChild("Text");
        auto* text = label ? label->get<engine::Text>() : nullptr;
        return text ? text->plainText() : "";
    }
    // The user's turn: the seat's ring runs and the play button shows or the automatic pass waits.
    static bool myTurn() { return me().viewControl && me().viewControl->countingDown(); }
    static bool click(const engine::Ref<engine::Button>& button) {
        return button && engine::testing::click(button->node());
    }
    static bool tapCard(int code) {
        for (const auto& card : me().cards)
            if (card->card.encode_tienlen() == code && card->rectTransform())
                return engine::testing::click(*card->rectTransform());
        return false;
    }
};

}  // namespace shedding_test
