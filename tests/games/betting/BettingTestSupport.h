#pragma once
// What the betting-table tests share over the Tien Len rig (pumped frames against devserver, the recorded sends):
// readings of the seats' markers, the pot, the banner and the pre-select panel.
#include <string>

#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/betting/BettingScene.h"
#include "games/betting/BettingSeat.h"
#include "games/betting/BettingTables.h"
#include "games/betting/ChipBetControl.h"
#include "games/betting/PokerFuntionsOthersTurn.h"
#include "games/shedding/SheddingTestSupport.h"

namespace betting_test {

class BettingTest : public shedding_test::SheddingTest {
  protected:
    static std::shared_ptr<BettingGame> betting() { return std::dynamic_pointer_cast<BettingGame>(game()); }
    static Player& seat(const std::string& name) { return *game()->getPlayer(name); }
    // A seat's betting part (its folding, total and marker), and the user's.
    static BettingSeating& bets(const std::string& name) { return *BettingSeats::of(&seat(name)); }
    static BettingSeating& myBets() { return *BettingSeats::of(game()->thisPlayer.get()); }
    // "<picture> <label>" of a seat's live marker; "-" without one.
    static std::string marker(const std::string& name) {
        const auto& m = bets(name).chipBetControl;
        if (!m) return "-";
        return (m->image ? m->image->sprite() : "?") + " " + (m->text ? m->text->plainText() : "?");
    }
    static BettingScene* scene() { return dynamic_cast<BettingScene*>(GameApplication::gameScene()); }
    static std::string banner() { return scene() ? scene()->bannerText() : ""; }
    static PokerFuntionsOthersTurn* panel() { return scene()->controls.othersTurnPanel(); }
    // "f1:<picture>/<label> f2:..." of the pre-select panel's shown buttons; "hidden" while it is.
    static std::string panelLook() {
        PokerFuntionsOthersTurn* p = panel();
        if (!p || !p->showing()) return "hidden";
        std::string out;
        for (auto* b : {&p->f1, &p->f2, &p->f3, &p->f4}) {
            if (!*b || !(*b)->node().activeSelf()) continue;
            engine::Node& n = (*b)->node();
            auto* label = n.findChild("Text") ? n.findChild("Text")->get<engine::Text>() : nullptr;
            out += (out.empty() ? "" : " ") + n.name() + ":" + n.get<engine::Image>()->sprite() + "/" +
                   (label ? label->plainText() : "");
        }
        return out;
    }
    static bool onTurnButtons() {
        auto& c = scene()->controls;
        return c.PokerFuntionsOnTurn && c.PokerFuntionsOnTurn->activeSelf();
    }
};

}  // namespace betting_test
