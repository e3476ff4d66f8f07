#pragma once
// The demo's game server after the sign-in, for a scenario's "demo_lobby" step (Scenario.h): it answers every lobby
// request of every game for as long as the connection lasts, and seats the user at the demo tables (DemoTable.h)
// one after another, the user's gold kept from table to table in the account's wallet (Wallets.h). Like a table it
// knows nothing of sockets: it takes the client's frames and the time, and gives the frames to send and notes for
// the record.
//
// Service messages it answers:
//   "selectG" {gameid}   the first: the login data ("0", its "AG" the wallet's), the rooms ("2") and the stakes
//                        ("ltv"); every later one: the rooms and the stakes of the game chosen
//   "selectR"            {"evt":"selectR"}
//   "searchT", "searchTRe"   quick play: the game's demo table; "searchTErr" for a game without one
//   "playnow" {M}        the first listed table of that stake that is not full, else the demo table at that stake
//   "pctable"            the stake options: "D" 1 for a stake the user's gold covers ten times, 0 for the others
// Packets: a lobby subscription gets the game's table list (the same for every room); a join of a listed table, of
// the game's demo table or of a table the user created seats the user there (a full table is refused with code
// -1, a number that is no table of the game with code -3 and a notice); a create-table request makes a table of the
// game at its "Mark" (numbers from `firstCreated`), where the user sits first and the bots after; a leave is
// answered OK and ends the table, as does the end of a hand after "autoExit". Table messages go to the table, and
// a chat line ("chattable") comes back to the table as the server relays it. Whatever else comes is left to the
// connection's built-ins (the scenario's answers).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Bytes.h"
#include "DemoTable.h"
#include "Json.h"

namespace devserver {

class FrameCodec;
class Wallets;
struct DecodedFrame;

// A table of a game's list, as its snapshot tells it.
struct ListedTable {
    int id = 0;
    std::string name;
    int stake = 0;
    int capacity = 0;
    int seated = 0;
    bool full() const { return seated >= capacity; }
};

struct DemoLobbyGame {
    int game = 0;                          // 0: every game without an entry of its own
    std::string rooms, stakes;             // its own room and stake list messages; empty: the lobby's
    Bytes tableList;                       // the TableSnapshotListPacket of its rooms
    std::vector<ListedTable> tables;       // what that list holds
    std::optional<DemoTableConfig> table;  // who sits at the game's tables; none: the game has no demo table
};

struct DemoLobbyConfig {
    std::string user = "demo";   // the account, and the user's seat name
    std::int64_t gold = 500000;  // the account's gold when devserver first sees it
    JsonPtr loginData;           // the login data's document
    std::string rooms;           // the room list message ("2"), compact
    std::string stakes;          // the stake list message ("ltv"), compact
    std::vector<int> tableOptions;
    std::vector<DemoLobbyGame> games;
    int firstCreated = 1001;
};

class DemoLobby {
  public:
    using Clock = DemoTable::Clock;
    using Time = DemoTable::Time;
    using Note = DemoTable::Note;

    struct Options {
        std::optional<std::uint32_t> seed;  // devserver's --seed: the first table's shuffle, the next ones' after it
        bool quickTables = false;           // devserver's --quick-tables (DemoTableConfig::quicken)
        int connection = 0;                 // mixed into a seed taken from the time
    };

    DemoLobby(const DemoLobbyConfig& config, const FrameCodec& codec, Wallets& wallets, Options options);
    ~DemoLobby();
    DemoLobby(const DemoLobby&) = delete;
    DemoLobby& operator=(const DemoLobby&) = delete;

    // A frame of the client; false when the lobby leaves it to the built-ins.
    bool onFrame(const DecodedFrame& frame, Time now);
    void advance(Time now);
    std::optional<Time> due() const;

    // What to send, in order, and what to record, since the last call.
    std::vector<Bytes> takeFrames();
    std::vector<Note> takeNotes();

    // The table the user sits at, if any.
    const DemoTable* table() const { return seated.get(); }
    int tableId() const { return seatedId; }
    int game() const { return chosenGame; }

  private:
    const DemoLobbyGame* entry() const;  // of the game chosen, or "other"
    void service(const std::string& evt, const rapidjson::Value& request, Time now);
    void join(int tableId, Time now);
    void playNow(int stake, Time now);
    void create(const DecodedFrame& frame, Time now);
    // Answers the join and seats the user at a new table of the config.
    void seat(DemoTableConfig config, Time now);
    void refuseJoin(int tableId, int code, const std::string& why);
    void leave(const char* why);
    void settle();  // the table's change of the user's gold into the wallet
    void tableMessages();
    void sendService(const std::string& message);
    void sendPacket(const char* className, const rapidjson::Value& fields);
    void note(std::string what, std::string detail);

    const DemoLobbyConfig& config;
    const FrameCodec& codec;
    Wallets& wallets;
    Options options;
    int chosenGame = 0;
    bool signedIn = false;  // the login data went out
    int tablesMade = 0;
    int nextCreated;
    std::vector<std::pair<int, ListedTable>> created;  // by game: the tables the user made
    std::unique_ptr<DemoTable> seated;
    int seatedId = 0;
    std::int64_t goldAtTable = 0;  // the user's gold at the table when last settled
    std::vector<Bytes> outbox;
    std::vector<Note> notes;
};

}  // namespace devserver
