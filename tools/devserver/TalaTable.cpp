/*
 * Runs the hands of a demo card table for one user and bots, from the deal to the payments. Moves
 * come from onMessage for the user and from advance for whatever has fallen due; both end in the
 * same draw, eat, lay, sendFitting and discard, which change the seats and send the matching
 * message. Those shared steps do not check the move again, so their callers must. giveTurn sets
 * the seat, the stage and the single pending deadline, and finish settles the gold and schedules
 * the next deal.
 */
#include "TalaTable.h"

#include <algorithm>

#include "DemoWire.h"
#include "TalaRules.h"

namespace devserver {

using namespace wire;

namespace {

// The codes of a message's key: a number, or an array of numbers (the first array inside one, for "hc").
Codes codesOf(const rapidjson::Value& m, const char* k) {
    Codes out;
    const auto found = m.FindMember(k);
    if (found == m.MemberEnd()) return out;
    const rapidjson::Value* v = &found->value;
    if (v->IsInt()) return {v->GetInt()};
    if (!v->IsArray()) return out;
    if (!v->Empty() && (*v)[0].IsArray()) v = &(*v)[0];
    // An item that is no integer becomes 0, a code no card has, so holds refuses the whole list
    // instead of a shortened one being accepted.
    for (const auto& item : v->GetArray()) out.push_back(item.IsInt() ? item.GetInt() : 0);
    return out;
}

// Strikes each card from a copy of the hand, so a code named twice needs two such cards.
bool holds(const Codes& hand, const Codes& cards) {
    Codes left = hand;
    for (int c : cards) {
        auto it = std::find(left.begin(), left.end(), c);
        if (it == left.end()) return false;
        left.erase(it);
    }
    return true;
}

void remove(Codes& from, const Codes& cards) {
    for (int c : cards) {
        auto it = std::find(from.begin(), from.end(), c);
        if (it != from.end()) from.erase(it);
    }
}

}  // namespace

TalaTable::TalaTable(DemoTableConfig configIn, std::uint32_t seed, Time now)
    : DemoTable(std::move(configIn), seed, SEATS), table(SEATS) {
    sendSeating();
    dueWhat = Due::Deal;
    dueAt = now + std::chrono::milliseconds(config.startMs);
}

int TalaTable::turnMs() const {
    // Reads `stage` and `layTurn_`, so both must be set before a deadline is worked out; a time
    // given in the config overrides all three defaults.
    return config.turnMs.value_or(stage == Stage::Take ? TAKE_MS : layTurn_ ? LAY_TURN_MS : TURN_MS);
}

void TalaTable::deal(Time now) {
    const Codes deck = shuffled(52);
    const int first = nextFirst >= 0 ? nextFirst : static_cast<int>(rng()() % SEATS);
    std::size_t from = 0;
    for (int s = 0; s < SEATS; ++s) {
        // The seat that begins gets one card more and starts at the discard stage, so its first
        // turn has no take.
        const std::size_t size = HAND + (s == first ? 1 : 0);
        at(s) = Seat{};
        at(s).cards = Codes(deck.begin() + static_cast<std::ptrdiff_t>(from),
                            deck.begin() + static_cast<std::ptrdiff_t>(from + size));
        from += size;
    }
    stock = Codes(deck.begin() + static_cast<std::ptrdiff_t>(from), deck.end());
    // `finished` is still set from the hand before, so this is skipped for the first hand; it has
    // to be read before it is cleared below.
    if (finished) sendBotsReady();
    ++dealt;
    playing = true;
    finished = false;
    layTurn_ = false;
    lastDiscarder = -1;
    note("deal", "hand " + std::to_string(dealt) + ", " + nameOf(user) + ": " + joined(at(user).cards) + "; " +
                     nameOf(first) + " begins");
    send(message("lc", [&](Writer& w) {
        key(w, "Arr");
        codes(w, at(user).cards);
        key(w, "NName");
        text(w, nameOf(first));
    }));
    giveTurn(first, Stage::Discard, now);
}

void TalaTable::giveTurn(int who, Stage s, Time now) {
    turnSeat = who;
    stage = s;
    if (seats()[static_cast<std::size_t>(who)].bot) {
        dueWhat = Due::Bot;
        dueAt = now + std::chrono::milliseconds(config.botMs);
    } else if (turnMs() > 0) {
        dueWhat = Due::UserLapsed;
        dueAt = now + std::chrono::milliseconds(turnMs());
    } else {
        // A turn time of zero or less gives the user no limit: nothing falls due until a message
        // moves the game on.
        dueWhat = Due::Nothing;
        dueAt.reset();
    }
}

// Needs a card in the stock. Only the user's own draw carries its code; a bot's goes out as 0.
void TalaTable::draw(int who) {
    const int code = stock.back();
    stock.pop_back();
    at(who).cards.push_back(code);
    send(message("bc", [&](Writer& w) {
        key(w, "C");
        w.Int(who == user ? code : 0);
        key(w, "N");
        text(w, nameOf(who));
    }));
}

void TalaTable::eat(int who) {
    Seat& giver = at(lastDiscarder);
    const int code = giver.discards.back();
    giver.discards.pop_back();
    Seat& eater = at(who);
    eater.cards.push_back(code);
    ++eater.eats;
    // Counted after the eaten card has left its pile. While fewer than 3 * SEATS discards lie on
    // the table, a seat's first eat costs one stake and its second two; after that any eat costs
    // four.
    std::size_t shown = 0;
    for (const Seat& s : table) shown += s.discards.size();
    const std::int64_t times = shown < 3u * SEATS ? eater.eats : 4;
    pay(lastDiscarder, who, times * config.stake);
    send(message("ac", [&](Writer& w) {
        key(w, "C");
        w.Int(code);
        key(w, "N");
        text(w, nameOf(who));
    }));
}

// The shared end of a take, also when the stock was empty and a bot could eat nothing. `layTurn_`
// is settled first because giveTurn picks the turn time by it.
void TalaTable::afterTake(int who, Time now) {
    layTurn_ = takeIsLayTurn();
    // Every card in a meld: the hand is won at once.
    int inMelds = 0;
    // The melds share no card, so their sizes add up to the hand only when nothing is left over,
    // as 3 + 3 + 4 covers ten cards.
    for (const Codes& meld : tala::bestMelds(at(who).cards)) inMelds += static_cast<int>(meld.size());
    if (inMelds == static_cast<int>(at(who).cards.size())) {
        for (const Codes& meld : tala::bestMelds(at(who).cards)) lay(who, meld);
        finish(who, true, now);
        return;
    }
    giveTurn(who, Stage::Discard, now);
}

void TalaTable::lay(int who, const Codes& meld) {
    Codes sorted = meld;
    std::sort(sorted.begin(), sorted.end());
    remove(at(who).cards, sorted);
    at(who).melds.push_back(sorted);
    send(message("hc", [&](Writer& w) {
        key(w, "Arr");
        codes(w, sorted);
        key(w, "N");
        text(w, nameOf(who));
    }));
}

// A card may go to any seat's meld, the sender's own included, and stays with the first that takes
// it. With 5 6 7 laid, sending 9 then 8 takes two passes: 9 fits nowhere, 8 lands, then 9 follows
// it. Returns the cards that went.
Codes TalaTable::sendFitting(int who, const Codes& cards) {
    // For each owner, the cards sent to it in order; a card that fits only after another landed waits a pass.
    std::vector<Codes> to(SEATS);
    // Copied before the hand changes below, since botMove passes the hand itself as `cards`.
    Codes sent, waiting = cards;
    for (int pass = 0; pass < 4 && !waiting.empty(); ++pass) {
        Codes still;
        for (int card : waiting) {
            bool placed = false;
            for (int s = 0; s < SEATS && !placed; ++s)
                for (Codes& meld : at(s).melds)
                    if (tala::fits(meld, card)) {
                        meld.push_back(card);
                        to[static_cast<std::size_t>(s)].push_back(card);
                        placed = true;
                        break;
                    }
            (placed ? sent : still).push_back(card);
        }
        waiting = still;
    }
    if (sent.empty()) return sent;
    remove(at(who).cards, sent);
    send(message("gc", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(who));
        key(w, "Arr");
        w.StartArray();
        for (int s = 0; s < SEATS; ++s) {
            if (to[static_cast<std::size_t>(s)].empty()) continue;
            w.StartObject();
            key(w, "N");
            text(w, nameOf(s));
            key(w, "Arr");
            codes(w, to[static_cast<std::size_t>(s)]);
            w.EndObject();
        }
        w.EndArray();
    }));
    return sent;
}

void TalaTable::discard(int who, int code, Time now) {
    remove(at(who).cards, {code});
    at(who).discards.push_back(code);
    lastDiscarder = who;
    // Read before `layTurn_` is cleared. An empty stock alone does not end the hand: the discarder
    // must also have been on its lay turn.
    const bool last = stock.empty() && layTurn_;
    send(message("dc", [&](Writer& w) {
        key(w, "C");
        w.Int(code);
        key(w, "A");
        w.Int(0);
        key(w, "N");
        text(w, nameOf(who));
        key(w, "NN");
        text(w, nameOf(next(who)));
    }));
    layTurn_ = false;
    if (last) {
        // The stock is out and its last card's turn is over: the hand is counted.
        int winner = -1, winnerPoints = 0;
        // Only strictly fewer points replace the winner, so a tie goes to the seat reached first
        // after the discarder. Seats without a meld cannot win here; if no seat has one, the seat
        // after the discarder is named.
        for (int k = 0; k < SEATS; ++k) {
            const int s = (next(who) + k) % SEATS;
            if (at(s).melds.empty()) continue;
            const int p = tala::points(at(s).cards);
            if (winner < 0 || p < winnerPoints) winner = s, winnerPoints = p;
        }
        finish(winner < 0 ? next(who) : winner, false, now);
        return;
    }
    giveTurn(next(who), Stage::Take, now);
}

// With `u` every seat is placed and each loser pays five stakes. Otherwise second place pays one
// stake, third two, and a seat without a meld keeps code 5 and pays four: at a stake of 100, that
// is 100, 200 and 400.
void TalaTable::finish(int winner, bool u, Time now) {
    // Places by points left, fewest first, from the seat after the winner round; móm apart.
    std::vector<int> placed = {winner};
    for (int k = 1; k < SEATS; ++k) {
        const int s = (winner + k) % SEATS;
        if (!at(s).melds.empty() || u) placed.push_back(s);
    }
    std::stable_sort(placed.begin() + 1, placed.end(),
                     [&](int a, int b) { return tala::points(at(a).cards) < tala::points(at(b).cards); });
    std::vector<int> code(SEATS, 5);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const int s = placed[i];
        code[static_cast<std::size_t>(s)] = static_cast<int>(i) + 1;
        if (s != winner) pay(s, winner, (u ? 5 : static_cast<std::int64_t>(i)) * config.stake);
    }
    for (int s = 0; s < SEATS; ++s)
        if (code[static_cast<std::size_t>(s)] == 5 && !u) pay(s, winner, 4 * config.stake);
    std::string summary;
    // Built after the payments, since it reports the gold won and left. The lambda also gathers
    // `summary`, so the note has to follow.
    send(dataMessage("finish", [&](Writer& out) {
        out.StartArray();
        for (int k = 0; k < SEATS; ++k) {
            const int s = (winner + k) % SEATS;
            out.StartObject();
            key(out, "N");
            text(out, nameOf(s));
            key(out, "M");
            out.Int64(at(s).won);
            key(out, "V");
            out.Int(code[static_cast<std::size_t>(s)]);
            key(out, "AG");
            out.Int64(seats()[static_cast<std::size_t>(s)].gold);
            key(out, "D");
            out.Int(s == winner && u ? 0 : 1);
            key(out, "ArrCard");
            codes(out, at(s).cards);
            out.EndObject();
            summary += (summary.empty() ? "" : ", ") + nameOf(s) + " " + std::to_string(at(s).won);
        }
        out.EndArray();
    }));
    note("finish", nameOf(winner) + (u ? " has U: " : " wins: ") + summary);
    playing = false;
    finished = true;
    layTurn_ = false;
    turnSeat = -1;
    nextFirst = winner;
    dueWhat = Due::Deal;
    dueAt = now + std::chrono::milliseconds(nextHandMs());
}

// Plays for whichever seat has the turn, so advance also uses it for a user whose time ran out.
void TalaTable::botMove(Time now) {
    const int who = turnSeat;
    if (stage == Stage::Take) {
        const bool canEat = lastDiscarder >= 0 && lastDiscarder == previous(who) && !at(lastDiscarder).discards.empty();
        if (canEat && tala::completesMeld(at(who).cards, at(lastDiscarder).discards.back()))
            eat(who);
        else if (!stock.empty())
            draw(who);
        afterTake(who, now);
        return;
    }
    if (layTurn_) {
        for (const Codes& meld : tala::bestMelds(at(who).cards)) lay(who, meld);
        if (!at(who).melds.empty()) sendFitting(who, at(who).cards);
        // discardChoice needs a card to choose, so a hand emptied by laying and sending must
        // finish here.
        if (at(who).cards.empty()) {
            finish(who, true, now);
            return;
        }
    }
    discard(who, tala::discardChoice(at(who).cards), now);
}

void TalaTable::advance(Time now) {
    // Each step may set the next, so one late call can play several. The cap ends the loop if
    // steps keep falling due at once; the rest waits for the next call.
    for (int steps = 0; steps < 10000 && dueAt && *dueAt <= now; ++steps) {
        // Steps run at their due time, not at `now`: a bot step due at 1000 with a `botMs` of 500
        // puts the next bot at 1500 even when the call comes at 3000.
        const Time when = *dueAt;
        const Due what = dueWhat;
        // Cleared before the step runs, because the step sets the next deadline itself; clearing
        // afterwards would wipe it and stall the table.
        dueAt.reset();
        dueWhat = Due::Nothing;
        switch (what) {
            case Due::Deal:
                deal(when);
                break;
            case Due::Bot:
                botMove(when);
                break;
            case Due::UserLapsed:
                note("timeout", nameOf(user) + "'s turn ran out");
                botMove(when);
                // A lapsed take is followed by the lapsed discard at once.
                if (playing && turnSeat == user && stage == Stage::Discard) botMove(when);
                break;
            case Due::Nothing:
                break;
        }
    }
}

bool TalaTable::userTurn(const char* what) {
    if (playing && turnSeat == user) return true;
    refuse(std::string(what) + " out of turn", "Chưa đến lượt bạn.", "It is not your turn.");
    return false;
}

void TalaTable::onMessage(const rapidjson::Value& m, Time now) {
    if (!m.IsObject() || !m.HasMember("evt") || !m["evt"].IsString()) return;
    const std::string evt = m["evt"].GetString();
    // Handled before the turn check, since it comes between hands, when no seat has the turn.
    if (evt == "rtable") return userReady(now);
    if (evt != "bc" && evt != "ac" && evt != "dc" && evt != "hc" && evt != "autod" && evt != "gc1" && evt != "autoa")
        return;
    if (!userTurn(evt.c_str())) return;
    if (evt == "bc") return userDraws(now);
    if (evt == "ac") return userEats(m, now);
    if (evt == "dc") return userDiscards(m, now);
    // The moves from here on belong to the lay turn. They leave the turn and its deadline as they
    // are, so the user can lay and send repeatedly until the discard.
    if (stage != Stage::Discard || !layTurn_) {
        refuse(evt + " outside the lay turn", "Chưa đến lúc hạ bài.", "It is not time to lay down.");
        return;
    }
    if (evt == "hc") return userLays(m);
    if (evt == "autod") return userLaysAll();
    if (at(user).melds.empty()) {
        refuse("a send before a meld", "Bạn phải hạ phỏm trước khi gửi bài.", "Lay a meld before you send.");
        return;
    }
    // For "autoa" the conditional yields a copy of the hand, so userSends can still compare the
    // number asked for after the sent cards have left the hand.
    userSends(evt == "gc1" ? codesOf(m, "Arr") : at(user).cards);
}

void TalaTable::userDraws(Time now) {
    if (stage != Stage::Take || stock.empty()) {
        refuse("a draw now", "Bạn không thể bốc bài lúc này.", "You cannot draw now.");
        return;
    }
    draw(user);
    afterTake(user, now);
}

void TalaTable::userEats(const rapidjson::Value& m, Time now) {
    const Codes wanted = codesOf(m, "C");
    const bool offered = stage == Stage::Take && lastDiscarder == previous(user) && !at(lastDiscarder).discards.empty();
    // The offer is tested first, so the pile is read only when it has a card. Only its top card
    // can be eaten.
    if (!offered || wanted.size() != 1 || wanted[0] != at(lastDiscarder).discards.back()) {
        refuse("an eat of no offered card", "Bạn không thể ăn lá bài này.", "You cannot take that card.");
        return;
    }
    if (!tala::completesMeld(at(user).cards, wanted[0])) {
        refuse("an eat that makes no meld", "Lá bài này không tạo thành phỏm.", "That card makes no meld.");
        return;
    }
    eat(user);
    afterTake(user, now);
}

void TalaTable::userDiscards(const rapidjson::Value& m, Time now) {
    const Codes cards = codesOf(m, "C");
    if (stage != Stage::Discard) {
        refuse("a discard before a take", "Bạn phải bốc hoặc ăn bài trước.", "Draw or take a card first.");
        return;
    }
    if (cards.size() != 1 || !holds(at(user).cards, cards)) {
        refuse("a discard of " + joined(cards), "Hãy chọn một lá bài để đánh.", "Pick one card to discard.");
        return;
    }
    discard(user, cards[0], now);
}

void TalaTable::userLays(const rapidjson::Value& m) {
    const Codes meld = codesOf(m, "Arr");
    // Both tests are needed: isMeld looks only at ranks and suits and would take one code repeated
    // three times for a set, which holds refuses.
    if (!holds(at(user).cards, meld) || !tala::isMeld(meld)) {
        refuse("a meld that is none: " + joined(meld), "Phỏm không hợp lệ.", "Those cards are no meld.");
        return;
    }
    lay(user, meld);
}

void TalaTable::userLaysAll() {
    const auto melds = tala::bestMelds(at(user).cards);
    if (melds.empty()) {
        refuse("an automatic lay without a meld", "Bạn không có phỏm để hạ.", "You have no meld to lay.");
        return;
    }
    for (const Codes& meld : melds) lay(user, meld);
}

void TalaTable::userSends(const Codes& cards) {
    if (cards.empty() || !holds(at(user).cards, cards)) {
        refuse("a send of " + joined(cards), "Không có bài để gửi.", "There is nothing to send.");
        return;
    }
    // Cards that fit are gone even when others are not; the refusal below concerns the rest and
    // takes nothing back.
    const Codes sent = sendFitting(user, cards);
    if (sent.size() != cards.size())
        refuse("cards that fit no meld among " + joined(cards), "Bài gửi không hợp lệ.", "Those cards fit no meld.");
}

// Ignored unless a hand has ended. The deal replaces the pending deadline through giveTurn, so the
// scheduled one does not follow as a second deal.
void TalaTable::userReady(Time now) {
    if (!finished) return;
    send(message("rtable", [&](Writer& w) {
        key(w, "Name");
        text(w, nameOf(user));
    }));
    deal(now);
}

// Moves no more than the payer has: 400 owed from 150 moves 150. Both sides use `paid`, so the
// `won` of all seats keeps summing to zero.
void TalaTable::pay(int from, int to, std::int64_t amount) {
    Person& payer = seats()[static_cast<std::size_t>(from)];
    const std::int64_t paid = std::min(amount, payer.gold);
    payer.gold -= paid;
    at(from).won -= paid;
    seats()[static_cast<std::size_t>(to)].gold += paid;
    at(to).won += paid;
}

// An unknown name gets an empty list, static so that the reference outlives the call. A known one
// gets the live cards, which change as play goes on.
const DemoTable::Codes& TalaTable::hand(const std::string& name) const {
    static const Codes none;
    const int s = seatOf(name);
    return s < 0 ? none : at(s).cards;
}

const DemoTable::Codes& TalaTable::discardsOf(const std::string& name) const {
    static const Codes none;
    const int s = seatOf(name);
    return s < 0 ? none : at(s).discards;
}

// Melds stay readable after a finish, until deal resets the seats.
const std::vector<DemoTable::Codes>& TalaTable::meldsOf(const std::string& name) const {
    static const std::vector<Codes> none;
    const int s = seatOf(name);
    return s < 0 ? none : at(s).melds;
}

std::string TalaTable::turn() const {
    return playing && turnSeat >= 0 ? nameOf(turnSeat) : "";
}

}  // namespace devserver
