/*
 * Runs a card table of four seats, hand after hand: it deals, passes the turn round, judges the
 * user's plays, moves gold and schedules the next deal. Two callers drive it: advance() acts on
 * what has fallen due (a deal, a bot's move, the user's lapsed turn, a step of the game) and
 * onMessage() acts on what the user sends. Both end in play() or pass(), which tell the client and
 * then hand on the turn, end the trick or finish the hand. A single pending deadline, dueWhat with
 * dueAt, is shared by all of this, so setting a new one replaces the old.
 */
#include "SheddingTable.h"

#include <algorithm>

#include "DemoWire.h"

namespace devserver {

using namespace wire;

SheddingTable::SheddingTable(DemoTableConfig configIn, std::uint32_t seed, Time now)
    : DemoTable(std::move(configIn), seed, 4), hands(4) {
    sendSeating();
    // The first deal is only scheduled here; it takes place in the first advance() at or after
    // dueAt.
    dueWhat = Due::Deal;
    dueAt = now + std::chrono::milliseconds(config.startMs);
}

// Cuts the shuffled deck into consecutive slices, one per seat: with 13 cards each, seat 2 gets
// deck positions 26 to 38. While nextLeader is negative, the seat with the lowest card leads;
// later hands are led by the last winner.
void SheddingTable::deal(Time now) {
    const Codes deck = shuffled(52);
    const std::ptrdiff_t size = handSize();
    int leader = nextLeader;
    int lowest = 0;  // the lowest card dealt, for the first hand's leader
    for (std::size_t i = 0; i < hands.size(); ++i) {
        Hand& s = hands[i];
        const std::ptrdiff_t from = size * static_cast<std::ptrdiff_t>(i);
        s.cards = sortedHand(Codes(deck.begin() + from, deck.begin() + from + size));
        s.passed = false;
        s.won = 0;
        // Cards are compared through sortedHand, so "lowest" follows the game's own order and not
        // the number of the code. Seat 0 is taken unconditionally because there is no card to
        // compare with yet.
        if (nextLeader < 0 && (i == 0 || sortedHand({s.cards.front(), lowest}).front() == s.cards.front())) {
            leader = static_cast<int>(i);
            lowest = s.cards.front();
        }
    }
    // Has to come before phase changes, since Finished is what tells a later hand from the first
    // one.
    if (phase == Phase::Finished) sendBotsReady();
    ++dealt;
    phase = Phase::Playing;
    firstOut = -1;
    tableCards.clear();
    lastPlayer = leader;
    note("deal", "hand " + std::to_string(dealt) + ", " + nameOf(user) + ": " + joined(cardsOf(user)) + "; " +
                     nameOf(leader) + " leads");
    send(message("lc", [&](Writer& w) {
        key(w, "Arr");
        codes(w, cardsOf(user));
        key(w, "NName");
        text(w, nameOf(leader));
    }));
    afterDeal(leader, now);
}

void SheddingTable::afterDeal(int leader, Time now) {
    startTrick(leader, now);
}

void SheddingTable::startTrick(int leader, Time now) {
    tableCards.clear();
    for (Hand& h : hands) h.passed = false;
    lastPlayer = leader;
    giveTurn(leader, now);
}

void SheddingTable::dueGame(Time at) {
    dueWhat = Due::Game;
    dueAt = at;
}

// Looks at the seats after the given one, coming back to that seat last: after seat 2 it tries 3,
// 0, 1, 2. lastPlayer is returned even with an empty hand, which is how callers learn that the
// trick has gone round.
int SheddingTable::nextInTrick(int after) const {
    // The owner of the cards on the table ends the round; a seat that passed or holds no card more is skipped.
    const int n = static_cast<int>(hands.size());
    for (int k = 1; k <= n; ++k) {
        const int s = (after + k) % n;
        const Hand& seat = hands[static_cast<std::size_t>(s)];
        if (s == lastPlayer || (!seat.passed && !seat.cards.empty())) return s;
    }
    return after;
}

// Changes only the name sent to the client; play() and pass() still decide by the real next seat.
int SheddingTable::nextNamed(int next, int owner) const {
    // The move that ends the hand's last trick names the winner, whose turn it will never be: no seat is offered
    // a lead in the moment before the finish.
    return next == owner && firstOut >= 0 ? firstOut : next;
}

// A hand finishes here and not when a seat runs out of cards. If another seat beats those last
// cards the trick goes on under a new owner, yet firstOut still wins once it ends.
void SheddingTable::endTrick(int leader, Time now) {
    if (firstOut >= 0) {
        finish(firstOut, now);
        return;
    }
    tableCards.clear();
    for (Hand& seat : hands) seat.passed = false;
    giveTurn(leader, now);
}

// Replaces the pending deadline, so a user who moves in time also cancels their own lapse. With no
// turn limit nothing is pending, and the table waits for a message.
void SheddingTable::giveTurn(int who, Time now) {
    turnSeat = who;
    if (seats()[static_cast<std::size_t>(who)].bot) {
        dueWhat = Due::Bot;
        dueAt = now + std::chrono::milliseconds(config.botMs);
    } else if (turnMs() > 0) {
        dueWhat = Due::UserLapsed;
        dueAt = now + std::chrono::milliseconds(turnMs());
    } else {
        dueWhat = Due::Nothing;
        dueAt.reset();
    }
}

// The cards must be in the seat's hand, and must already have been judged playable; nothing is
// checked here.
void SheddingTable::play(int who, const Codes& cards, Time now) {
    Hand& s = hands[static_cast<std::size_t>(who)];
    // Worked out before tableCards and lastPlayer are overwritten, as it needs the beaten cards
    // and their owner. A multiple of 2 at stake 100 moves 200 from that owner to the player.
    const int multiple = tableCards.empty() ? 0 : chopMultiple(cards, tableCards);
    if (multiple > 0 && lastPlayer >= 0 && lastPlayer != who)
        pay(lastPlayer, who, std::int64_t(multiple) * config.stake);
    for (int c : cards) s.cards.erase(std::find(s.cards.begin(), s.cards.end(), c));
    tableCards = cards;
    lastPlayer = who;
    // The first seat out wins, once the others have had their answer to its last cards.
    if (s.cards.empty() && firstOut < 0) firstOut = who;
    // Depends on lastPlayer and the shortened hand being up to date: if no other seat can answer,
    // the search comes back to the player.
    const int next = nextInTrick(who);
    send(message("dc", [&](Writer& w) {
        key(w, "Arr");
        codes(w, cards);
        key(w, "N");
        text(w, nameOf(who));
        key(w, "NN");
        text(w, nameOf(nextNamed(next, who)));
        key(w, "MC");
        w.Int(multiple);
    }));
    afterPlay(who, now);
    // Going on after a finish would give out a turn and overwrite the deadline of the next deal.
    if (phase != Phase::Playing) return;  // the game finished the hand
    if (next == who) {
        // Everyone else had passed already: the trick is the player's.
        endTrick(who, now);
        return;
    }
    giveTurn(next, now);
}

void SheddingTable::pass(int who, Time now) {
    hands[static_cast<std::size_t>(who)].passed = true;
    const int next = nextInTrick(who);
    send(message("cc", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(who));
        key(w, "NN");
        text(w, nameOf(nextNamed(next, lastPlayer)));
    }));
    if (next == lastPlayer) {
        // The turn is back with the cards' owner: the trick is over and they lead the next one.
        endTrick(next, now);
        return;
    }
    giveTurn(next, now);
}

// Each loser pays one stake per card still held: 5 cards at stake 100 cost 500, or all the seat
// has if that is less.
void SheddingTable::settle(int winner) {
    for (int s = 0; s < seatCount(); ++s)
        if (s != winner) pay(s, winner, std::int64_t(cardsOf(s).size()) * config.stake);
}

void SheddingTable::finish(int winner, Time now) {
    const int n = static_cast<int>(hands.size());
    // Comes before the message, which reports the gold and winnings after payment.
    settle(winner);
    // The winner first, then the others in seat order after the winner.
    std::string summary;
    send(dataMessage("finish", [&](Writer& out) {
        out.StartArray();
        for (int k = 0; k < n; ++k) {
            const int s = (winner + k) % n;
            const Hand& h = hands[static_cast<std::size_t>(s)];
            out.StartObject();
            key(out, "N");
            text(out, nameOf(s));
            key(out, "M");
            out.Int64(h.won);
            key(out, "V");
            out.Int(resultCode(s, winner));
            key(out, "AG");
            out.Int64(seats()[static_cast<std::size_t>(s)].gold);
            key(out, "D");
            out.Int(0);
            key(out, "ArrCard");
            codes(out, h.cards);
            out.EndObject();
            summary += (summary.empty() ? "" : ", ") + nameOf(s) + " " + std::to_string(h.won);
        }
        out.EndArray();
    }));
    note("finish", nameOf(winner) + " wins: " + summary);
    phase = Phase::Finished;
    turnSeat = -1;
    tableCards.clear();
    nextLeader = winner;
    dueWhat = Due::Deal;
    dueAt = now + std::chrono::milliseconds(nextHandMs(NEXT_HAND_MS));
}

void SheddingTable::advance(Time now) {
    // Bounded: with no think time a run of bot moves falls due at once, but every hand ends within 52 plays.
    for (int steps = 0; steps < 10000 && dueAt && *dueAt <= now; ++steps) {
        // Handlers get the time the step was due, not the current time, so a late call catches up
        // without drift. With bots at 900 ms, a move due at 1000 and a call at 3000, moves happen
        // at 1000, 1900 and 2800, and the next is due at 3700.
        const Time at = *dueAt;
        const Due what = dueWhat;
        // Cleared before the handler runs, because the handler sets the next deadline; clearing
        // afterwards would wipe it and stall the table.
        dueAt.reset();
        dueWhat = Due::Nothing;
        switch (what) {
            case Due::Deal:
                deal(at);
                break;
            case Due::Bot: {
                Codes answer = botAnswer(cardsOf(turnSeat), tableCards);
                if (answer.empty())
                    pass(turnSeat, at);
                else
                    play(turnSeat, answer, at);
                break;
            }
            case Due::UserLapsed:
                note("timeout", nameOf(user) + "'s turn ran out");
                // A lead cannot be passed, so the first card of the user's sorted hand is played
                // for them.
                if (tableCards.empty())
                    play(user, {cardsOf(user).front()}, at);
                else
                    pass(user, at);
                break;
            case Due::Game:
                gameStep(at);
                break;
            case Due::Nothing:
                break;
        }
    }
}

void SheddingTable::onMessage(const rapidjson::Value& m, Time now) {
    if (!m.IsObject() || !m.HasMember("evt") || !m["evt"].IsString()) return;
    const std::string evt = m["evt"].GetString();
    if (evt == "dc")
        userPlays(m, now);
    else if (evt == "cc")
        userPasses(now);
    else if (evt == "rtable")
        userReady(now);
    else
        onGameMessage(evt, m, now);
}

void SheddingTable::userPlays(const rapidjson::Value& m, Time now) {
    if (phase != Phase::Playing || turnSeat != user) {
        refuse("a play out of turn", "Chưa đến lượt bạn.", "It is not your turn.");
        return;
    }
    Codes cards;
    const auto arr = m.FindMember("Arr");
    // A missing or malformed "Arr" leaves the list empty and is refused below; an entry that is no
    // integer is kept as 0.
    if (arr != m.MemberEnd() && arr->value.IsArray())
        for (const auto& v : arr->value.GetArray()) cards.push_back(v.IsInt() ? v.GetInt() : 0);
    if (cards.empty()) {
        refuse("a play of no cards", "Hãy chọn bài để đánh.", "Pick the cards to play.");
        return;
    }
    const Codes& hand = cardsOf(user);
    for (int c : cards)
        if (std::find(hand.begin(), hand.end(), c) == hand.end()) {
            refuse("a play of cards not in hand: " + joined(cards), "Bài không hợp lệ.",
                   "Those cards are not in your hand.");
            return;
        }
    if (!isSet(cards)) {
        refuse("a play that is no set: " + joined(cards), "Bài không hợp lệ.", "Those cards do not go together.");
        return;
    }
    // On an empty table any valid set may lead; otherwise it must also beat what lies there.
    if (!tableCards.empty() && !beats(cards, tableCards)) {
        refuse("a play that does not beat " + joined(tableCards) + ": " + joined(cards), "Bài không chặn được.",
               "Those cards do not beat the table.");
        return;
    }
    play(user, cards, now);
}

void SheddingTable::userPasses(Time now) {
    if (phase != Phase::Playing || turnSeat != user) {
        refuse("a pass out of turn", "Chưa đến lượt bạn.", "It is not your turn.");
        return;
    }
    if (tableCards.empty()) {
        refuse("a pass on a lead", "Bạn đi trước, không được bỏ lượt.", "You lead: you cannot pass.");
        return;
    }
    pass(user, now);
}

void SheddingTable::userReady(Time now) {
    // Ignored during a hand, where a deal would throw away the cards in play. Between hands it
    // deals at once, and the new turn's deadline replaces the scheduled deal.
    if (phase != Phase::Finished) return;
    send(message("rtable", [&](Writer& w) {
        key(w, "Name");
        text(w, nameOf(user));
    }));
    deal(now);
}

const DemoTable::Codes& SheddingTable::hand(const std::string& name) const {
    // Static, so that the reference returned for an unknown name stays valid after the call.
    static const Codes none;
    const int s = seatOf(name);
    return s < 0 ? none : cardsOf(s);
}

void SheddingTable::pay(int from, int to, std::int64_t amount) {
    // A seat pays what it has, never more.
    Person& payer = seats()[static_cast<std::size_t>(from)];
    // Both sides move by the capped sum, so the table's total gold stays the same: a debt of 500
    // from a seat with 300 moves 300. The amount must not be negative.
    const std::int64_t paid = std::min(amount, payer.gold);
    payer.gold -= paid;
    hands[static_cast<std::size_t>(from)].won -= paid;
    seats()[static_cast<std::size_t>(to)].gold += paid;
    hands[static_cast<std::size_t>(to)].won += paid;
}

std::string SheddingTable::turn() const {
    return phase == Phase::Playing && turnSeat >= 0 ? nameOf(turnSeat) : "";
}

}  // namespace devserver
