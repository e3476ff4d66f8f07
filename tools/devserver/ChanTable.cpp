/*
 * Runs a demo table as a timed state machine: `phase` says which moves are open, `turn` whose they
 * are, and `offered` holds the card on offer. Bot moves and lapsed turns come in through advance
 * and act, the user's through onMessage and userMove, and both end in the same move methods. A
 * move sends its message, sets the next phase and arms the next timer. At most one of `dealAt` and
 * `actAt` is set, the first between hands and the second during one.
 */
#include "ChanTable.h"

#include <algorithm>

#include "ChanRules.h"
#include "DemoWire.h"

namespace devserver {

using namespace wire;

namespace {

using std::chrono::milliseconds;

// Returns false and leaves the cards alone when the card is absent. Codes are unique in the deck,
// so the first match is the card itself.
bool takeOut(DemoTable::Codes& cards, int card) {
    auto at = std::find(cards.begin(), cards.end(), card);
    if (at == cards.end()) return false;
    cards.erase(at);
    return true;
}

bool holds(const DemoTable::Codes& cards, int card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// A missing or non-integer member reads as 0, which is no card's code, so a move that needs a card
// then fails its holds() test and is refused.
int intOf(const rapidjson::Value& m, const char* name) {
    const auto v = m.FindMember(name);
    return v != m.MemberEnd() && v->value.IsInt() ? v->value.GetInt() : 0;
}

}  // namespace

ChanTable::ChanTable(DemoTableConfig configIn, std::uint32_t seed, Time now)
    : DemoTable(std::move(configIn), seed, SEATS), hands(SEATS), eaten(SEATS) {
    sendSeating();
    dealAt = now + milliseconds(config.startMs);
}

// Empty when no timer is armed, as on a user's turn without a limit; the table then waits for a
// message.
std::optional<DemoTable::Time> ChanTable::due() const {
    if (dealAt && actAt) return std::min(*dealAt, *actAt);
    return dealAt ? dealAt : actAt;
}

void ChanTable::advance(Time now) {
    // Bounded: every step moves the hand on or clears itself.
    for (int steps = 0; steps < 1000; ++steps) {
        // Each step is played at the time it was due, not at `now`, so a late call catches up with
        // the spacing kept. With bots at 500 ms and a call 1200 ms after a move, bots play at 500
        // and 1000 and the next stays due at 1500.
        const std::optional<Time> next = due();
        if (!next || *next > now) return;
        if (dealAt == next) {
            dealAt.reset();
            deal(*next);
        } else {
            // Cleared before the move, because the move arms the next timer itself and a later
            // reset would drop it.
            actAt.reset();
            if (!seats()[static_cast<std::size_t>(turn)].bot && phase != Phase::Declare)
                note("timeout", nameOf(turn) + "'s turn ran out");
            act(*next);
        }
    }
}

void ChanTable::deal(Time now) {
    if (phase == Phase::Finished) sendBotsReady();
    // Four hands of 19 leave 24 of the 100 cards, and the first player's extra card leaves a stock
    // of 23.
    stock = shuffled(100);
    for (int s = 0; s < SEATS; ++s) {
        handOf(s).assign(stock.end() - HAND, stock.end());
        stock.resize(stock.size() - HAND);
        eaten[static_cast<std::size_t>(s)].clear();
    }
    const int extra = stock.back();
    stock.pop_back();
    handOf(first).push_back(extra);
    ++dealt;
    turn = first;
    phase = Phase::Discard;
    note("deal", "hand " + std::to_string(dealt) + ", " + nameOf(user) + ": " + joined(handOf(user)));
    send(message("lc", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(first));
        key(w, "NN");
        text(w, nameOf(first));
        key(w, "C");
        w.Int(extra);
        key(w, "Arr");
        codes(w, handOf(user));
    }));
    if (chan::pairsOnly(handOf(first))) {
        // Dealt a winning hand: nothing is played.
        takeOut(handOf(first), extra);
        // finish takes the winning card apart from the hand and adds it back as the last one
        // shown, hence the removal before it.
        finish(extra, false, now);
        return;
    }
    schedule(now);
}

void ChanTable::schedule(Time now) {
    if (seats()[static_cast<std::size_t>(turn)].bot) {
        actAt = now + milliseconds(config.botMs);
        return;
    }
    // A limit of 0 or less means no timer: only the user's own move carries the hand on.
    const int ms = config.turnMs.value_or(TURN_MS);
    if (ms > 0)
        actAt = now + milliseconds(ms);
    else
        actAt.reset();
}

void ChanTable::act(Time now) {
    const Codes& mine = handOf(turn);
    switch (phase) {
        case Phase::Discard:
            discard(chan::discardOf(mine), now);
            break;
        case Phase::Take:
        case Phase::Drawn:
            // Both phases eat an offered card that pairs; they differ only when nothing does. eat
            // itself finds out whether the card wins.
            if (const int partner = chan::partnerOf(mine, offered))
                eat(offered, partner, now);
            else if (phase == Phase::Take)
                draw(now);
            else
                pass(now);
            break;
        case Phase::Declare:
            result(now);
            break;
        default:
            break;
    }
}

// The card must be in the hand of `turn`, which both callers see to. `turn` moves on before
// schedule runs, so the timer is that of the seat now choosing.
void ChanTable::discard(int card, Time now) {
    takeOut(handOf(turn), card);
    const int to = next(turn);
    send(message("dc", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(turn));
        key(w, "T");
        w.Int(0);
        key(w, "C");
        w.Int(card);
        key(w, "CA");
        w.Int(0);
        key(w, "NN");
        text(w, nameOf(to));
        key(w, "ND");
        text(w, nameOf(to));
    }));
    offered = card;
    turn = to;
    phase = Phase::Take;
    schedule(now);
}

// Works on a copy. A seat has 19 cards, laid pairs included, before the card under test, which
// makes the 20 that must split into pairs.
bool ChanTable::wins(int card) const {
    Codes all = hands[static_cast<std::size_t>(turn)];
    const Codes& laid = eaten[static_cast<std::size_t>(turn)];
    all.insert(all.end(), laid.begin(), laid.end());
    all.push_back(card);
    return chan::pairsOnly(all);
}

// The win is tested before the hand changes, since finish picks a partner itself and needs the
// hand whole. Otherwise a hand of 19 becomes 18 with two laid, one too many, so the same seat
// discards next.
void ChanTable::eat(int card, int partner, Time now) {
    if (wins(card)) {
        finish(card, phase == Phase::Drawn, now);
        return;
    }
    takeOut(handOf(turn), partner);
    eaten[static_cast<std::size_t>(turn)].insert(eaten[static_cast<std::size_t>(turn)].end(), {card, partner});
    send(message("ac", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(turn));
        key(w, "Arr");
        codes(w, {card, partner});
    }));
    phase = Phase::Discard;
    schedule(now);
}

void ChanTable::draw(Time now) {
    // The stock is not empty here: the draw that takes its last card ends the hand, by a win or
    // level.
    const int card = stock.back();
    stock.pop_back();
    if (stock.empty() && !wins(card)) {
        // The stock's last card and no win: the whole table draws.
        send(message("fbc", [&](Writer& w) {
            key(w, "N");
            text(w, nameOf(turn));
            key(w, "C");
            w.Int(card);
        }));
        note("finish", "level, the stock ran out");
        // `first` is left as it was, so the same seat opens the hand after a level one.
        phase = Phase::Finished;
        actAt.reset();
        dealAt = now + milliseconds(nextHandMs(NEXT_HAND_MS));
        return;
    }
    phase = Phase::Drawn;
    // A winning draw goes straight to finish: no "bc" is sent, and the user need not answer with
    // "ac".
    if (wins(card)) {
        finish(card, true, now);
        return;
    }
    send(message("bc", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(turn));
        key(w, "C");
        w.Int(card);
        key(w, "CA");
        w.Int(0);
    }));
    offered = card;
    schedule(now);
}

void ChanTable::pass(Time now) {
    const int to = next(turn);
    send(message("np", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(turn));
        key(w, "NN");
        text(w, nameOf(to));
        key(w, "CA");
        w.Int(0);
    }));
    // `offered` still holds the drawn card, which is how the next seat comes to choose on it.
    turn = to;
    phase = Phase::Take;
    schedule(now);
}

void ChanTable::finish(int card, bool drawn, Time now) {
    Codes all = handOf(turn);
    const Codes& laid = eaten[static_cast<std::size_t>(turn)];
    all.insert(all.end(), laid.begin(), laid.end());
    // The winning pair last: the card's partner, then the card.
    const int partner = chan::partnerOf(all, card);
    takeOut(all, partner);
    all.push_back(partner);
    all.push_back(card);
    send(dataMessage("finish", [&](Writer& w) {
        w.StartObject();
        key(w, "C");
        w.Int(0);
        key(w, "TC");
        w.Int(drawn ? 25 : 24);
        key(w, "I");
        w.Int(card);
        key(w, "N");
        text(w, nameOf(turn));
        key(w, "Arr");
        codes(w, all);
        w.EndObject();
    }));
    phase = Phase::Declare;
    schedule(now);
}

void ChanTable::result(Time now) {
    const int winner = turn;
    std::int64_t won = 0;
    for (int s = 0; s < SEATS; ++s) {
        if (s == winner) continue;
        Person& p = seats()[static_cast<std::size_t>(s)];
        // A seat pays no more than it has, and nothing from a negative balance: at stake 100 a
        // seat with 1000 pays 400 and one with 250 pays 250. The stake is widened first so that
        // the product is not computed in int.
        const std::int64_t paid =
            std::min<std::int64_t>(std::int64_t{config.stake} * POINTS, std::max<std::int64_t>(p.gold, 0));
        p.gold -= paid;
        won += paid;
    }
    seats()[static_cast<std::size_t>(winner)].gold += won;
    send(dataMessage("kg", [&](Writer& w) {
        w.StartObject();
        key(w, "N");
        text(w, nameOf(winner));
        key(w, "M");
        w.Int(POINTS);
        key(w, "C");
        text(w, "Ù");
        key(w, "CE");
        text(w, "Xuông");
        key(w, "G");
        w.Int(0);
        key(w, "ArrMark");
        w.StartArray();
        for (const Person& p : seats()) {
            w.StartObject();
            key(w, "N");
            text(w, p.name);
            key(w, "A");
            w.Int64(p.gold);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }));
    note("finish", nameOf(winner) + " won " + std::to_string(won));
    // The winner opens the next hand and so gets its extra card.
    first = winner;
    phase = Phase::Finished;
    actAt.reset();
    dealAt = now + milliseconds(nextHandMs(NEXT_HAND_MS));
}

void ChanTable::onMessage(const rapidjson::Value& m, Time now) {
    if (!m.IsObject() || !m.HasMember("evt") || !m["evt"].IsString()) return;
    const std::string evt = m["evt"].GetString();
    if (evt == "rtable") {
        if (phase != Phase::Finished) return;
        send(message("rtable", [&](Writer& w) {
            key(w, "Name");
            text(w, nameOf(user));
        }));
        // The user being ready replaces the timed deal; left armed, `dealAt` would deal a second
        // time over the running hand.
        dealAt.reset();
        deal(now);
        return;
    }
    if (evt == "bc" || evt == "ac" || evt == "dc" || evt == "np" || evt == "fg" || evt == "autoX")
        userMove(evt, m, now);
}

void ChanTable::userMove(const std::string& evt, const rapidjson::Value& m, Time now) {
    const int card = intOf(m, "C");
    const Codes& mine = handOf(user);
    const bool mineNow = turn == user;
    bool done = false;
    // Seat, phase and card must all fit before a move runs. Anything else falls through to the
    // refusal with the table unchanged.
    if (mineNow) {
        if (evt == "dc" && phase == Phase::Discard && holds(mine, card)) {
            discard(card, now);
            done = true;
        } else if (evt == "ac" && (phase == Phase::Take || phase == Phase::Drawn) && holds(mine, card) &&
                   chan::pairs(card, offered)) {
            eat(offered, card, now);
            done = true;
        } else if (evt == "bc" && phase == Phase::Take) {
            draw(now);
            done = true;
        } else if (evt == "np" && phase == Phase::Drawn) {
            pass(now);
            done = true;
        } else if ((evt == "fg" || evt == "autoX") && phase == Phase::Declare) {
            result(now);
            done = true;
        }
    }
    if (!done)
        refuse("a move out of turn or of a card not held: " + evt + " " + std::to_string(card),
               "Không thể thực hiện nước đi này.", "That move is not yours to make now.");
}

// An unknown name gets a shared empty hand, static so that the returned reference stays valid.
const DemoTable::Codes& ChanTable::hand(const std::string& name) const {
    static const Codes none;
    const int s = seatOf(name);
    return s < 0 ? none : hands[static_cast<std::size_t>(s)];
}

}  // namespace devserver
