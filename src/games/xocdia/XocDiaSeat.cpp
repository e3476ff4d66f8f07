/*
 * Shows a seat's bets as chips on the panel's doors and settles them when bets are taken back or
 * the hand ends. A bet becomes one or more chips listed in listDatCuoc as soon as they are made,
 * and huycuoc, finishXocDia and clearBets each empty that list, so a chip is paid or removed once.
 * Chips live in the panel's tree and may go with it, so they are held by Ref and tested before
 * use. The user's requests only send a message: chips and amounts do not change here when one goes
 * out.
 */
#include "games/xocdia/XocDiaSeat.h"

#include <fmt/format.h>

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "games/xocdia/GameSceneXocDia.h"
#include "games/xocdia/XocDiaPanel.h"
#include "games/xocdia/XocDiaRules.h"
#include "games/xocdia/XocDiaSends.h"
#include "json/JSONNode.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/SeatFactory.h"

namespace {

// Where a chip lies on its door: the centre moved by whole units, x -70..69 and y -30..29.
engine::Vec2 spotOn(engine::Vec2 centre) {
    return {centre.x + static_cast<float>(engine::Random::range(-70, 70)),
            centre.y + static_cast<float>(engine::Random::range(-30, 30))};
}

// A chip flies to `to` in the panel and is gone on arrival.
void flyAway(XocDiaPanel* panel, engine::Node& chip, engine::Vec2 to, float seconds) {
    // With no panel there is nothing to fly across, so the chip goes at once.
    if (!panel) {
        chip.destroy();
        return;
    }
    // The target is a place in the panel, so the chip leaves its door's "xu" before the move
    // starts.
    chip.setParent(&panel->node(), true);
    // The callback keeps a Ref, not the node's address, because the chip can be gone before it
    // arrives.
    engine::Ref<engine::Node> held = chip;
    engine::Tween::moveAnchored(chip, to, seconds).ease(engine::Ease::OutQuart).onComplete([held] {
        if (held) held->destroy();
    });
}

// The seat's place at the table (the view's place in the seat table), where its chips leave from and return to.
engine::Vec2 placeOf(const std::shared_ptr<Game>& game, const Player& seat) {
    // Falls back to the seat's own position when there is no game or the game has no place for
    // this seat.
    const auto place = game ? game->getViewPositionOfPlayer(seat) : std::nullopt;
    return place.value_or(seat.seatPosition());
}

}  // namespace

bool XocDiaSeating::checkWinXocDia(int result, int cua) {
    return XocDiaRules::checkWin(result, cua);
}

// Also empties betMap, which huycuoc and finishXocDia leave as it is. cloneBet stays, so the bets
// of the hand before can still be placed again.
void XocDiaSeating::clearBets() {
    for (auto& chip : listDatCuoc)
        if (chip.rect) chip.rect->destroy();
    listDatCuoc.clear();
    betMap.clear();
}

// Adds chips to those already on the door and does not write betMap: the amounts are kept apart
// from the picture. A missing panel is passed over quietly, a door the panel does not know is
// logged.
template <class Seat>
void XocDiaSeat<Seat>::datcuoc_xocdia(int cuadat, Gold::Amount menhgia, bool isFly) {
    XocDiaPanel* panel = GameSceneXocDia::panelOf(this->scene());
    const auto centre = panel ? panel->doorCentre(cuadat) : std::nullopt;
    engine::Node* door = panel ? panel->doorNode(cuadat) : nullptr;
    if (!centre || !door) {
        if (panel) Debug::LogWarning(fmt::format("Xoc Dia: a bet on door {} has no door to land on", cuadat));
        return;
    }
    const engine::Vec2 from = placeOf(this->game(), *this);
    for (int kind : XocDiaRules::chipKinds(menhgia, panel->value)) {
        engine::Node* chip = engine::Templates::instantiate(XOCDIA_CHIP, &panel->node());
        // Chips of this bet made before a failed one stay listed and on the table.
        if (!chip) return;
        if (auto* face = chip->get<engine::Image>()) face->setSprite(panel->chipFace(kind));
        const engine::Vec2 to = spotOn(*centre);
        // Listed before the flight starts, so a bet taken back in mid-air still finds its chip.
        listDatCuoc.push_back({cuadat, *chip});
        if (!isFly) {
            // The position is set while the chip is still a child of the panel, because the door's
            // centre is given in the panel's coordinates; only then does it move under the door.
            chip->transform().setAnchoredPosition(to);
            chip->setParent(&door->child("xu"), true);
            continue;
        }
        chip->transform().setAnchoredPosition(from);
        engine::Ref<engine::Node> held = *chip, landing = *door;
        engine::Tween::moveAnchored(*chip, to, XOCDIA_CHIP_SECONDS)
            .ease(engine::Ease::OutQuart)
            .onComplete([held, landing] {
                // Either end may have gone during the flight, so both are tested before the chip
                // is handed to the door.
                if (held && landing) held->setParent(&landing->child("xu"), true);
            });
    }
}

template <class Seat>
void XocDiaSeat<Seat>::huycuoc() {
    XocDiaPanel* panel = GameSceneXocDia::panelOf(this->scene());
    const engine::Vec2 home = placeOf(this->game(), *this);
    for (auto& bet : listDatCuoc)
        if (bet.rect) {
            // The flight out may still be running; it is stopped first so that two moves do not
            // pull the same chip.
            engine::Tween::cancel(*bet.rect);
            flyAway(panel, *bet.rect, home, XOCDIA_CHIP_SECONDS);
        }
    listDatCuoc.clear();
}

template <class Seat>
void XocDiaSeat<Seat>::finishXocDia(int result, Gold::Amount agwin, Gold::Amount newAg) {
    // The gold is the new amount at once, so its label shows it without counting.
    this->ag = newAg;
    this->finishEffect("", newAg, agwin);
    // Without a change the label still takes the new gold: the bets of the hand came off it.
    if (agwin == 0) this->updateGoldWithAnimation(newAg, newAg, Player::GOLD_COUNT_SECONDS);
    // A loss or an even hand gets no mark, and a seat without a view has nowhere to show one.
    if (agwin > 0 && this->viewControl) this->viewControl->show_win_mark();
    XocDiaPanel* panel = GameSceneXocDia::panelOf(this->scene());
    const engine::Vec2 home = placeOf(this->game(), *this);
    for (auto& bet : listDatCuoc) {
        if (!bet.rect) continue;
        engine::Tween::cancel(*bet.rect);
        // Each chip is judged by its own door, so a seat with chips on doors 1 and 4 can have one
        // fly home and the other vanish in the same hand.
        if (checkWinXocDia(result, bet.cua))
            flyAway(panel, *bet.rect, home, XOCDIA_PAID_SECONDS);
        else
            bet.rect->destroy();
    }
    listDatCuoc.clear();
    // Decided at compile time, so takeFinishGold need not exist in the seats of other players.
    if constexpr (std::derived_from<Seat, ThisPlayer>) this->takeFinishGold(newAg);
}

// --- the user's requests ------------------------------------------------------------------------------------------

template <class Seat>
void XocDiaSeat<Seat>::betXocDia(const std::string& money,
                                 const std::string& cua) requires std::derived_from<Seat, ThisPlayer> {
    // The order of the arguments is the order of the message's fields: money goes to "M", the door
    // to "N".
    Seat::sendTable(XocDiaSends::bet, money, cua);
}

template <class Seat>
void XocDiaSeat<Seat>::sendLamCai() requires std::derived_from<Seat, ThisPlayer> {
    Seat::sendTable(XocDiaSends::dealer);
}

template <class Seat>
void XocDiaSeat<Seat>::bancua() requires std::derived_from<Seat, ThisPlayer> {
    Seat::sendTable(XocDiaSends::sellDoor);
}

template <class Seat>
void XocDiaSeat<Seat>::muacua() requires std::derived_from<Seat, ThisPlayer> {
    Seat::sendTable(XocDiaSends::buyDoor);
}

template <class Seat>
void XocDiaSeat<Seat>::unbetXocDia() requires std::derived_from<Seat, ThisPlayer> {
    // Chips stay on the doors after this call; huycuoc is what sends them back.
    Seat::sendTable(XocDiaSends::unbet);
}

template <class Seat>
void XocDiaSeat<Seat>::huybancua() requires std::derived_from<Seat, ThisPlayer> {
    Seat::sendTable(XocDiaSends::cancelSale);
}

// The member bodies are in this .cpp and the header declares these two instances extern, so a
// further kind of seat needs its own line here or it will not link. The requests bound to
// ThisPlayer are left out of the OtherPlayer instance by their constraint.
template class XocDiaSeat<SheddingSeat<ThisPlayer>>;
template class XocDiaSeat<SheddingSeat<OtherPlayer>>;

XocDiaSeating* XocDiaSeats::of(Player* seat) {
    return seatPart<XocDiaSeating>(seat);
}

XocDiaUser* XocDiaSeats::user(const Game& game) {
    return seatPart<XocDiaUser>(game.thisPlayer.get());
}
