// The seats' part of Xoc Dia: each seat's bets as chips on the six doors of the betting panel, taken back, and paid
// or removed at the end of a hand; and the user's requests of the Xoc Dia panel.
//
// A chip is a child of the panel while it flies, then of its door's "xu" (under the door's labels), so it goes
// with the panel; listDatCuoc lists exactly the seat's chips still on the doors. Chip offsets on a door come from
// engine::Random.
#include <fmt/format.h>

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/control/FunctionsXocDia.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/Player.h"
#include "table/seats/ThisPlayer.h"
#include "table/seats/family/XocDiaRules.h"

namespace {

FunctionsXocDia* panelOf(GameScene* scene) {
    return scene && scene->controllerControl ? scene->controllerControl->xocDiaFunction.get() : nullptr;
}

// Where a chip lies on its door: the centre moved by whole units, x -70..69 and y -30..29.
engine::Vec2 spotOn(engine::Vec2 centre) {
    return {centre.x + static_cast<float>(engine::Random::range(-70, 70)),
            centre.y + static_cast<float>(engine::Random::range(-30, 30))};
}

// A chip flies to `to` in the panel and is gone on arrival.
void flyAway(FunctionsXocDia* panel, engine::Node& chip, engine::Vec2 to, float seconds) {
    if (!panel) {
        chip.destroy();
        return;
    }
    chip.setParent(&panel->node(), true);
    engine::Ref<engine::Node> held = chip;
    engine::Tween::moveAnchored(chip, to, seconds).ease(engine::Ease::OutQuart).onComplete([held] {
        if (held) held->destroy();
    });
}

// The seat's place at the table (the view's place in the seat table), where its chips leave from and return to.
engine::Vec2 placeOf(const std::shared_ptr<Game>& game, const Player& seat) {
    const auto place = game ? game->getViewPositionOfPlayer(seat) : std::nullopt;
    return place.value_or(seat.seatPosition());
}

}  // namespace

bool Player::checkWinXocDia(int result, int cua) {
    return XocDiaRules::checkWin(result, cua);
}

void Player::datcuoc_xocdia(int cuadat, Gold::Amount menhgia, bool isFly) {
    GameScene* s = scene();
    FunctionsXocDia* panel = panelOf(s);
    const auto centre = panel ? panel->doorCentre(cuadat) : std::nullopt;
    engine::Node* door = panel ? panel->doorNode(cuadat) : nullptr;
    if (!centre || !door) {
        if (panel) Debug::LogWarning(fmt::format("Xoc Dia: a bet on door {} has no door to land on", cuadat));
        return;
    }
    const engine::Vec2 from = placeOf(game(), *this);
    for (int kind : XocDiaRules::chipKinds(menhgia, panel->value)) {
        engine::Node* chip = engine::Templates::instantiate(XOCDIA_CHIP, &panel->node());
        if (!chip) return;
        if (auto* face = chip->get<engine::Image>()) face->setSprite(panel->chipFace(kind));
        const engine::Vec2 to = spotOn(*centre);
        listDatCuoc.push_back({cuadat, *chip});
        if (!isFly) {
            chip->transform().setAnchoredPosition(to);
            chip->setParent(&door->child("xu"), true);
            continue;
        }
        chip->transform().setAnchoredPosition(from);
        engine::Ref<engine::Node> held = *chip, landing = *door;
        engine::Tween::moveAnchored(*chip, to, XOCDIA_CHIP_SECONDS).ease(engine::Ease::OutQuart).onComplete([held, landing] {
            if (held && landing) held->setParent(&landing->child("xu"), true);
        });
    }
}

void Player::huycuoc() {
    FunctionsXocDia* panel = panelOf(scene());
    const engine::Vec2 home = placeOf(game(), *this);
    for (auto& bet : listDatCuoc)
        if (bet.rect) {
            engine::Tween::cancel(*bet.rect);
            flyAway(panel, *bet.rect, home, XOCDIA_CHIP_SECONDS);
        }
    listDatCuoc.clear();
}

void Player::finishXocDia(int result, Gold::Amount agwin, Gold::Amount newAg) {
    // The gold is the new amount at once, so its label shows it without counting.
    ag = newAg;
    finishEffect("", newAg, agwin);
    // Without a change the label still takes the new gold: the bets of the hand came off it.
    if (agwin == 0) updateGoldWithAnimation(newAg, newAg, GOLD_COUNT_SECONDS);
    if (agwin > 0 && viewControl) viewControl->show_win_mark();
    FunctionsXocDia* panel = panelOf(scene());
    const engine::Vec2 home = placeOf(game(), *this);
    for (auto& bet : listDatCuoc) {
        if (!bet.rect) continue;
        engine::Tween::cancel(*bet.rect);
        if (checkWinXocDia(result, bet.cua))
            flyAway(panel, *bet.rect, home, XOCDIA_PAID_SECONDS);
        else
            bet.rect->destroy();
    }
    listDatCuoc.clear();
}

void ThisPlayer::finishXocDia(int result, Gold::Amount agwin, Gold::Amount newAg) {
    Player::finishXocDia(result, agwin, newAg);
    takeFinishGold(newAg);
}

// --- the user's requests ------------------------------------------------------------------------------------------

void ThisPlayer::betXocDia(const std::string& money, const std::string& cua) {
    sendTable(JSONNode::object().add("evt", "bet").add("M", money).add("N", cua));
}

void ThisPlayer::sendLamCai() {
    sendTable(JSONNode::object().add("evt", "dealer"));
}

void ThisPlayer::bancua() {
    sendTable(JSONNode::object().add("evt", "sellbet"));
}

void ThisPlayer::muacua() {
    sendTable(JSONNode::object().add("evt", "buybet"));
}

void ThisPlayer::unbetXocDia() {
    sendTable(JSONNode::object().add("evt", "unbet").add("N", 0));
}

void ThisPlayer::huybancua() {
    sendTable(JSONNode::object().add("evt", "cancelsell"));
}
