#include "DemoTable.h"

#include <algorithm>
#include <stdexcept>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace devserver {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using tienlen::Codes;

// Seat records as the table snapshot carries them; the bots' addresses are made up, one apart.
constexpr std::int64_t BOT_GOLD[] = {820000, 640000, 1500000, 990000};
constexpr int BOT_VIP[] = {2, 0, 3, 1};

void key(Writer& w, const char* k) {
    w.Key(k);
}
void text(Writer& w, const std::string& s) {
    w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
}
void codes(Writer& w, const Codes& cards) {
    w.StartArray();
    for (int c : cards) w.Int(c);
    w.EndArray();
}

std::string joined(const Codes& cards) {
    std::string out;
    for (int c : cards) out += (out.empty() ? "" : " ") + std::to_string(c);
    return out;
}

// A table message: {"evt": evt, ...what `body` writes}.
template <class F>
std::string message(const char* evt, F&& body) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    key(w, "evt");
    w.String(evt);
    body(w);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

DemoTable::DemoTable(DemoTableConfig configIn, std::uint32_t seed, Time now)
    : config(std::move(configIn)), shuffleSeed(seed), rng(seed) {
    if (config.bots.size() != 3) throw std::invalid_argument("a demo table has three bots");
    if (config.seat < 0 || config.seat > 3) throw std::invalid_argument("the user's seat is 0 to 3");
    std::size_t bot = 0;
    for (int i = 0; i < 4; ++i) {
        Seat s;
        if (i == config.seat) {
            s.name = config.user;
            s.gold = config.userGold;
            s.bot = false;
        } else {
            s.name = config.bots[bot];
            s.gold = BOT_GOLD[bot];
            ++bot;
        }
        seats.push_back(std::move(s));
    }
    user = config.seat;
    seat();
    dueWhat = Due::Deal;
    dueAt = now + std::chrono::milliseconds(config.startMs);
}

void DemoTable::seat() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    key(w, "N");
    text(w, config.tableName);
    key(w, "M");
    w.Int(config.stake);
    key(w, "Id");
    w.Int(config.tableId);
    key(w, "T");
    w.Int(0);
    key(w, "AG");
    w.Int(10);
    key(w, "V");
    w.Int(0);
    key(w, "ArrP");
    w.StartArray();
    int bot = 0;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const Seat& s = seats[i];
        w.StartObject();
        key(w, "N");
        text(w, s.name);
        key(w, "AG");
        w.Int64(s.gold);
        key(w, "OV");
        w.Int(0);
        key(w, "VIP");
        w.Int(s.bot ? BOT_VIP[bot++] : 1);
        key(w, "isStart");
        w.Bool(true);
        key(w, "IK");
        w.Int(0);
        key(w, "sIP");
        text(w, "10.20.30." + std::to_string(40 + i));
        key(w, "Av");
        w.Int(0);
        key(w, "FId");
        w.Int(0);
        key(w, "Url");
        w.String("");
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    const std::string data(buffer.GetString(), buffer.GetSize());
    send(message("stable", [&](Writer& m) {
        key(m, "data");
        text(m, data);
    }));
}

void DemoTable::deal(Time now) {
    Codes deck(52);
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = i + 1;
    // Fisher-Yates on the generator's raw numbers: the same seed deals the same hands with any standard library.
    for (std::size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[rng() % (i + 1)]);
    int leader = nextLeader;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        Seat& s = seats[i];
        s.hand = tienlen::sorted(Codes(deck.begin() + static_cast<std::ptrdiff_t>(13 * i),
                                       deck.begin() + static_cast<std::ptrdiff_t>(13 * i + 13)));
        s.passed = false;
        s.won = 0;
        if (nextLeader < 0 && std::find(s.hand.begin(), s.hand.end(), 1) != s.hand.end()) leader = static_cast<int>(i);
    }
    if (phase == Phase::Finished)
        for (const Seat& s : seats)
            if (s.bot)
                send(message("rtable", [&](Writer& w) {
                    key(w, "Name");
                    text(w, s.name);
                }));
    ++dealt;
    phase = Phase::Playing;
    firstOut = -1;
    tableCards.clear();
    lastPlayer = leader;
    note("deal", "hand " + std::to_string(dealt) + ", " + seats[static_cast<std::size_t>(user)].name + ": " +
                     joined(seats[static_cast<std::size_t>(user)].hand) + "; " +
                     seats[static_cast<std::size_t>(leader)].name + " leads");
    send(message("lc", [&](Writer& w) {
        key(w, "Arr");
        codes(w, seats[static_cast<std::size_t>(user)].hand);
        key(w, "NName");
        text(w, seats[static_cast<std::size_t>(leader)].name);
    }));
    giveTurn(leader, now);
}

int DemoTable::nextInTrick(int after) const {
    // The owner of the cards on the table ends the round; a seat that passed or holds no card more is skipped.
    const int n = static_cast<int>(seats.size());
    for (int k = 1; k <= n; ++k) {
        const int s = (after + k) % n;
        const Seat& seat = seats[static_cast<std::size_t>(s)];
        if (s == lastPlayer || (!seat.passed && !seat.hand.empty())) return s;
    }
    return after;
}

int DemoTable::nextNamed(int next, int owner) const {
    // The move that ends the hand's last trick names the winner, whose turn it will never be: no seat is offered
    // a lead in the moment before the finish.
    return next == owner && firstOut >= 0 ? firstOut : next;
}

void DemoTable::endTrick(int leader, Time now) {
    if (firstOut >= 0) {
        finish(firstOut, now);
        return;
    }
    tableCards.clear();
    for (Seat& seat : seats) seat.passed = false;
    giveTurn(leader, now);
}

void DemoTable::giveTurn(int who, Time now) {
    turnSeat = who;
    if (seats[static_cast<std::size_t>(who)].bot) {
        dueWhat = Due::Bot;
        dueAt = now + std::chrono::milliseconds(config.botMs);
    } else if (config.turnMs > 0) {
        dueWhat = Due::UserLapsed;
        dueAt = now + std::chrono::milliseconds(config.turnMs);
    } else {
        dueWhat = Due::Nothing;
        dueAt.reset();
    }
}

void DemoTable::play(int who, const Codes& cards, Time now) {
    Seat& s = seats[static_cast<std::size_t>(who)];
    const int multiple = tableCards.empty() ? 0 : tienlen::chopMultiple(cards, tableCards);
    if (multiple > 0 && lastPlayer >= 0 && lastPlayer != who) {
        Seat& chopped = seats[static_cast<std::size_t>(lastPlayer)];
        const std::int64_t paid = std::min<std::int64_t>(std::int64_t(multiple) * config.stake, chopped.gold);
        chopped.gold -= paid;
        chopped.won -= paid;
        s.gold += paid;
        s.won += paid;
    }
    for (int c : cards) s.hand.erase(std::find(s.hand.begin(), s.hand.end(), c));
    tableCards = cards;
    lastPlayer = who;
    // The first seat out wins, once the others have had their answer to its last cards.
    if (s.hand.empty() && firstOut < 0) firstOut = who;
    const int next = nextInTrick(who);
    send(message("dc", [&](Writer& w) {
        key(w, "Arr");
        codes(w, cards);
        key(w, "N");
        text(w, s.name);
        key(w, "NN");
        text(w, seats[static_cast<std::size_t>(nextNamed(next, who))].name);
        key(w, "MC");
        w.Int(multiple);
    }));
    if (next == who) {
        // Everyone else had passed already: the trick is the player's.
        endTrick(who, now);
        return;
    }
    giveTurn(next, now);
}

void DemoTable::pass(int who, Time now) {
    seats[static_cast<std::size_t>(who)].passed = true;
    const int next = nextInTrick(who);
    send(message("cc", [&](Writer& w) {
        key(w, "N");
        text(w, seats[static_cast<std::size_t>(who)].name);
        key(w, "NN");
        text(w, seats[static_cast<std::size_t>(nextNamed(next, lastPlayer))].name);
    }));
    if (next == lastPlayer) {
        // The turn is back with the cards' owner: the trick is over and they lead the next one.
        endTrick(next, now);
        return;
    }
    giveTurn(next, now);
}

void DemoTable::finish(int winner, Time now) {
    Seat& w = seats[static_cast<std::size_t>(winner)];
    for (Seat& s : seats) {
        if (&s == &w) continue;
        const std::int64_t paid = std::min<std::int64_t>(std::int64_t(s.hand.size()) * config.stake, s.gold);
        s.gold -= paid;
        s.won -= paid;
        w.gold += paid;
        w.won += paid;
    }
    // The winner first, then the others in seat order after the winner.
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartArray();
    std::string summary;
    const int n = static_cast<int>(seats.size());
    for (int k = 0; k < n; ++k) {
        const Seat& s = seats[static_cast<std::size_t>((winner + k) % n)];
        out.StartObject();
        key(out, "N");
        text(out, s.name);
        key(out, "M");
        out.Int64(s.won);
        key(out, "V");
        out.Int(k == 0 ? 1 : 2);
        key(out, "AG");
        out.Int64(s.gold);
        key(out, "D");
        out.Int(0);
        key(out, "ArrCard");
        codes(out, s.hand);
        out.EndObject();
        summary += (summary.empty() ? "" : ", ") + s.name + " " + std::to_string(s.won);
    }
    out.EndArray();
    const std::string data(buffer.GetString(), buffer.GetSize());
    send(message("finish", [&](Writer& m) {
        key(m, "data");
        text(m, data);
    }));
    note("finish", w.name + " wins: " + summary);
    phase = Phase::Finished;
    turnSeat = -1;
    tableCards.clear();
    nextLeader = winner;
    dueWhat = Due::Deal;
    dueAt = now + std::chrono::milliseconds(config.nextHandMs);
}

void DemoTable::advance(Time now) {
    // Bounded: with no think time a run of bot moves falls due at once, but every hand ends within 52 plays.
    for (int steps = 0; steps < 10000 && dueAt && *dueAt <= now; ++steps) {
        const Time at = *dueAt;
        const Due what = dueWhat;
        dueAt.reset();
        dueWhat = Due::Nothing;
        switch (what) {
            case Due::Deal:
                deal(at);
                break;
            case Due::Bot: {
                Codes answer = tienlen::botAnswer(seats[static_cast<std::size_t>(turnSeat)].hand, tableCards);
                if (answer.empty())
                    pass(turnSeat, at);
                else
                    play(turnSeat, answer, at);
                break;
            }
            case Due::UserLapsed:
                note("timeout", seats[static_cast<std::size_t>(user)].name + "'s turn ran out");
                if (tableCards.empty())
                    play(user, {seats[static_cast<std::size_t>(user)].hand.front()}, at);
                else
                    pass(user, at);
                break;
            case Due::Nothing:
                break;
        }
    }
}

void DemoTable::onMessage(const rapidjson::Value& m, Time now) {
    if (!m.IsObject() || !m.HasMember("evt") || !m["evt"].IsString()) return;
    const std::string evt = m["evt"].GetString();
    if (evt == "dc")
        userPlays(m, now);
    else if (evt == "cc")
        userPasses(now);
    else if (evt == "rtable")
        userReady(now);
}

void DemoTable::userPlays(const rapidjson::Value& m, Time now) {
    if (phase != Phase::Playing || turnSeat != user) {
        refuse("a play out of turn", "Chưa đến lượt bạn.", "It is not your turn.");
        return;
    }
    Codes cards;
    const auto arr = m.FindMember("Arr");
    if (arr != m.MemberEnd() && arr->value.IsArray())
        for (const auto& v : arr->value.GetArray()) cards.push_back(v.IsInt() ? v.GetInt() : 0);
    if (cards.empty()) {
        refuse("a play of no cards", "Hãy chọn bài để đánh.", "Pick the cards to play.");
        return;
    }
    const Codes& hand = seats[static_cast<std::size_t>(user)].hand;
    for (int c : cards)
        if (std::find(hand.begin(), hand.end(), c) == hand.end()) {
            refuse("a play of cards not in hand: " + joined(cards), "Bài không hợp lệ.",
                   "Those cards are not in your hand.");
            return;
        }
    const auto combo = tienlen::classify(cards);
    if (!combo) {
        refuse("a play that is no set: " + joined(cards), "Bài không hợp lệ.", "Those cards do not go together.");
        return;
    }
    if (!tableCards.empty() && !tienlen::beats(*combo, *tienlen::classify(tableCards))) {
        refuse("a play that does not beat " + joined(tableCards) + ": " + joined(cards), "Bài không chặn được.",
               "Those cards do not beat the table.");
        return;
    }
    play(user, cards, now);
}

void DemoTable::userPasses(Time now) {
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

void DemoTable::userReady(Time now) {
    if (phase != Phase::Finished) return;
    send(message("rtable", [&](Writer& w) {
        key(w, "Name");
        text(w, seats[static_cast<std::size_t>(user)].name);
    }));
    deal(now);
}

void DemoTable::refuse(const std::string& why, const std::string& vi, const std::string& en) {
    note("refused", why);
    send(message("100", [&](Writer& w) {
        key(w, "Cmd");
        text(w, "<vi>" + vi + "</vi><en>" + en + "</en>");
    }));
}

int DemoTable::seatOf(const std::string& name) const {
    for (std::size_t i = 0; i < seats.size(); ++i)
        if (seats[i].name == name) return static_cast<int>(i);
    return -1;
}

const DemoTable::Codes& DemoTable::hand(const std::string& name) const {
    static const Codes none;
    const int s = seatOf(name);
    return s < 0 ? none : seats[static_cast<std::size_t>(s)].hand;
}

std::int64_t DemoTable::gold(const std::string& name) const {
    const int s = seatOf(name);
    return s < 0 ? 0 : seats[static_cast<std::size_t>(s)].gold;
}

std::string DemoTable::turn() const {
    return phase == Phase::Playing && turnSeat >= 0 ? seats[static_cast<std::size_t>(turnSeat)].name : "";
}

std::vector<std::string> DemoTable::takeMessages() {
    return std::exchange(outbox, {});
}

std::vector<DemoTable::Note> DemoTable::takeNotes() {
    return std::exchange(notes, {});
}

void DemoTable::send(std::string m) {
    outbox.push_back(std::move(m));
}

void DemoTable::note(std::string what, std::string detail) {
    notes.push_back({std::move(what), std::move(detail)});
}

}  // namespace devserver
