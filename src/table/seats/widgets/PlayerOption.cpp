/*
 * Shows a seat's name and a kick button near that seat. selectedPlayer must be set before show(),
 * which does nothing without it; dismiss() only hides the panel and leaves the selection.
 */
#include "table/seats/widgets/PlayerOption.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "table/model/Game.h"
#include "table/seats/Player.h"

void PlayerOption::awake() {
    rect = node();
    title = bind<engine::Text>("Name");
    if (auto kick = bind<engine::Button>("Kick")) own(kick->onClick([this] { confirmKick(); }));
    if (auto close = bind<engine::Button>("Close")) own(close->onClick([this] { dismiss(); }));
}

void PlayerOption::show() {
    if (!selectedPlayer) return;
    // A seat at (500, -200) puts the panel at (400, -160), pulled toward the origin.
    node().transform().setAnchoredPosition(selectedPlayer->seatPosition() * PLACE_SHARE);
    if (title) title->setText(engine::Markup::escape(selectedPlayer->displayName()));
    node().setActive(true);
}

void PlayerOption::dismiss() {
    node().setActive(false);
}

bool PlayerOption::isShown() const {
    return node().activeSelf();
}

// Unlike the kick in FlyEmo, this one does not test the game's state before it asks.
void PlayerOption::confirmKick() {
    auto game = Game::current();
    if (!game || !selectedPlayer) return;
    const std::string target = selectedPlayer->name;
    dismiss();
    game->requestKick(target, false);
}
