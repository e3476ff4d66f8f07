/*
 * Models the Xoc Dia table: where its seats stand, which seats it makes, and how bets are cleared
 * on a rejoin. The smaller tables take their places from the nine of StaticPos9, which is worked
 * out from the screen height at each call. Bets are held by the seats and the door totals by the
 * scene, so clearBets goes through both.
 */
#include "games/xocdia/GameXocDia.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/xocdia/GameSceneXocDia.h"
#include "games/xocdia/XocDiaPanel.h"
#include "games/xocdia/XocDiaSeat.h"
#include "session/GameType.h"
#include "table/GameScene.h"
#include "table/seats/SeatFactory.h"

namespace {

float k() {
    // With no engine running the design height stands in, so the scale is 1 and the places come
    // out unscaled.
    const float height =
        engine::Engine::currentOrNull() ? engine::Engine::screenSize().y : static_cast<float>(Game::HEIGHT);
    return height / static_cast<float>(Game::HEIGHT);
}

Game::Positions pick(std::initializer_list<std::size_t> places) {
    const Game::Positions all = GameXocDia::StaticPos9();
    Game::Positions out;
    // The index is not checked: each place must be 0 to 8.
    for (std::size_t i : places) out.push_back(all[i]);
    return out;
}

}  // namespace

GameXocDia::GameXocDia() : Game(GameType::XOCDIA) {}

Game::Positions GameXocDia::StaticPos9() {
    const float s = k();
    return {{-40, -265 * s}, {530, -115 * s}, {530, 125 * s},  {350, 265 * s},  {165, 265 * s},
            {-165, 265 * s}, {-350, 265 * s}, {-530, 125 * s}, {-530, -115 * s}};
}

Game::Positions GameXocDia::POS2() const {
    return pick({0, 3});
}

Game::Positions GameXocDia::POS4() const {
    return pick({0, 2, 4, 7});
}

Game::Positions GameXocDia::POS5() const {
    return pick({0, 2, 4, 5, 7});
}

void GameXocDia::onReconnection() {
    Game::onReconnection();
    clearBets();
}

void GameXocDia::clearBets() {
    for (const auto& seat : players)
        if (XocDiaSeating* bets = XocDiaSeats::of(seat.get())) bets->clearBets();
    // The cast gives null for no scene or another kind of scene; the seats' bets are cleared by
    // then, and only totals and panel are skipped.
    auto* s = dynamic_cast<GameSceneXocDia*>(gameScene.get());
    if (!s) return;
    s->betTotal.clear();
    if (XocDiaPanel* panel = GameSceneXocDia::panelOf(s)) {
        panel->textTotalMoneyUpdate();
        panel->thisPlayerUpdate();
    }
}

const SeatFactory& GameXocDia::seatFactory() const {
    return FamilySeats<XocDiaTableSeat>::factory();
}

void GameXocDia::finishThisGame(const JSONNode& results) {
    Game::finishThisGame(results);
    if (GameScene* s = gameScene.get()) s->enableLeaveGameButton(LEAVE_AFTER_FINISH);
}

std::optional<engine::Vec2> GameXocDia::getVitriCuaDat(int cuadat) {
    // Doors count from 1 and the array from 0: door 3 gives {-260, -100}, doors 0 and 7 give none.
    if (cuadat < 1 || cuadat > static_cast<int>(POSCuaDat.size())) return std::nullopt;
    return POSCuaDat[static_cast<std::size_t>(cuadat - 1)];
}
