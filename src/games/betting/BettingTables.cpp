/*
 * Gives the four betting tables their layouts and the steps in which they differ from the shared
 * BettingGame. Each look is built on first use and then shared by every table of its type; its
 * decoder turns a server code into a card. At a hand's end each table enables the leave button,
 * when it has a scene, before handing the results to the shared finish, and its finishSeat unpacks
 * one seat's JSON entry into that game's finish call on the seat. Poker alone also posts the
 * blinds, gives the first turn and clears the board later.
 */
#include "games/betting/BettingTables.h"

#include "app/Utils.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "games/betting/BettingSeat.h"
#include "games/betting/GameScenePoker.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/GameScene.h"
#include "table/cards/CardCodes.h"
#include "table/seats/Player.h"

namespace {

// The unnamed second parameter is the game id; it stays so that every decoder fits the same
// Look::decode pointer.
Card pokerCard(int code, int) {
    return Card::decode_poker(code);
}

// Serves both Lieng and 9K, since mirroredLook sets it for both; the suit order follows the
// catalogue entry of the game id passed in.
Card liengCard(int code, int gameId) {
    return Card::decode_lieng(code, GameCatalogue::of(gameId).suitsFromClubs);
}

Card xiToCard(int code, int) {
    return Card::decode_xito(code);
}

// Poker's places: the user, then clockwise (bottom left, left low, left high, top left, top right, right high,
// right low, bottom right). The card column is not symmetric: 205 on the right, -210 on the left.
BettingGame::Look pokerLook() {
    BettingGame::Look l;
    // The three arrays run in parallel: index 1 has its seat at (-280, -210), its marker at (-240,
    // -100) and its cards at (-210, -150). Reordering one means reordering all three.
    l.seats = {{{0, -235},
                {-280, -210},
                {-500, -110},
                {-500, 120},
                {-300, 265},
                {300, 265},
                {500, 120},
                {500, -110},
                {280, -210}}};
    l.bets = {{{0, -100},
               {-240, -100},
               {-350, -20},
               {-338, 75},
               {-230, 150},
               {230, 150},
               {338, 75},
               {350, -20},
               {240, -100}}};
    l.cards = {{{0, -100},
                {-210, -150},
                {-400, -75},
                {-370, 120},
                {-160, 196},
                {160, 196},
                {370, 120},
                {400, -75},
                {205, -150}}};
    l.decode = &pokerCard;
    l.mergeOnDelay = true;
    l.potLabel = "0";
    l.ante = false;
    l.fans = false;
    return l;
}

// Lieng's and 9K's: Poker's mirrored (right side first); the user's own cards lie about (0, -265).
BettingGame::Look mirroredLook(float near, float far) {
    BettingGame::Look l;
    // near and far are the x of the side seats, negated for the left side: near = 280 puts place 1
    // at x 280 and place 8 at -280. The top seats, the markers and the cards are fixed, so other
    // widths leave them where they are.
    l.seats = {{{0, -235},
                {near, -210},
                {far, -110},
                {far, 120},
                {300, 265},
                {-300, 265},
                {-far, 120},
                {-far, -110},
                {-near, -210}}};
    l.bets = {{{0, -100},
               {240, -100},
               {350, -20},
               {338, 75},
               {230, 150},
               {-230, 150},
               {-338, 75},
               {-350, -20},
               {-240, -100}}};
    l.cards = {{{0, -265},
                {205, -150},
                {400, -75},
                {370, 120},
                {160, 196},
                {-160, 196},
                {-370, 120},
                {-400, -75},
                {-210, -150}}};
    l.decode = &liengCard;
    return l;
}

BettingGame::Look xiToLook() {
    BettingGame::Look l;
    // Five entries are given in each array below, where the other looks give nine, so the count
    // has to match.
    l.places = 5;
    l.seats = {{{0, -235}, {520, -152}, {500, 150}, {-500, 150}, {-520, -152}}};
    l.bets = {{{0, -40}, {330, -35}, {322, 78}, {-322, 78}, {-330, -35}}};
    l.cards = {{{0, -110}, {328, -100}, {300, 140}, {-300, 140}, {-328, -100}}};
    l.decode = &xiToCard;
    l.mergeOnDelay = true;
    l.potLabel = "";
    return l;
}

// A reference is returned, so the fallback is static: a local empty array would be gone before the
// caller read it. A missing key thus reads as no cards.
const JSONNode& arrayOr(JSONNode& entry, std::string_view key) {
    static const JSONNode none = JSONNode::array();
    const JSONNode* found = entry.getArray(key);
    return found ? *found : none;
}

}  // namespace

// --- Poker -------------------------------------------------------------------------------------------------------

GamePoker::GamePoker() : BettingGame(GameType::POKER) {}

const BettingGame::Look& GamePoker::look() const {
    // The static is initialised on the first call only, so the returned reference stays valid for
    // every later caller.
    static const Look l = pokerLook();
    return l;
}

void GamePoker::resetBets() {
    for (const auto& seat : players)
        if (BettingSeating* bets = BettingSeats::of(seat.get())) bets->totalBetChip = 0;
    // The highest total starts at the big blind although every seat's own total is 0: at stake 100
    // a seat that posted nothing owes 200.
    setMaxTotalBetChipOfAPlayer(Gold::product(stake, 2));
}

void GamePoker::setDealer(const std::string& name) {
    // An unknown name returns before anything changes, so the previous dealer and its label stay.
    auto named = getPlayer(name);
    if (!named) {
        Debug::LogWarning("a dealer who is not at the table: " + name);
        return;
    }
    dealer = named;
    // finishedHand takes the prefix off through the dealer field, so it has to run before another
    // seat is named here, or the old dealer keeps its "(D)".
    if (dealer->text_name) dealer->text_name->setText("(D)" + dealer->displayName());
    const auto d = indexOf(*dealer);
    const std::size_t n = players.size();
    // Tests for a missing index, not for index 0, which is a valid dealer place; the empty-table
    // test keeps the modulo below from dividing by zero.
    if (!d || n == 0) return;
    // The modulo wraps past the last seat: with five seats and the dealer at index 3, the small
    // blind is at 4, the big blind at 0 and the first turn at 1. With three seats the first turn
    // comes back to the dealer.
    if (BettingSeating* small = BettingSeats::of(players[(*d + 1) % n].get())) small->smallBlind(stake);
    if (BettingSeating* big = BettingSeats::of(players[(*d + 2) % n].get())) big->bigBlind(stake);
    players[(*d + 3) % n]->onTurnPoker();
    updateMaxTotalBetChipOfAPlayer(Gold::product(stake, 2));
}

void GamePoker::finishThisGame(const JSONNode& results) {
    // A hand leaves the button where it stood; whatever put it away (a rejoin's first step) ends with the hand.
    if (GameScene* s = scene()) s->enableLeaveGameButton(LEAVE_AFTER_FINISH);
    BettingGame::finishThisGame(results);
    // The scene is looked up when the delay ends, not captured now; if it is gone or of another
    // kind by then, the cast gives null and nothing happens.
    later(BOARD_GONE_SECONDS, [](Game& g) {
        if (auto* s = dynamic_cast<GameScenePoker*>(g.gameScene.get())) s->removeCommunityCards();
    });
}

void GamePoker::finishedHand() {
    // Writes the plain name back over the "(D)" label; the dealer itself is kept.
    if (dealer && dealer->text_name) dealer->text_name->setText(dealer->displayName());
}

void GamePoker::finishSeat(Player& seat, JSONNode& entry) {
    // Either card list may be absent from the entry and then arrives empty. Both are bounded by
    // the table's hand size before the seat sees them.
    seat.finishPoker(entry.getInt("S"), Gold::amount(entry, "AG"), Gold::change(entry, "M"),
                     CardCodes::bounded(arrayOr(entry, "ArrCard"), handCards(), "result cards"),
                     CardCodes::bounded(arrayOr(entry, "ArrWin"), handCards(), "winning cards"));
}

// --- Lieng -------------------------------------------------------------------------------------------------------

GameLieng::GameLieng() : BettingGame(GameType::LIENG) {}

const BettingGame::Look& GameLieng::look() const {
    // The lambda lets the pot label be changed inside the one-time initialisation, so the shared
    // look can be const.
    static const Look l = [] {
        Look m = mirroredLook(280, 500);
        m.potLabel = "";
        return m;
    }();
    return l;
}

void GameLieng::finishThisGame(const JSONNode& results) {
    if (GameScene* s = scene()) s->enableLeaveGameButton(LEAVE_AFTER_FINISH);
    BettingGame::finishThisGame(results);
}

void GameLieng::finishSeat(Player& seat, JSONNode& entry) {
    seat.finishLieng(Gold::amount(entry, "AG"), Gold::change(entry, "M"),
                     CardCodes::bounded(arrayOr(entry, "ArrCard"), handCards(), "result cards"));
}

// --- 9K ----------------------------------------------------------------------------------------------------------

Game9K::Game9K() : BettingGame(GameType::G9K) {}

const BettingGame::Look& Game9K::look() const {
    static const Look l = mirroredLook(290, 510);
    return l;
}

void Game9K::finishThisGame(const JSONNode& results) {
    if (GameScene* s = scene()) s->enableLeaveGameButton(LEAVE_AFTER_FINISH);
    BettingGame::finishThisGame(results);
}

void Game9K::finishSeat(Player& seat, JSONNode& entry) {
    // "S" goes last here, as the seat's mark; Poker passes the same key as its first argument.
    seat.finish9K(Gold::amount(entry, "AG"), Gold::change(entry, "M"),
                  CardCodes::bounded(arrayOr(entry, "ArrCard"), handCards(), "result cards"), entry.getInt("S"));
}

// --- Xi To -------------------------------------------------------------------------------------------------------

GameXiTo::GameXiTo() : BettingGame(GameType::XITO) {}

const BettingGame::Look& GameXiTo::look() const {
    static const Look l = xiToLook();
    return l;
}

std::string GameXiTo::gameInfoToString() const {
    // Only type 3 gets the first label; any other value falls to the second.
    return std::to_string(id) + " : " + Utils::formatCurrency(stake, false) + "\n" +
           (type == 3 ? "[cây bài tẩy]" : "[truyền thống]");
}

void GameXiTo::startGame(const JSONNode& cards) {
    BettingGame::startGame(cards);
    // Leaving stays disabled from the deal until finishThisGame enables the button again.
    if (GameScene* s = scene()) s->disableLeaveGameButton();
}

void GameXiTo::finishThisGame(const JSONNode& results) {
    if (GameScene* s = scene()) s->enableLeaveGameButton(LEAVE_AFTER_FINISH);
    BettingGame::finishThisGame(results);
}

void GameXiTo::finishSeat(Player& seat, JSONNode& entry) {
    seat.finishXiTo(Gold::amount(entry, "AG"), Gold::change(entry, "M"),
                    CardCodes::bounded(arrayOr(entry, "ArrCard"), handCards(), "result cards"));
}
