/*
 * Plays rounds off a set of timers: startAt, bettingAt, finishAt and the sorted queue botsDue. due
 * tells the earliest, and advance fires those that have come, each stage setting up the next, from
 * waiting through shaking and betting back to waiting. The user's messages come in through
 * onMessage and are judged by the phase they meet. Bets of bots and user alike go through
 * placeBets, which takes the gold at once and books it in roundBets; takeBack reverses that, and
 * finish pays the winning doors from it.
 */
#include "XocDiaTable.h"

#include <algorithm>
#include <charconv>

#include "DemoWire.h"
#include "XocDiaRules.h"

namespace devserver {

using namespace wire;

namespace {

using std::chrono::milliseconds;

// The text of a message value: a string as it is, a number as its digits; "" for anything else.
std::string textOf(const rapidjson::Value& m, const char* name) {
    // The value must be a JSON object, which onMessage has checked before it gets here.
    const auto it = m.FindMember(name);
    if (it == m.MemberEnd()) return {};
    if (it->value.IsString()) return it->value.GetString();
    if (it->value.IsInt64()) return std::to_string(it->value.GetInt64());
    return {};
}

// The items of a semicolon list ("2;5;" -> 2, 5; a text without ";" is one item).
std::vector<std::string> items(const std::string& list) {
    // A closing ";" adds no item, since `from` then equals the size and the loop ends. An empty
    // item in the middle, as in "2;;5", is kept and later refused by number.
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < list.size()) {
        const std::size_t at = list.find(';', from);
        out.push_back(list.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return out;
}

// The whole text has to be the number: "5x" stops short of the end and fails, as do an empty text
// and a value too big for 64 bits. A minus sign passes, so the caller checks the range.
bool number(const std::string& s, std::int64_t& out) {
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size();
}

// Doors and amounts as the game server writes them: one bare value, or a list with ";" after every item.
std::pair<std::string, std::string> lists(const std::vector<std::pair<int, std::int64_t>>& bets) {
    if (bets.size() == 1) return {std::to_string(bets[0].first), std::to_string(bets[0].second)};
    std::string doors, amounts;
    for (const auto& [door, amount] : bets) {
        doors += std::to_string(door) + ";";
        amounts += std::to_string(amount) + ";";
    }
    return {doors, amounts};
}

}  // namespace

// roundBets and goldAtStart are indexed by seat in step with seats(), so the three must keep the
// same size and order.
XocDiaTable::XocDiaTable(DemoTableConfig configIn, std::uint32_t seed, Time now)
    : DemoTable(std::move(configIn), seed, SEATS), roundBets(SEATS), goldAtStart(SEATS) {
    sendSeating();
    startAt = now + milliseconds(config.startMs);
}

// Empty when no timer is set, as in an untimed round where the bots are done and the user has yet
// to bet. botsDue is kept sorted, so its front is enough.
std::optional<DemoTable::Time> XocDiaTable::due() const {
    std::optional<Time> next;
    auto consider = [&](const std::optional<Time>& t) {
        if (t && (!next || *t < *next)) next = t;
    };
    consider(startAt);
    consider(bettingAt);
    consider(finishAt);
    if (!botsDue.empty()) consider(botsDue.front().first);
    return next;
}

void XocDiaTable::advance(Time now) {
    // Each step handles the earliest timer and passes on that timer's own time, not `now`, so a
    // late call plays the missed events in order and the times set from them do not drift. The
    // count bounds the work of one call.
    for (int steps = 0; steps < 1000; ++steps) {
        const std::optional<Time> next = due();
        if (!next || *next > now) return;
        const Time at = *next;
        if (startAt == next) {
            startAt.reset();
            startRound(at);
        } else if (bettingAt == next) {
            bettingAt.reset();
            phase = Phase::Betting;
            scheduleBots(at);
        } else if (finishAt == next) {
            // At equal times the finish goes ahead of a bot's move, and finish then drops the
            // moves still queued.
            finishAt.reset();
            finish(at);
        } else if (!botsDue.empty() && botsDue.front().first == at) {
            const int seat = botsDue.front().second;
            botsDue.erase(botsDue.begin());
            botMove(seat, at);
        }
    }
}

int XocDiaTable::bettingMs() const {
    // Without a limit this is only the span for the bots' moves; the end of the round is set in
    // userBets.
    if (waitsForTheUser()) return UNTIMED_BOTS_MS;
    return config.turnMs ? *config.turnMs : BETTING_MS;
}

bool XocDiaTable::waitsForTheUser() const {
    // An unset turnMs does not equal 0: it means the usual 22 s, and only an explicit 0 lifts the
    // limit.
    return config.turnMs == 0;
}

int XocDiaTable::shakeMs() const {
    // A turnMs of 1000 gives no shake, one of 5000 the full 3000. The untimed table's 600 ms also
    // falls below the limit.
    return bettingMs() < SHAKE_MS ? 0 : SHAKE_MS;
}

void XocDiaTable::startRound(Time now) {
    ++rounds;
    phase = Phase::Shaking;
    for (std::size_t i = 0; i < seats().size(); ++i) {
        roundBets[i].clear();
        // Taken before any bet, so that the gain finish reports has the stakes already counted in.
        goldAtStart[i] = seats()[i].gold;
    }
    note("deal", "round " + std::to_string(rounds));
    send(message("startgame", [](Writer&) {}));
    bettingAt = now + milliseconds(shakeMs());
    if (waitsForTheUser())
        finishAt.reset();  // set by the user's bet
    else
        finishAt = now + milliseconds(shakeMs() + bettingMs());
}

void XocDiaTable::scheduleBots(Time now) {
    botsDue.clear();
    // Each bot moves two or three times while the doors are open, never in the last second.
    const int window = std::max(1, bettingMs() - std::min(1000, bettingMs() / 4));
    // The window is 21000 for 22000 ms of betting and 450 for 600 ms, where a quarter is held back
    // in place of a second. Its floor of 1 keeps the modulo from dividing by zero. Draws that
    // would pass the window land on its edge.
    for (std::size_t i = 0; i < seats().size(); ++i) {
        if (!seats()[i].bot) continue;
        const int moves = 2 + static_cast<int>(rng()() % 2);
        for (int k = 0; k < moves; ++k)
            botsDue.push_back(
                {now + milliseconds(std::min<int>(window, config.botMs + static_cast<int>(rng()() % window))),
                 static_cast<int>(i)});
    }
    // By time, then seat: advance takes the front as the next move, and userBets the back as the
    // last.
    std::sort(botsDue.begin(), botsDue.end());
}

void XocDiaTable::botMove(int seat, Time) {
    if (phase != Phase::Betting) return;
    // Now and then a bot takes its bets back.
    if (!roundBets[static_cast<std::size_t>(seat)].empty() && rng()() % 6 == 0) {
        takeBack(seat);
        return;
    }
    std::vector<std::pair<int, std::int64_t>> bets;
    const int count = rng()() % 3 == 0 ? 2 : 1;
    // placeBets takes the gold only at the end, so `left` follows what this move has already
    // spent. With 600 gold, a chip of 500 leaves 100, and a second chip of 200 ends the move with
    // one bet.
    std::int64_t left = seats()[static_cast<std::size_t>(seat)].gold;
    for (int i = 0; i < count; ++i) {
        const int door = 1 + static_cast<int>(rng()() % xocdia::DOORS);
        const std::int64_t chip = xocdia::CHIPS[rng()() % std::size(xocdia::CHIPS)];
        if (chip > left) break;
        // A door drawn twice is skipped, so that one message names no door twice.
        if (std::any_of(bets.begin(), bets.end(), [&](const auto& b) { return b.first == door; })) continue;
        bets.push_back({door, chip});
        left -= chip;
    }
    if (!bets.empty()) placeBets(seat, bets);
}

// Checks nothing: the caller makes sure that the doors are valid and that the seat's gold covers
// the sum. Further bets on a door add to the earlier ones.
void XocDiaTable::placeBets(int seat, const std::vector<std::pair<int, std::int64_t>>& bets) {
    Person& p = seats()[static_cast<std::size_t>(seat)];
    for (const auto& [door, amount] : bets) {
        roundBets[static_cast<std::size_t>(seat)][door] += amount;
        p.gold -= amount;
    }
    const auto listed = lists(bets);  // a pair, not bound by name: clang before 16 cannot capture a binding
    send(message("bet", [&](Writer& w) {
        key(w, "N");
        text(w, p.name);
        key(w, "Num");
        text(w, listed.first);
        key(w, "M");
        text(w, listed.second);
    }));
}

// Returns all the seat's bets of the round, not just the latest.
void XocDiaTable::takeBack(int seat) {
    Person& p = seats()[static_cast<std::size_t>(seat)];
    for (const auto& [door, amount] : roundBets[static_cast<std::size_t>(seat)]) p.gold += amount;
    roundBets[static_cast<std::size_t>(seat)].clear();
    send(message("unbet", [&](Writer& w) {
        key(w, "N");
        text(w, p.name);
    }));
}

void XocDiaTable::finish(Time now) {
    phase = Phase::Waiting;
    botsDue.clear();
    red = xocdia::flipCoins(rng());
    const int code = xocdia::resultCode(red);
    std::string summary = "red " + std::to_string(red) + ", code " + std::to_string(code);
    const std::string data = document([&](Writer& out) {
        out.StartArray();
        for (std::size_t i = 0; i < seats().size(); ++i) {
            Person& p = seats()[i];
            // The stake left the gold when the bet was placed, so a win adds it back with the
            // payout: 100 on door 3 returns 1300, a gain of 1200. A lost 100 adds nothing and
            // shows as -100.
            for (const auto& [door, amount] : roundBets[i])
                if (xocdia::wins(door, red)) p.gold += amount + amount * xocdia::odds(door);
            const std::int64_t won = p.gold - goldAtStart[i];
            out.StartObject();
            key(out, "N");
            text(out, p.name);
            key(out, "M");
            out.Int64(won);
            key(out, "AG");
            out.Int64(p.gold);
            out.EndObject();
            summary += ", " + p.name + " " + std::to_string(won);
        }
        out.EndArray();
    });
    send(message("finish", [&](Writer& w) {
        key(w, "result");
        w.Int(code);
        key(w, "data");
        text(w, data);
    }));
    note("finish", summary);
    startAt = now + milliseconds(nextHandMs());
    // Done last, so that the user's leave comes after the round's "finish" has been sent.
    if (leavesAtTheEnd) userLeaves();
}

void XocDiaTable::onMessage(const rapidjson::Value& m, Time now) {
    if (!m.IsObject() || !m.HasMember("evt") || !m["evt"].IsString()) return;
    const std::string evt = m["evt"].GetString();
    if (evt == "bet") {
        userBets(m, now);
    } else if (evt == "unbet") {
        // The phase matters as much as the bets: roundBets stays filled after finish until the
        // next round starts, and an "unbet" in between would return stakes already settled.
        if (phase != Phase::Betting || roundBets[static_cast<std::size_t>(user)].empty()) {
            refuse("a withdrawal with no bets", "Bạn chưa đặt cược.", "You have no bets to take back.");
            return;
        }
        takeBack(user);
    } else if (evt == "dealer") {
        refuse("a banker request", "Bàn chơi thử không có nhà cái.", "The demo table has no banker.");
    } else if (evt == "autoExit") {
        // Between rounds nothing holds the user: the leave is at once.
        if (phase == Phase::Waiting) return userLeaves();
        note("leave", "the user leaves at the round's end");
        leavesAtTheEnd = true;
        send(message("100", [](Writer& w) {
            key(w, "Cmd");
            text(w, "<vi>Bạn sẽ rời bàn khi ván kết thúc.</vi><en>You leave the table when the round ends.</en>");
        }));
    }
}

void XocDiaTable::userBets(const rapidjson::Value& m, Time now) {
    if (phase != Phase::Betting) {
        refuse("a bet outside the betting time", "Chưa đến thời gian đặt cược!", "Bets are not open.");
        return;
    }
    // Here N holds the doors, whereas in the "bet" that placeBets sends N is the player's name and
    // the doors are in Num.
    const auto doors = items(textOf(m, "N"));
    const auto amounts = items(textOf(m, "M"));
    std::vector<std::pair<int, std::int64_t>> bets;
    std::int64_t total = 0;
    bool valid = !doors.empty() && doors.size() == amounts.size();
    // All or nothing: no gold moves until every item has passed. Each amount is held against what
    // the earlier ones leave, so with 1000 gold "600;500;" fails at the second, 500 against 400.
    // Subtracting the total also avoids a sum that could overflow.
    for (std::size_t i = 0; valid && i < doors.size(); ++i) {
        std::int64_t door = 0, amount = 0;
        valid = number(doors[i], door) && door >= 1 && door <= xocdia::DOORS && number(amounts[i], amount) &&
                amount >= 1 && amount <= seats()[static_cast<std::size_t>(user)].gold - total;
        if (valid) {
            bets.push_back({static_cast<int>(door), amount});
            total += amount;
        }
    }
    if (!valid) {
        refuse("a bet the table cannot take: " + textOf(m, "N") + " / " + textOf(m, "M"), "Cược không hợp lệ!",
               "That bet cannot be placed.");
        return;
    }
    placeBets(user, bets);
    // Without a time limit the doors close on the user's first bet, once the bots' moves are made.
    if (waitsForTheUser() && !finishAt)
        finishAt = botsDue.empty() ? now : std::max(now, botsDue.back().first + milliseconds(1));
}

const DemoTable::Codes& XocDiaTable::hand(const std::string& name) const {
    // The reference is to one shared buffer that the next call overwrites, so a caller that keeps
    // it needs a copy. Amounts are capped to stay clear of the door's digits: 500 on door 2 gives
    // 2000500, and 1500000 on door 5 gives 5999999.
    handView.clear();
    const int s = seatOf(name);
    if (s >= 0)
        for (const auto& [door, amount] : roundBets[static_cast<std::size_t>(s)])
            handView.push_back(door * 1000000 + static_cast<int>(std::min<std::int64_t>(amount, 999999)));
    return handView;
}

const std::map<int, std::int64_t>& XocDiaTable::bets(const std::string& name) const {
    // Static, so that the reference returned for an unknown name stays valid.
    static const std::map<int, std::int64_t> none;
    const int s = seatOf(name);
    return s < 0 ? none : roundBets[static_cast<std::size_t>(s)];
}

}  // namespace devserver
