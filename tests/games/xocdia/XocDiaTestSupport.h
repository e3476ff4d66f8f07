#pragma once
// What the Xoc Dia table tests share: the table tests' rig with the Xoc Dia table installed, and readers of what
// the table shows (a door's labels and chips, the lights, the history board, the bowl).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "games/xocdia/GameSceneXocDia.h"
#include "games/xocdia/GameXocDia.h"
#include "games/xocdia/XocDiaAnim.h"
#include "games/xocdia/XocDiaPanel.h"
#include "games/xocdia/XocDiaSeat.h"
#include "session/routing/TableMessageRouter.h"
#include "table/TableTestSupport.h"
#include "table/scene/GameNotification.h"

namespace xocdia_test {

constexpr int XOC_DIA = 8013;

class XocDiaTest : public table_test::TableTest {
  protected:
    void advance(double seconds) { engine->advance(seconds, engine::Time::FIXED_DELTA); }
    bool pumpUntil(const std::function<bool()>& done, int limit = 40) {
        for (int i = 0; i < limit && !done(); ++i)
            if (!nextPacket()) return done();
        return done();
    }
    static void inject(const std::string& text) { TableMessageRouter::inject(XOC_DIA, text); }

    static GameXocDia& xocdia() { return dynamic_cast<GameXocDia&>(*Game::current()); }
    static GameSceneXocDia& scene() { return dynamic_cast<GameSceneXocDia&>(*GameApplication::gameScene()); }
    static XocDiaPanel& panel() { return *GameSceneXocDia::panelOf(GameApplication::gameScene()); }
    static XocDiaAnim& bowl() { return *panel().xocDiaAnim; }
    static Player& seat(const std::string& name) { return *Game::current()->getPlayer(name); }
    // A seat's Xoc Dia part (its chips and amounts), and the user's Xoc Dia seat.
    static XocDiaSeating& bets(const std::string& name) { return *XocDiaSeats::of(&seat(name)); }
    static XocDiaUser& user() { return *XocDiaSeats::user(*Game::current()); }

    static bool shown(const engine::Node* node) { return node && node->activeInHierarchy(); }
    // A door's label ("totalMoney", "userMoney") as shown; "" while hidden.
    static std::string doorText(int door, const char* label) {
        engine::Node* node = panel().cua[static_cast<std::size_t>(door - 1)]->findChild(label);
        return shown(node) ? node->get<engine::Text>()->plainText() : "";
    }
    // The chips that have landed on a door.
    static int landed(int door) {
        int n = 0;
        for (const auto& chip : panel().cua[static_cast<std::size_t>(door - 1)]->child("xu").children())
            if (!chip->destroyRequested()) ++n;
        return n;
    }
    // The chips still flying (children of the panel itself).
    static int flying() {
        int n = 0;
        for (const auto& child : panel().node().children())
            if (!child->destroyRequested() && child->name().find("PFChipXocDia") != std::string::npos) ++n;
        return n;
    }
    static std::vector<int> litDoors() {
        std::vector<int> out;
        for (int d = 1; d <= 6; ++d)
            if (shown(panel().img_coin[static_cast<std::size_t>(d - 1)].get())) out.push_back(d);
        return out;
    }
    // The history board's cells as "e" (even) and "o" (odd), oldest first, and the two counters.
    static std::string board() {
        std::string out;
        for (const auto& cell : panel().img_result)
            if (cell && cell->node().activeSelf()) out += cell->sprite() == panel().img_chan ? "e" : "o";
        return out + " " + panel().num_chan->text() + "/" + panel().num_le->text();
    }
    static std::string noticeText() {
        auto& banner = scene().controllerControl->gameNotification;
        if (!banner || !banner->node().activeInHierarchy()) return "";
        auto* text = banner->node().getInChildren<engine::Text>();
        return text ? text->plainText() : "";
    }
    static void press(const engine::Ref<engine::Button>& button) { button->invoke(); }
    static bool bowlShaking() {
        GameScene* s = GameApplication::gameScene();
        XocDiaPanel* p = GameSceneXocDia::panelOf(s);
        return p && p->xocDiaAnim && p->xocDiaAnim->isShaking;
    }
    static void pressLeave() { scene().buttonLeaveTable->get<engine::Button>()->invoke(); }
    // How many table messages holding `part` were routed.
    int routed(const std::string& part) const {
        int n = 0;
        for (const auto& line : log.all())
            if (line.find("GameTransportPacket: ") != std::string::npos && line.find(part) != std::string::npos) ++n;
        return n;
    }
    static void pressDoor(int door) {
        panel().cua[static_cast<std::size_t>(door - 1)]->get<engine::Button>()->invoke();
    }
};

}  // namespace xocdia_test
