/*
 * Turns the server's Mau Binh messages into changes of the model and, where there is one, of the
 * scene. Each handler is wrapped by run, which supplies the GameBinh and looks up its scene; the
 * scene can be null, so model work is kept apart from scene work. A deal and a finish also hold
 * the table gate while their animations play. The panel's clock and the automatic submission are
 * kept together: the time left on the first sets the delay of the second.
 */
#include "games/maubinh/MauBinhMessages.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/dialogs/NotificationCenter.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "games/maubinh/BinhFunctionComponent.h"
#include "games/maubinh/BinhSeat.h"
#include "games/maubinh/GameBinh.h"
#include "games/maubinh/GameSceneBinh.h"
#include "games/maubinh/JackPotBinh.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/cards/CardCodes.h"
#include "table/model/TableGate.h"
#include "table/routing/TableRecords.h"
#include "table/routing/TableRows.h"
#include "texts/Strings.h"

namespace {

using Handler = void (*)(GameBinh& game, GameSceneBinh* scene, JSONNode& message);

// Null when the game has no scene or one of another class.
GameSceneBinh* binhScene(const Game& game) {
    return dynamic_cast<GameSceneBinh*>(game.gameScene.get());
}

// An empty name never matches, so a message that names nobody is not taken for the user's.
bool isUser(const GameBinh& game, const std::string& name) {
    return game.thisPlayer && !name.empty() && game.thisPlayer->name == name;
}

// Thirteen face-down views at another seat (fanned for a submitted hand).
void faceDownHand(GameSceneBinh* scene, BinhOther& seat, bool submitted) {
    // Old views are cleared first, so a repeated message does not stack a second hand on the seat.
    // The count below becomes 13 even when there is no scene to make views in.
    seat.clearCardInHand_Binh();
    if (scene && scene->cardLayer)
        for (int i = 0; i < 13; ++i) {
            auto back = CardView::makeWithView(Card::UnknownCard(), *scene->cardLayer);
            if (!back) break;
            engine::Node& view = *back->rectTransform();
            seat.setCardTransform(view);
            view.setSiblingIndex(static_cast<std::size_t>(i));
            seat.cardsInHandList.push_back(view);
        }
    seat.cardsInHand = 13;
    Debug::Log(submitted ? "Da so bai" : "Chua so bai");
    if (submitted) seat.fscBinh();
}

// The arrangement's seconds left when the server says `spent` of them have gone (any whole number it sends).
int secondsLeft(int spent) {
    // Clamping keeps the result between 0 and the full time: a negative count gives the full time,
    // and one beyond the limit gives 0.
    return MauBinhMessages::ARRANGE_SECONDS - std::clamp(spent, 0, MauBinhMessages::ARRANGE_SECONDS);
}

// The arrangement's time left after `spent` seconds, and the automatic submission 1 s after it runs out.
void restartClock(GameBinh& game, GameSceneBinh* scene, int spent, bool armed) {
    if (!scene || !scene->binhComp) return;
    scene->binhComp->showBinhTime(secondsLeft(spent));
    // TIME_CURRENT is read only after the clock has been set. With 20 s left the submission fires
    // in 21 s; with none left it fires in 1 s.
    if (armed) game.startAutoSubmit(std::max(0.0f, scene->binhComp->TIME_CURRENT) + 1);
}

void lc(GameBinh& game, GameSceneBinh* scene, JSONNode& message) {
    auto codes = TableRecords::data(message);
    if (scene && scene->playerLayer) scene->showBackdrop(false);
    if (scene) scene->sendUpdateJackPort();
    game.setState(Game::State::PLAYING);
    game.clearLastGameCards();
    for (const auto& seat : game.players) seat->isReady = true;
    game.updateReadyStatus();
    // Data that is missing or not an array becomes an empty list, so startGame always receives an
    // array.
    game.startGame(
        CardCodes::bounded(codes && codes->isArray() ? *codes : JSONNode::array(), game.handCards(), "deal"));
    TableGate::hold(MauBinhMessages::DEAL_GATE_SECONDS);
    if (scene)
        game.laterAs<GameBinh>(MauBinhMessages::DEAL_GATE_SECONDS, [](GameBinh& g) {
            // The scene is looked up again when the delay ends, because the one known at the deal
            // may be gone by then. The panel and the drag open at the moment the deal's hold runs
            // out.
            GameSceneBinh* s = binhScene(g);
            if (!s) return;
            if (s->binhComp) s->binhComp->showBinhFunc();
            s->updateTextBinh();
            s->isMovable = true;
        });
}

void finish(GameBinh& game, GameSceneBinh* scene, JSONNode& message) {
    auto list = TableRecords::data(message);
    const JSONNode results = list && list->isArray() ? *list : JSONNode::array();
    // The hand is closed before the showdown starts, so no drag is possible while the rows are
    // shown.
    if (scene) scene->isMovable = false;
    Tracking::sendInfoFinish(results);
    game.finishThisGame(results);
    if (scene && scene->binhComp) scene->binhComp->hideBinhFunc();
    TableGate::hold(MauBinhMessages::FINISH_GATE_SECONDS);
}

void vtable(GameBinh& game, GameSceneBinh* scene, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (!data || !data->isObject()) return;
    if (scene && scene->binhComp) scene->binhComp->showBinhTime(secondsLeft(data->getInt("T")));
    if (JSONNode* seats = data->getArray("ArrP"))
        for (auto& entry : seats->items()) {
            BinhOther* other = BinhSeats::other(game.getPlayer(entry.getString("N")).get());
            if (!other) continue;
            // "A" true means the seat is still arranging, so the submitted look is its opposite.
            faceDownHand(scene, *other, !entry.getBool("A"));
        }
}

void rjtable(GameBinh& game, GameSceneBinh* scene, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (!data || !data->isObject()) return;
    JSONNode* seats = data->getArray("ArrP");
    if (!seats) return;
    for (auto& entry : seats->items()) {
        auto seat = TableRecords::seatNamed(game, entry, "N", "Mau Binh rejoin");
        if (!seat) continue;
        const bool open = entry.getBool("A");
        if (BinhOther* other = BinhSeats::other(seat.get())) {
            faceDownHand(scene, *other, !open);
            continue;
        }
        // Other seats were dealt with above; from here on only the user's own entry counts.
        if (seat != game.thisPlayer) continue;
        ThisPlayer& me = *game.thisPlayer;
        me.cards.clear();
        const JSONNode* given = entry.getArray("Arr");
        // Codes outside 1..52 are dropped in the loop below, so the rebuilt hand can be shorter
        // than thirteen cards.
        const JSONNode codes = CardCodes::bounded(given ? *given : JSONNode::array(), game.handCards(), "rejoin hand");
        for (const auto& code : codes.items())
            if (code.asInt() >= 1 && code.asInt() <= 52)
                me.cards.push_back(CardView::make(Card::decode_binh(code.asInt())));
        me.setOnPlayingPosition();
        if (!scene) continue;
        if (scene->binhComp) scene->binhComp->showBinhFunc();
        // The cards must be in the model by now: the scene makes its views from them, and
        // paintShowdownAhead reads them to tell the user's faces from the rest.
        scene->rjtable(open);
        game.paintShowdownAhead();
        // The clock runs either way, but the automatic submission is armed only while the hand is
        // still open.
        restartClock(game, scene, data->getInt("T"), open);
    }
}

// For the user, the panel gets the same look a rejoin gives a submitted hand, then the row slides
// aside and the drag closes. For another seat only its face-down cards change.
void fsc(GameBinh& game, GameSceneBinh* scene, JSONNode& message) {
    const std::string name = message.getString("Name");
    if (isUser(game, name)) {
        if (!scene) return;
        if (scene->binhComp) {
            BinhFunctionComponent& panel = *scene->binhComp;
            BinhFunctionComponent::setText(panel.btnSoBai, Strings::instance()->gameplay_binh_solai());
            for (const auto* button : {&panel.btnDoiChi, &panel.btnXepBai})
                if (*button) (*button)->setActive(false);
        }
        scene->fsc();
        scene->isMovable = false;
        return;
    }
    auto seat = TableRecords::seatNamed(game, message, "Name", "Mau Binh fsc");
    if (BinhOther* other = BinhSeats::other(seat.get())) other->fscBinh();
}

void ufsc(GameBinh& game, GameSceneBinh* scene, JSONNode& message) {
    const std::string name = message.getString("Name");
    if (isUser(game, name)) {
        if (!scene) return;
        if (scene->binhComp) {
            BinhFunctionComponent& panel = *scene->binhComp;
            BinhFunctionComponent::setText(panel.btnSoBai, Strings::instance()->gameplay_binh_sobai());
            for (const auto* button : {&panel.btnDoiChi, &panel.btnXepBai})
                if (*button) (*button)->setActive(true);
        }
        // The cards get their drag handlers back before isMovable opens the hand.
        scene->ufsc();
        scene->isMovable = true;
        // A hand reopened after the automatic submission went would otherwise never be declared again.
        if (!game.autoSubmitPending() && scene->binhComp)
            game.startAutoSubmit(std::max(0.0f, scene->binhComp->TIME_CURRENT) + 1);
        return;
    }
    auto seat = TableRecords::seatNamed(game, message, "Name", "Mau Binh ufsc");
    if (BinhOther* other = BinhSeats::other(seat.get())) other->ufscBinh();
}

void jackpot(GameBinh& game, GameSceneBinh* scene, JSONNode& message) {
    if (!isUser(game, message.getString("Name")) || !scene || !scene->jackpot) return;
    // The message carries no on or off value, so each one naming the user flips the flag. The flag
    // is right only if no echo is missed or applied twice.
    scene->jackpot->isRunJackPot = !scene->jackpot->isRunJackPot;
    scene->jackpot->updateSpriteJackPot();
}

void jackpotG(GameBinh& game, GameSceneBinh* scene, JSONNode& message) {
    // The fee is taken from the user's gold whether or not there is a scene; only the notice needs
    // one.
    const Gold::Amount fee = Gold::amount(message, "G");
    if (game.thisPlayer) {
        game.thisPlayer->ag = Gold::sum(game.thisPlayer->ag, -fee);
        game.thisPlayer->updateView();
    }
    if (scene)
        scene->showServerNotification(NotificationCenter::Type::red,
                                      "Phí tham gia hũ " + Utils::formatNumber(fee) + " Gold", 1, 5);
}

MessageRow::Handler run(Handler handler) {
    // The scene is resolved for each message and not when the row is made, since the rows exist
    // before a table scene does.
    return TableRows::onModel<GameBinh>(
        "Mau Binh", [handler](GameBinh& game, JSONNode& message) { handler(game, binhScene(game), message); });
}

}  // namespace

// The wrappers limit when a row runs: a deal is not for someone who is watching, and a submission
// or reopening counts only during a hand. The other rows carry no such limit here.
std::vector<GameRow> MauBinhMessages::rows() {
    return {
        {"lc", TableRows::unlessWatching(run(&lc))},
        {"finish", run(&finish)},
        {"vtable", run(&vtable)},
        {"fsc", TableRows::duringAHand(run(&fsc))},
        {"ufsc", TableRows::duringAHand(run(&ufsc))},
        {"jackpot", run(&jackpot)},
        {"jackpotG", run(&jackpotG)},
        {"rjtable", run(&rjtable)},
    };
}
