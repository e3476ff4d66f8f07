/*
 * Keeps the bets of one hand and moves chips and cards on the table to match. startGame clears the
 * last hand's state, applyBet compares each reported total with the seat's last one and with the
 * highest, and gatherChipBetsIntoPot turns the markers into one pot. finishThisGame gathers again
 * and, after a delay, shows the results and pays out through shareOutPot and fly. The order
 * matters: a bet is read against the totals that the ante, an earlier bet or a rejoin has left.
 */
#include "games/betting/BettingGame.h"

#include <fmt/format.h>

#include "app/SoundManager.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/betting/BettingScene.h"
#include "games/betting/BettingSeat.h"
#include "games/betting/ChipBetControl.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/cards/CardCodes.h"
#include "table/cards/CardView.h"
#include "table/cards/Resource.h"
#include "table/control/GameSceneControl.h"
#include "table/model/TableTimer.h"
#include "table/routing/TableRecords.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/SeatFactory.h"
#include "table/seats/ThisPlayer.h"

namespace {

// The entries of the place tables a table of n seated players uses.
const std::vector<int>& entriesOf(int places, std::size_t n) {
    // Each list names entries of a nine-point table, in seating order from the user. Three players
    // use a four-entry list, so one of its points stays empty. The lists are static because
    // callers get a reference.
    static const std::vector<int> nine2 = {0, 3}, nine3 = {0, 2, 4, 7}, nine4 = {0, 2, 4, 5, 7},
                                  nine = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    static const std::vector<int> five2 = {0, 2}, five3 = {0, 1, 2, 3}, five = {0, 1, 2, 3, 4};
    if (places == 5) return n <= 2 ? five2 : n == 3 ? five3 : five;
    return n <= 2 ? nine2 : n == 3 ? nine3 : n == 4 ? nine4 : nine;
}

float layoutHeight() {
    return engine::Engine::currentOrNull() ? engine::Engine::screenSize().y : static_cast<float>(Game::HEIGHT);
}

// a - b as a Gold::sum. Gold::MIN cannot be negated without overflow, so Gold::MAX is added in
// that case.
Gold::Amount minus(Gold::Amount a, Gold::Amount b) {
    return Gold::sum(a, b == Gold::MIN ? Gold::MAX : -b);
}

}  // namespace

// --- places ------------------------------------------------------------------------------------------------------

Game::Positions BettingGame::seatsFor(std::size_t n) const {
    const Look& l = look();
    const float k = layoutHeight() / static_cast<float>(HEIGHT);
    Positions out;
    for (int e : entriesOf(l.places, n)) {
        const engine::Vec2 at = l.seats[static_cast<std::size_t>(e)];
        out.push_back({at.x, at.y * k});
    }
    return out;
}

// The seat tables by the number of players that uses each.
Game::Positions BettingGame::POS2() const {
    return seatsFor(2);
}

// The number in the name counts points, not players: three players get entries 0, 2, 4, 7 of nine,
// or 0 to 3 of five, which is four positions.
Game::Positions BettingGame::POS4() const {
    return seatsFor(3);
}

Game::Positions BettingGame::POS5() const {
    return seatsFor(4);
}

Game::Positions BettingGame::POS9() const {
    return seatsFor(9);
}

std::vector<int> BettingGame::entriesFor(std::size_t n) const {
    return entriesOf(look().places, n);
}

// The user's own seat comes out at entry 0 and the others follow round the table. With four
// players on nine places the list is 0, 2, 4, 5, 7: for the user at index 3, the seat at index 1
// gets (5 + 1 - 3) mod 5 = 3, which is entry 5. A player who is not seated gets a default point.
engine::Vec2 BettingGame::entryOf(const Player& player, const std::array<engine::Vec2, 9>& table) const {
    const std::vector<int> entries = entriesFor(players.size());
    const std::size_t len = entries.size();
    auto index = indexOf(player);
    if (!index) return {};
    std::size_t at = *index % len;
    if (thisPlayer)
        if (auto own = indexOf(*thisPlayer)) at = (len + *index % len - *own % len) % len;
    return table[static_cast<std::size_t>(entries[at])];
}

engine::Vec2 BettingGame::getViewPositionOfChipBetPlayer(const Player& player) const {
    return entryOf(player, look().bets);
}

engine::Vec2 BettingGame::getViewPositionOfOtherPlayersCard(const Player& player) const {
    return entryOf(player, look().cards);
}

// With a card 100 wide, margin 0.44, scale 0.66 and three cards, the offsets from base.x are
// -29.04, 0 and 29.04, so the fan is centred whatever the count. One card lies on the base itself.
engine::Vec2 BettingGame::fanPosition(engine::Vec2 base, float margin, float scale, int index, int count) {
    const float w = static_cast<float>(CardView::WIDTH());
    const float i = static_cast<float>(index), c = static_cast<float>(count);
    return {base.x + ((i * margin + 0.5f) * w - ((c - 1) * margin + 1) * w * 0.5f) * scale, base.y};
}

std::optional<engine::Vec2> BettingGame::getViewPositionOfPlayersCard(const Player& player, float margin, float scale,
                                                                      int index, int count) const {
    if (!look().fans) return std::nullopt;
    return fanPosition(getViewPositionOfOtherPlayersCard(player), margin, scale, index, count);
}

const SeatFactory& BettingGame::seatFactory() const {
    return FamilySeats<BettingSeat>::factory();
}

// --- bets --------------------------------------------------------------------------------------------------------

void BettingGame::updateMaxTotalBetChipOfAPlayer(Gold::Amount total) {
    _maxTotalBetChipOfAPlayer = std::max(_maxTotalBetChipOfAPlayer, total);
}

// The highest total is raised last, because a raise is told by comparing with the value before
// this bet. With a highest of 200, a seat going from 100 to 300 raises by 200; the next seat going
// from 100 to 300 then calls with 200, and one already at 300 with gold left checks. All-in is
// tested first, so a bet of exactly the seat's gold counts as all-in even when it also tops the
// highest.
void BettingGame::applyBet(Player& seat, Gold::Amount total) {
    seat.stopCountDown();
    SoundManager::playBetAudio();
    // The seat's gold before this bet comes off decides an all-in, whatever the total.
    if (BettingSeating* bets = BettingSeats::of(&seat)) {
        const Gold::Amount plus = minus(total, bets->totalBetChip);
        bets->totalBetChip = total;
        if (plus == seat.ag)
            bets->allin(plus);
        else if (total > _maxTotalBetChipOfAPlayer)
            bets->raise(plus);
        else if (plus < 1)
            bets->check();
        else
            bets->call(plus);
    }
    updateMaxTotalBetChipOfAPlayer(total);
}

void BettingGame::streetOpens() {
    if (BettingControls* controls = BettingScene::controlsOf(scene())) controls->dropPokerPreselection();
}

void BettingGame::handOver(const std::string& next) {
    if (next.empty()) return;
    if (auto seat = getPlayer(next))
        seat->onTurnPoker();
    else
        Debug::LogWarning("the turn goes to no seat: " + next);
}

int BettingGame::cardsHeld() const {
    for (const auto& seat : players) {
        if (BettingSeats::folded(seat.get())) continue;
        if (auto* other = dynamic_cast<const OtherPlayer*>(seat.get()))
            return static_cast<int>(other->cardsInHandList.size());
        if (seat == thisPlayer) return static_cast<int>(thisPlayer->cards.size());
    }
    return thisPlayer ? static_cast<int>(thisPlayer->cards.size()) : 0;
}

// --- the pot -----------------------------------------------------------------------------------------------------

ChipBetControl* BettingGame::getPotControl() {
    // One marker serves the whole hand; the Ref is cleared at the next startGame or at a
    // reconnection, and the next call makes a new one. Callers must expect null when the scene,
    // its card layer or the marker is not there.
    if (chipPotControl) return chipPotControl.get();
    GameScene* s = scene();
    if (!s || !s->cardLayer) return nullptr;
    ChipBetControl* pot = ChipBetControl::make(s->ChipBet, s->cardLayer.get());
    if (!pot) return nullptr;
    pot->totalValue = 0;
    if (look().potLabel && pot->text) pot->text->setText(*look().potLabel);
    pot->setPosition(0, static_cast<float>(CardView::HEIGHT()));
    chipPotControl = *pot;
    return pot;
}

// Each marker keeps its amount while it moves, and the pot grows as it arrives: a pot of 300 with
// markers of 100 and 200 ends at 600. Seats lose their marker at once, so a bet during the move
// does not touch the chips in flight.
void BettingGame::gatherChipBetsIntoPot() {
    ChipBetControl* pot = getPotControl();
    if (!pot) return;
    const engine::Vec3 p = pot->node().transform().localPosition();
    engine::Ref<ChipBetControl> heldPot = *pot;
    for (const auto& seat : players) {
        // A seat that has not bet since the last gathering has no marker: the walk goes on to the next.
        BettingSeating* bets = BettingSeats::of(seat.get());
        if (!bets) continue;
        engine::Ref<ChipBetControl> marker = bets->chipBetControl;
        bets->chipBetControl.reset();  // its next bet makes a new marker
        if (!marker) continue;
        if (marker->totalValue == 0) {
            marker->destroy();
            continue;
        }
        // Marker and pot are tested again because this runs later, when the table may have been
        // cleared. The marker's amount counts once, in totalValue; updateValue is given 0.
        auto merge = [heldPot, marker] {
            if (!marker) return;
            if (ChipBetControl* into = heldPot.get()) {
                into->totalValue = Gold::sum(into->totalValue, marker->totalValue);
                into->updateValue("Call", Gold::Amount{0});
            }
            marker->destroy();
        };
        auto move = engine::Tween::moveLocal(marker->node(), p, GATHER_SECONDS).ease(engine::Ease::OutQuart);
        // On the delay the marker goes after 0.4 of its 0.6 seconds; the OutQuart ease has then
        // covered 1 - (1/3)^4, about 99% of the way, so the cut hardly shows.
        if (look().mergeOnDelay)
            later(MERGE_DELAY, [merge](Game&) { merge(); });
        else
            move.onComplete(merge);
    }
}

void BettingGame::transferChipToWinner(Player& winner) {
    ChipBetControl* pot = getPotControl();
    if (pot) fly(*pot, winner);
}

// A single winner gets the pot's marker with its gathered amount as it stands. For shares of 500
// and 700, a new marker of 500 flies to the first and the pot's own, rewritten to 700, flies to
// the second. With no winners nothing flies.
void BettingGame::shareOutPot(const std::vector<std::pair<std::shared_ptr<Player>, Gold::Amount>>& winners) {
    if (winners.size() == 1) return transferChipToWinner(*winners.front().first);
    ChipBetControl* pot = getPotControl();
    GameScene* s = scene();
    if (!pot || !s || !s->cardLayer) return;
    // Each winner's share is a marker of its own, made where the pot stands; the pot's marker carries the last.
    const engine::Vec3 at = pot->node().transform().localPosition();
    for (std::size_t i = 0; i < winners.size(); ++i) {
        ChipBetControl* share = pot;
        if (i + 1 < winners.size()) {
            share = ChipBetControl::make(s->ChipBet, s->cardLayer.get());
            if (!share) continue;
            share->setPosition(at.x, at.y);
        }
        // The pot's marker still holds the whole pot, so it is cleared before the share is
        // written.
        share->totalValue = 0;
        share->updateValue("Call", winners[i].second);
        fly(*share, *winners[i].first);
    }
}

void BettingGame::fly(ChipBetControl& marker, Player& winner) {
    const engine::Vec2 to = winner.getChipsPos();
    engine::Ref<ChipBetControl> held = marker;
    auto remove = [held] {
        if (held) held->destroy();
    };
    auto move = engine::Tween::moveLocal(marker.node(), {to.x, to.y, 0}, PAY_SECONDS).ease(engine::Ease::OutQuart);
    if (look().mergeOnDelay)
        later(PAY_SECONDS, [remove](Game&) { remove(); });
    else
        move.onComplete(remove);
}

// --- the hand ----------------------------------------------------------------------------------------------------

void BettingGame::updateReadyStatus() {
    if (isAutoReadyGame()) return;
    Game::updateReadyStatus();
}

// Every seat antes the stake, so that is the first total to beat: with a stake of 100 and gold to
// spare, a total of 100 is a check after the ante and 200 is a raise of 100.
void BettingGame::resetBets() {
    _maxTotalBetChipOfAPlayer = stake;
}

void BettingGame::onReconnection() {
    Game::onReconnection();
    // The markers and the pot were on the card layer.
    chipPotControl.reset();
    for (const auto& seat : players)
        if (BettingSeating* bets = BettingSeats::of(seat.get())) {
            bets->chipBetControl.reset();
            bets->totalBetChip = 0;
            bets->isfold = false;
        }
    resetBets();
    finishedHand();
    if (auto* s = dynamic_cast<BettingScene*>(scene())) {
        s->removeOnTurnRequest();
        // The turn buttons and the pre-select panel go, and with them what was chosen ahead before the drop.
        s->controls.hidePokerFunctionsOnFinish();
    }
}

void BettingGame::startGame(const JSONNode& codes) {
    Game::startGame(codes);
    // The pot of the last hand went with the card layer, or flew to its winners.
    chipPotControl.reset();
    for (const auto& seat : players)
        if (BettingSeating* bets = BettingSeats::of(seat.get())) bets->chipBetControl.reset();
    if (thisPlayer) {
        for (const auto& card : thisPlayer->cards)
            if (card && card->rectTransform()) card->rectTransform()->destroy();
        thisPlayer->cards.clear();
        if (BettingUser* user = BettingSeats::user(*this)) user->initializePokerButtons();
        for (const JSONNode& code : codes.items()) thisPlayer->cards.push_back(CardView::make(decode(code.asInt())));
    }
    resetBets();
    streetOpens();
    if (GameScene* s = scene()) s->startDealing();
    if (!look().ante) return;
    // On the table's own timer, as the deal's packet pause is: the ante always lands before the bets that waited
    // behind the pause, which the server counts from the ante.
    auto ante = whileCurrent([](Game& g) {
        for (const auto& seat : g.players)
            if (BettingSeating* bets = BettingSeats::of(seat.get())) {
                // The total is set, not added to, which wipes what the last hand left. It matches
                // the highest total from resetBets, so a first bet to 300 over a stake of 100
                // counts as 200 more.
                bets->totalBetChip = g.stake;
                bets->betOnStart(g.stake);
            }
    });
    TableTimer::after(ANTE_DELAY, std::move(ante));
}

void BettingGame::finishThisGame(const JSONNode& results) {
    // The moves last at most 0.6 seconds and the finish step waits 0.8, so the pot holds the last
    // bets before it is paid out.
    gatherChipBetsIntoPot();
    // The delayed step works on its own copy, as the caller's node may be gone by then; anything
    // but an array counts as no results.
    JSONNode copy = results.isArray() ? results : JSONNode::array();
    later(FINISH_DELAY, [copy](Game& g) mutable {
        auto& table = static_cast<BettingGame&>(g);
        table.Game::finishThisGame(copy);
        if (BettingControls* controls = BettingScene::controlsOf(table.scene())) controls->hidePokerFunctionsOnFinish();
        table.finishedHand();
        // A pot shared by several winners flies to each of them: what each won is its gain and what it put in.
        std::vector<std::pair<std::shared_ptr<Player>, Gold::Amount>> winners;
        for (JSONNode& entry : copy.items()) {
            auto seat = TableRecords::seatNamed(table, entry, "N", "finish");
            if (!seat) continue;
            const BettingSeating* bets = BettingSeats::of(seat.get());
            // A winner of 300 who put in 100 takes 400 from the pot. The total is read before
            // finishSeat gets the seat, and a negative one counts as 0.
            const Gold::Amount gain = Gold::change(entry, "M"),
                               putIn = std::max<Gold::Amount>(0, bets ? bets->totalBetChip : 0);
            table.finishSeat(*seat, entry);
            if (gain > 0) winners.emplace_back(seat, Gold::sum(gain, putIn));
        }
        if (!winners.empty()) table.shareOutPot(winners);
    });
}

// --- the watcher's view ------------------------------------------------------------------------------------------

void BettingGame::showWatchedHand(JSONNode& data) {
    JSONNode* seats = data.getArray("ArrP");
    GameScene* s = scene();
    if (seats) {
        for (JSONNode& record : seats->items()) {
            auto seat = TableRecords::seatNamed(*this, record, "N", "vtable");
            if (!seat) continue;
            auto* other = dynamic_cast<OtherPlayer*>(seat.get());
            const JSONNode* hand = record.getArray("Arr");
            const JSONNode codes = CardCodes::bounded(hand ? *hand : JSONNode::array(), handCards(), "watched hand");
            const int count = static_cast<int>(codes.size());
            for (int i = 0; other && s && s->cardLayer && i < count; ++i) {
                engine::Node* view = engine::Templates::instantiate(s->TransformCard, s->cardLayer.get());
                if (!view) break;
                view->transform().setSize(
                    {static_cast<float>(CardView::WIDTH()), static_cast<float>(CardView::HEIGHT())});
                const int code = codes.at(static_cast<std::size_t>(i))->asInt();
                const bool open = watchedCardsOpen() && code > 0;
                if (auto* image = view->get<engine::Image>())
                    image->setSprite(open ? CardView(decode(code)).getSprite() : Resource::getCardBackSprite());
                const float scale = watchedCardsOpen() ? 1 : 0.66f;
                const float margin = watchedCardsOpen() ? 0.66f : 0.44f;
                view->transform().setLocalScale({scale, scale, 1});
                if (auto at = getViewPositionOfPlayersCard(*seat, margin, scale, i, count))
                    view->transform().setLocalPosition({at->x, at->y, 0});
                else
                    view->transform().setLocalPosition(
                        {getViewPositionOfOtherPlayersCard(*seat).x, getViewPositionOfOtherPlayersCard(*seat).y, 0});
                other->cardsInHandList.push_back(*view);
            }
            const Gold::Amount total = Gold::amount(record, "AGC");
            if (BettingSeating* bets = BettingSeats::of(seat.get())) {
                bets->totalBetChip = total;
                if (total > 0) bets->call(total);
            }
            updateMaxTotalBetChipOfAPlayer(total);
            // Only an "A" that is present and false means folded; a record without it is still in
            // the hand.
            if (record.has("A") && !record.find("A")->asBool()) seat->fold();
        }
    }
    // Set even when the message lists no seats.
    if (BettingSeating* user = BettingSeats::of(thisPlayer.get())) user->isfold = true;
}
