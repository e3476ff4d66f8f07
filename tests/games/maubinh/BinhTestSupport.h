#pragma once
// What the Mau Binh table tests share: the table tests' rig with the Mau Binh table installed over the table core,
// and readers of what the table shows (the user's hand, the panel, the row names and amounts floating over the
// table, the result popup).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "games/maubinh/BinhFunctionComponent.h"
#include "games/maubinh/GameBinh.h"
#include "games/maubinh/GameSceneBinh.h"
#include "games/maubinh/ResultBinh.h"
#include "table/TableTestSupport.h"
#include "table/cards/CardView.h"

namespace binh_test {

constexpr int MAU_BINH = 8004;

class BinhTest : public table_test::TableTest {
  protected:
    void advance(double seconds) { engine->advance(seconds, engine::Time::FIXED_DELTA); }
    // Hands over packets until `done` holds (at most `limit` packets).
    bool pumpUntil(const std::function<bool()>& done, int limit = 30) {
        for (int i = 0; i < limit && !done(); ++i)
            if (!nextPacket()) return done();
        return done();
    }
    // How many table messages holding `part` were routed.
    int routed(const std::string& part) const {
        int n = 0;
        for (const auto& line : log.all())
            if (line.find("GameTransportPacket: ") != std::string::npos && line.find(part) != std::string::npos) ++n;
        return n;
    }

    static GameBinh& binh() { return dynamic_cast<GameBinh&>(*Game::current()); }
    static GameSceneBinh& scene() { return dynamic_cast<GameSceneBinh&>(*GameApplication::gameScene()); }
    static BinhFunctionComponent& panel() { return *scene().binhComp; }

    static std::vector<int> handCodes() {
        std::vector<int> out;
        for (const auto& card : Game::current()->thisPlayer->cards) out.push_back(card->card.encode_binh());
        return out;
    }
    static bool shown(const engine::Ref<engine::Node>& node) { return node && node->activeInHierarchy(); }

    // The texts of the live labels below a layer (row names on the card layer, amounts on the effect layer).
    static std::vector<std::string> textsUnder(const engine::Ref<engine::Node>& layer) {
        std::vector<std::string> out;
        if (!layer) return out;
        for (const auto& child : layer->children()) {
            if (child->destroyRequested() || !child->activeSelf()) continue;
            if (auto* text = child->getInChildren<engine::Text>()) out.push_back(text->plainText());
        }
        return out;
    }
    static std::vector<std::string> rowNames() { return textsUnder(scene().cardLayer); }
    static std::vector<std::string> amounts() { return textsUnder(scene().effectLayer); }
    // Card views on the card layer.
    static int cardViews() {
        int n = 0;
        for (const auto& child : scene().cardLayer->children())
            if (!child->destroyRequested() && !child->getInChildren<engine::Text>()) ++n;
        return n;
    }
    // The rows of the result popup: "player|mark|note" each; none while it is closed.
    static std::vector<std::string> popupRows() {
        std::vector<std::string> out;
        engine::Node* popup = scene().resultBinh ? &scene().resultBinh->node() : nullptr;
        if (!popup || !popup->activeInHierarchy()) return out;
        engine::Node* list = popup->findChild("itemList");
        for (const auto& row : list->children()) {
            if (row->destroyRequested()) continue;
            auto text = [&](const char* name) { return row->findChild(name)->get<engine::Text>()->plainText(); };
            out.push_back(text("player") + "|" + text("mark") + "|" + text("note"));
        }
        return out;
    }
};

}  // namespace binh_test
