/*
 * Plays out the moves of a Chan seat by passing card views between three lists: the hand
 * chan_cards, the eaten pairs chan_cards1 and the row chan_cards2. A move first settles whose turn
 * it is (countdown, lastPlayer, the user's button panel), then changes the lists and lets the view
 * fly to the place its new index gives. The code is built for the user's seat and for another
 * player's: the first moves cards it already holds, the second makes views for cards seen for the
 * first time. The table's lastCardChan is shared by the seats, so a new card must shrink the old
 * one before it takes that place. A hand ends either level, through bocbaihoaco, or with
 * habaiuChan, which starts showXuongU after a delay, and kg, which shows the result and clears up.
 */
#include "games/chan/ChanSeat.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>

#include "app/DeclaredSend.h"
#include "app/GameApplication.h"
#include "app/dialogs/SDialog.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "games/chan/CardChanView.h"
#include "games/chan/ChanFunction.h"
#include "games/chan/ChanSends.h"
#include "games/chan/GameChan.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/GameScene.h"
#include "table/model/Game.h"
#include "table/rules/CardUtils.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/SeatFactory.h"

namespace {

using ChanCards = ChanSeating::ChanCards;

constexpr int DRAWN_GREY = 182;
constexpr engine::Vec2 STOCK_AT{0, 130};
// Also the starting size of the cards in another player's showing, which grow to size 1 as xepbaiu
// lays them.
constexpr float STOCK_SCALE = 0.3f;
constexpr float STOCK_TURN = -15;
constexpr float SHOWING_DELAY = 1.2f;
// A card's delay in a showing is (row - 1) * ROW_STEP + index * ROW_CARD_STEP: the third card of
// row 3 starts after 0.6 + 0.18 = 0.78 s.
constexpr float ROW_STEP = 0.3f;
constexpr float ROW_CARD_STEP = 0.09f;
constexpr float DIALOG_SHOWS_AFTER = 1;
constexpr float DIALOG_SECONDS = 4;
constexpr int USER_DECLARES_SECONDS = 35;
constexpr int OTHER_DECLARES_SECONDS = 60;
constexpr float CHIP_SECONDS = 0.8f;
constexpr float RESULT_TEXT_SECONDS = 4;
constexpr float TABLE_CLEARS_AFTER = 6;
// At this stake kg() leaves the gold of GameApplication::user() as it was, though the seat's
// finish effect still gets the new amount.
constexpr int STAKE_KEEPS_GOLD = 5;
// At most this many cards of a showing: a hand is 20 at most, the rest is not shown.
constexpr std::size_t SHOWING_CARDS = 40;

const char* const LEVEL_HAND = "Hòa cả làng";
const char* const CHIU_NOTICE = "Hãy lựa chọn chíu bài 5s";

// Each chíu offer to the user counts up; the automatic refusal belongs to the offer it was set for.
int chiuOffers = 0;

// May be null, so callers test it. Delayed callbacks and click handlers ask for it again instead
// of keeping the pointer, because the panel may have gone or been replaced by then.
ChanFunction* panel() {
    return ChanFunction::current();
}

// The types used here are 1 draw and eat, 2 discard, 3 eat and pass, 4 the chíu offer and 0 when
// the user has nothing to do. They are not the "CA" numbers of "rjtable", which count differently.
void showPanel(int type) {
    if (ChanFunction* p = panel()) p->showChanFuntionsOnTurn(type);
}

// The seat must be a Chan seat: the result is dereferenced without a test. ChanSeats::of gives a
// pointer for seats where that is not certain.
ChanSeating& part(Player& seat) {
    return *seatPart<ChanSeating>(&seat);
}

// Null both for an empty card pointer and for a card whose node is gone, so the callers need just
// this one test before they touch a view.
engine::Node* viewOf(const std::shared_ptr<CardChanView>& card) {
    return card && card->rectTransform() ? card->rectTransform().get() : nullptr;
}

void destroyAll(ChanCards& list) {
    for (const auto& card : list)
        if (engine::Node* view = viewOf(card)) view->destroy();
    list.clear();
}

// Compares pointers, not codes, so of two views with the same code the one meant is removed. A
// card that is not in the list leaves it unchanged and gives false.
bool takeOut(ChanCards& list, const std::shared_ptr<CardChanView>& card) {
    auto at = std::find(list.begin(), list.end(), card);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

void setActive(const engine::Ref<engine::Node>& node, bool on) {
    if (node) node->setActive(on);
}

void setActive(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->node().setActive(on);
}

// The chosen card of the user's hand goes back into the fan.
void unselect() {
    if (auto card = CardChanView::selectedCard()) card->setSelected(false);
}

bool hintsOn(const GameChan& table) {
    return table.hints() == 1 || GameApplication::DEBUG_ON;
}

// A card that has left the hand keeps its button component; switched off, it can no longer be
// pressed as if it were still in the fan.
void disable(const std::shared_ptr<CardChanView>& card) {
    if (engine::Node* view = viewOf(card))
        if (auto* button = view->get<engine::Button>()) button->setInteractable(false);
}

// The card that lay enlarged goes back to its size.
void shrinkLastCard(GameChan& table) {
    // Must run before lastCardChan is given the next card, otherwise the new card would be shrunk
    // and the old one stay enlarged. Before the first card of a hand there may be no view, and
    // nothing happens.
    if (engine::Node* view = viewOf(table.lastCardChan)) view->transform().setLocalScale({1, 1, 1});
}

engine::Vec3 lastCardScale() {
    return {CardChan::lastCardScale[0], CardChan::lastCardScale[1], CardChan::lastCardScale[2]};
}

// A card flies into a row: centred on its place, ease-in-back, enlarged as the card that came last, upright.
void flyToRow(const std::shared_ptr<CardChanView>& card, engine::Vec2 to, bool upright) {
    engine::Node* view = viewOf(card);
    if (!view) return;
    view->transform().setPivot({0.5f, 0.5f});
    engine::Tween::moveAnchored(*view, to, ChanSeating::CHAN_MOVE_SECONDS).ease(engine::Ease::InBack);
    engine::Tween::scale(*view, lastCardScale(), ChanSeating::CHAN_MOVE_SECONDS);
    if (upright) engine::Tween::rotateLocal(*view, {0, 0, 0}, ChanSeating::CHAN_MOVE_SECONDS);
}

// A pair card moves to its place among the eaten pairs, at size 1, drawn over the others.
void flyToPairs(const std::shared_ptr<CardChanView>& card, engine::Vec2 to, bool upright) {
    engine::Node* view = viewOf(card);
    if (!view) return;
    view->transform().setPivot({0.5f, 0.5f});
    view->setAsLastSibling();
    engine::Tween::scale(*view, {1, 1, 1}, ChanSeating::CHAN_MOVE_SECONDS);
    engine::Tween::moveAnchored(*view, to, ChanSeating::CHAN_MOVE_SECONDS);
    if (upright) engine::Tween::rotateLocal(*view, {0, 0, 0}, ChanSeating::CHAN_MOVE_SECONDS);
}

// The user's hand card of exactly that code is chosen (the server's hint), the others let go.
void chooseOwn(const Game& game, int code) {
    ChanUser* me = ChanSeats::user(game);
    if (!me) return;
    auto card = ChanSeating::findCardInList(code, me->chan_cards, false);
    if (!card) {
        Debug::LogWarning(fmt::format("Chan: the hinted card {} is not in the user's hand", code));
        return;
    }
    // The call toggles, so a card that is already chosen is left alone: toggling it would let go
    // of the very card the server hints at.
    if (!card->isSelected()) GameChan::toggleOwnCard(card);
}

// Moving `upper` out of its place shifts the later siblings down by one, hence the two cases. From
// 1 with `lower` at 3 it goes to 3, as `lower` slides to 2; from 5 with `lower` at 2 it goes to 3
// and `lower` stays. Nodes of different parents have no common order and are left as they are.
void putJustAbove(engine::Node& upper, engine::Node& lower) {
    if (upper.parent() != lower.parent() || &upper == &lower) return;
    const std::size_t below = lower.siblingIndex();
    upper.setSiblingIndex(upper.siblingIndex() < below ? below : below + 1);
}

// The toasts name players: their names show as they are, never as markup.
void toast(GameScene* scene, const std::string& text) {
    if (scene) scene->showToast(engine::Markup::escape(text));
}

// Compares byte by byte without regard to case. The cast to unsigned char is needed because names
// may hold UTF-8 bytes above 127, which as negative chars are not valid arguments of std::tolower.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void removeAll(ChanCards& list, const ChanCards& gone) {
    for (const auto& card : gone) takeOut(list, card);
}

// Reads both cards without a test, so the list must hold no null entries. The stable sort keeps
// cards that compare equal in the order they had.
void sortChan(ChanCards& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return CardUtils::ComparisionChan(a->card, b->card) < 0; });
}

// The table card of an eat by `eater` and the code of its hand card: the source seat's last row card when it is
// one of the two (a), else either code in the eater's own row (b, c). None when the table card is in the hand (d).
struct EatSource {
    std::shared_ptr<CardChanView> tableCard;
    int handCode;
};

// Takes the table card out of its row as well as finding it, so the caller must put it somewhere.
// With no `fname` the source is the previous player. For the pair 5, 6 and a source row ending in
// 6 the result is card 6 and hand code 5; if no row has either card, the result is null and hand
// code 6.
EatSource tableCardOf(const Game& game, Player& eater, int cc1, int cc2, const std::string& fname) {
    auto source = fname.empty() ? eater.getPreviousPlayer() : game.getPlayer(fname);
    ChanSeating* from = source ? seatPart<ChanSeating>(source.get()) : nullptr;
    if (from && !from->chan_cards2.empty()) {
        // Held by value, so that the card lives on after pop_back has dropped the row's own
        // reference.
        auto last = from->chan_cards2.back();
        if (last->card.code == cc1 || last->card.code == cc2) {
            from->chan_cards2.pop_back();
            return {last, last->card.code == cc1 ? cc2 : cc1};
        }
    }
    // An eater can also take a card that lies in his own row, such as one he has just drawn; here
    // the card may lie anywhere in the row, not just at its end.
    ChanCards& row = part(eater).chan_cards2;
    if (auto own = ChanSeating::findCardInList(cc1, row, false)) {
        takeOut(row, own);
        return {own, cc2};
    }
    if (auto own = ChanSeating::findCardInList(cc2, row, false)) {
        takeOut(row, own);
        return {own, cc1};
    }
    return {nullptr, cc2};
}

void clearAll(const Game& game) {
    for (const auto& seat : game.players)
        if (ChanSeating* chan = ChanSeats::of(seat.get())) chan->clearChanCards();
}

}  // namespace

// --- every seat ------------------------------------------------------------------------------------------------------

std::shared_ptr<CardChanView> ChanSeating::findCardInList(int code, const ChanCards& cards, bool sameisok) {
    // With `sameisok` a card of equal N and S will do, whatever its code; without it the code
    // itself must match. Cards named by the server are looked up exactly, and just the partner of
    // a winning card loosely. The first match in list order is returned, null when there is none.
    const CardChan wanted = CardChan::decode(code);
    for (const auto& card : cards) {
        if (!card) continue;
        if (sameisok ? card->card.N == wanted.N && card->card.S == wanted.S : card->card.code == code) return card;
    }
    return nullptr;
}

void ChanSeating::clearChanCards() {
    destroyAll(chan_cards);
    destroyAll(chan_cards1);
    destroyAll(chan_cards2);
}

// Keeps the list of declared patterns so that it is never left empty: 0 stands for nothing chosen
// and gives way to the first real choice. `p` is the index of the pressed item, while the list
// holds pattern values, which differ from 17 on. Values stay in the order they were chosen; an
// index outside 0 to 21 changes nothing.
void ChanSeating::choosePattern(std::vector<int>& list, int p) {
    auto has = [&list](int v) { return std::find(list.begin(), list.end(), v) != list.end(); };
    auto erase = [&list](int v) { list.erase(std::remove(list.begin(), list.end(), v), list.end()); };
    auto add = [&](int v) {
        erase(0);
        list.push_back(v);
    };
    auto remove = [&](int v) {
        erase(v);
        if (list.empty()) list.push_back(0);
    };
    auto toggle = [&](int v) { has(v) ? remove(v) : add(v); };
    if (p == 0) {
        list = {0};
    } else if (p >= 1 && p <= 15) {
        toggle(p);
    } else if (p == 16 || p == 17) {
        // Lèo and Tôm: one press the single, two the double, three neither.
        const int v = p == 16 ? 16 : 18;
        // Three presses of item 16, starting from {0}, give {16}, then {17}, then {0} again. Item
        // 17 goes through 18 and 19 in the same way.
        if (has(v)) {
            // Erased directly, not through remove(): that would put 0 into a list that is empty
            // for the moment, and 0 would then stand beside the double.
            erase(v);
            list.push_back(v + 1);
        } else if (has(v + 1)) {
            remove(v + 1);
        } else {
            add(v);
        }
    } else if (p >= 18 && p <= 21) {
        // Items 16 and 17 use up the four values 16 to 19, so the later items lie two higher: item
        // 18 toggles value 20, item 21 value 23.
        toggle(p + 2);
    }
}

template <class Seat>
GameChan* ChanSeat<Seat>::chanTable() const {
    // Null when the seat has no game or its game is not a Chan table; the moves then stop before
    // they touch any card.
    return dynamic_cast<GameChan*>(this->game().get());
}

template <class Seat>
void ChanSeat<Seat>::startGameChan(const JSONNode&) {
    // Forgets the cards without destroying their nodes, unlike clearChanCards. It is for a table
    // whose old cards have already been removed; views still on show would stay there with no list
    // to find them by.
    chan_cards.clear();
    chan_cards1.clear();
    chan_cards2.clear();
}

// The part of a discard that is the same for both kinds of seat: it ends this seat's turn and
// starts the next one's, but moves no card. The panel and the hint concern the user, so they are
// reached just when the next seat is his. If `nname` names no seat, the turn ends here and no
// countdown starts.
template <class Seat>
void ChanSeat<Seat>::discarded(int t, int code, int mcode, const std::string& nname, const std::string& nd) {
    Debug::Log(fmt::format("{} danhbai bai c={} name: {}", this->name, code, CardChan::getName(code)));
    if (this->name != nd) Debug::Log("danh tra cua, n != nd");
    auto g = this->game();
    if (!g) return;
    g->lastPlayer = this->shared_from_this();
    GameChan* table = chanTable();
    if (table) shrinkLastCard(*table);
    this->stopCountDown();
    auto next = g->getPlayer(nname);
    if (!next) return;
    next->countDown(CHAN_TURN_SECONDS);
    if (next != g->thisPlayer) return;
    showPanel(t == 0 || t == 25 ? 1 : 3);
    if (mcode != 0 && table && hintsOn(*table)) chooseOwn(*g, mcode);
}

// No card is put out by a pass, so unlike discarded() this leaves the last card enlarged: it is
// still the one in play.
template <class Seat>
void ChanSeat<Seat>::passed(const std::string& nn) {
    auto g = this->game();
    if (!g) return;
    g->lastPlayer = this->shared_from_this();
    this->stopCountDown();
    if (auto next = g->getPlayer(nn)) next->countDown(CHAN_TURN_SECONDS);
}

// The card goes into the row of the seat that draws it, and the turn stays there: no countdown is
// stopped or started. For the user the panel changes to eat and pass, since he decides first about
// his own drawn card.
template <class Seat>
void ChanSeat<Seat>::bocbaiChan(int c, int ca) {
    Debug::Log(fmt::format("{} boc bai c={} name: {}", this->name, c, CardChan::getName(c)));
    auto g = this->game();
    GameChan* table = chanTable();
    if (!g || !table) return;
    g->lastPlayer = this->shared_from_this();
    shrinkLastCard(*table);
    if constexpr (USER) {
        // The old choice is dropped before the hint is applied at the end; the other way round the
        // hinted card would be let go again.
        unselect();
        showPanel(3);
    }
    auto card = table->newCard(c);
    if (engine::Node* view = viewOf(card)) {
        view->transform().setAnchoredPosition(STOCK_AT);
        view->transform().setLocalScale({STOCK_SCALE, STOCK_SCALE, 1});
        view->transform().setLocalEulerAngles({0, 0, STOCK_TURN});
        // Drawn cards stay grey beside the discarded ones.
        if (card->image) card->image->setColour(engine::Colour::rgba(DRAWN_GREY, DRAWN_GREY, DRAWN_GREY, 255));
    }
    // Added before its place is worked out, so that size - 1 is the card's own index: the third
    // card of the row gets index 2.
    chan_cards2.push_back(card);
    flyToRow(card, table->getCard2Pos(*this, static_cast<int>(chan_cards2.size()) - 1), true);
    table->lastCardChan = card;
    if (ca != 0 && USER && hintsOn(*table)) chooseOwn(*g, ca);
}

// Called on the seat that put out the card, while `nn` is the seat that may chíu it. When that is
// not the user, a toast tells him whom the table waits for. When it is, the message is kept in
// chiuObject for the panel and a timer is set to refuse in his place.
template <class Seat>
void ChanSeat<Seat>::requestChiu(int ci, const std::string& nn, const JSONNode& obj) {
    this->stopCountDown();
    auto g = this->game();
    if (!g) return;
    auto target = g->getPlayer(nn);
    if (!target || target != g->thisPlayer) {
        toast(this->scene(), "Đợi " + nn + " quyết định chíu bài");
        return;
    }
    Debug::Log(fmt::format("chiu offered: {}", ci));
    target->countDown(CHAN_CHIU_SECONDS);
    if (GameScene* s = this->scene()) s->showServerNotification(CHIU_NOTICE);
    ChanFunction* p = panel();
    if (!p) return;
    p->showChanFuntionsOnTurn(4);
    p->chiuObject = obj;
    // The timer keeps its own number by value. If offer 4 is followed by offer 5 before its time
    // is up, the timer of 4 finds 5 in the counter and does nothing, even though the chíu button
    // is on show again.
    const int offer = ++chiuOffers;
    // Unanswered, the offer is refused; an answer of the server meanwhile has changed the panel.
    g->later(CHAN_CHIU_SECONDS, [offer](Game&) {
        ChanFunction* now = panel();
        if (!now || offer != chiuOffers || !ChanFunction::shown(now->btnChiu)) return;
        now->chiuObject.reset();
        sendDeclared(ChanSends::cancelChiu);
    });
}

// Puts the chíu offer back on the screen after a rejoin, for the user's seat alone. It takes the
// next offer number as requestChiu does, so a timer left from before the rejoin cannot refuse a
// second time.
template <class Seat>
void ChanSeat<Seat>::rejoinChiuOffer(int secondsLeft) {
    auto g = this->game();
    ChanFunction* p = panel();
    if (!g || !p || !USER) return;
    p->chiuObject.reset();
    p->showChanFuntionsOnTurn(4);
    // The message that made the offer is not at hand after a rejoin and chiuObject is empty, so
    // the card cannot be taken from here; the user can refuse or let the time run out.
    if (p->btnChiu) p->btnChiu->setInteractable(false);
    // Time left of 0 or less becomes 1 s, so the refusal still goes out, and a figure too large is
    // cut to the full length of an offer.
    const int left = std::clamp(secondsLeft, 1, CHAN_CHIU_SECONDS);
    this->countDown(left);
    const int offer = ++chiuOffers;
    g->later(static_cast<float>(left), [offer](Game&) {
        ChanFunction* now = panel();
        if (!now || offer != chiuOffers || !ChanFunction::shown(now->btnHuyChiu)) return;
        sendDeclared(ChanSends::cancelChiu);
    });
}

// Lays the four cards of a chíu as two eaten pairs. The countdown and the discard panel come
// before the range check, so the turn goes on even when the card number is bad and nothing is
// laid.
template <class Seat>
void ChanSeat<Seat>::chiu(int ci, const std::string& from_name) {
    this->countDown(CHAN_TURN_SECONDS);
    if constexpr (USER) showPanel(2);
    // The check is needed for 0 too: integer division would turn it into b = 0, and cards 1 to 4
    // would be laid for a card that does not exist.
    if (ci < 1 || ci > 100) {
        Debug::LogWarning(fmt::format("Chan chíu of card {}: no such card; nothing is laid", ci));
        return;
    }
    // Codes run in blocks of four, and b is the number before the block: card 6 gives 5 / 4 * 4 =
    // 4, so the pairs are 5, 6 and 7, 8; card 100 gives 96. One of the two calls finds the card
    // put out; for the other pair the user's cards come from his hand, another player's are made
    // new.
    const int b = (ci - 1) / 4 * 4;
    anbaiChan(b + 1, b + 2, from_name);
    anbaiChan(b + 3, b + 4, from_name);
}

// Draws the last card like any other, without a hint, then ends the hand with no winner. Ready
// flags and countdowns go at once, but the cards stay until the dialog is dismissed, by hand or by
// its own timer, so that the players can still look at them.
template <class Seat>
void ChanSeat<Seat>::bocbaihoaco(int code) {
    bocbaiChan(code, 0);
    auto g = this->game();
    if (!g) return;
    for (const auto& seat : g->players) {
        seat->isReady = false;
        seat->stopCountDown();
    }
    g->later(DIALOG_SHOWS_AFTER, [](Game& table) {
        GameScene* s = table.gameScene.get();
        SDialog* dialog = s ? s->showInfoDialog(LEVEL_HAND) : nullptr;
        auto cleanUp = [](Game& t) {
            clearAll(t);
            // The host counts as ready by himself; a user who is not the host has to declare
            // himself ready again for the next hand.
            if (t.thisPlayer) t.thisPlayer->isReady = t.thisPlayer->isHost();
            t.updateReadyStatus();
            showPanel(0);
        };
        // With no scene or dialog there will be no dismissal to wait for, so the table is cleaned
        // at once.
        if (!dialog) {
            cleanUp(table);
            return;
        }
        dialog->autoDismiss = true;
        dialog->autoDismissTime = DIALOG_SECONDS;
        // The dialog may outlast the table, so it keeps the serial number rather than a reference;
        // if another table or none is current by then, nothing is cleaned.
        dialog->setOnDismiss([serial = table.serial(), cleanUp] {
            if (auto t = Game::currentIf(serial)) cleanUp(*t);
        });
    });
}

// Lays the cards out in one row of the showing, counted from 1, since row 0 would give a negative
// delay. It moves views and leaves the card lists to the caller. A null entry is skipped but keeps
// its place, as the positions come from the index and the full count.
template <class Seat>
void ChanSeat<Seat>::xepbaiu(const ChanCards& list, int row) {
    Debug::Log(fmt::format("xepbai count: {}", list.size()));
    GameChan* table = chanTable();
    if (!table) return;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const auto& card = list[static_cast<std::size_t>(i)];
        if (!card) continue;
        Debug::Log(fmt::format("ccard: {} {}", card->card.code, CardChan::getName(card->card.code)));
        engine::Node* view = viewOf(card);
        if (!view) continue;
        // Done in list order, so each later card lies over the one before it.
        view->setAsLastSibling();
        view->transform().setPivot({0.5f, 0.5f});
        const float delay = static_cast<float>(row - 1) * ROW_STEP + static_cast<float>(i) * ROW_CARD_STEP;
        const engine::Vec2 to{static_cast<float>(table->getCard3PosX(i, count)),
                              static_cast<float>(table->getCard3PosY(row))};
        engine::Tween::scale(*view, {1, 1, 1}, CHAN_MOVE_SECONDS).delay(delay);
        engine::Tween::moveAnchored(*view, to, CHAN_MOVE_SECONDS).delay(delay);
        engine::Tween::rotateLocal(*view, {0, 0, 0}, CHAN_MOVE_SECONDS).delay(delay);
    }
}

// --- a seat's moves: the common step, then the user's seat or another player's --------------------------------------

template <class Seat>
void ChanSeat<Seat>::danhBaiChan(int t, int code, int mcode, const std::string& nname, const std::string& nd) {
    // Comes first because it shrinks the card put out before this one; the new card is set as
    // lastCardChan further down.
    discarded(t, code, mcode, nname, nd);
    auto g = this->game();
    GameChan* table = chanTable();
    if constexpr (USER) {
        Debug::Log(fmt::format("code :{}", code));
        if (!g || !table) return;
        auto card = findCardInList(code, chan_cards, false);
        if (!card) {
            Debug::LogWarning(fmt::format("Chan discard: the user's hand holds no card {}; skipped", code));
            return;
        }
        disable(card);
        // The row may belong to another seat than the one that discards, so list and position are
        // both taken from `rowSeat`.
        std::shared_ptr<Player> rowSeat = g->getPlayer(nd);
        if (!rowSeat) {
            Debug::LogWarning("Chan discard: the row's seat is not at the table; the card goes to the user's row");
            rowSeat = this->shared_from_this();
        }
        ChanCards& row = part(*rowSeat).chan_cards2;
        takeOut(chan_cards, card);
        row.push_back(card);
        if (card->isSelected()) card->setSelected(false);
        // The chosen card need not be the one discarded, for instance when the server picks
        // another; both are let go, so that no choice is carried over into the next turn.
        unselect();
        flyToRow(card, table->getCard2Pos(*rowSeat, static_cast<int>(row.size()) - 1), true);
        table->lastCardChan = card;
        table->reOrderThisPlayerCard();
        showPanel(0);
    } else {
        if (!g || !table) return;
        std::shared_ptr<Player> rowSeat = g->getPlayer(nd);
        if (!rowSeat) {
            Debug::LogWarning("Chan discard: the row's seat is not at the table; the card goes to the player's row");
            rowSeat = this->shared_from_this();
        }
        ChanCards& row = part(*rowSeat).chan_cards2;
        // The hands of other players are not known here, so the card is made new at the seat and
        // flies from there. It starts upright and needs no turning, unlike a card from the user's
        // fan.
        auto card = table->newCard(code);
        row.push_back(card);
        if (engine::Node* view = viewOf(card)) view->transform().setAnchoredPosition(this->seatPosition());
        flyToRow(card, table->getCard2Pos(*rowSeat, static_cast<int>(row.size()) - 1), false);
        table->lastCardChan = card;
    }
}

// Takes two cards into this seat's eaten pairs: one from a row, the other from the hand. The seat
// must discard next, so its countdown starts afresh. lastCardChan may still point to the eaten
// card; that does no harm, as the next shrink asks for the size 1 that flyToPairs already gives
// it.
template <class Seat>
void ChanSeat<Seat>::anbaiChan(int cc1, int cc2, const std::string& fname) {
    this->countDown(CHAN_TURN_SECONDS);
    if constexpr (USER) {
        showPanel(2);
        unselect();
    }
    auto g = this->game();
    GameChan* table = chanTable();
    if (!g || !table) return;
    auto [tableCard, handCode] = tableCardOf(*g, *this, cc1, cc2, fname);
    if constexpr (USER) {
        // No row had either card, as with the second pair of a chíu: both come from the user's
        // hand. tableCardOf has then returned cc2 as the hand code, so cc1 is the one to look for
        // here.
        if (!tableCard) {
            tableCard = findCardInList(cc1, chan_cards, false);
            takeOut(chan_cards, tableCard);
        }
        auto handCard = findCardInList(handCode, chan_cards, false);
        takeOut(chan_cards, handCard);
        // A card the hand should hold and does not is shown all the same, so that the pair is whole.
        if (!tableCard) {
            Debug::LogWarning(fmt::format("Chan eat: card {} is nowhere on the table; shown new", cc1));
            tableCard = table->newCard(cc1);
            if (engine::Node* view = viewOf(tableCard)) view->transform().setAnchoredPosition(this->seatPosition());
        }
        if (!handCard) {
            Debug::LogWarning(fmt::format("Chan eat: the user's hand holds no card {}; shown new", handCode));
            handCard = table->newCard(handCode);
            if (engine::Node* view = viewOf(handCard)) view->transform().setAnchoredPosition(this->seatPosition());
        }
        if (handCard->isSelected()) handCard->setSelected(false);
        if (tableCard->isSelected()) tableCard->setSelected(false);
        disable(tableCard);
        disable(handCard);
        // The table card goes in first and the hand card after it, so the hand card lies on top.
        // With four cards already there n becomes 6, and the two get places 4 and 5.
        chan_cards1.push_back(tableCard);
        chan_cards1.push_back(handCard);
        const int n = static_cast<int>(chan_cards1.size());
        flyToPairs(tableCard, table->getCard1Pos(*this, n - 2), true);
        flyToPairs(handCard, table->getCard1Pos(*this, n - 1), true);
        table->reOrderThisPlayerCard();
    } else {
        if (!tableCard) {
            tableCard = table->newCard(cc1);
            if (engine::Node* view = viewOf(tableCard)) view->transform().setAnchoredPosition(this->seatPosition());
        }
        auto handCard = table->newCard(handCode);
        if (engine::Node* view = viewOf(handCard)) view->transform().setAnchoredPosition(this->seatPosition());
        chan_cards1.push_back(tableCard);
        chan_cards1.push_back(handCard);
        const int n = static_cast<int>(chan_cards1.size());
        flyToPairs(tableCard, table->getCard1Pos(*this, n - 2), false);
        flyToPairs(handCard, table->getCard1Pos(*this, n - 1), false);
    }
}

// A pass closes the user's own panel. When another player passes and the turn comes to the user,
// he gets the draw and eat panel and, if hints are on, the hinted card chosen.
template <class Seat>
void ChanSeat<Seat>::duoibaiChan(const std::string& nn, int acode) {
    passed(nn);
    if constexpr (USER) {
        unselect();
        showPanel(0);
    } else {
        auto g = this->game();
        GameChan* table = chanTable();
        if (!g || !g->thisPlayer || g->getPlayer(nn) != g->thisPlayer) return;
        showPanel(1);
        if (acode != 0 && table && hintsOn(*table)) chooseOwn(*g, acode);
    }
}

// Starts the showing of a winning hand: `cc2` is the winning card and `cc1` the card it goes with.
// The two seats need different data: the user's cards are on the screen already, so two codes are
// enough, while another player's hand has to be built from `jarr`.
template <class Seat>
void ChanSeat<Seat>::habaiuChan(const JSONNode& jarr, int cc1, int cc2, int chiuu) {
    this->stopCountDown();
    GameScene* s = this->scene();
    // The players are drawn over the cards from here on, so that the rows of the showing do not
    // cover them.
    if (s && s->playerLayer && s->cardLayer) putJustAbove(*s->playerLayer, *s->cardLayer);
    if constexpr (USER) {
        // The declaration panel fills the bottom of the screen meanwhile: the toast stands at the top.
        if (s) s->showToastAtTop(engine::Markup::escape("Bạn chờ ù con bài " + CardChan::getName(cc2)));
        this->later(SHOWING_DELAY, [cc1, cc2, chiuu](Player& seat) {
            if (auto* me = seatPart<ChanUser>(&seat)) me->showXuongU(cc1, cc2, chiuu);
        });
    } else {
        toast(s, this->name + " chờ ù con bài " + CardChan::getName(cc2));
        // The lambda keeps its own copy of the codes, because it runs after the delay, when the
        // message has been dealt with.
        this->later(SHOWING_DELAY, [codes = jarr, chiuu](Player& seat) {
            if (auto* other = seatPart<ChanSeat<OtherPlayer>>(&seat)) other->showXuongU(codes, chiuu);
        });
    }
    showPanel(0);
}

// Called on the winner's seat. It writes the result text, brings each seat named in `arrMark` to
// its new gold, sends chips from the others to the winner and sets the timers that clear the
// table.
template <class Seat>
void ChanSeat<Seat>::kg(int m, const JSONNode& arrMark, const std::string& C, const std::string& CC, int G) {
    auto g = this->game();
    if (g) {
        ChanFunction* p = panel();
        if (p && p->tvcuoc) {
            std::string text = C;
            // With no gà, or on a game of another type, a colon joins the text to the points: text
            // "X" with 8 points gives "X: 8 điểm", and the note follows in brackets on the next
            // line.
            text += G >= 1 && g->type == 1 ? fmt::format(" ({} gà)", G) : std::string(": ");
            text += fmt::format("{} điểm\n({})", m, CC);
            p->tvcuoc->setText(engine::Markup::escape(text));
        }
        GameScene* s = this->scene();
        std::vector<engine::Ref<engine::Node>> chips;
        for (const JSONNode& entry : arrMark.items()) {
            if (!entry.isObject()) continue;
            auto seat = g->getPlayer(entry.getString("N"));
            if (!seat) {
                Debug::LogWarning("Chan result: an entry names no seat; skipped");
                continue;
            }
            const JSONNode* amount = entry.find("A");
            const Gold::Amount newAg = Gold::amountOf(amount);
            // Read before the finish effect is given the new amount, so that the difference is the
            // gain or loss of this hand.
            const Gold::Amount old = seat->ag;
            seat->hideStatus();
            seat->stopCountDown();
            seat->isReady = false;
            seat->updateView();
            seat->finishEffect("", newAg, Gold::difference(newAg, old));
            if (seat == g->thisPlayer && g->stake != STAKE_KEEPS_GOLD) GameApplication::user().ag = newAg;
            // The winner gets no chip, as it would fly to itself. Seats are updated above this
            // line, so without a scene or player layer just the chips are missing.
            if (sameName(seat->name, this->name) || !s || !s->playerLayer) continue;
            if (engine::Node* chip = engine::Templates::instantiate(s->Chip, s->playerLayer.get())) {
                const float labelY = seat->viewControl && seat->viewControl->ag
                                         ? seat->viewControl->ag->node().transform().anchoredPosition().y
                                         : 0;
                chip->transform().setAnchoredPosition(seat->seatPosition() + engine::Vec2{0, labelY});
                chips.emplace_back(chip);
            }
        }
        const float ownLabelY = this->viewControl && this->viewControl->ag
                                    ? this->viewControl->ag->node().transform().anchoredPosition().y
                                    : 0;
        const engine::Vec2 winner = this->seatPosition() + engine::Vec2{0, ownLabelY};
        for (auto& chip : chips) {
            if (!chip) continue;
            // The callback holds its own reference and tests it, since the node may have been
            // destroyed during the flight.
            engine::Ref<engine::Node> held = chip;
            engine::Tween::moveAnchored(*chip, winner, CHIP_SECONDS).ease(engine::Ease::OutQuart).onComplete([held] {
                if (held) held->destroy();
            });
        }
        g->later(TABLE_CLEARS_AFTER, [](Game& t) {
            // A new hand may have begun within these seconds; its cards lie in the same layer and
            // must not be destroyed. The card lists are not touched here; startGameChan empties
            // them.
            if (t.state() != Game::State::WAITING) return;
            if (ChanFunction* now = panel()) {
                setActive(now->xuongu_dialog, false);
                if (now->dealingPanel) now->dealingPanel->destroyChildren();
            }
            if (GameScene* sc = t.gameScene.get())
                if (sc->cardLayer) sc->cardLayer->destroyChildren();
        });
    }
    if constexpr (USER) {
        if (ChanFunction* p = panel()) {
            setActive(p->xuongu_panel, false);
            setActive(p->btnxuong, false);
            setActive(p->btntdxuong, false);
            p->declarationClicks.clear();
        }
    }
    this->later(RESULT_TEXT_SECONDS, [](Player&) {
        if (ChanFunction* p = panel()) setActive(p->xuongu_dialog, false);
    });
}

// --- the winning hand laid out ---------------------------------------------------------------------------------------

template <class Seat>
void ChanSeat<Seat>::showXuongU(int xcode, int tcode, int chiuu) requires std::derived_from<Seat, ThisPlayer> {
    auto g = this->game();
    GameChan* table = chanTable();
    if (!g || !table) return;
    const auto& names = table->patternNames();
    auto chosenText = [&names](const std::vector<int>& list) {
        std::string text;
        for (int i : list)
            if (i >= 0 && static_cast<std::size_t>(i) < names.size()) text += names[static_cast<std::size_t>(i)] + " ";
        return text;
    };
    listCuocUDaChon = {0};
    if (ChanFunction* p = panel()) {
        setActive(p->xuongu_panel, true);
        setActive(p->xuongu_dialog, true);
        setActive(p->btntdxuong, true);
        setActive(p->btnxuong, true);
        // The old click connections are dropped before the items they belong to are destroyed.
        p->declarationClicks.clear();
        if (p->cuoc_content) p->cuoc_content->destroyChildren();
        const auto& offered = table->offeredPatterns();
        // The handlers hold the seat weakly, so that the panel does not keep alive a player who
        // has left; a press after that does nothing.
        std::weak_ptr<Player> self = this->weak_from_this();
        for (std::size_t i = 0; i < offered.size() && p->cuoc_content; ++i) {
            engine::Node* item = engine::Templates::instantiate(p->pfCuocUItem, p->cuoc_content.get());
            if (!item) break;
            if (engine::Node* label = item->findChild("Name"))
                if (auto* text = label->get<engine::Text>()) text->setText(offered[i]);
            if (auto* button = item->get<engine::Button>())
                p->declarationClicks.push_back(button->onClick([self, i, chosenText] {
                    auto held = self.lock();
                    auto* seat = seatPart<ChanUser>(held.get());
                    ChanFunction* now = panel();
                    if (!seat) return;
                    // The item's index goes straight in as `p`, so the order of offeredPatterns
                    // must fit the ranges in choosePattern. The names are looked up by the
                    // resulting values instead, which is why the two lists cannot be swapped.
                    choosePattern(seat->listCuocUDaChon, static_cast<int>(i));
                    if (now && now->tvcuoc) now->tvcuoc->setText(chosenText(seat->listCuocUDaChon));
                }));
        }
        if (p->btntdxuong) {
            const bool offeredAuto = table->compensation() == 0 || GameApplication::DEBUG_ON;
            setActive(p->btntdxuong, offeredAuto);
            if (offeredAuto)
                p->declarationClicks.push_back(p->btntdxuong->onClick([] { sendDeclared(ChanSends::declareForMe); }));
        }
        if (p->btnxuong)
            p->declarationClicks.push_back(p->btnxuong->onClick([self] {
                auto held = self.lock();
                auto* seat = seatPart<ChanUser>(held.get());
                if (!seat) return;
                JSONNode codes = JSONNode::array();
                // The server counts the patterns from 1: the untouched list {0} is sent as [1],
                // and {3, 17} as [4, 18].
                for (int i : seat->listCuocUDaChon) codes.append(i + 1);
                sendDeclared(ChanSends::declare, std::move(codes));
            }));
        if (p->tvcuoc) p->tvcuoc->setText(chosenText(listCuocUDaChon));
    }

    // The winning card: from the hand, or new when the hand lacks it (it came from a row).
    auto winning = findCardInList(tcode, chan_cards, false);
    if (!winning) winning = table->newCard(tcode);
    // Out of the hand before the partner is sought, because the loose search by N and S could
    // otherwise find the winning card itself.
    takeOut(chan_cards, winning);
    for (auto* list : {&chan_cards, &chan_cards1})
        for (const auto& card : *list) {
            engine::Node* view = viewOf(card);
            if (!view) continue;
            if (list == &chan_cards)
                if (auto* button = view->get<engine::Button>()) button->removeAllListeners();
            // Cards that came last are still enlarged and drawn ones still grey, also among the
            // eaten pairs; in the showing they should look alike.
            view->transform().setLocalScale({1, 1, 1});
            if (card->image) card->image->setColour(engine::Colour::white());
        }
    if (winning->isSelected()) winning->setSelected(false);
    std::shared_ptr<CardChanView> partner;
    if (xcode >= 1) {
        Debug::Log(fmt::format("CH step 1 xcode: {} name: {}", xcode, CardChan::getName(xcode)));
        partner = findCardInList(xcode, chan_cards, true);
        if (partner) Debug::Log(fmt::format("CH step xcard: {}", partner->card.code));
    } else {
        Debug::Log("CH step 2");
        const std::size_t from = chan_cards.size() > 3 ? chan_cards.size() - 3 : 0;
        for (std::size_t i = from; i < chan_cards.size() && !partner; ++i)
            if (chan_cards[i]->card.code == winning->card.code) partner = chan_cards[i];
        // When the search has found nothing, the last card of the hand serves as partner; with an
        // empty hand the winning card stands alone in its row.
        if (!partner && !chan_cards.empty()) {
            Debug::Log("CH step 3");
            partner = chan_cards.back();
        }
    }
    ChanCards group;
    if (partner) {
        group.push_back(partner);
        takeOut(chan_cards, partner);
    } else {
        Debug::LogWarning("Chan showing: the winning card has no partner in the hand");
    }
    group.push_back(winning);
    // Adds what the hand still holds of the winning card's block: for card 6 that is 5 to 8, less
    // the cards already taken out. The eaten pairs join the hand further down, so none of their
    // cards can get into this group.
    if (chiuu == 1) {
        const int b = (tcode - 1) / 4 * 4;
        int added = 0;
        for (int code = b + 1; code <= b + 4; ++code)
            if (auto card = findCardInList(code, chan_cards, false)) {
                group.push_back(card);
                takeOut(chan_cards, card);
                ++added;
            }
        Debug::Log(fmt::format("Added: {}", added));
    }
    xepbaiu(group, 3);
    chan_cards.insert(chan_cards.end(), chan_cards1.begin(), chan_cards1.end());
    // The user's own eaten pairs must have moved to the hand list before chan_cards1 is destroyed
    // for the seats below; otherwise their views would vanish from the showing.
    chan_cards1.clear();
    sortChan(chan_cards);
    const ChanCards pairs = GameChan::pairsIn(chan_cards, false);
    xepbaiu(pairs, 1);
    // The pairs of row 1 leave the list before the second pass, so that no card is given a place
    // in two rows.
    removeAll(chan_cards, pairs);
    if (chan_cards.size() >= 2) xepbaiu(GameChan::pairsIn(chan_cards, true), 2);
    this->countDown(USER_DECLARES_SECONDS);
    for (const auto& card : group)
        if (engine::Node* view = viewOf(card)) view->setAsLastSibling();
    for (const auto& seat : g->players)
        if (ChanSeating* chan = ChanSeats::of(seat.get())) {
            destroyAll(chan->chan_cards1);
            destroyAll(chan->chan_cards2);
        }
    // The hand list keeps every card of the showing, so that the next clean-up finds each once.
    chan_cards.insert(chan_cards.end(), pairs.begin(), pairs.end());
    // The cards of row 2 need no adding, since they were never taken out of the list.
    chan_cards.insert(chan_cards.end(), group.begin(), group.end());
}

// Builds another player's winning hand from its codes and lays it out in the same three rows,
// while the user waits for the declaration. Here `jarr` must end with the winning card, as the
// last entry decides which cards go to row 3.
template <class Seat>
void ChanSeat<Seat>::showXuongU(const JSONNode& jarr, int chiuu) requires(!std::derived_from<Seat, ThisPlayer>) {
    auto g = this->game();
    GameChan* table = chanTable();
    if (!g || !table) return;
    if (ChanFunction* p = panel()) {
        setActive(p->xuongu_panel, false);
        setActive(p->xuongu_dialog, true);
        if (p->tvcuoc) p->tvcuoc->setText(engine::Markup::escape(this->name + " đã ù, hãy đợi nhà này xướng!"));
        setActive(p->btntdxuong, false);
        setActive(p->btnxuong, false);
    }
    // Clears the table before the new cards are made; afterwards it would destroy the showing too,
    // as this seat is among those cleared.
    clearAll(*g);
    for (const JSONNode& code : jarr.items()) {
        if (chan_cards.size() >= SHOWING_CARDS) break;
        auto card = table->newCard(code.asInt());
        if (engine::Node* view = viewOf(card)) {
            view->transform().setLocalScale({STOCK_SCALE, STOCK_SCALE, 1});
            view->transform().setAnchoredPosition(this->seatPosition());
        }
        chan_cards.push_back(card);
    }
    // Starts before the test for an empty hand, so the time to declare runs even when there is
    // nothing to lay out.
    this->countDown(OTHER_DECLARES_SECONDS);
    if (chan_cards.empty()) {
        Debug::LogWarning("Chan showing: the winning hand is empty");
        return;
    }
    ChanCards group;
    // The block of the last card: code 23 gives 22 / 4 * 4 = 20, so codes 21 to 24 are looked for.
    const int b = (chan_cards.back()->card.code - 1) / 4 * 4;
    for (int code = b + 1; code <= b + 4; ++code)
        if (auto card = findCardInList(code, chan_cards, false)) group.push_back(card);
    // The four go to row 3 just when a chíu was announced and the hand holds the whole block.
    // Otherwise the row gets the last two cards, or the one card of a hand that has no more.
    if (chiuu != 1 || group.size() != 4) {
        group.clear();
        const std::size_t from = chan_cards.size() >= 2 ? chan_cards.size() - 2 : 0;
        group.assign(chan_cards.begin() + static_cast<std::ptrdiff_t>(from), chan_cards.end());
    }
    xepbaiu(group, 3);
    removeAll(chan_cards, group);
    const ChanCards pairs = GameChan::pairsIn(chan_cards, false);
    xepbaiu(pairs, 1);
    removeAll(chan_cards, pairs);
    // What is left after the first pass goes to row 2 as it is, in the order of the message,
    // without the second pass that the user's hand goes through.
    if (chan_cards.size() >= 2) xepbaiu(chan_cards, 2);
    for (const auto& card : group)
        if (engine::Node* view = viewOf(card)) view->setAsLastSibling();
    // The three parts share no card, since each was taken out before the next was formed; joined,
    // they hold each view once for the next clean-up.
    ChanCards shown = pairs;
    shown.insert(shown.end(), chan_cards.begin(), chan_cards.end());
    shown.insert(shown.end(), group.begin(), group.end());
    chan_cards = std::move(shown);
}

// The template's methods are defined in this source file, so the two kinds of seat are
// instantiated here for the rest of the program to link to. Another kind of seat would need its
// own line.
template class ChanSeat<ThisPlayer>;
template class ChanSeat<OtherPlayer>;

ChanSeating* ChanSeats::of(Player* seat) {
    return seatPart<ChanSeating>(seat);
}

// Callers must test the result, as chooseOwn does: there may be no user seat with a Chan part.
ChanUser* ChanSeats::user(const Game& game) {
    return seatPart<ChanUser>(game.thisPlayer.get());
}
