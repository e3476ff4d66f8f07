/*
 * Plays a betting hand as a state machine with a single pending deadline, dueWhat with dueAt.
 * advance fires that deadline and onMessage takes the user's messages; user moves, bot moves and
 * lapsed turns all end in act, which books the move and then passes the turn, opens the next
 * street or settles the hand. finish pays out and schedules the next deal, which closes the loop.
 * Betting state lives in table, indexed by the same seat numbers as seats().
 */
#include "BettingTable.h"

#include <algorithm>

namespace devserver {

using namespace wire;

namespace {
using std::chrono::milliseconds;
}  // namespace

BettingTable::BettingTable(DemoTableConfig configIn, std::uint32_t seed, int seatCount, Time now)
    : DemoTable(std::move(configIn), seed, seatCount), table(static_cast<std::size_t>(seatCount)) {
    sendSeating();
    // configIn has been moved into the base by now, so the delay is read from the inherited
    // config.
    dueWhat = Due::Deal;
    dueAt = now + milliseconds(config.startMs);
}

// deal has to replace the deadline, through giveTurn, dueGame or runOut: when userReady starts a
// hand early, the old Due::Deal is still pending.
void BettingTable::startHand(Time now) {
    if (phase == Phase::Finished && readyDeals) sendBotsReady();
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = Seat{};
        // Noted before deal takes blinds or antes, so that finish counts them in the seat's
        // change.
        table[i].goldAtStart = seats()[i].gold;
    }
    ++dealt;
    phase = Phase::Playing;
    street = 0;
    top = 0;
    turnSeat = -1;
    deal(now);
}

std::string BettingTable::codesText(const Codes& cards) {
    std::string out = "[";
    for (std::size_t i = 0; i < cards.size(); ++i) out += (i ? ", " : "") + std::to_string(cards[i]);
    return out + "]";
}

// Takes no more than the seat has: 100 asked of a seat with 60 gold books 60 and marks it all in.
// acted stays false, so a seat with gold left still gets its turn, and top has to be raised
// separately with raiseTop.
void BettingTable::post(int seat, std::int64_t amount) {
    Person& p = seats()[static_cast<std::size_t>(seat)];
    Seat& s = at(seat);
    const std::int64_t paid = std::min(amount, p.gold);
    p.gold -= paid;
    s.total += paid;
    s.allIn = p.gold == 0;
}

// Tries the seats after `after`, wrapping round to `after` itself: with 4 seats and after 2, the
// order is 3, 0, 1, 2. A seat that has acted comes up again while its total is below top. -1 means
// nobody has to act.
int BettingTable::nextToAct(int after) const {
    const int n = seatCount();
    for (int k = 1; k <= n; ++k) {
        const int s = (after + k) % n;
        const Seat& seat = at(s);
        if (!seat.folded && !seat.allIn && (!seat.acted || seat.total < top)) return s;
    }
    return -1;
}

int BettingTable::stillIn() const {
    return static_cast<int>(std::count_if(table.begin(), table.end(), [](const Seat& s) { return !s.folded; }));
}

int BettingTable::stillBetting() const {
    return static_cast<int>(
        std::count_if(table.begin(), table.end(), [](const Seat& s) { return !s.folded && !s.allIn; }));
}

bool BettingTable::streetOver() const {
    // The last seat that can bet has nothing to decide once it has matched the highest total.
    if (stillBetting() <= 1)
        return std::all_of(table.begin(), table.end(),
                           [&](const Seat& s) { return s.folded || s.allIn || s.total >= top; });
    return nextToAct(0) < 0;
}

// Sets the turn and its deadline together, replacing any earlier deadline. With turnMs at 0 or
// less the user's turn has none and waits for a message.
void BettingTable::giveTurn(int seat, Time now) {
    turnSeat = seat;
    if (seat < 0) {
        dueWhat = Due::Nothing;
        dueAt.reset();
    } else if (seats()[static_cast<std::size_t>(seat)].bot) {
        dueWhat = Due::Bot;
        dueAt = now + milliseconds(config.botMs);
    } else if (turnMs() > 0) {
        dueWhat = Due::UserLapsed;
        dueAt = now + milliseconds(turnMs());
    } else {
        dueWhat = Due::Nothing;
        dueAt.reset();
    }
}

// Clearing turnSeat makes userMove refuse bets while the game's own step is pending.
void BettingTable::dueGame(Time when) {
    turnSeat = -1;
    dueWhat = Due::Game;
    dueAt = when;
}

// Books a move and decides what follows. The seat must be the one whose turn it is; userMove
// checks that for the user.
void BettingTable::act(int seat, Move move, std::int64_t raiseBy, Time now) {
    Seat& s = at(seat);
    Person& p = seats()[static_cast<std::size_t>(seat)];
    s.acted = true;
    if (move == Move::Fold) {
        s.folded = true;
    } else {
        std::int64_t pay = 0;
        switch (move) {
            case Move::CheckOrCall:
                pay = std::max<std::int64_t>(0, top - s.total);
                break;
            case Move::Raise:
                // The raise counts from the highest total: a seat at 100 facing a top of 300 and
                // raising by 200 pays 400, or all its gold if it has less.
                pay = top + raiseBy - s.total;
                break;
            default:
                pay = p.gold;
                break;
        }
        pay = std::min(pay, p.gold);
        p.gold -= pay;
        s.total += pay;
        s.allIn = p.gold == 0;
        if (move == Move::Raise) s.raised = true;
        // The test is on the total, not the move: an all-in above top reopens the betting too,
        // while one at or below it leaves the acted flags alone.
        if (s.total > top) {
            top = s.total;
            // A raise opens the street again for everyone else.
            for (std::size_t i = 0; i < table.size(); ++i)
                if (static_cast<int>(i) != seat) table[i].acted = false;
        }
    }
    // Comes before the street checks, since a lone remaining seat wins without another street or a
    // showdown.
    if (stillIn() == 1) {
        sendMove(seat, move, -1);
        finish(false, now);
        return;
    }
    if (!streetOver()) {
        const int next = nextToAct(seat);
        sendMove(seat, move, next);
        giveTurn(next, now);
        return;
    }
    if (street + 1 < streets() && stillBetting() >= 2) {
        ++street;
        // Only the flags of the street are cleared; total and top count over the whole hand.
        for (Seat& each : table) {
            each.acted = false;
            each.raised = false;
        }
        const int first = firstToAct();
        sendMove(seat, move, namesFirstOfNextStreet() ? first : -1);
        sendStreet();
        sendRoundOpens(first);
        giveTurn(first, now);
        return;
    }
    sendMove(seat, move, -1);
    runOut(now);
}

void BettingTable::runOut(Time now) {
    // Nobody can bet any more: the rest of the hand is dealt out, then the showdown.
    while (street + 1 < streets()) {
        ++street;
        sendStreet();
    }
    finish(true, now);
}

// Called once the bet is booked, so the total and the pot it sends include this move.
void BettingTable::sendMove(int seat, Move move, int next) {
    const Seat& s = at(seat);
    const std::int64_t inPot = pot();
    send(message(move == Move::Fold ? "bd" : "bm", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(seat));
        key(w, "NN");
        text(w, next < 0 ? std::string() : nameOf(next));
        key(w, "AG");
        w.Int64(s.total);
        key(w, "TotalAG");
        w.Int64(inPot);
    }));
}

// Without a showdown exactly one seat must be unfolded, because each unfolded seat is given the
// whole pot.
void BettingTable::finish(bool showdown, Time now) {
    const int n = seatCount();
    std::vector<std::int64_t> won(table.size(), 0);
    const std::int64_t inPot = pot();
    if (!showdown) {
        for (int i = 0; i < n; ++i)
            if (!at(i).folded) won[static_cast<std::size_t>(i)] = inPot;
    } else {
        // The pot in layers, one for each total a seat still in reached: a layer goes to the best hand among the
        // seats that put that much in. What folded seats put in above the last layer goes with the last.
        std::vector<std::int64_t> levels;
        // Example: seats still in with 50, 100 and 100, and a folded one with 70, give levels 50
        // and 100. The first layer is 4 x 50 = 200, open to all three; the second is the remaining
        // 120, open to the two at 100.
        for (const Seat& s : table)
            if (!s.folded) levels.push_back(s.total);
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        std::int64_t below = 0, shared = 0;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const std::int64_t level = levels[l];
            std::int64_t layer = 0;
            for (const Seat& s : table) layer += std::min(s.total, level) - std::min(s.total, below);
            if (l + 1 == levels.size()) layer = inPot - shared;
            std::vector<int> winners;
            for (int k = 1; k <= n; ++k) {
                const int i = (firstSeat + k) % n;
                if (at(i).folded || at(i).total < level) continue;
                // One pass keeps the best hands so far: a better hand empties the list, an equal
                // one joins it.
                if (!winners.empty() && loses(winners.front(), i)) winners.clear();
                if (winners.empty() || ties(i, winners.front())) winners.push_back(i);
            }
            // At least 1, since each level is the total of a seat still in. A layer of 100 among
            // three winners pays 34, 33 and 33, so no chip is lost.
            const auto k = static_cast<std::int64_t>(winners.size());
            for (std::size_t w = 0; w < winners.size(); ++w)
                won[static_cast<std::size_t>(winners[w])] +=
                    layer / k + (static_cast<std::int64_t>(w) < layer % k ? 1 : 0);
            shared += layer;
            below = level;
        }
    }
    std::string summary;
    send(dataMessage("finish", [&](Writer& out) {
        out.StartArray();
        for (int i = 0; i < n; ++i) {
            const auto seat = static_cast<std::size_t>(i);
            Person& p = seats()[seat];
            p.gold += won[seat];
            // Winnings include the seat's own bet: from 1000 gold, a bet of 100 and a win of 300
            // end at 1200, a change of 200.
            const std::int64_t change = p.gold - table[seat].goldAtStart;
            out.StartObject();
            key(out, "N");
            text(out, p.name);
            key(out, "M");
            out.Int64(change);
            key(out, "AG");
            out.Int64(p.gold);
            writeResult(out, i, showdown, won[seat] > 0);
            out.EndObject();
            summary += (summary.empty() ? "" : ", ") + p.name + " " + std::to_string(change);
        }
        out.EndArray();
    }));
    note("finish",
         std::string(showdown ? "showdown" : "no showdown") + ", pot " + std::to_string(inPot) + ": " + summary);
    phase = Phase::Finished;
    turnSeat = -1;
    dueWhat = Due::Deal;
    dueAt = now + milliseconds(nextHandMs());
    if (leavesAtTheEnd) userLeaves();
}

// With a stake of 10, a strong hand raises by 20 once a street and after that calls up to 200;
// another hand calls up to 40. When nothing is owed the limit is met, so the bot checks rather
// than folds.
void BettingTable::botMove(Time now) {
    const int seat = turnSeat;
    const Seat& s = at(seat);
    const std::int64_t stake = config.stake;
    const std::int64_t owed = top - s.total;
    const bool good = strong(seat);
    if (good && !s.raised)
        act(seat, Move::Raise, BOT_RAISE_STAKES * stake, now);
    else if (owed <= (good ? BOT_CALL_STAKES_WHEN_STRONG : BOT_CALL_STAKES) * stake)
        act(seat, Move::CheckOrCall, 0, now);
    else
        act(seat, Move::Fold, 0, now);
}

void BettingTable::advance(Time now) {
    // Bounded: with no think time a street of bot moves falls due at once, but a bot raises once a street.
    for (int steps = 0; steps < 10000 && dueAt && *dueAt <= now; ++steps) {
        // The step runs at its scheduled time, not at now, so a late call works through the same
        // times as punctual calls would.
        const Time when = *dueAt;
        const Due what = dueWhat;
        // Cleared before the handler runs, because the handler sets the next deadline; clearing
        // afterwards would wipe it and stall the table.
        dueAt.reset();
        dueWhat = Due::Nothing;
        switch (what) {
            case Due::Deal:
                startHand(when);
                break;
            case Due::Bot:
                botMove(when);
                break;
            case Due::UserLapsed:
                note("timeout", nameOf(user) + "'s turn ran out");
                act(user, top > at(user).total ? Move::Fold : Move::CheckOrCall, 0, when);
                break;
            case Due::Game:
                gameStep(when);
                break;
            case Due::Nothing:
                break;
        }
    }
}

void BettingTable::onMessage(const rapidjson::Value& m, Time now) {
    if (!m.IsObject() || !m.HasMember("evt") || !m["evt"].IsString()) return;
    const std::string evt = m["evt"].GetString();
    if (evt == "bt" || evt == "bm" || evt == "ba" || evt == "bd") {
        userMove(evt, m, now);
    } else if (evt == "rtable" || evt == "sgame") {
        userReady(now);
    } else if (evt == "autoExit") {
        // Between hands nothing holds the user: the leave is at once, with no notice of a hand to wait for.
        if (phase == Phase::Finished || phase == Phase::Seated) return userLeaves();
        note("leave", "the user leaves at the hand's end");
        leavesAtTheEnd = true;
        send(message("100", [](Writer& w) {
            key(w, "Cmd");
            text(w, "<vi>Bạn sẽ rời bàn khi ván kết thúc.</vi><en>You leave the table when the hand ends.</en>");
        }));
    } else {
        onGameMessage(evt, m, now);
    }
}

// Starts the next hand ahead of its deadline. Outside Phase::Finished the message is ignored, so a
// repeated one cannot restart a running hand.
void BettingTable::userReady(Time now) {
    if (!readyDeals || phase != Phase::Finished) return;
    send(message("rtable", [&](Writer& w) {
        key(w, "Name");
        text(w, nameOf(user));
    }));
    startHand(now);
}

void BettingTable::userMove(const std::string& evt, const rapidjson::Value& m, Time now) {
    if (phase != Phase::Playing || turnSeat != user) {
        refuse("a move out of turn: " + evt, "Chưa đến lượt bạn.", "It is not your turn.");
        return;
    }
    if (evt == "bt") return act(user, Move::CheckOrCall, 0, now);
    if (evt == "ba") return act(user, Move::AllIn, 0, now);
    if (evt == "bd") return act(user, Move::Fold, 0, now);
    const auto amount = m.FindMember("M");
    // A missing or non-integer M leaves this at 0, which any positive stake refuses.
    std::int64_t by = 0;
    if (amount != m.MemberEnd() && amount->value.IsInt64()) by = amount->value.GetInt64();
    if (by < config.stake) {
        refuse("a raise below the stake: " + std::to_string(by),
               "Mức tố tối thiểu là " + std::to_string(config.stake) + ".",
               "A raise is at least " + std::to_string(config.stake) + ".");
        return;
    }
    act(user, Move::Raise, by, now);
}

const DemoTable::Codes& BettingTable::hand(const std::string& name) const {
    // Static, so that the reference returned for an unknown name outlives the call.
    static const Codes none;
    const int s = seatOf(name);
    return s < 0 ? none : at(s).cards;
}

std::string BettingTable::turn() const {
    return phase == Phase::Playing && turnSeat >= 0 ? nameOf(turnSeat) : "";
}

std::int64_t BettingTable::total(const std::string& name) const {
    const int s = seatOf(name);
    return s < 0 ? 0 : at(s).total;
}

std::int64_t BettingTable::goldBefore(const std::string& name) const {
    const int s = seatOf(name);
    return s < 0 ? 0 : at(s).goldAtStart;
}

bool BettingTable::folded(const std::string& name) const {
    const int s = seatOf(name);
    return s >= 0 && at(s).folded;
}

std::int64_t BettingTable::pot() const {
    std::int64_t sum = 0;
    for (const Seat& s : table) sum += s.total;
    return sum;
}

}  // namespace devserver
