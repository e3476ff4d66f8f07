#pragma once
// The demo's tables: the user and bots at one table of a game, played as the game server plays it. devserver runs
// one for a scenario's "demo_table" step (Scenario.h); a table knows nothing of sockets: it takes the user's table
// messages and the time, and gives the table messages to send and notes for the record.
//
// Each game's table is a class of its own in a file of its own (TienLenTable, SamTable, MauBinhTable...), with
// devserver's own rules of that game in another (TienLenRules...), never the client's rules: devserver is the
// client's peer, and a rule fault in the client must show against it, not be copied into it.
//
// A new game's table:
//   1. Derive from `DemoTable` (TienLenTable.h is the model). The constructor gets the seats already made
//      (`seats()`: the user at `config.seat`, the bots around; their names and gold) and the shuffle's generator
//      (`rng()`); it seats everyone at once with `sendSeating()` and sets when the first deal falls due.
//   2. Override `onMessage` (the user's table messages: answer what the game asks, refuse with `refuse()` what its
//      rules refuse, ignore the rest), `advance` (run what has fallen due by `now`: the deal, the bots' moves, the
//      user's lapsed turn; bounded, so that zero think times cannot loop for ever), `due` (when `advance` has
//      something to do next; nothing while the table waits for the user alone), and `hand`, `handsDealt` for the
//      tests. Send with `send()`, record with `note()` ("deal", "refused", "timeout", "finish" are the notes'
//      names so far).
//   3. The bots must play by the game's rules without a person: answer every turn they are given within
//      `config.botMs`, be ready for the next hand when the user is ("rtable" goes out for each of them), and never
//      hold the table up; every hand ends, so that a test can play one to its finish.
//   4. Register it in the list of DemoTable.cpp: its game id, its name, the seats at its table, and its class.
//      Scenario.cpp then accepts {"demo_table": {"game": <id>, "bots": [...]}} with one bot fewer than its seats.
//   5. Tests of its own in tests/tools/devserver (a hand to its finish on a clock of its own, as
//      TienLenTableTest does; the wire through devserver as DemoTableWireTest does).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace devserver {

struct DemoTableConfig {
    static constexpr int NEXT_HAND_MS = 4000;

    int game = 8005;                // the game played, one of DemoTables::all()
    std::vector<std::string> bots;  // one name for each seat but the user's
    std::string user = "demo";      // the user's seat name, as the sign-in data gives it
    std::int64_t userGold = 500000;
    int seat = 2;  // the user's place among the seats, from 0
    int tableId = 101;
    std::string tableName = "Bàn 101";
    int stake = 100;
    std::optional<std::uint32_t> seed;  // the shuffle's seed; without one devserver takes the time
    int botMs = 900;                    // a bot's time to think
    std::optional<int> turnMs;          // the user's time for a turn, then the table plays for them; 0: no limit; none:
                                        // the game's own
    int startMs = 1000;                 // from the table snapshot to the first deal
    std::optional<int> nextHandMs;      // from a finish to the next deal when the user is not ready first; none:
                                        // the game's own (NEXT_HAND_MS; Dummy, Chan, Tien Len and Sam: the
                                        // client's result and the user's time to be ready)
    bool created = false;               // the user made the table: "ctable" seats the user alone (put the user
                                        // first, `seat` 0), and the bots sit down after it with "jtable"

    // What devserver's --quick-tables makes of every demo table: bots without time to think, no time limit on the
    // user's turns, the first deal at once (for tests that drive the client on a clock of its own).
    void quicken() {
        botMs = 0;
        turnMs = 0;
        startMs = 0;
    }
};

class DemoTable {
  public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;
    using Codes = std::vector<int>;

    struct Note {
        std::string what;  // "deal", "refused", "timeout", "finish"
        std::string detail;
    };

    virtual ~DemoTable() = default;
    DemoTable(const DemoTable&) = delete;
    DemoTable& operator=(const DemoTable&) = delete;

    // The user's table message (the channel's parsed JSON object).
    virtual void onMessage(const rapidjson::Value& message, Time now) = 0;
    // Runs what has fallen due by `now`.
    virtual void advance(Time now) = 0;
    // When advance has something to do next; nothing while the table waits for the user alone.
    virtual std::optional<Time> due() const = 0;

    // What to send, in order, and what to record, since the last call.
    std::vector<std::string> takeMessages();
    std::vector<Note> takeNotes();

    // For tests and the record.
    virtual const Codes& hand(const std::string& name) const = 0;
    virtual int handsDealt() const = 0;
    std::int64_t gold(const std::string& name) const;
    std::uint32_t seed() const { return shuffleSeed; }
    const DemoTableConfig& settings() const { return config; }
    // Whether the user has left the table: the connection then answers the leave as the game server does, and the
    // table ends with it.
    bool userLeft() const { return left; }

  protected:
    struct Person {
        std::string name;
        std::int64_t gold = 0;
        bool bot = true;
        int vip = 1;
    };

    // Throws std::invalid_argument unless the config has one bot for every seat but the user's.
    DemoTable(DemoTableConfig config, std::uint32_t seed, int seatCount);

    // The table snapshot ("stable") of everyone seated; at a table the user created, "ctable" and a "jtable" for
    // each bot.
    void sendSeating();
    // Every bot's "rtable", before the next deal.
    void sendBotsReady();
    // A server notice ("100") telling the user why a move was refused, and its note.
    void refuse(const std::string& why, const std::string& vi, const std::string& en);
    void send(std::string message);
    void note(std::string what, std::string detail);
    // The user asked to leave when the hand or round ends ("autoExit"): the table calls userLeaves() at its finish.
    bool leavesAtTheEnd = false;
    void userLeaves();
    int seatOf(const std::string& name) const;
    // From a finish to the next deal: the scenario's, else `own`, the game's.
    int nextHandMs(int own = DemoTableConfig::NEXT_HAND_MS) const { return config.nextHandMs.value_or(own); }

    // The seat record of the seat's person, as "ArrP" and "jtable" carry it.
    void writeSeat(rapidjson::Writer<rapidjson::StringBuffer>& w, std::size_t seat) const;

    std::vector<Person>& seats() { return people; }
    const std::vector<Person>& seats() const { return people; }
    std::mt19937& rng() { return generator; }
    // The codes 1..n shuffled by Fisher-Yates on the generator's raw numbers: the same seed deals the same hands
    // with any standard library.
    Codes shuffled(int n);

    const DemoTableConfig config;
    const int user;  // the user's seat

  private:
    std::uint32_t shuffleSeed;
    std::mt19937 generator;
    std::vector<Person> people;
    std::vector<std::string> outbox;
    std::vector<Note> notes;
    bool left = false;
};

// The games devserver deals at a demo table.
struct DemoGame {
    using Make = std::unique_ptr<DemoTable> (*)(DemoTableConfig, std::uint32_t seed, DemoTable::Time now);
    int game;
    const char* name;  // "Tien Len", for messages
    int seats;         // at its table, the user's included
    Make make;
};

class DemoTables {
  public:
    static const std::vector<DemoGame>& all();
    static const DemoGame* find(int game);
    // The game's table, seated at `now`. Throws std::invalid_argument for a game without one.
    static std::unique_ptr<DemoTable> make(DemoTableConfig config, std::uint32_t seed, DemoTable::Time now);
    // "8005 Tien Len, 8012 Sam", for messages.
    static std::string names();
};

}  // namespace devserver
