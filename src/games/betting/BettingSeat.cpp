/*
 * Shows what one seat does in a betting hand: its bets, its fold, its turn and the laying open of
 * its cards at the finish. The same template serves the user's seat, whose cards are CardView
 * objects in cards, and the other seats, whose cards are plain nodes in cardsInHandList; "if
 * constexpr" picks between them. A bet updates the marker, counts the gold down, takes the turn
 * request away when the seat acted on its turn, and then sends a chip flying. The user's buttons
 * just send requests; the matching display methods are separate calls. Each finish settles the
 * seat's status and countdown first, then works out the result text and hands it to finishEffect.
 */
#include "games/betting/BettingSeat.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/betting/BettingGame.h"
#include "games/betting/BettingScene.h"
#include "games/betting/BettingSends.h"
#include "games/betting/ChipBetControl.h"
#include "games/betting/PokerFuntionsOthersTurn.h"
#include "games/betting/RaiseOptionControl.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"
#include "table/cards/Resource.h"
#include "table/model/Game.h"
#include "table/rules/CardUtils.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/SeatButtons.h"
#include "table/seats/SeatFactory.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"
#include "texts/TextKey.h"

namespace {

constexpr float REVEAL_SECONDS = 0.3f;
// A Poker seat's two cards laid open: their scale and how far each stands from where the first lay.
constexpr float POKER_OPEN_SCALE = 0.85f, POKER_OPEN_SPREAD = 22, POKER_OPEN_GAP = 6;
constexpr float SPREAD_SECONDS = 0.6f;
// Each further card starts this much after the one before it. With three cards to deal the delays
// are 0, 0.2 and 0.4 s, and the last one lands at 0.4 + 0.6 = 1 s.
constexpr float SPREAD_STEP = 0.2f;
constexpr float HAND_GONE_SECONDS = 5;
constexpr float BEST_HAND_SECONDS = 5;
// Where a Xi To card is dealt from, on the card layer.
constexpr engine::Vec3 DEAL_SPOT{0, 200, 0};

BettingScene* bettingScene(GameScene* scene) {
    return dynamic_cast<BettingScene*>(scene);
}

const BettingGame* bettingTable(const std::shared_ptr<Game>& game) {
    return dynamic_cast<const BettingGame*>(game.get());
}

std::vector<int> codesOf(const JSONNode& jcards) {
    std::vector<int> out;
    // The order of the message is kept, so code i belongs to the seat's card i; the finishes rely
    // on that when they turn cards over.
    for (const JSONNode& code : jcards.items()) out.push_back(code.asInt());
    return out;
}

// The text of a hand type; the empty text for one that has none.
std::string groupTypeText(CardUtils::GroupType type) {
    const char* name = CardUtils::getGroupTypeTextKey(type);
    if (!name || !*name) return {};
    // The hand type gives the name of a text key, not the key itself, so the key is found by
    // comparing names. A name that matches no key gives the empty text.
    for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i)
        if (textKeyName(static_cast<TextKey>(i)) == name) return Strings::instance()->text(static_cast<TextKey>(i));
    return {};
}

// "7 Điểm": a Lieng or 9K hand's points.
std::string liengPointsText(int points) {
    std::string text =
        Utils::replaceAll(Strings::instance()->gameplay_lieng_result(), "%value1%", std::to_string(points));
    // The plural mark is settled after the number is in: 7 points keep the "s", 0 and 1 lose it. A
    // language whose text has no "(s)" passes through unchanged.
    return Utils::replaceAll(text, "(s)", points >= 2 ? "s" : "");
}

void moveTo(engine::Node& view, engine::Vec2 to, float seconds, float delay = 0) {
    engine::Tween::moveLocal(view, {to.x, to.y, 0}, seconds).ease(engine::Ease::OutQuart).delay(delay);
}

}  // namespace

// --- bets --------------------------------------------------------------------------------------------------------

template <class Seat>
ChipBetControl* BettingSeat<Seat>::getChipBetControl() {
    // The marker is made at the first bet and kept by the seat, so later bets of the hand update
    // the same one. Callers must check for null, which comes back when there is no card layer or
    // the template gives no marker.
    if (this->chipBetControl) return this->chipBetControl.get();
    GameScene* s = this->scene();
    if (!s || !s->cardLayer) return nullptr;
    ChipBetControl* marker = ChipBetControl::make(s->ChipBet, s->cardLayer.get());
    if (!marker) return nullptr;
    this->chipBetControl = *marker;
    if (const BettingGame* table = bettingTable(this->game())) {
        const engine::Vec2 at = table->getViewPositionOfChipBetPlayer(*this);
        marker->setPosition(at.x, at.y);
    }
    return marker;
}

template <class Seat>
void BettingSeat<Seat>::effectTransferChiptoMyPot() {
    // The marker's place is worked out again here, not read from the marker, so the chip can fly
    // even when no marker could be made. The sound plays before the checks below and does not
    // depend on the chip.
    const BettingGame* table = bettingTable(this->game());
    const engine::Vec2 target = table ? table->getViewPositionOfChipBetPlayer(*this) : engine::Vec2{};
    Debug::Log(fmt::format("{} bet onstart ({}, {})", this->name, target.x, target.y));
    SoundManager::play_to();
    GameScene* s = this->scene();
    if (!s || !s->cardLayer) return;
    engine::Node* chip = engine::Templates::instantiate(s->Chip, s->cardLayer.get());
    if (!chip) return;
    const engine::Vec2 from = this->getChipsPos();
    chip->transform().setLocalPosition({from.x, from.y, 0});
    // The callback holds a reference that can be tested, not a bare pointer, because the chip may
    // be destroyed with its layer before the flight ends.
    engine::Ref<engine::Node> held = *chip;
    engine::Tween::moveLocal(*chip, {target.x, target.y, 0}, BET_CHIP_SECONDS)
        .ease(engine::Ease::OutQuart)
        .onComplete([held] {
            if (held) held->destroy();
        });
}

namespace {

// One bet of a seat: the marker's picture and total, the gold counted down, the turn request gone when the seat
// acted on its turn, the chip flying.
template <class BettingSeatOf>
void bet(BettingSeatOf& seat, const char* code, Gold::Amount plus, bool acted) {
    if (ChipBetControl* marker = seat.getChipBetControl()) marker->updateValue(code, plus);
    // The gold is read once so that the count starts and ends from the same amount: 1000 with a
    // bet of 200 runs to 800. Gold::MIN has no positive counterpart in its type, so negating it
    // would overflow; Gold::MAX takes its place.
    const Gold::Amount before = seat.ag;
    seat.updateGoldWithAnimation(before, Gold::sum(before, plus == Gold::MIN ? Gold::MAX : -plus),
                                 BettingSeating::BET_GOLD_SECONDS);
    // The blinds pass false here: they are posted without a turn, so a request on show is left
    // alone.
    if (acted) seat.removeOnTurnRequest();
    seat.effectTransferChiptoMyPot();
}

}  // namespace

template <class Seat>
void BettingSeat<Seat>::betOnStart(Gold::Amount plusChip) {
    // An ante does not go through bet(), since its marker also has to move to the back of the
    // layer. It leaves totalBetChip and the turn request untouched.
    ChipBetControl* marker = getChipBetControl();
    if (marker) marker->updateValue("Call", plusChip);
    // The ante lies under whatever the card layer shows.
    if (marker) marker->node().setAsFirstSibling();
    this->updateGoldWithAnimation(this->ag, Gold::difference(this->ag, plusChip), BET_GOLD_SECONDS);
    effectTransferChiptoMyPot();
}

template <class Seat>
void BettingSeat<Seat>::smallBlind(Gold::Amount stake) {
    // The blinds set the seat's total themselves, while call, raise and allin leave it to their
    // caller. onTurnPoker subtracts this total to find what the user still owes, so it must be
    // right before the turn comes.
    this->totalBetChip = stake;
    bet(*this, "SmallBlind", stake, false);
}

template <class Seat>
void BettingSeat<Seat>::bigBlind(Gold::Amount stake) {
    // For a stake of 500 the big blind is 1000, and that is both the seat's total and the amount
    // taken from its gold.
    const Gold::Amount both = Gold::product(stake, 2);
    this->totalBetChip = both;
    bet(*this, "BigBlind", both, false);
}

template <class Seat>
void BettingSeat<Seat>::call(Gold::Amount plusChip) {
    bet(*this, "Call", plusChip, true);
}

template <class Seat>
void BettingSeat<Seat>::raise(Gold::Amount plusChip) {
    bet(*this, "Raise", plusChip, true);
}

template <class Seat>
void BettingSeat<Seat>::allin(Gold::Amount plusChip) {
    bet(*this, "AllIn", plusChip, true);
    // The status stays after the bet, and the finishes take it down with hideStatus.
    this->showStatus(Strings::instance()->gameplay_poker_allin(), engine::Colour::rgba(255, 255, 0),
                     engine::Colour::rgba(255, 0, 0));
}

template <class Seat>
void BettingSeat<Seat>::check() {
    if (ChipBetControl* marker = getChipBetControl()) {
        // A seat with chips already in keeps an amount on its marker, so it is given a bet of 0.
        // The word for a check goes to a marker whose total is still zero.
        if (marker->totalValue != 0)
            marker->updateValue("Call", Gold::Amount{0});
        else
            marker->updateValue("Check", Strings::instance()->gameplay_poker_check());
    }
    removeOnTurnRequest();
}

template <class Seat>
void BettingSeat<Seat>::fold() {
    const Strings& t = *Strings::instance();
    if (ChipBetControl* marker = getChipBetControl()) marker->updateValue("Fold", t.gameplay_poker_fold());
    removeOnTurnRequest();
    // The flag outlives this call: the finishes read it to leave the result text empty and keep
    // the cards closed, and onTurnPoker reads it to stop offering the user choices.
    this->isfold = true;
    this->showStatus(t.gameplay_poker_fold(), engine::Colour::rgba(255, 255, 255), engine::Colour::rgba(0, 0, 0));
    this->setDarker(true);
    this->becomeNormal();
    if constexpr (std::derived_from<Seat, OtherPlayer>) {
        // The views are copied because the removal runs later, when the list may already hold
        // cards of another hand. Working from the copy destroys just the cards folded here.
        std::vector<engine::Ref<engine::Node>> folded = this->cardsInHandList;
        for (const auto& view : folded)
            if (view) engine::Tween::moveLocal(*view, {0, 180, 0}, FOLD_SECONDS).ease(engine::Ease::OutQuart);
        this->later(FOLD_GONE_SECONDS, [folded](Player& seat) {
            auto& list = static_cast<OtherPlayer&>(seat).cardsInHandList;
            for (const auto& view : folded) {
                if (view) view->destroy();
                std::erase(list, view);
            }
            // Entries whose node has gone some other way are dropped too, so the list is left with
            // live views.
            std::erase_if(list, [](const engine::Ref<engine::Node>& view) { return !view; });
        });
    }
}

template <class Seat>
void BettingSeat<Seat>::removeOnTurnRequest() {
    // The request and the raise slider belong to the scene, not to a seat, so this takes them down
    // whichever seat calls it. On a scene of another kind it does nothing.
    if (BettingScene* s = bettingScene(this->scene())) s->removeOnTurnRequest();
}

// --- finishes ----------------------------------------------------------------------------------------------------

template <class Seat>
void BettingSeat<Seat>::showPokerResult(int s, Gold::Amount newAg, Gold::Amount winnings) {
    this->hideStatus();
    this->stopCountDown();
    this->updateView();
    auto g = this->game();
    std::string text = g ? g->convertResult(s) : std::string();
    // A winner's hand is named by the banner, and the text at the seat then says that it won. A
    // seat that won nothing shows the name of its own hand instead.
    if (winnings > 0) {
        if (BettingScene* banner = bettingScene(this->scene())) {
            banner->showBestHand(text);
            this->later(BEST_HAND_SECONDS, [](Player& seat) {
                if (BettingScene* still = bettingScene(static_cast<BettingSeat&>(seat).scene()))
                    still->removeBestHand();
            });
        }
        text = Strings::instance()->gameplay_winer();
    }
    // This comes after the winner's text is chosen, so a folded seat shows no words even if it
    // gains gold. The amounts still go to finishEffect.
    if (this->isfold) text.clear();
    this->finishEffect(text, newAg, winnings);
}

template <class Seat>
void BettingSeat<Seat>::finishPoker(int s, Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards,
                                    const JSONNode&) {
    // The result is shown before the cards are placed, because awayFromBadge measures the badge
    // only while it is active.
    showPokerResult(s, newAg, winnings);
    if constexpr (std::derived_from<Seat, ThisPlayer>) {
        this->takeFinishGold(newAg);
        clearHandAfterFinish();
    } else {
        auto& hand = this->cardsInHandList;
        // Laying the hand open needs two live views and two codes. With fewer of either, the views
        // are destroyed at once and no half-open hand is left.
        const bool both = hand.size() >= 2 && hand[0] && hand[1];
        if (!both || jcards.size() < 2) {
            OtherPlayer::destroyAll(hand);
            return;
        }
        // Laid open where they lay face down, beside the seat and upright: over the avatar they would lie under
        // the result badge and the amount.
        auto g = this->game();
        const bool fromClubs = GameCatalogue::of(g ? g->gameId() : 0).suitsFromClubs;
        engine::Vec3 at = hand[0]->transform().localPosition();
        // This is the distance from the middle of the pair to its outer edge. For a card 100 wide
        // it is 100 * 0.85 / 2 + 22 = 64.5, so a pair centred at 200 is checked against the badge
        // from 135.5 to 264.5.
        const float pairHalf = static_cast<float>(CardView::WIDTH()) * POKER_OPEN_SCALE / 2 + POKER_OPEN_SPREAD;
        at.x += awayFromBadge(at.x - pairHalf, at.x + pairHalf);
        for (std::size_t i = 0; i < 2; ++i) {
            engine::Node& view = *hand[i];
            // A deal or turn movement may still be running on the card, and it would fight the new
            // position, angle and scale if it were not stopped first.
            engine::Tween::cancel(view);
            if (auto* image = view.get<engine::Image>())
                image->setSprite(CardView(Card::decode_poker(jcards.at(i)->asInt(), fromClubs)).getSprite());
            // The two cards part evenly around the place of the first one: from 200 they go to 178
            // and 222.
            const float side = i == 0 ? -POKER_OPEN_SPREAD : POKER_OPEN_SPREAD;
            engine::Tween::moveLocal(view, {at.x + side, at.y, at.z}, REVEAL_SECONDS).ease(engine::Ease::OutQuart);
            engine::Tween::rotateLocal(view, {0, 0, 0}, REVEAL_SECONDS);
            engine::Tween::scale(view, {POKER_OPEN_SCALE, POKER_OPEN_SCALE, 1}, REVEAL_SECONDS)
                .ease(engine::Ease::OutQuart);
        }
        this->later(5, [](Player& seat) { OtherPlayer::destroyAll(static_cast<OtherPlayer&>(seat).cardsInHandList); });
    }
}

template <class Seat>
void BettingSeat<Seat>::showLiengResult(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards) {
    this->hideStatus();
    this->stopCountDown();
    this->updateView();
    const std::vector<int> codes = codesOf(jcards);
    // Single means that the cards form no named group, and then the points are shown instead of a
    // group's name.
    const CardUtils::GroupType group = CardUtils::getGroupCardType_Lieng(codes);
    std::string text =
        group != CardUtils::GroupType::Single ? groupTypeText(group) : liengPointsText(CardUtils::getLiengScore(codes));
    if (this->isfold) text.clear();
    this->finishEffect(text, newAg, winnings);
}

template <class Seat>
void BettingSeat<Seat>::finishLieng(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards) {
    showLiengResult(newAg, winnings, jcards);
    if constexpr (std::derived_from<Seat, ThisPlayer>) {
        this->takeFinishGold(newAg);
        clearHandAfterFinish();
    } else {
        // The cards of a folded seat are already on their way out through fold(), so they are
        // neither turned over nor moved here.
        if (this->isfold) return;
        auto g = this->game();
        const auto n = static_cast<int>(jcards.size());
        // The fan laid open keeps clear of the badge over the avatar.
        float shift = 0;
        // The outer edges of the first and last card give the width of the open fan. One shift is
        // then applied to every card, so the spacing between them is kept.
        if (auto first = g ? g->getViewPositionOfPlayersCard(*this, 0.44f, 1, 0, n) : std::nullopt)
            if (auto last = g->getViewPositionOfPlayersCard(*this, 0.44f, 1, n - 1, n)) {
                const float half = static_cast<float>(CardView::WIDTH()) / 2;
                shift = awayFromBadge(first->x - half, last->x + half);
            }
        auto& hand = this->cardsInHandList;
        // The loop is bounded by both the codes and the views, since the two counts can differ.
        for (int i = 0; i < n && i < static_cast<int>(hand.size()); ++i) {
            const auto& view = hand[static_cast<std::size_t>(i)];
            if (!view) continue;
            const int code = jcards.at(static_cast<std::size_t>(i))->asInt();
            // A code below 1 stands for no known card and keeps the back showing; it must not
            // reach the decoder.
            if (auto* image = view->template get<engine::Image>())
                image->setSprite(
                    code < 1 ? Resource::getCardBackSprite()
                             : CardView(Card::decode_lieng(code, GameCatalogue::of(g ? g->gameId() : 0).suitsFromClubs))
                                   .getSprite());
            engine::Tween::scale(*view, {1, 1, 1}, 0.3f);
            if (auto to = g ? g->getViewPositionOfPlayersCard(*this, 0.44f, 1, i, n) : std::nullopt)
                engine::Tween::moveLocal(*view, {to->x + shift, to->y, 0}, 0.3f);
        }
    }
}

template <class Seat>
void BettingSeat<Seat>::finish9K(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards, int mark) {
    this->hideStatus();
    this->stopCountDown();
    removeOnTurnRequest();
    this->updateView();
    const Strings& t = *Strings::instance();
    const std::vector<int> codes = codesOf(jcards);
    std::string text;
    // The bands are tested from the highest down, so the first match wins: 950 fails 1101 and 1001
    // and stops at 901. Exactly 700 gets no text, and below 700 the points appear only if the
    // cards form no group.
    if (mark >= 1101)
        text = t.gameplay_group_card_type_threeofakind();
    else if (mark >= 1001)
        text = t.gameplay_group_card_type_fiveflushstraight();
    else if (mark >= 901)
        text = t.gameplay_group_card_type_bodoi();
    else if (mark >= 801)
        text = t.gameplay_group_card_type_fivestraight();
    else if (mark >= 701)
        text = t.gameplay_group_card_type_fiveflush();
    else if (mark < 700 && CardUtils::getGroupCardType_Lieng(codes) == CardUtils::GroupType::Single)
        text = liengPointsText(CardUtils::getLiengScore(codes));
    // The else matters as much as the clearing: the cards of a folded seat are not turned over for
    // the table to see.
    if (this->isfold) {
        text.clear();
    } else if constexpr (std::derived_from<Seat, OtherPlayer>) {
        auto g = this->game();
        const bool fromClubs = GameCatalogue::of(g ? g->gameId() : 0).suitsFromClubs;
        for (std::size_t i = 0; i < codes.size() && i < this->cardsInHandList.size(); ++i) {
            const auto& view = this->cardsInHandList[i];
            if (!view) continue;
            if (auto* image = view->template get<engine::Image>())
                image->setSprite(CardView(Card::decode_lieng(codes[i], fromClubs)).getSprite());
            engine::Tween::scale(*view, {0.85f, 0.85f, 1}, REVEAL_SECONDS).ease(engine::Ease::OutQuart);
        }
    }
    this->finishEffect(text, newAg, winnings);
    if constexpr (std::derived_from<Seat, ThisPlayer>) this->takeFinishGold(newAg);
}

template <class Seat>
void BettingSeat<Seat>::finishXiTo(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards) {
    this->hideStatus();
    this->stopCountDown();
    this->updateView();
    if (this->isfold) {
        // A folded seat gets no further cards and shows none, but its gold still has to be
        // settled.
        this->finishEffect("", newAg, winnings);
    } else {
        const std::vector<int> codes = codesOf(jcards);
        const int count = static_cast<int>(codes.size());
        auto g = this->game();
        GameScene* s = this->scene();
        constexpr bool me = std::derived_from<Seat, ThisPlayer>;
        int shown = 0;
        if constexpr (me) {
            // The count is taken before any card is added. The loops below use it to tell the
            // cards to be dealt from those already lying there.
            shown = static_cast<int>(this->cards.size());
            // The card that showCardXiTo dimmed stands first in the hand, so clearing the colour
            // of entry 0 restores it.
            if (!this->cards.empty() && this->cards[0]->image)
                this->cards[0]->image->setColour(engine::Colour::white());
        } else {
            shown = static_cast<int>(this->cardsInHandList.size());
            // The first two views get their pictures from the final codes; cards dealt after them
            // keep the picture they have.
            for (std::size_t i = 0; i < 2 && i < codes.size() && i < this->cardsInHandList.size(); ++i)
                if (const auto& view = this->cardsInHandList[i])
                    if (auto* image = view->template get<engine::Image>())
                        image->setSprite(CardView(Card::decode_xito(codes[i])).getSprite());
        }
        auto place = [&](int k) {
            return g ? g->getViewPositionOfPlayersCard(*this, 0.66f, 1, k, count) : std::nullopt;
        };
        // A hand that ended early is filled up to the full result. With 3 cards shown and 5 in the
        // result, cards 3 and 4 are dealt with delays of 0 and 0.2 s, so the last lands after 0.8
        // s.
        for (int k = shown; k < count; ++k) {
            const Card card = Card::decode_xito(codes[static_cast<std::size_t>(k)]);
            if (!s || !s->cardLayer) break;
            auto view = CardView::makeWithView(card, *s->cardLayer);
            if (!view || !view->rectTransform()) continue;
            engine::Node& node = *view->rectTransform();
            if constexpr (me)
                this->cards.push_back(view);
            else
                this->cardsInHandList.push_back(node);
            node.transform().setLocalPosition(DEAL_SPOT);
            if (auto to = place(k)) moveTo(node, *to, SPREAD_SECONDS, static_cast<float>(k - shown) * SPREAD_STEP);
        }
        // The earlier cards close up without delay, since their places depend on the final count.
        // The bound is the old count, so the cards just dealt keep their own delayed movement.
        for (int i = 0; i < shown && i < count; ++i) {
            engine::Node* view = nullptr;
            if constexpr (me) {
                if (this->cards[static_cast<std::size_t>(i)])
                    view = this->cards[static_cast<std::size_t>(i)]->rectTransform().get();
            } else {
                view = this->cardsInHandList[static_cast<std::size_t>(i)].get();
            }
            if (view)
                if (auto to = place(i)) moveTo(*view, *to, SPREAD_SECONDS);
        }
        this->finishEffect(groupTypeText(CardUtils::getGroupCardType_XiTo(codes)), newAg, winnings);
    }
    if constexpr (std::derived_from<Seat, ThisPlayer>) {
        this->takeFinishGold(newAg);
        clearHandAfterFinish();
    }
}

template <class Seat>
void BettingSeat<Seat>::clearHandAfterFinish() requires std::derived_from<Seat, ThisPlayer> {
    this->later(HAND_GONE_SECONDS, [](Player& seat) {
        auto& me = static_cast<BettingSeat&>(seat);
        auto g = me.game();
        // The state is read when the time is up, not when the finish came, so cards of a hand that
        // began meanwhile are not destroyed.
        if (!g || g->state() != Game::State::WAITING) return;  // the next hand is already dealt
        for (const auto& card : me.cards)
            if (card && card->rectTransform()) card->rectTransform()->destroy();
        me.cards.clear();
    });
}

template <class Seat>
float BettingSeat<Seat>::awayFromBadge(float left, float right) const {
    // Returns how far to move cards lying between left and right so that they miss the badge, or 0
    // when the badge is absent or hidden.
    const engine::Node* badge = this->viewControl ? this->viewControl->WinnerImage.get() : nullptr;
    if (!badge || !badge->activeSelf()) return 0;
    // The badge's offset and size are in the seat's own units, so both are scaled before they are
    // compared with card positions. The gap is added unscaled.
    const float seatX = this->seatPosition().x + badge->transform().anchoredPosition().x * this->seatScale();
    const float half = badge->transform().size().x / 2 * this->seatScale() + POKER_OPEN_GAP;
    // Cards are pushed to the side their middle is already on. With seatX 100 and half 50, cards
    // from 120 to 220 move by 150 - 120 = 30, and cards from -20 to 80 by 50 - 80 = -30. Cards
    // already clear of the badge get 0.
    if (left + right < 2 * seatX) return std::min(0.0f, seatX - half - right);  // the cards stand left of the seat
    return std::max(0.0f, seatX + half - left);
}

// --- the user's seat ---------------------------------------------------------------------------------------------

template <class Seat>
void BettingSeat<Seat>::initializePokerButtons() requires std::derived_from<Seat, ThisPlayer> {
    BettingControls* control = BettingScene::controlsOf(this->scene());
    if (!control) return;
    this->fbtn_1 = control->btn_f1;
    this->fbtn_2 = control->btn_f2;
    this->fbtn_3 = control->btn_f3;
    // The buttons belong to the scene's controls and may outlive the seat. A weak reference lets a
    // late tap find the seat gone and do nothing, and the button does not keep the seat alive.
    std::weak_ptr<BettingSeat> self = std::static_pointer_cast<BettingSeat>(this->shared_from_this());
    if (this->fbtn_1)
        SeatButtons::bindTap(*this->fbtn_1, [self] {
            if (auto seat = self.lock()) seat->send_fold();
        });
    if (this->fbtn_2)
        SeatButtons::bindTap(*this->fbtn_2, [self] {
            if (auto seat = self.lock()) seat->send_callOrCheck();
        });
    if (this->fbtn_3)
        SeatButtons::bindTap(*this->fbtn_3, [self] {
            auto seat = self.lock();
            BettingControls* panel = seat ? BettingScene::controlsOf(seat->scene()) : nullptr;
            if (!panel) return;
            RaiseOptionControl* raise = panel->raiseOptionControl.get();
            // The third button works in two steps. The first tap opens the slider at 0 and turns
            // the button into a confirm button; a tap while the slider is open sends the amount.
            // At the top of the slider the all-in request goes out in place of a raise.
            if (raise && raise->node().activeSelf()) {
                if (raise->isMaxStake())
                    seat->send_AllIn();
                else
                    seat->send_raiseOrBet(panel->getPokerStakeValue());
                return;
            }
            if (raise) {
                raise->node().setActive(true);
                raise->setValue(0);
            }
            if (seat->fbtn_3)
                if (auto* image = seat->fbtn_3->node().template get<engine::Image>())
                    image->setSprite(panel->sprite_btn_confirm);
            const BettingGame* betting = bettingTable(seat->game());
            // The panel gets the highest total bet by a player and the user's gold, read at the
            // moment of the tap so that the range fits the bets made so far.
            panel->updateRaiseOptionPoker(betting ? betting->maxTotalBetChipOfAPlayer() : 0, seat->ag);
        });
}

template <class Seat>
void BettingSeat<Seat>::send_fold() requires std::derived_from<Seat, ThisPlayer> {
    Seat::sendTable(BettingSends::fold);
}

template <class Seat>
void BettingSeat<Seat>::send_callOrCheck() requires std::derived_from<Seat, ThisPlayer> {
    Seat::sendTable(BettingSends::callOrCheck);
}

template <class Seat>
void BettingSeat<Seat>::send_raiseOrBet(Gold::Amount plusValue) requires std::derived_from<Seat, ThisPlayer> {
    // Confirming the slider at an amount of 0 ends here, and so would a negative amount; the turn
    // stays open for another choice.
    if (plusValue < 1) {
        Debug::Log("raise: no amount chosen, nothing sent");
        return;
    }
    Seat::sendTable(BettingSends::raise, plusValue);
}

template <class Seat>
void BettingSeat<Seat>::send_AllIn() requires std::derived_from<Seat, ThisPlayer> {
    Seat::sendTable(BettingSends::allIn);
}

template <>
void BettingSeat<ThisPlayer>::onTurnPoker() {
    countDown(TURN_SECONDS);
    GameScene* s = scene();
    BettingControls* control = BettingScene::controlsOf(s);
    // Without controls the choice stays none, so no answer is sent for the user and just the
    // countdown and the banner remain.
    PokerFuntionsOthersTurn::AutoState chosen = PokerFuntionsOthersTurn::AutoState::none;
    if (control) {
        if (PokerFuntionsOthersTurn* panel = control->othersTurnPanel()) panel->hide();
        chosen = control->getAutoState();
    }
    Debug::LogWarning(std::string("autoState = ") + PokerFuntionsOthersTurn::nameOf(chosen));
    const BettingGame* table = bettingTable(game());
    const Gold::Amount most = table ? table->maxTotalBetChipOfAPlayer() : 0;
    // What the user owes is the highest total less the user's own: 3000 against 1000 leaves 2000.
    // Gold::MIN is guarded as in bet(), because negating it would overflow.
    const Gold::Amount need = Gold::sum(most, totalBetChip == Gold::MIN ? Gold::MAX : -totalBetChip);
    const Strings& t = *Strings::instance();
    int mode = 1;
    std::string request;
    // With 2000 owed, gold of 2000 or less gives mode 2 and 5000 gives mode 1; nothing owed gives
    // mode 0. This test comes first, so a user without gold gets mode 2 even when nothing is owed.
    if (need >= ag) {
        mode = 2;
        request = t.gameplay_poker_request_allin();
        // Whatever the raise panel shows, the third button can only go all in now.
        if (fbtn_3) {
            std::weak_ptr<BettingSeat> self = std::static_pointer_cast<BettingSeat>(shared_from_this());
            SeatButtons::bindTap(*fbtn_3, [self] {
                if (auto seat = self.lock()) seat->send_AllIn();
            });
        }
    } else if (need < 1) {
        mode = 0;
        request = t.gameplay_poker_request_checkorbet();
    } else {
        request = Utils::replaceAll(t.gameplay_poker_request_call(), "%value1%", Utils::formatCurrency(need, true));
    }
    if (BettingScene* banner = bettingScene(s)) banner->showOnTurnRequest(request);
    using A = PokerFuntionsOthersTurn::AutoState;
    // A choice made ahead is answered at once, without showing the buttons. checkorask checks when
    // nothing is owed and otherwise falls through to the buttons, checkorfold folds instead, and
    // callany sends the same request in every mode, the all-in one included.
    switch (chosen) {
        case A::fold:
            send_fold();
            return;
        case A::checkorask:
            if (mode == 0) return send_callOrCheck();
            break;
        case A::checkorfold:
            if (mode == 0) return send_callOrCheck();
            return send_fold();
        case A::callany:
            return send_callOrCheck();
        default:
            break;
    }
    if (control) control->showPokerFuntionsOnTurn(mode);
}

template <>
void BettingSeat<ThisPlayer>::showCardXiTo(int icard) {
    if (BettingScene* s = bettingScene(scene())) s->removeStartGameRequest();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& card = cards[i];
        if (!card || !card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        engine::Tween::scale(view, {1, 1, 1}, 0.4f).ease(engine::Ease::OutQuart);
        // The pick is made, so neither card may be tapped again.
        if (engine::Button* button = card->button()) button->setInteractable(false);
        if (card->card.encode_xito() == icard) continue;
        if (card->image) card->image->setColour(engine::Colour::rgba(160, 160, 160));
        // The card not shown goes first, under the one shown.
        if (i == 1 && cards[0] && cards[0]->rectTransform()) {
            cards[0]->rectTransform()->setSiblingIndex(view.siblingIndex());
            std::swap(cards[0], cards[1]);
        }
    }
    auto g = game();
    const int n = static_cast<int>(cards.size());
    // The places are given out after the swap, so each card moves to the position of its new
    // index.
    for (int i = 0; i < n; ++i) {
        const auto& card = cards[static_cast<std::size_t>(i)];
        if (!card || !card->rectTransform() || !g) continue;
        if (auto to = g->getViewPositionOfPlayersCard(*this, 0.56f, 1, i, n)) moveTo(*card->rectTransform(), *to, 0.4f);
    }
}

// --- the other seats ---------------------------------------------------------------------------------------

template <>
void BettingSeat<OtherPlayer>::onTurnPoker() {
    countDown(TURN_SECONDS);
    auto g = game();
    BettingControls* controls = BettingScene::controlsOf(scene());
    BettingUser* user = g ? BettingSeats::user(*g) : nullptr;
    if (!user || !controls) return;
    const BettingGame* betting = bettingTable(g);
    const std::int64_t most = betting ? betting->maxTotalBetChipOfAPlayer() : 0;
    // The countdown is this seat's, but the amounts are the user's: the panel offers choices for
    // the user's coming turn. A highest total of 3000 and a user at 3000 with gold left gives mode
    // 0, and a user at 1000 with 5000 left gives mode 1.
    const std::int64_t need = most - user->totalBetChip;
    const int mode = need >= user->ag ? 2 : (need > 0 ? 1 : 0);
    BettingControls& control = *controls;
    // A viewer has no hand to plan for, so the turn buttons are put away and no pre-select panel
    // is opened.
    if (g->state() == Game::State::VIEWING) {
        if (control.PokerFuntionsOnTurn) control.PokerFuntionsOnTurn->setActive(false);
    } else if (user->isfold || user->ag <= 0) {
        // A user who folded or is all in has nothing left to choose in this hand.
        control.hidePokerFunctionsOnFinish();
    } else {
        control.showPokerFuntionsOthersTurn(mode);
    }
}

template <>
void BettingSeat<OtherPlayer>::showCardXiTo(int icard) {
    // The second card is the one a seat shows; the first keeps its picture until finishXiTo turns
    // it. A seat with fewer than two views is left alone.
    if (cardsInHandList.size() < 2 || !cardsInHandList[1]) return;
    if (auto* image = cardsInHandList[1]->get<engine::Image>())
        image->setSprite(CardView(Card::decode_xito(icard)).getSprite());
}

// The template bodies are in this source file, so other sources can link just the two seat kinds
// instantiated here. These lines have to follow the definitions above, or the members would not be
// generated.
template class BettingSeat<ThisPlayer>;
template class BettingSeat<OtherPlayer>;

BettingSeating* BettingSeats::of(Player* seat) {
    return seatPart<BettingSeating>(seat);
}

BettingUser* BettingSeats::user(const Game& game) {
    return seatPart<BettingUser>(game.thisPlayer.get());
}

bool BettingSeats::folded(Player* seat) {
    // A seat for which of() finds no betting part counts as not folded.
    const BettingSeating* bets = of(seat);
    return bets && bets->isfold;
}
