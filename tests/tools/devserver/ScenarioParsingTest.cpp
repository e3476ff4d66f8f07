// A broken scenario stops devserver before it listens, with an error that names the file and the step.
#include <gtest/gtest.h>

#include "DevServerTestUtil.h"
#include "support/DevServer.h"

using namespace devserver_test;
using test_support::DevServer;

namespace {

// What devserver says when it refuses the scenario; empty when it starts.
std::string startError(const std::string& scenario) {
    // Declared outside the try block, so it is destroyed after the server and the scenario's
    // folder object outlives the process that reads from it.
    TempFolder tmp;
    try {
        // The constructor throws when devserver does not start, which is the outcome wanted here.
        // The fixed file name is what the expected errors begin with. If the scenario is accepted
        // after all, the server is destroyed at the end of this block and the function goes on to
        // the empty return.
        DevServer server(tmp.write("broken.json", scenario));
    } catch (const std::exception& e) {
        // The text is copied into the returned string before the exception that owns it goes away.
        return e.what();
    }
    // No expected error is empty, so searching for one in this result finds nothing, and a broken
    // scenario that devserver accepts shows up as a failed row.
    return "";
}

// One row of the table below. The members point at string literals, which live as long as the
// program, so rows need no ownership.
struct Broken {
    // Used only to label a failure, so it can be reworded freely.
    const char* name;
    // The complete text of the scenario file, not just its steps, because some faults lie in the
    // top-level keys, routes, answers or connections.
    const char* scenario;
    const char* error;  // must appear in what devserver prints
};

// The expected texts pin the place as well as the fault. Steps, frames, routes, answers and
// connection entries count from 1, while list elements inside a field count from 0, as in
// snapshots[0]. Some rows put a good step first to show that the number is really counted: a bad
// second step must say step 2. Others sit on a limit: seat 256 is one above what a byte holds, and
// split [2,5] fails on five bytes because an offset must lie before the end. A new row needs the
// exact wording devserver prints.
const Broken BROKEN[] = {
    {"not JSON", R"({"steps": [)", "broken.json: invalid JSON at offset"},
    {"unknown top-level key", R"({"stepz": []})", R"(broken.json: unknown key "stepz")"},
    {"steps not a list", R"({"steps": {}})", "broken.json:: steps are a list"},
    {"unknown step kind", R"({"steps": [{"expect":"PingPacket"}, {"jump": 3}]})", "broken.json: step 2: unknown step"},
    {"unknown class to expect", R"({"steps": [{"expect":"PingPackett"}]})",
     R"(broken.json: step 1: unknown packet class "PingPackett")"},
    {"evt on a packet expect", R"({"steps": [{"expect":"PingPacket","evt":"x"}]})",
     "broken.json: step 1: evt belongs to an expect"},
    {"bad regex", R"({"steps": [{"expect":"service","json":{"gameid":"~(80"}}]})",
     "broken.json: step 1: json.gameid: bad regex"},
    {"unknown key in a step", R"({"steps": [{"wait_ms": 5, "then": 1}]})",
     R"(broken.json: step 1: unknown key "then")"},
    {"negative wait", R"({"steps": [{"wait_ms": -1}]})", "broken.json: step 1: wait_ms must be a whole number"},
    {"unknown class to send", R"({"steps": [{"send":[{"class":"Nope"}]}]})",
     R"(broken.json: step 1: frame 1: unknown packet class "Nope")"},
    {"unknown field", R"({"steps": [{"wait_ms":1},{"send":[{"class":"PingPacket","fields":{"idd":1}}]}]})",
     R"(broken.json: step 2: frame 1: PingPacket: no field "idd")"},
    {"field of the wrong type", R"({"steps": [{"send":{"class":"PingPacket","fields":{"id":"one"}}}]})",
     "broken.json: step 1: frame 1: PingPacket.id: want a whole number"},
    {"byte out of range", R"({"steps": [{"send":{"class":"JoinRequestPacket","fields":{"seat":256}}}]})",
     "broken.json: step 1: frame 1: JoinRequestPacket.seat: out of range: 256"},
    {"unknown enum name", R"({"steps": [{"send":{"class":"LoginResponsePacket","fields":{"status":"FINE"}}}]})",
     "broken.json: step 1: frame 1: LoginResponsePacket.status: no value FINE in ResponseStatus"},
    {"nested record field",
     R"({"steps": [{"send":{"class":"TableSnapshotListPacket","fields":{"snapshots":[{"tableid":1,"seats":2}]}}}]})",
     R"(broken.json: step 1: frame 1: TableSnapshotListPacket.snapshots[0]: no field "seats")"},
    {"bad hex", R"({"steps": [{"raw":"00 0G"}]})", "broken.json: step 1: bad hex"},
    {"split outside the bytes", R"({"steps": [{"raw":"00 00 00 05 12","split":[2,5]}]})",
     "broken.json: step 1: split offsets must rise and lie inside the 5 bytes sent"},
    {"split not rising", R"({"steps": [{"raw":"00 00 00 05 12","split":[3,2]}]})",
     "broken.json: step 1: split offsets must rise"},
    {"error in an account's steps", R"({"accounts": {"alice": [{"close":true},{"expect":"x"}]}})",
     R"(broken.json: alice step 2: unknown packet class "x")"},
    {"route without a path", R"({"routes": [{"file":"a.json"}]})", "broken.json: route 1: path is a text"},
    {"connection entry naming neither", R"({"connections": [{"steps": []}]})",
     "broken.json: connections 1: an entry names the nth connection, a family or both"},
    {"connection counted from 0", R"({"connections": [{"nth": 0, "steps": []}]})",
     "broken.json: connections 1: nth counts connections from 1"},
    {"unknown family", R"({"connections": [{"nth": 1, "steps": []}, {"family": "ip4", "steps": []}]})",
     R"(broken.json: connections 2: family is "ipv4" or "ipv6")"},
    {"demo table of another game", R"({"steps": [{"demo_table": {"game": 8002, "bots": ["a","b","c"]}}]})",
     "broken.json: step 1: devserver deals no demo table of game 8002 (8005 Tien Len"},
    {"demo table with two bots", R"({"steps": [{"demo_table": {"bots": ["a","b"]}}]})",
     "broken.json: step 1: bots is a list of the 3 bots' names at a Tien Len table"},
    {"demo table with a bot named as the user", R"({"steps": [{"demo_table": {"bots": ["a","demo","c"]}}]})",
     R"(broken.json: step 1: every seat needs a name of its own: "demo" is taken)"},
    {"demo table with an unknown key", R"({"steps": [{"demo_table": {"bots": ["a","b","c"], "bot": 1}}]})",
     R"(broken.json: step 1: unknown key "bot")"},
    {"demo table seat out of range", R"({"steps": [{"demo_table": {"bots": ["a","b","c"], "seat": 4}}]})",
     "broken.json: step 1: seat is the user's place 0 to 3"},
    {"demo table negative seed", R"({"steps": [{"demo_table": {"bots": ["a","b","c"], "seed": -1}}]})",
     "broken.json: step 1: seed is a whole number of 0 or more"},
    {"by_game that is no object", R"({"steps": [{"by_game": []}]})",
     "broken.json: step 1: by_game is an object of steps by game id"},
    {"by_game with a key that is no game", R"({"steps": [{"by_game": {"80x": []}}]})",
     R"(broken.json: step 1: by_game keys are game ids or "other": "80x")"},
    {"error in a game's steps", R"({"steps": [{"by_game": {"8012": [{"close":true},{"expect":"x"}]}}]})",
     R"(broken.json: step 1 game 8012 step 2: unknown packet class "x")"},
    {"answer without its frames", R"({"answers": [{"evt": "15"}]})",
     R"(broken.json: answers 1: an answer is {"evt": "15", "json": {...}, "send": [frame, ...]})"},
    {"answer with an unknown key", R"({"answers": [{"evt": "15", "send": [], "then": 1}]})",
     R"(broken.json: answers 1: unknown key "then")"},
    {"answer with a bad frame", R"({"answers": [{"evt": "15", "send": [{"hex": "zz"}]}]})",
     "broken.json: answers 1: bad hex"},
    {"error in a connection's steps", R"({"connections": [{"nth": 2, "steps": [{"expect":"x"}]}]})",
     R"(broken.json: connections 1 step 1: unknown packet class "x")"},
    {"answer taking gold from no key", R"({"answers": [{"evt": "fb", "gold_from": 1, "send": []}]})",
     "broken.json: answers 1: gold_from names a key of the message"},
    {"demo lobby without rooms", R"({"steps": [{"demo_lobby": {"stakes": [], "games": {}}}]})",
     "broken.json: step 1: rooms is a list"},
    {"demo lobby game with a key that is no game",
     R"({"steps": [{"demo_lobby": {"rooms": [], "stakes": [], "games": {"80x": {"tables": []}}}}]})",
     R"(broken.json: step 1: games keys are game ids or "other": "80x")"},
    {"demo lobby table that deals no game",
     R"({"steps": [{"demo_lobby": {"rooms": [], "stakes": [], "games": {"8002": {"tables": [],
        "table": {"bots": ["a", "b", "c"]}}}}}]})",
     "broken.json: step 1: devserver deals no demo table of game 8002"},
    {"demo lobby table that names its own user",
     R"({"steps": [{"demo_lobby": {"rooms": [], "stakes": [], "games": {"8005": {"tables": [],
        "table": {"bots": ["a", "b", "c"], "user": "x"}}}}}]})",
     R"(broken.json: step 1: unknown key "user")"},
    {"demo lobby snapshot without its number",
     R"({"steps": [{"demo_lobby": {"rooms": [], "stakes": [], "games": {"other": {"tables": [{"name": "a"}]}}}}]})",
     R"(broken.json: step 1: games other: a table snapshot has its "tableid")"},
    {"route credit without the account", R"({"routes": [{"path": "/card.php", "credit": {"gold": 5}}]})",
     R"(broken.json: route 1: credit is {"account": a field naming the account, "gold": the amount})"},
};

// Each row starts a devserver of its own through startError, so one row's outcome cannot affect
// the next.
TEST(DevServerScenarioParsing, BrokenScenariosAreRefusedNamingFileAndStep) {
    for (const auto& c : BROKEN) {
        // All rows fail at the same line below, so without this label a failure would not tell
        // which scenario it was.
        SCOPED_TRACE(c.name);
        std::string error = startError(c.scenario);
        // A substring is enough because the error may hold more than the expected text; the row
        // for game 8002, for example, stops in the middle of the list of games. EXPECT lets the
        // remaining rows run after a mismatch, and printing the whole error shows what was said
        // instead, or nothing if devserver started.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The counterpart of the broken rows: a check that became too strict would refuse one of these.
// Only starting up is covered, as no client connects; the steps of demo.json are played by the
// DevServerDemoScenario tests.
TEST(DevServerScenarioParsing, EveryShippedScenarioLoads) {
    // These are bare names, where startError passes the path of a file it has just written. A
    // scenario added to the shipped ones is covered only once it is listed here.
    for (const char* name : {"ping.json", "demo.json"}) {
        SCOPED_TRACE(name);
        // The server lives only inside the macro's statement, so the first one is gone before the
        // second starts. A throw is recorded as a failure and the loop goes on to the next name.
        EXPECT_NO_THROW(DevServer server(name, "demo"));
    }
}

}  // namespace
