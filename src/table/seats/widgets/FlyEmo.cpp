/*
 * Runs the menu that opens over a chosen seat. The seat must be in selectedPlayer before show(),
 * which marks it as clicked, then places and turns the menu. A throw or a kick goes out as a
 * request and closes the menu through dismiss(), which clears the mark but keeps selectedPlayer.
 */
#include "table/seats/widgets/FlyEmo.h"

#include <string>

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/model/Game.h"
#include "table/seats/Player.h"
#include "table/seats/ThisPlayer.h"

void FlyEmo::awake() {
    rect = node();
    for (int i = 0; i < ITEMS; ++i)
        if (auto item = bind<engine::Button>("Item" + std::to_string(i))) own(item->onClick([this, i] { sendMsg(i); }));
    if (auto kick = bind<engine::Button>("Kick")) own(kick->onClick([this] { confirmKick(); }));
    if (auto close = bind<engine::Button>("Close")) own(close->onClick([this] { dismiss(); }));
}

// The tests run in order, so a corner seat takes the first match: (600, -300) gives 0 and (600,
// 300) gives 90. The limits are exclusive, so x = 500 is not yet a side.
float FlyEmo::turnFor(engine::Vec2 seat) {
    if (seat.y < -250) return 0;
    if (seat.x > 500) return 90;
    if (seat.y > 250) return 180;
    if (seat.x < -500) return -90;
    return 0;
}

void FlyEmo::show() {
    // By now selectedPlayer already holds the new seat, so marked_ is what remembers the one
    // marked last time. It is weak and keeps no seat alive.
    if (auto previous = marked_.lock(); previous && previous != selectedPlayer) previous->isClickPlayer = false;
    marked_ = selectedPlayer;
    if (!selectedPlayer) return;
    selectedPlayer->isClickPlayer = true;
    node().setActive(true);
    const engine::Vec2 seat = selectedPlayer->seatPosition();
    engine::Transform& t = node().transform();
    t.setAnchoredPosition(seat);
    const float turn = turnFor(seat);
    t.setLocalEulerAngles({0, 0, turn});
    // The pictures on the items stay upright whichever way the menu faces.
    for (const auto& child : node().children())
        if (engine::Node* icon = child->findChild("Icon")) icon->transform().setLocalEulerAngles({0, 0, -turn});
}

void FlyEmo::dismiss() {
    node().setActive(false);
    if (selectedPlayer) selectedPlayer->isClickPlayer = false;
}

bool FlyEmo::isShown() const {
    return node().activeSelf();
}

void FlyEmo::sendMsg(int i) {
    if (selectedPlayer) {
        auto game = Game::current();
        // A user seated at the table sends under the seat's name, otherwise under the account's
        // in-game name. Item 3 travels as the chat text "*f3".
        const std::string sender =
            game && game->thisPlayer ? game->thisPlayer->name : GameApplication::user().inGameName();
        if (const auto& connection = GameApplication::connection())
            connection->sendChatInGame(sender, "", "*f" + std::to_string(i), selectedPlayer->name);
    }
    dismiss();
}

void FlyEmo::confirmKick() {
    auto game = Game::current();
    if (!game || game->state() != Game::State::WAITING || !selectedPlayer) return;
    // The name is copied before the menu closes, so the request does not depend on the selection
    // any more.
    const std::string target = selectedPlayer->name;
    dismiss();
    game->requestKick(target);
}
