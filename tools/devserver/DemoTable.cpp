/*
 * Builds a demo table from a game id and does the work the game classes share: it checks the
 * config, seats the user and the bots, writes seat records and queues messages and notes.
 * DemoTables looks the id up in one static list, whose entries carry a function that constructs
 * the right class. The base constructor fills the seats before a derived class can touch them.
 * What a table sends or notes waits in two queues until the caller takes it.
 */
#include "DemoTable.h"

#include <stdexcept>

#include "ChanTable.h"
#include "DemoWire.h"
#include "DummyTable.h"
#include "LiengTable.h"
#include "MauBinhTable.h"
#include "NineKTable.h"
#include "PokerTable.h"
#include "SamTable.h"
#include "TalaTable.h"
#include "TienLenTable.h"
#include "XiToTable.h"
#include "XocDiaTable.h"

namespace devserver {

namespace {

using namespace wire;

// The bots' seat records; their addresses are made up, one apart.
constexpr std::int64_t BOT_GOLD[] = {820000, 640000, 1500000, 990000, 730000};
// Read with the same index as BOT_GOLD, while MOST_BOTS counts BOT_GOLD alone: a bot added there
// needs an entry here too.
constexpr int BOT_VIP[] = {2, 0, 3, 1, 4};
constexpr std::size_t MOST_BOTS = sizeof(BOT_GOLD) / sizeof(BOT_GOLD[0]);

template <class Table>
std::unique_ptr<DemoTable> made(DemoTableConfig config, std::uint32_t seed, DemoTable::Time now) {
    return std::make_unique<Table>(std::move(config), seed, now);
}

}  // namespace

// Built once, on the first call, and not changed afterwards, so the pointers that find() hands out
// stay good while the program runs.
const std::vector<DemoGame>& DemoTables::all() {
    static const std::vector<DemoGame> games = {
        {8005, "Tien Len", 4, &made<TienLenTable>},
        {8004, "Mau Binh", 4, &made<MauBinhTable>},
        {8012, "Sam", 4, &made<SamTable>},
        {8013, "Xoc Dia", XocDiaTable::SEATS, &made<XocDiaTable>},
        {8008, "Poker", PokerTable::SEATS, &made<PokerTable>},
        {8003, "Xi To", XiToTable::SEATS, &made<XiToTable>},
        {8010, "Lieng", LiengTable::SEATS, &made<LiengTable>},
        {8020, "9K", NineKTable::SEATS, &made<NineKTable>},
        {8021, "Dummy", 4, &made<DummyTable>},
        {8007, "Chan", ChanTable::SEATS, &made<ChanTable>},
        {8006, "Ta La", TalaTable::SEATS, &made<TalaTable>},
    };
    return games;
}

// Null for an id that is not in the list; the caller has to check, as make() does.
const DemoGame* DemoTables::find(int game) {
    for (const DemoGame& g : all())
        if (g.game == game) return &g;
    return nullptr;
}

std::unique_ptr<DemoTable> DemoTables::make(DemoTableConfig config, std::uint32_t seed, DemoTable::Time now) {
    const DemoGame* g = find(config.game);
    if (!g) throw std::invalid_argument("no demo table of game " + std::to_string(config.game));
    return g->make(std::move(config), seed, now);
}

std::string DemoTables::names() {
    std::string out;
    for (const DemoGame& g : all()) out += (out.empty() ? "" : ", ") + std::to_string(g.game) + " " + g.name;
    return out;
}

// config is declared before user and so is initialised first; user is read from the member because
// the parameter has been moved from by then.
DemoTable::DemoTable(DemoTableConfig configIn, std::uint32_t seed, int seatCount)
    : config(std::move(configIn)), user(config.seat), shuffleSeed(seed), generator(seed) {
    // Testing for fewer than two seats first keeps a negative number out of the cast. Five bot
    // records allow six seats at most: a seventh seat would need a sixth bot, and throws.
    if (seatCount < 2 || static_cast<std::size_t>(seatCount - 1) > MOST_BOTS)
        throw std::invalid_argument("a demo table has 2 to " + std::to_string(MOST_BOTS + 1) + " seats");
    if (config.bots.size() != static_cast<std::size_t>(seatCount - 1))
        throw std::invalid_argument("a demo table of " + std::to_string(seatCount) + " seats has " +
                                    std::to_string(seatCount - 1) + " bots");
    if (config.seat < 0 || config.seat >= seatCount)
        throw std::invalid_argument("the user's seat is 0 to " + std::to_string(seatCount - 1));
    // Counts bots, not seats, so it moves on only at a bot's place: with four seats and the user
    // at 2, bots 0 and 1 take seats 0 and 1, and bot 2 takes seat 3.
    std::size_t bot = 0;
    for (int i = 0; i < seatCount; ++i) {
        Person p;
        if (i == config.seat) {
            p.name = config.user;
            p.gold = config.userGold;
            p.bot = false;
        } else {
            p.name = config.bots[bot];
            p.gold = BOT_GOLD[bot];
            p.vip = BOT_VIP[bot];
            ++bot;
        }
        people.push_back(std::move(p));
    }
}

void DemoTable::writeSeat(wire::Writer& w, std::size_t i) const {
    const Person& p = people[i];
    w.StartObject();
    key(w, "N");
    text(w, p.name);
    key(w, "AG");
    w.Int64(p.gold);
    key(w, "OV");
    w.Int(0);
    key(w, "VIP");
    w.Int(p.vip);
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

void DemoTable::sendSeating() {
    // A table the user made: the user sits down first, as its host, and the bots join one after another; else
    // everyone is seated at once.
    const bool made = config.created;
    send(dataMessage(made ? "ctable" : "stable", [&](Writer& w) {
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
        for (std::size_t i = 0; i < people.size(); ++i)
            if (!made || static_cast<int>(i) == user) writeSeat(w, i);
        w.EndArray();
        w.EndObject();
    }));
    if (!made) return;
    for (std::size_t i = 0; i < people.size(); ++i)
        if (static_cast<int>(i) != user) send(dataMessage("jtable", [&](Writer& w) { writeSeat(w, i); }));
}

void DemoTable::sendBotsReady() {
    for (const Person& p : people)
        if (p.bot)
            send(message("rtable", [&](Writer& w) {
                key(w, "Name");
                text(w, p.name);
            }));
}

// Needs n of at least 1, as the size less one would wrap round on an empty deck. For 52 cards i
// runs from 51 down to 1, and each step swaps with a place from 0 to i, the card's own included.
DemoTable::Codes DemoTable::shuffled(int n) {
    Codes deck(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) deck[static_cast<std::size_t>(i)] = i + 1;
    for (std::size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[generator() % (i + 1)]);
    return deck;
}

void DemoTable::refuse(const std::string& why, const std::string& vi, const std::string& en) {
    note("refused", why);
    send(message("100", [&](Writer& w) {
        key(w, "Cmd");
        text(w, "<vi>" + vi + "</vi><en>" + en + "</en>");
    }));
}

// Should two people share a name, the lower seat is found; -1 means nobody has it.
int DemoTable::seatOf(const std::string& name) const {
    for (std::size_t i = 0; i < people.size(); ++i)
        if (people[i].name == name) return static_cast<int>(i);
    return -1;
}

std::int64_t DemoTable::gold(const std::string& name) const {
    const int s = seatOf(name);
    return s < 0 ? 0 : people[static_cast<std::size_t>(s)].gold;
}

// Hands over the queue and leaves an empty one, so each message is taken once, in the order it was
// sent.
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

// A second call does nothing, so the leave is noted once.
void DemoTable::userLeaves() {
    if (left) return;
    left = true;
    note("leave", "the user leaves the table");
}

}  // namespace devserver
