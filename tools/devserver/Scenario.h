#pragma once
// A scenario: what devserver does on each game-server connection, and how its web host answers.
//
// {
//   "timeout_ms": 5000,                 default time limit of an expect step (0: no limit)
//   "ping": true,                       answer a ping with the same id (its answer to a ping devserver sent is
//                                       not answered again)
//   "steps": [ ... ],                   what every connection runs from its start
//   "accounts": { "alice": [ ... ] },   or the steps chosen by the account name of the sign-in, when the first
//                                       frame is a sign-in of a listed account (its steps then begin by expecting it)
//   "connections": [                    or, before both, the steps of the first entry that fits the connection:
//     {"nth": 2, "steps": [...]},       the n-th connection devserver accepted (from 1, over both families)
//     {"family": "ipv6", "steps": [...]}  one that came in over "ipv4" or "ipv6"; an entry may give both
//   ],
//   "answers": [                        service messages answered by their "evt" whatever step runs (an expect,
//     {"evt": "15", "json": {...},      a wait, a demo table, or none left): the first entry whose evt, and json
//      "send": [frame, ...]}            pattern if any, fit; the message still reaches the steps as well (a
//                                       demo lobby takes its own requests first). The user's gold (Wallets.h):
//      "gold": 50000,                   paid to the user (taken when negative) as the answer goes,
//      "gold_from": "AG",               the message's amount taken (the answer fits only when the gold covers it),
//      {"$gold": true} in a message     the user's gold after that; "echo": true sends the message itself back
//                                       first (a chat line to its sender)
//   ],
//   "roulette": {"gold": 500000,        devserver spins a roulette wheel of its own on every connection
//                "numbers": [17, 0],    (RouletteWheel.h): "rlm" and "frl" are answered whatever step runs; the
//                "seed": 7}             numbers drawn in the order given (round again), else from the seed; in
//                                       a demo lobby the wheel stakes and pays the user's gold
//   "routes": [ ... ]                   web host rules (see RouteRules.h)
// }
//
// Steps (one key names the kind):
//   {"expect": "LoginRequestPacket", "fields": {...}, "json": {...}, "timeout_ms": 2000, "strict": false}
//   {"expect": "service" | "table", "evt": "selectG", "json": {...}}     a channel message by its "evt"
//   {"expect": "close"}                                                  the client closes the connection
//   {"send": [frame, ...], "split": [2, 7], "together": true, "gap_ms": 5}
//   {"raw": "00 00 00 04 07", "split": [...]}                            bytes as written, malformed or not
//   {"wait_ms": 100}   {"close": true}   {"hang": true}
//   {"demo_table": {"game": 8005, "bots": ["Lan Anh", "Quốc Bảo", "Thu Hà"], "seed": 7}}
//       a table of the game played against bots (DemoTable.h) until the client closes the connection: the user's
//       table messages are answered, hand after hand. "game" picks the table, one of DemoTables::all() (8005 Tien
//       Len, 8004 Mau Binh...); "bots" names one bot for every seat of its table but the user's. Optional keys:
//       "user" the user's seat name ("demo"), "gold" the user's gold (500000), "seat" the user's place from 0 (2),
//       "table" the table id (101), "name" ("Bàn 101"), "stake" (100), "seed" the shuffle's seed (devserver's
//       --seed comes first; without either, the time), "bot_ms" a bot's time to think (900), "turn_ms" the user's
//       time for a turn, after which the table plays for them (Tien Len 20000, Mau Binh's arrangement 95000; 0
//       none), "start_ms" to the first deal (1000), "next_hand_ms" from a finish to the next deal unless the user
//       is ready first (4000; at Dummy the result panel's 20000). A packet that is no table message gets only the
//       built-ins.
//   {"by_game": {"8012": [steps], "8004": [steps], "other": [steps]}}
//       the steps of the game the client chose last with its "selectG" (its "gameid"), or those of "other" when the
//       game has none (without "other" the step fails); the steps run in its place, and a "hang" among them ends
//       the connection's steps as it would here. This is how the home grid's choice leads to that game's rooms,
//       tables and demo table.
//   {"demo_lobby": {"user": "demo", "gold": 500000, "login_data": {...}, "rooms": [...], "stakes": [...],
//                   "table_options": [100, 500], "first_created": 1001,
//                   "games": {"8005": {"tables": [snapshot, ...], "table": {"bots": [...], "table": 101, ...}},
//                             "other": {"tables": []}}}}
//       the game server after the sign-in, until the client closes the connection (DemoLobby.h): every lobby
//       request of every game is answered, and the user is seated at demo tables one after another, the gold kept
//       in the account's wallet. "login_data" is the document of "0" (its "AG" the gold), "rooms" and "stakes" the
//       lists of "2" and "ltv"; a game's "tables" are the snapshots of its table list (TableSnapshotListPacket
//       fields) and its "table" who sits at its tables (the keys of "demo_table" but "game", "user" and "gold";
//       "table" its own number, for quick play); "other" serves every game without an entry.
// An expect passes over frames that do not match (they are still recorded) unless it is strict; "fields" matches
// the decoded fields, "json" the channel message or the sign-in document, both with the patterns of Pattern.h.
// When the steps end, the connection stays open with the built-ins; after "hang" it answers nothing at all.
// A frame is {"class": "PingPacket", "fields": {"id": 3}} (fields by their text-form labels, see FrameCodec.h),
// {"service": {...}}, {"table": {...}, "tableid": 12, "pid": 1}, or {"hex": "..."}. A channel message is an
// object (sent as compact JSON) or a text (sent as it is); in it, {"$json": value} stands for the compact text of
// value: the nested documents that travel as text under "data". Transport frames go out as the server sends
// them, without the 4 zero bytes that the client appends.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Bytes.h"
#include "DemoLobby.h"
#include "DemoTable.h"
#include "Json.h"
#include "RouletteWheel.h"

namespace devserver {

class FrameCodec;

class ScenarioError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class StepKind { Expect, Send, Wait, Close, Hang, DemoTable, ByGame, DemoLobby };

enum class ExpectKind { Packet, Service, Table, Close };

struct GameScript;

struct Step {
    StepKind kind = StepKind::Wait;
    std::string where;  // "demo.json: alice step 3", for reports

    // Expect
    ExpectKind expect = ExpectKind::Packet;
    std::string className;           // Packet
    std::optional<std::string> evt;  // Service, Table
    JsonPtr fields;                  // pattern over the decoded fields
    JsonPtr json;                    // pattern over the channel message (or the sign-in document)
    int timeoutMs = 0;
    bool strict = false;  // a frame that does not match fails the step instead of being passed over

    // Send: frames already encoded, written one by one, all in one write, or cut at the split offsets
    std::vector<Bytes> frames;
    std::vector<std::size_t> split;  // offsets into the bytes of all frames together
    bool together = false;
    int gapMs = 5;  // pause between the pieces of a split write

    // Wait
    int delayMs = 0;

    // DemoTable
    DemoTableConfig demo;

    // DemoLobby
    std::shared_ptr<DemoLobbyConfig> lobby;

    // ByGame: by the game id, 0 for "other"
    std::vector<GameScript> byGame;

    std::string describe() const;  // "expect service evt=selectG", for reports
};

using Script = std::vector<Step>;

struct GameScript {
    int game = 0;  // 0: any game without steps of its own
    Script steps;
};

// Steps for the connections that fit: the n-th accepted (0: any) over a family ("" any, "ipv4", "ipv6").
struct ConnectionScript {
    int nth = 0;
    std::string family;
    Script steps;

    bool fits(int connection, bool ipv6) const {
        return (nth == 0 || nth == connection) && (family.empty() || family == (ipv6 ? "ipv6" : "ipv4"));
    }
};

// A service message answered by its "evt" at any point of a connection.
struct Answer {
    std::string evt;
    JsonPtr json;               // pattern over the message, or none
    std::vector<Bytes> frames;  // already encoded
    // Parallel to frames: a service message that tells the user's gold ({"$gold": ...}), written when it is sent;
    // its frame is then empty.
    std::vector<JsonPtr> goldMessages;
    bool echo = false;      // the message itself goes back first, as a chat server relays a line to its sender
    std::int64_t gold = 0;  // paid to the user (taken, when negative) before the frames go
    std::string goldFrom;   // a key of the message whose amount is taken from the user's gold; the answer fits
                            // only when it is a whole number of 0 or more that the gold covers
    std::string where;      // "demo.json: answers 2"

    bool changesGold() const { return gold != 0 || !goldFrom.empty(); }
};

struct Scenario {
    std::string file;
    int timeoutMs = 5000;
    bool answerPing = true;
    Script steps;
    std::map<std::string, Script> accounts;
    std::vector<ConnectionScript> connections;
    std::vector<Answer> answers;
    std::optional<RouletteConfig> roulette;
    JsonPtr routes;                     // array of route rules, checked by RouteRules
    std::optional<std::uint32_t> seed;  // devserver's --seed: the demo tables' shuffle, before a step's own
    bool quickTables = false;           // devserver's --quick-tables (DemoTableConfig::quicken)
    bool recordSent = false;            // devserver's --record-sent: every frame sent is recorded too
};

// Parses a scenario; every error is a ScenarioError that begins with the file label and the step at fault.
Scenario parseScenario(const std::string& text, const std::string& fileLabel, const FrameCodec& codec);
Scenario loadScenario(const std::string& path, const FrameCodec& codec);

// The compact text of a channel message, with {"$json": v} replaced by the text of v, and {"$gold": ...} by `gold`.
std::string channelText(const rapidjson::Value& message, std::int64_t gold = 0);

}  // namespace devserver
