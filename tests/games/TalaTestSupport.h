#pragma once
// What the Ta La tests share: the shedding tables' rig against devserver (pumps, the table channel's frames as
// devserver recorded them, the seats' badges) with readings of a Ta La table: the user's hand as Ta La codes, a
// seat's discards, eaten cards and melds, the stock, the turn buttons, and how long a turn ring runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestInput.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/meld/GameSceneTaLa.h"
#include "games/meld/GameTaLa.h"
#include "games/meld/MeldSeat.h"
#include "games/meld/TalaFunction.h"
#include "games/shedding/SheddingTestSupport.h"
#include "session/ServerClient.h"
#include "table/control/GameSceneControl.h"
#include "table/scene/GameNotification.h"

namespace tala_test {

constexpr int TA_LA = 8006;

class TalaTest : public shedding_test::SheddingTest {
  protected:
    static GameTaLa& tala() { return dynamic_cast<GameTaLa&>(*game()); }
    static GameSceneTaLa& scene() { return dynamic_cast<GameSceneTaLa&>(*GameApplication::gameScene()); }
    static void inject(const std::string& text) { TableMessageRouter::inject(TA_LA, text); }

    // Codes of a list, "*" after a selected card, "+" after one whose eaten mark shows.
    static std::string codes(const CardList& cards) {
        std::string out;
        for (const auto& card : cards) {
            out += (out.empty() ? "" : " ") + std::to_string(card->card.encode_tala());
            if (card->isSelected()) out += "*";
            if (eatenMark(*card)) out += "+";
        }
        return out;
    }
    // A seat's meld part (its discards, eaten cards and melds), and the user's.
    static MeldSeating& meld(const std::string& name) { return *MeldSeats::of(game()->getPlayer(name).get()); }
    static MeldUser& meldMe() { return *MeldSeats::user(*game()); }
    static std::string hand() { return codes(me().cards); }
    // A seat's face-up discards and eaten cards as codes.
    static std::string discards(const std::string& name) { return codes(meld(name).baidadanh_tala); }
    static std::string eaten(const std::string& name) { return codes(meld(name).baidaan_tala); }
    static std::string melds(const Player& seat) {
        std::string out;
        for (const auto& meld : MeldSeats::of(&seat)->listphomha) out += (out.empty() ? "[" : " [") + codes(meld) + "]";
        return out;
    }
    static bool eatenMark(const CardView& card) {
        engine::Node* mark = card.rectTransform() ? card.rectTransform()->findChild("Image") : nullptr;
        auto* image = mark ? mark->get<engine::Image>() : nullptr;
        return image && image->enabled();
    }
    // The stock as its pile shows it: "" once it is gone.
    static std::string stock() {
        const auto& pile = scene().bobai;
        if (!pile || !pile->activeInHierarchy()) return "";
        auto* text = pile->findChild("Text") ? pile->findChild("Text")->get<engine::Text>() : nullptr;
        return text ? text->plainText() : "?";
    }
    // The table notice as shown; "" while hidden.
    static std::string noticeText() {
        auto& banner = scene().controllerControl->gameNotification;
        if (!banner || !banner->node().activeInHierarchy()) return "";
        auto* text = banner->node().getInChildren<engine::Text>();
        return text ? text->plainText() : "";
    }
    static bool marks() { return scene().selectedCardArrow1 && scene().selectedCardArrow2; }
    // The turn buttons shown: "x" arrange, "d" discard, "l" lay, "s" send.
    static std::string buttons() {
        std::string out;
        if (shown(me().fbtn_3)) out += "x";
        if (shown(me().fbtn_2)) out += "d";
        if (shown(me().fbtn_1)) out += "l";
        if (shown(me().fbtn_4)) out += "s";
        return out;
    }
    static bool tap(const std::shared_ptr<CardView>& card) {
        return card && card->rectTransform() && engine::testing::click(*card->rectTransform());
    }
    static bool tapCode(int code) {
        for (const auto& card : me().cards)
            if (card->card.encode_tala() == code) return tap(card);
        return false;
    }
    static bool tapStock() { return scene().bobai && engine::testing::click(*scene().bobai); }
    // The seconds a seat's running ring was started with, read from how far it fills in 2 s; the table's
    // messages wait meanwhile.
    double ringSeconds(const Player& seat) {
        if (!seat.viewControl || !seat.viewControl->countingDown()) return 0;
        connection->lockProcessing();
        const float before = seat.viewControl->Circle->fillAmount();
        advance(2);
        const float after = seat.viewControl->Circle->fillAmount();
        connection->unLockProcessing();
        return after > before ? 2.0 / (after - before) : 0;
    }
};

}  // namespace tala_test
