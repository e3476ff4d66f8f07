/*
 * Plays Dummy hands from the deal to the settling of gold, for one user and one to three bots.
 * What falls due next is held in dueWhat and dueAt: advance() runs it, and the deal, the turns and
 * the finish set the one after. The user's messages and the bots' turns share draw, lay, sendCard
 * and discard, which change the seats, the row and the pile and queue the message that reports it.
 * A turn opens with a draw or a lay, recorded in acted, and ends with a discard that passes the
 * turn on or finishes the hand.
 */
#include "DummyTable.h"

#include <algorithm>
#include <numeric>

#include "DemoWire.h"

namespace devserver {

using namespace wire;
namespace rules = dummy;

namespace {

using std::chrono::milliseconds;

constexpr int BONUS = 50;
constexpr int WENT_OUT = 1, HEAD_CARD = 2;  // the bonus types of the finish
constexpr int KNOCK_HINT = 3;               // "A" of a draw that lets the user go out
constexpr int HEAD_LAY = 1;                 // "AT" of a lay that takes the head card

bool holds(const DemoTable::Codes& cards, int c) {
    return std::find(cards.begin(), cards.end(), c) != cards.end();
}

// The card must be among them, since the position found is erased without a check; callers make
// sure of it first.
void take(DemoTable::Codes& from, int c) {
    from.erase(std::find(from.begin(), from.end(), c));
}

// Takes a single number or an array alike, and gives an empty list when the key is absent. An
// array entry that is not an integer becomes 0, which is no card's code, so a lay or a discard
// containing it is refused later.
DemoTable::Codes intsOf(const rapidjson::Value& m, const char* k) {
    DemoTable::Codes out;
    const auto it = m.FindMember(k);
    if (it == m.MemberEnd()) return out;
    if (it->value.IsInt()) out.push_back(it->value.GetInt());
    if (it->value.IsArray())
        for (const auto& v : it->value.GetArray()) out.push_back(v.IsInt() ? v.GetInt() : 0);
    return out;
}

}  // namespace

// The config is copied into the base and not moved, because the seat count beside it reads the
// same object's bots and the order of the arguments is not fixed. The base has made the people by
// the time table is sized from them.
DummyTable::DummyTable(DemoTableConfig configIn, std::uint32_t seed, Time now)
    : DemoTable(configIn, seed, static_cast<int>(configIn.bots.size()) + 1), table(seats().size()) {
    // The base class alone would let six seats through.
    if (table.size() > 4) throw std::invalid_argument("a Dummy table has 2 to 4 seats");
    sendSeating();
    dueWhat = Due::Deal;
    dueAt = now + milliseconds(config.startMs);
}

std::string DummyTable::turn() const {
    return phase == Phase::Playing && turnSeat >= 0 ? nameOf(turnSeat) : "";
}

// An unknown name gets a static empty hand, so that the returned reference stays valid.
const DemoTable::Codes& DummyTable::hand(const std::string& name) const {
    static const Codes none;
    const int s = seatOf(name);
    return s < 0 ? none : table[static_cast<std::size_t>(s)].cards;
}

const std::vector<DemoTable::Codes>& DummyTable::laid(const std::string& name) const {
    static const std::vector<Codes> none;
    const int s = seatOf(name);
    return s < 0 ? none : table[static_cast<std::size_t>(s)].melds;
}

int DummyTable::score(const std::string& name) const {
    const int s = seatOf(name);
    return s < 0 ? 0 : table[static_cast<std::size_t>(s)].laidPoints;
}

void DummyTable::advance(Time now) {
    // With zero think times a step can make the next one due at the same moment, so the loop goes
    // on until something lies in the future or nothing is due. After 1000 steps it stops, and what
    // is still due waits for the next call.
    for (int steps = 0; steps < 1000 && dueAt && *dueAt <= now; ++steps) {
        // Steps run at the time they fell due and not at `now`, so a late call keeps the pace.
        // With bots at 900 ms, one due at 1000 and a call at 3000, bots in a row play at 1000,
        // 1900 and 2800, and the next waits for 3700.
        const Time at = *dueAt;
        const Due what = dueWhat;
        // Cleared before the step runs, because the step itself sets what comes next; clearing
        // afterwards would wipe that out and stall the table.
        dueWhat = Due::Nothing;
        dueAt.reset();
        if (what == Due::Deal) {
            deal(at);
        } else if (what == Due::Bot) {
            botTurn(turnSeat, at);
        } else if (what == Due::UserLapsed) {
            note("timeout", nameOf(user) + "'s turn ran out");
            // The table plays the shortest turn for the user: a draw unless they have already
            // drawn or laid, then the discard of the card worth most.
            if (!acted && !pile.empty()) draw(user);
            discard(user, rules::highest(table[static_cast<std::size_t>(user)].cards), at);
        }
    }
}

// Cuts the shuffled deck in order: the hands, the head card, then the pile. Four seats take 4 x 7
// = 28 cards, the 29th is the head, and 23 remain to draw.
void DummyTable::deal(Time now) {
    const Codes deck = shuffled(52);
    const int size = rules::handSize(static_cast<int>(table.size()));
    auto at = deck.begin();
    for (Seat& s : table) {
        // A fresh Seat drops the melds, points and head card mark of the hand before.
        s = Seat{};
        s.cards = rules::sorted(Codes(at, at + size));
        at += size;
    }
    head = *at++;
    rowCards = {head};
    pile.assign(at, deck.end());
    // Has to come before phase is set below, as phase still tells here whether another hand went
    // before this one.
    if (phase == Phase::Finished) sendBotsReady();
    ++dealt;
    phase = Phase::Playing;
    note("deal", "hand " + std::to_string(dealt) + ", " + nameOf(user) + ": " + joined(hand(nameOf(user))) + "; head " +
                     std::to_string(head) + "; " + nameOf(firstSeat) + " first");
    send(message("lc", [&](Writer& w) {
        key(w, "Arr");
        codes(w, table[static_cast<std::size_t>(user)].cards);
        key(w, "NName");
        text(w, nameOf(firstSeat));
    }));
    send(message("fc", [&](Writer& w) {
        key(w, "C");
        w.Int(head);
    }));
    giveTurn(firstSeat, now);
}

// Clearing acted is what obliges the new player to draw or lay before discarding, and opens the
// row to them again.
void DummyTable::giveTurn(int who, Time now) {
    turnSeat = who;
    acted = false;
    if (seats()[static_cast<std::size_t>(who)].bot) {
        dueWhat = Due::Bot;
        dueAt = now + milliseconds(config.botMs);
    } else if (turnMs() > 0) {
        dueWhat = Due::UserLapsed;
        dueAt = now + milliseconds(turnMs());
    }
}

// Needs a card in the pile; callers check. The card joins the hand before the message is written,
// so the hint to go out takes it into account.
void DummyTable::draw(int who) {
    const int card = pile.back();
    pile.pop_back();
    table[static_cast<std::size_t>(who)].cards.push_back(card);
    acted = true;
    const bool mine = who == user;
    send(message("bc", [&](Writer& w) {
        key(w, "C");
        // A bot's card goes out as 0, so the client is not told what the bot drew.
        w.Int(mine ? card : 0);
        key(w, "A");
        w.Int(mine && couldGoOut(who) ? KNOCK_HINT : 0);
        key(w, "M");
        w.Int(0);
        key(w, "N");
        text(w, nameOf(who));
    }));
}

// Does not judge the meld: the caller has settled that it may be laid. It may mix hand and row
// cards, and the newer row cards it does not use move into the hand.
void DummyTable::lay(int who, const Codes& meldIn) {
    Seat& s = table[static_cast<std::size_t>(who)];
    const Codes meld = rules::sorted(meldIn);
    // The oldest row card taken; every row card after it comes into the hand.
    int oldest = static_cast<int>(rowCards.size());
    // The row's size stands for "none taken" until a row card is found. In a row of five, a meld
    // using index 2 alone brings the cards at 3 and 4 into the hand and leaves a row of two.
    for (int c : meld)
        if (holds(rowCards, c))
            oldest =
                std::min(oldest, static_cast<int>(std::find(rowCards.begin(), rowCards.end(), c) - rowCards.begin()));
    for (int i = static_cast<int>(rowCards.size()) - 1; i >= oldest; --i) {
        const int c = rowCards[static_cast<std::size_t>(i)];
        if (!holds(meld, c)) s.cards.push_back(c);
    }
    if (oldest < static_cast<int>(rowCards.size())) rowCards.resize(static_cast<std::size_t>(oldest));
    // Cards that came straight from the row never entered the hand, so only those held are taken
    // out.
    for (int c : meld)
        if (holds(s.cards, c)) take(s.cards, c);
    s.melds.push_back(meld);
    s.laidPoints += rules::pointsOf(meld);
    const bool withHead = holds(meld, head);
    if (withHead) s.headLaid = true;
    acted = true;
    send(message("hc", [&](Writer& w) {
        key(w, "Arr");
        codes(w, meld);
        key(w, "N");
        text(w, nameOf(who));
        key(w, "A");
        w.Int(0);
        key(w, "NN");
        text(w, "");
        key(w, "M");
        // "M" has the points of this meld alone, while "CM" below has all the seat has laid or
        // sent in this hand.
        w.Int(rules::pointsOf(meld));
        key(w, "AT");
        w.Int(withHead ? HEAD_LAY : 0);
        key(w, "DT");
        w.Int(0);
        key(w, "CM");
        w.Int(s.laidPoints);
        key(w, "NNCM");
        w.Int(0);
    }));
}

// The first fit wins, by seat and then by the order the melds were laid, so a card that fits two
// melds has a fixed destination. The pair is the owner's seat and the meld's index there.
std::optional<std::pair<int, int>> DummyTable::receiver(int card) const {
    for (std::size_t owner = 0; owner < table.size(); ++owner)
        for (std::size_t m = 0; m < table[owner].melds.size(); ++m)
            if (rules::extends(table[owner].melds[m], card))
                return std::pair{static_cast<int>(owner), static_cast<int>(m)};
    return std::nullopt;
}

// Returns false with nothing changed when no laid meld takes the card. Otherwise the card must be
// in the sender's hand, and its points go to the sender, whoever owns the meld.
bool DummyTable::sendCard(int who, int card) {
    const auto to = receiver(card);
    if (!to) return false;
    Seat& s = table[static_cast<std::size_t>(who)];
    Codes& meld = table[static_cast<std::size_t>(to->first)].melds[static_cast<std::size_t>(to->second)];
    // The message identifies the meld by its cards before this one joined, so they are copied
    // before the change.
    const Codes before = meld;
    meld = rules::sorted([&] {
        Codes more = meld;
        more.push_back(card);
        return more;
    }());
    take(s.cards, card);
    s.laidPoints += rules::points(card);
    acted = true;
    send(message("gc", [&](Writer& w) {
        key(w, "Arr");
        w.StartObject();
        key(w, "Arr");
        codes(w, before);
        key(w, "N");
        text(w, nameOf(to->first));
        w.EndObject();
        key(w, "N");
        text(w, nameOf(who));
        key(w, "C");
        w.Int(card);
        key(w, "M");
        w.Int(rules::points(card));
        key(w, "CM");
        w.Int(s.laidPoints);
        key(w, "NNCM");
        w.Int(0);
        key(w, "A");
        w.Int(0);
    }));
    return true;
}

// Ends the turn. The hand is over when this was the player's last card or when the pile is empty,
// so whoever draws the last pile card makes the final discard.
void DummyTable::discard(int who, int card, Time now) {
    Seat& s = table[static_cast<std::size_t>(who)];
    take(s.cards, card);
    rowCards.push_back(card);
    const bool out = s.cards.empty();
    const bool last = pile.empty();
    const int nextSeat = next(who);
    send(message("dc", [&](Writer& w) {
        key(w, "C");
        w.Int(card);
        key(w, "A");
        w.Int(0);
        key(w, "N");
        text(w, nameOf(who));
        key(w, "NN");
        text(w, out || last ? "" : nameOf(nextSeat));
        key(w, "M");
        w.Int(0);
    }));
    // Going out counts before the empty pile: if both happen at once, the player still gets the
    // credit for it.
    if (out || last)
        finish(out ? who : -1, now);
    else
        giveTurn(nextSeat, now);
}

// Takes from the row when a meld allows it and draws otherwise, then lays, sends and discards. A
// bot that has laid nothing and had to draw keeps its melds in hand, because mayLay wants a row
// card in the first lay.
void DummyTable::botTurn(int who, Time now) {
    Seat& s = table[static_cast<std::size_t>(who)];
    if (auto up = rules::pickUp(rowCards, s.cards); up && mayLay(who, up->meld))
        lay(who, up->meld);
    else if (!pile.empty())
        draw(who);
    // Every meld of the hand but the last card, then every card that fits.
    for (bool laidOne = true; laidOne;) {
        laidOne = false;
        // The melds are searched afresh after each lay, since the hand has changed; mayLay stops
        // the loop while a card is left to discard.
        for (const Codes& m : rules::meldsIn(s.cards))
            if (mayLay(who, m)) {
                lay(who, m);
                laidOne = true;
                break;
            }
    }
    // Starts over after each card sent, as one can open the way for another: beside a laid 5, 6, 7
    // the 9 of that suit fits only once the 8 has gone.
    for (bool sent = true; sent && !s.melds.empty();) {
        sent = false;
        // Walks a copy, because sendCard erases from the hand itself.
        for (int c : Codes(s.cards))
            if (s.cards.size() > 1 && sendCard(who, c)) {
                sent = true;
                break;
            }
    }
    if (s.cards.empty()) {  // nothing to discard: the pile was empty and the row gave nothing
        finish(-1, now);
        return;
    }
    // Prefers a card outside the hand's melds, and breaks a meld only when nothing else is held.
    discard(who, rules::highest(rules::leftOver(s.cards).empty() ? s.cards : rules::leftOver(s.cards)), now);
}

// The rules of a lay for users and bots: a true meld, each card from the hand or the row, row
// cards only before acting, and at least one card left over. It changes nothing.
bool DummyTable::mayLay(int who, const Codes& meld) const {
    const Seat& s = table[static_cast<std::size_t>(who)];
    if (!rules::isMeld(meld)) return false;
    int oldest = static_cast<int>(rowCards.size()), fromRow = 0;
    for (int c : meld) {
        if (holds(s.cards, c)) continue;
        if (!holds(rowCards, c)) return false;
        ++fromRow;
        oldest = std::min(oldest, static_cast<int>(std::find(rowCards.begin(), rowCards.end(), c) - rowCards.begin()));
    }
    if (fromRow > 0 && acted) return false;             // the row is for the start of a turn
    if (fromRow == 0 && s.melds.empty()) return false;  // the first lay takes a row card
    // These are the newer row cards that the meld leaves over. In a row of six, with the oldest
    // taken at index 3 and two row cards used, 6 - 3 - 2 = 1 card comes in; a hand of 7 then gives
    // up one card for a meld of three and holds 7 + 1 - 1 = 7.
    const int comingIn = fromRow == 0 ? 0 : static_cast<int>(rowCards.size()) - oldest - fromRow;
    const int left = static_cast<int>(s.cards.size()) + comingIn - (static_cast<int>(meld.size()) - fromRow);
    return left >= 1;  // a card to discard
}

// Sets aside the hand's melds, then the cards that fit a meld already on the table; at most one
// may remain, for the discard. A card that would fit only after another was sent counts as
// remaining.
bool DummyTable::couldGoOut(int who) const {
    const Seat& s = table[static_cast<std::size_t>(who)];
    if (s.melds.empty()) return false;  // the hand's melds may be laid only after a first lay
    const Codes rest = rules::leftOver(s.cards);
    Codes stays;
    for (int c : rest)
        if (!receiver(c)) stays.push_back(c);
    return stays.size() <= 1 && !s.cards.empty();
}

// Offers a row pick-up first, and only while the turn is unopened; after that the first meld of
// the hand that mayLay accepts.
std::optional<DemoTable::Codes> DummyTable::autoMeld() const {
    const Seat& mine = table[static_cast<std::size_t>(user)];
    if (!acted)
        if (auto up = rules::pickUp(rowCards, mine.cards); up && mayLay(user, up->meld)) return up->meld;
    for (const Codes& m : rules::meldsIn(mine.cards))
        if (mayLay(user, m)) return m;
    return std::nullopt;
}

void DummyTable::onMessage(const rapidjson::Value& m, Time now) {
    // The type checks come first because the message is the client's: reading a string from a
    // value of another type is not allowed.
    if (!m.IsObject() || !m.HasMember("evt") || !m["evt"].IsString()) return;
    const std::string evt = m["evt"].GetString();
    if (evt == "rtable") {
        if (phase != Phase::Finished) return;
        send(message("rtable", [&](Writer& w) {
            key(w, "Name");
            text(w, nameOf(user));
        }));
        // The user being ready brings the deal forward, without the rest of the pause after the
        // finish.
        deal(now);
        return;
    }
    if (evt == "bc" || evt == "dc" || evt == "hc" || evt == "autod" || evt == "gc" || evt == "finishU")
        userMessage(evt, m, now);
}

// Checks the turn before anything else, so the branches below may assume a hand in play and the
// user to move. A refused move returns with the cards untouched.
void DummyTable::userMessage(const std::string& evt, const rapidjson::Value& m, Time now) {
    if (phase != Phase::Playing || turnSeat != user) {
        refuse(evt + " out of turn", "Chưa đến lượt của bạn.", "It is not your turn.");
        return;
    }
    Seat& mine = table[static_cast<std::size_t>(user)];
    if (evt == "bc") {
        if (acted || pile.empty()) {
            refuse("a draw after acting or from an empty pile", "Bạn không thể bốc bài lúc này.",
                   "You cannot draw now.");
            return;
        }
        draw(user);
    } else if (evt == "dc") {
        const Codes c = intsOf(m, "C");
        if (!acted || c.size() != 1 || !holds(mine.cards, c[0])) {
            refuse("a discard of " + joined(c), "Bạn không thể đánh lá bài này.", "You cannot discard that card.");
            return;
        }
        discard(user, c[0], now);
        // The discard has already passed the turn or ended the hand and set what is due, so it
        // must not reach the renewal of the user's time below.
        return;
    } else if (evt == "hc") {
        const Codes meld = intsOf(m, "Arr");
        if (!userLays(meld)) {
            refuse("a lay of " + joined(meld), "Phỏm không hợp lệ.", "Those cards are not a meld you can lay.");
            return;
        }
    } else if (evt == "autod") {
        const auto meld = autoMeld();
        if (!meld) {
            refuse("an automatic lay with nothing to lay", "Không có phỏm để hạ.", "There is no meld to lay.");
            return;
        }
        lay(user, *meld);
    } else if (evt == "gc") {
        const Codes c = intsOf(m, "C");
        const Codes t = intsOf(m, "T");
        if (!t.empty() && t[0] == 0) return;  // the second of the pair
        // sendCard stands last because it acts: it runs only when all the other conditions hold.
        // Two cards are needed so that one stays for the discard.
        if (!acted || mine.melds.empty() || c.size() != 1 || !holds(mine.cards, c[0]) || mine.cards.size() < 2 ||
            !sendCard(user, c[0])) {
            refuse("a send of " + joined(c), "Không thể gửi lá bài này.", "That card fits no laid meld.");
            return;
        }
    } else if (evt == "finishU") {
        if (!userKnocks(now)) refuse("a knock that cannot go out", "Bạn chưa thể ù.", "You cannot go out yet.");
        return;
    }
    // Reached after a draw, a lay or a send, when the user still owes a discard: the time for the
    // turn starts again. Refused moves do not get here and so gain no time.
    if (turnMs() > 0) {
        dueWhat = Due::UserLapsed;
        dueAt = now + milliseconds(turnMs());
    }
}

bool DummyTable::userLays(const Codes& meld) {
    // mayLay looks each card up singly, so one held card named three times would pass there as a
    // set; repeats are turned away first.
    std::vector<int> seen;
    for (int c : meld)
        if (holds(seen, c))
            return false;
        else
            seen.push_back(c);
    if (!mayLay(user, meld)) return false;
    lay(user, meld);
    return true;
}

bool DummyTable::userKnocks(Time now) {
    if (!acted || !couldGoOut(user)) return false;
    Seat& mine = table[static_cast<std::size_t>(user)];
    // The size test keeps a card back for the discard, as does the one in the loop below, which
    // walks a copy because sending erases from the hand.
    for (const Codes& m : rules::meldsIn(mine.cards))
        if (mine.cards.size() > m.size()) lay(user, m);
    for (int c : Codes(mine.cards))
        if (mine.cards.size() > 1) sendCard(user, c);
    discard(user, mine.cards.front(), now);
    return true;
}

// wentOut is the seat that emptied its hand, or -1 when the hand ended without one.
void DummyTable::finish(int wentOut, Time now) {
    struct Result {
        int seat;
        int md, mf, mb;
        std::vector<std::pair<int, int>> bonuses;
        std::int64_t won = 0;
    };
    std::vector<Result> results;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Seat& s = table[i];
        // The score is the sum of three parts, with cards still held counting against the seat: 45
        // laid, 20 left and the head card bonus make 45 - 20 + 50 = 75.
        Result r{static_cast<int>(i), s.laidPoints, -rules::pointsOf(s.cards), 0, {}, 0};
        if (static_cast<int>(i) == wentOut) r.bonuses.push_back({WENT_OUT, BONUS});
        if (s.headLaid) r.bonuses.push_back({HEAD_CARD, BONUS});
        for (const auto& b : r.bonuses) r.mb += b.second;
        results.push_back(r);
    }
    // A stable sort leaves equal scores in seat order, so the lower seat wins a tie.
    std::stable_sort(results.begin(), results.end(),
                     [](const Result& a, const Result& b) { return a.md + a.mf + a.mb > b.md + b.mf + b.mb; });
    // Every seat behind the first pays it the stake, as far as its gold goes.
    Person& first = seats()[static_cast<std::size_t>(results.front().seat)];
    for (std::size_t k = 1; k < results.size(); ++k) {
        Person& p = seats()[static_cast<std::size_t>(results[k].seat)];
        // Gold cannot go below zero through this: at a stake of 100, a seat with 60 pays 60, and
        // one with nothing pays 0. The winner receives just what the others paid.
        const std::int64_t paid = std::min<std::int64_t>(config.stake, std::max<std::int64_t>(p.gold, 0));
        p.gold -= paid;
        first.gold += paid;
        results[k].won = -paid;
        results.front().won += paid;
    }
    std::string summary;
    // Written after the payments, so "AG" is the new balance, and in order of rank with the winner
    // first. The summary is gathered in the same pass, so its note has to follow.
    send(dataMessage("finish", [&](Writer& out) {
        out.StartArray();
        for (const Result& r : results) {
            const Seat& s = table[static_cast<std::size_t>(r.seat)];
            out.StartObject();
            key(out, "N");
            text(out, nameOf(r.seat));
            key(out, "M");
            out.Int64(r.won);
            key(out, "V");
            out.Int(r.seat == wentOut ? 1 : 0);
            key(out, "AG");
            out.Int64(seats()[static_cast<std::size_t>(r.seat)].gold);
            key(out, "MD");
            out.Int(r.md);
            key(out, "MF");
            out.Int(r.mf);
            key(out, "MB");
            out.Int(r.mb);
            key(out, "ArrC");
            codes(out, s.cards);
            key(out, "ArrD");
            out.StartArray();
            for (const Codes& m : s.melds)
                for (int c : m) out.Int(c);
            out.EndArray();
            key(out, "ArrBT");
            out.StartArray();
            // Bonus types and amounts travel as two arrays matched by position, so both loops must
            // walk the same list.
            for (const auto& b : r.bonuses) out.Int(b.first);
            out.EndArray();
            key(out, "ArrBM");
            out.StartArray();
            for (const auto& b : r.bonuses) out.Int(b.second);
            out.EndArray();
            out.EndObject();
            summary += (summary.empty() ? "" : ", ") + nameOf(r.seat) + " " + std::to_string(r.md + r.mf + r.mb);
        }
        out.EndArray();
    }));
    note("finish", summary);
    phase = Phase::Finished;
    // The winner of this hand opens the next.
    firstSeat = results.front().seat;
    turnSeat = -1;
    // The next deal comes after the pause even if the user never says they are ready.
    dueWhat = Due::Deal;
    dueAt = now + milliseconds(nextHandMs(RESULT_PANEL_MS));
}

}  // namespace devserver
