/*
 * Runs the client side of a Chan table: it starts and resets the hand, places the cards of each
 * seat, groups a hand for display and names the win patterns. A deal passes through the base game
 * first and then to every seat, which reads its own part of the same message. Card places follow
 * from the seat's view index and the card's index in its list, so the order of those lists decides
 * what the user sees. Scene and panel may both be absent, and each use checks for that.
 */
#include "games/chan/GameChan.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "app/Utils.h"
#include "engine/Engine.h"
#include "games/chan/CardChanView.h"
#include "games/chan/ChanFunction.h"
#include "games/chan/ChanSeat.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/GameScene.h"
#include "table/rules/CardUtils.h"
#include "table/seats/SeatFactory.h"

namespace {

// y x k / 720 with k the layout's height: the screen's height x 1280 / its width.
float scaled(float y) {
    // Without an engine the layout height counts as Game::HEIGHT and y comes back unchanged. At a
    // height of 960, -235 becomes -235 x 960 / 720, about -313.
    const float height =
        engine::Engine::currentOrNull() ? engine::Engine::screenSize().y : static_cast<float>(Game::HEIGHT);
    return y * height / static_cast<float>(Game::HEIGHT);
}

constexpr float PAIR_ROW = 54;
constexpr int COLUMNS = 6;

// Compares views, not card values: a second view of an equal card stays. `gone` must be a
// different list from `list`, which is erased from during the loop.
void removeAll(GameChan::Cards& list, const GameChan::Cards& gone) {
    for (const auto& card : gone)
        if (auto at = std::find(list.begin(), list.end(), card); at != list.end()) list.erase(at);
}

void sortChan(GameChan::Cards& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return CardUtils::ComparisionChan(a->card, b->card) < 0; });
}

}  // namespace

GameChan::GameChan() : Game(GameType::CHAN) {}

ChanTableView* GameChan::chanScene() const {
    return dynamic_cast<ChanTableView*>(gameScene.get());
}

Game::Positions GameChan::POS2() const {
    return {{0, scaled(-235)}, {0, scaled(265)}};
}

Game::Positions GameChan::POS4() const {
    return {{0, scaled(-235)}, {540, 0}, {0, scaled(265)}, {-540, 0}};
}

Game::Positions GameChan::POS5() const {
    return {{0, -235}, {540, 0}, {0, 265}, {-540, 0}};
}

Game::Positions GameChan::POS9() const {
    return StaticPos9();
}

Game::Positions GameChan::StaticPos9() {
    return {{0, -235},   {280, -210}, {500, -110},  {500, 120},  {300, 265},
            {-300, 265}, {-500, 120}, {-500, -110}, {-280, -210}};
}

std::string GameChan::gameInfoToString() const {
    std::string text = fmt::format("{} : {}\n", id, Utils::formatCurrency(stake));
    if (type > 0) text += "[gà]";
    if (huongdan > 0) text += "[gợi ý]";
    if (denlang > 0) text += "[đền]";
    return text;
}

// The base start comes before the seats deal. The user's general `cards` list is emptied because a
// Chan hand lives in the seat's chan_cards.
void GameChan::startGame(const JSONNode& jcards) {
    Game::startGame(jcards);
    if (GameScene* s = scene()) s->disableLeaveGameButton();
    if (thisPlayer) thisPlayer->cards.clear();
    for (const auto& seat : players) seat->startGameChan(jcards);
}

// Dealing stops before the base game handles the rejoin. Then everything left from before the
// break is dropped: the seats' cards, the last card, the chosen card and the stored chíu offer,
// which the rejoin does not renew.
void GameChan::onReconnection() {
    if (ChanTableView* s = chanScene()) s->stopDealing();
    Game::onReconnection();
    for (const auto& seat : players)
        if (ChanSeating* chan = ChanSeats::of(seat.get())) chan->clearChanCards();
    lastCardChan.reset();
    if (ChanFunction* panel = ChanFunction::current()) {
        panel->chosen.reset();
        panel->showChanFuntionsOnTurn(0);
        panel->chiuObject.reset();
        if (panel->xuongu_panel) panel->xuongu_panel->setActive(false);
    }
}

const SeatFactory& GameChan::seatFactory() const {
    return FamilySeats<ChanSeat>::factory();
}

// Keeps at most one card of the user's hand selected: selecting one deselects the others, while a
// tap on the selected card only deselects it.
void GameChan::toggleOwnCard(const std::shared_ptr<CardChanView>& card) {
    if (!card) return;
    const bool selected = !card->isSelected();
    card->setSelected(selected);
    if (!selected) return;
    auto game = Game::current();
    ChanUser* me = game ? ChanSeats::user(*game) : nullptr;
    if (!me) return;
    for (const auto& other : me->chan_cards)
        if (other != card && other->isSelected()) other->setSelected(false);
}

// Compares neighbours only, so the list must be sorted with equal cards side by side. A card joins
// one pair at most: three equal cards give one pair and leave the third, four give two pairs.
GameChan::Cards GameChan::pairsIn(const Cards& list, bool rankOnly) {
    Cards pairs;
    if (list.empty()) return pairs;
    auto same = [rankOnly](const CardChanView& a, const CardChanView& b) {
        return a.card.N == b.card.N && (rankOnly || a.card.S == b.card.S);
    };
    std::shared_ptr<CardChanView> previous = list[0];
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (previous && same(*list[i], *previous)) {
            pairs.push_back(previous);
            pairs.push_back(list[i]);
            ++i;
            previous = i < list.size() ? list[i] : nullptr;
        } else {
            previous = list[i];
        }
    }
    return pairs;
}

// Returns every view of the hand once: identical pairs, rank pairs, triples, then single cards.
// Triples are taken out before rank pairs are sought, or a pair would break them up. With ranks 3
// 3 3 5 5 7 left after the identical pairs, 3 3 3 is the triple, 5 5 the rank pair and 7 stays
// single, giving 5 5 3 3 3 7.
GameChan::Cards GameChan::grouped(Cards hand) {
    sortChan(hand);
    Cards work = std::move(hand);
    const Cards identical = pairsIn(work, false);
    removeAll(work, identical);
    // Three cards of one rank; two of a rank followed by another rank stay for the rank pairs.
    Cards triples;
    if (!work.empty()) {
        std::shared_ptr<CardChanView> previous = work[0];
        for (std::size_t i = 1; i < work.size(); ++i) {
            const auto& card = work[i];
            if (previous && card->card.N == previous->card.N) {
                const std::size_t j = i + 1;
                // The last two cards share a rank and no third follows, so they are left for the
                // rank pairs.
                if (j >= work.size()) break;
                if (work[j]->card.N == previous->card.N) {
                    triples.insert(triples.end(), {previous, card, work[j]});
                    i += 2;
                    previous = i < work.size() ? work[i] : nullptr;
                } else {
                    previous = work[j];
                    i = j;
                }
            } else {
                previous = card;
            }
        }
    }
    removeAll(work, triples);
    const Cards ranks = pairsIn(work, true);
    removeAll(work, ranks);
    Cards out = identical;
    out.insert(out.end(), ranks.begin(), ranks.end());
    out.insert(out.end(), triples.begin(), triples.end());
    out.insert(out.end(), work.begin(), work.end());
    return out;
}

void GameChan::addSettingOptions(JSONNode& message) const {
    message.add("F", denlang).add("G", huongdan);
}

// Takes `g` before `f`, the reverse of the order in addSettingOptions; both are ints, so swapped
// arguments would compile unnoticed.
void GameChan::setGameConfigChan(int g, int f) {
    huongdan = g;
    denlang = f;
    if (GameScene* s = scene()) s->updateGameConfig(false);
}

// Offsets from the centre in the seat order of POS4: bottom, right, top, left. With a card height
// of 148, `far` is 185.
std::pair<int, int> GameChan::getDealingLocation(int pos) {
    constexpr int far = CardChan::HEIGHT * 5 / 4;
    switch (pos) {
        case 0:
            return {0, -far};
        case 1:
            return {far, 0};
        case 2:
            return {0, far};
        case 3:
            return {-far, 0};
        default:
            return {0, 0};
    }
}

// Cards 2k and 2k+1 form one pair in one column, the odd one 54 lower. Card 5 of view 0 is in
// column 2, at x = 88 - 600 = -512. After six pairs the columns start again at the first.
engine::Vec2 GameChan::getCard1Pos(const Player& pl, int i) const {
    const auto view = getViewIndexOfPlayer(pl);
    if (!view || i < 0) return {};
    const float c = static_cast<float>((i / 2) % COLUMNS) * CardChan::WIDTH;
    const float r = static_cast<float>(i % 2) * PAIR_ROW;
    switch (*view) {
        case 0:
            return {c - 600, scaled(-190) - r};
        case 1:
            return {600 - c, scaled(168) - r};
        case 2:
            return {c + 113, scaled(274) - r};
        case 3:
            return {c - 600, scaled(168) - r};
        default:
            return {};
    }
}

// Six cards to a line, with later ones 54 lower. Views 1 and 2 grow leftwards: card 7 of view 1
// stands at x = 430 - 44 = 386.
engine::Vec2 GameChan::getCard2Pos(const Player& pl, int i) const {
    const auto view = getViewIndexOfPlayer(pl);
    if (!view || i < 0) return {};
    const float c = static_cast<float>(i % COLUMNS) * CardChan::WIDTH;
    const float second = i >= COLUMNS ? PAIR_ROW : 0;
    switch (*view) {
        case 0:
            return {c + 350, scaled(-220) - second};
        case 1:
            return {430 - c, scaled(40) - second};
        case 2:
            return {-107 - c, scaled(274) - second};
        case 3:
            return {c - 430, scaled(40) - second};
        default:
            return {};
    }
}

// Centres `size` cards on x = 0: four cards of width 44 stand at -66, -22, 22 and 66.
int GameChan::getCard3PosX(int i, int size) const {
    const double x = (i + 0.5) * CardChan::WIDTH + (-size * CardChan::WIDTH) * 0.5;
    return static_cast<int>(std::trunc(x));
}

int GameChan::getCard3PosY(int row) const {
    if (row == 1) return static_cast<int>(std::trunc(scaled(80)));
    if (row == 2) return 0;
    return static_cast<int>(std::trunc(scaled(-80)));
}

// Without a Chan scene the view is made directly, and a code outside 1 to 100 becomes 0.
std::shared_ptr<CardChanView> GameChan::newCard(int code) {
    if (ChanTableView* s = chanScene()) return s->newCard(code);
    return CardChanView::make(code >= 1 && code <= 100 ? code : 0);
}

void GameChan::reOrderThisPlayerCard() {
    if (ChanTableView* s = chanScene()) s->reOrderThisPlayerCard();
}

namespace {

// A pattern's code is its position here plus one, so inserting or reordering names changes what
// the codes below and the chosen indexes mean.
const std::vector<std::string>& danhSachCuocU() {
    static const std::vector<std::string> names = {"Xuông",
                                                   "Thông",
                                                   "Chì",
                                                   "Thiên Ù",
                                                   "Địa Ù",
                                                   "Chíu",
                                                   "Chíu Ù",
                                                   "Bòn",
                                                   "Ù bòn",
                                                   "Thiên khai",
                                                   "Bạch thủ",
                                                   "Bạch thủ chi",
                                                   "Thập thành",
                                                   "Bạch định",
                                                   "Tám đỏ",
                                                   "Kính tứ chi",
                                                   "Lèo",
                                                   "Đôi lèo",
                                                   "Tôm",
                                                   "Đôi tôm",
                                                   "Hoa rơi cửa phật",
                                                   "Nhà lầu xe hơi hoa rơi cửa phật",
                                                   "Cá lội sân đình",
                                                   "Ngư ông bắt cá"};
    return names;
}

// Codes 18 and 20 are not offered, so offered positions and name indexes part after the 17th item:
// offered[17] is code 19, names[18]. Each code must lie within 1 to 24, as the lookup is
// unchecked.
const std::vector<int>& danhSachCuocU_value() {
    static const std::vector<int> codes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                           12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24};
    return codes;
}

const std::vector<std::string>& danhSachCuocU_showup() {
    static const std::vector<std::string> offered = [] {
        std::vector<std::string> out;
        for (int code : danhSachCuocU_value()) out.push_back(danhSachCuocU()[static_cast<std::size_t>(code - 1)]);
        return out;
    }();
    return offered;
}
}  // namespace

const std::vector<std::string>& GameChan::patternNames() const {
    return danhSachCuocU();
}

const std::vector<std::string>& GameChan::offeredPatterns() const {
    return danhSachCuocU_showup();
}
