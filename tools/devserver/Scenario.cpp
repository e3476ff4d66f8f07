/*
 * Reads a scenario's JSON text into a Scenario whose steps, answers and frames are checked and,
 * where possible, already encoded. loadScenario() reads the file and parseScenario() goes through
 * the sections; parseScript() makes one StepParser for each step, and parseAnswer() borrows the
 * same parser for its frames. Mistakes end in a ScenarioError that names the file and the place,
 * so a bad scenario fails at load and not halfway through a session. channelText() and
 * substituteJson() write messages, filling in "$json" and "$gold".
 */
#include "Scenario.h"

#include <filesystem>
#include <set>

#include "FrameCodec.h"
#include "Pattern.h"

namespace devserver {

namespace {

using Value = rapidjson::Value;

// Takes the stored length, so a text holding a zero character is not cut short there.
std::string text(const Value& v) {
    return std::string(v.GetString(), v.GetStringLength());
}

// Declared ahead because the two call each other: a by_game step holds scripts of its own, which
// parseScript() reads with new StepParsers.
Script parseScript(const Value& list, const Scenario& scenario, const FrameCodec& codec, const std::string& label);

// Reads one step. It keeps references to the scenario and the codec, so both must outlive it. The
// scenario is still being filled at that time: what a step takes from it must have been read
// before.
class StepParser {
  public:
    StepParser(const Scenario& scenario, const FrameCodec& codec, std::string where)
        : scenario(scenario), codec(codec), where(std::move(where)) {}

    // The first key found in this order decides the kind, and the branch then refuses keys foreign
    // to that kind. So {"wait_ms": 200, "close": true} is taken as a wait and fails on "close".
    // For close and hang the key alone counts; its value is not looked at.
    Step parse(const Value& v) {
        if (!v.IsObject()) fail("a step is an object");
        Step step;
        step.where = where;
        if (v.HasMember("expect")) {
            parseExpect(v, step);
        } else if (v.HasMember("send") || v.HasMember("raw")) {
            parseSend(v, step);
        } else if (v.HasMember("wait_ms")) {
            allowOnly(v, {"wait_ms"});
            step.kind = StepKind::Wait;
            step.delayMs = nonNegative(v["wait_ms"], "wait_ms");
        } else if (v.HasMember("close")) {
            allowOnly(v, {"close"});
            step.kind = StepKind::Close;
        } else if (v.HasMember("hang")) {
            allowOnly(v, {"hang"});
            step.kind = StepKind::Hang;
        } else if (v.HasMember("demo_table")) {
            allowOnly(v, {"demo_table"});
            parseDemoTable(v["demo_table"], step);
        } else if (v.HasMember("by_game")) {
            allowOnly(v, {"by_game"});
            parseByGame(v["by_game"], step);
        } else if (v.HasMember("demo_lobby")) {
            allowOnly(v, {"demo_lobby"});
            parseDemoLobby(v["demo_lobby"], step);
        } else {
            fail("unknown step " + writeJson(v) +
                 " (want expect, send, raw, wait_ms, close, hang, demo_table, by_game or demo_lobby)");
        }
        return step;
    }

  private:
    // Marked noreturn so that methods with a result may end in it, and so that code after a failed
    // check can rely on the check.
    [[noreturn]] void fail(const std::string& why) const { throw ScenarioError(where + ": " + why); }

    // The value must already be known to be an object. A misspelt key becomes an error here
    // instead of a setting silently left at its default.
    void allowOnly(const Value& v, std::set<std::string> keys) const {
        for (auto& m : v.GetObject())
            if (!keys.count(text(m.name))) fail("unknown key \"" + text(m.name) + "\"");
    }

    // IsInt() turns down fractions, texts and numbers too large for an int, so GetInt() is exact.
    int nonNegative(const Value& v, const char* key) const {
        if (!v.IsInt() || v.GetInt() < 0) fail(std::string(key) + " must be a whole number of 0 or more");
        return v.GetInt();
    }

    // checkPattern() answers with the fault as text, empty when there is none. The pattern is
    // copied because the step outlives the parsed document.
    JsonPtr pattern(const Value& v, const char* key) const {
        std::string why = checkPattern(v, key);
        if (!why.empty()) fail(why);
        return copyJson(v);
    }

    // The words "service", "table" and "close" are taken first; any other text must be a packet
    // class the codec knows, so a typing error shows at load and not as an expect that can never
    // be met.
    void parseExpect(const Value& v, Step& step) {
        allowOnly(v, {"expect", "evt", "fields", "json", "timeout_ms", "strict"});
        step.kind = StepKind::Expect;
        if (!v["expect"].IsString()) fail("expect names a packet class, \"service\", \"table\" or \"close\"");
        std::string what = text(v["expect"]);
        if (what == "service") {
            step.expect = ExpectKind::Service;
        } else if (what == "table") {
            step.expect = ExpectKind::Table;
        } else if (what == "close") {
            step.expect = ExpectKind::Close;
        } else {
            if (FrameCodec::classIdOf(what) < 0) fail("unknown packet class \"" + what + "\"");
            step.expect = ExpectKind::Packet;
            step.className = what;
        }
        if (v.HasMember("evt")) {
            // A packet class or a close has no event name to compare, so "evt" there is refused
            // rather than ignored.
            if (step.expect != ExpectKind::Service && step.expect != ExpectKind::Table)
                fail("evt belongs to an expect of \"service\" or \"table\"");
            if (!v["evt"].IsString() && !v["evt"].IsNumber()) fail("evt is a text");
            step.evt = scalarText(v["evt"]);
        }
        if (v.HasMember("fields")) {
            if (!v["fields"].IsObject()) fail("fields is an object of key patterns");
            step.fields = pattern(v["fields"], "fields");
        }
        if (v.HasMember("json")) {
            if (!v["json"].IsObject()) fail("json is an object of key patterns");
            step.json = pattern(v["json"], "json");
        }
        // The scenario's own timeout is copied into the step now. This is why parseScenario()
        // reads "timeout_ms" before any steps.
        step.timeoutMs = v.HasMember("timeout_ms") ? nonNegative(v["timeout_ms"], "timeout_ms") : scenario.timeoutMs;
        if (v.HasMember("strict")) {
            if (!v["strict"].IsBool()) fail("strict is true or false");
            step.strict = v["strict"].GetBool();
        }
    }

    void parseDemoTable(const Value& v, Step& step) {
        if (!v.IsObject()) fail("demo_table is an object");
        step.kind = StepKind::DemoTable;
        parseTable(v, step.demo, std::nullopt);
    }

    // A demo table's keys; `game` comes from a lobby's entry, which leaves "game", "user" and "gold" to the lobby.
    void parseTable(const Value& v, DemoTableConfig& c, std::optional<int> lobbyGame) {
        // In a lobby the player and the gold belong to the lobby as a whole and the game is the
        // entry's key, so a table repeating one of them fails as an unknown key.
        if (lobbyGame)
            allowOnly(
                v, {"bots", "seat", "table", "name", "stake", "seed", "bot_ms", "turn_ms", "start_ms", "next_hand_ms"});
        else
            allowOnly(v, {"game", "bots", "user", "gold", "seat", "table", "name", "stake", "seed", "bot_ms", "turn_ms",
                          "start_ms", "next_hand_ms"});
        // A missing key leaves the config's default in place; an empty text is an error and not a
        // way to ask for the default.
        auto word = [&](const char* key, std::string& into) {
            if (!v.HasMember(key)) return;
            if (!v[key].IsString() || v[key].GetStringLength() == 0) fail(std::string(key) + " is a text");
            into = text(v[key]);
        };
        auto number = [&](const char* key, int& into) {
            if (v.HasMember(key)) into = nonNegative(v[key], key);
        };
        if (lobbyGame)
            c.game = *lobbyGame;
        else
            number("game", c.game);
        // The game has to be settled before the bots and the seat are checked, because its number
        // of seats sets the bounds for both.
        const DemoGame* game = DemoTables::find(c.game);
        if (!game)
            fail("devserver deals no demo table of game " + std::to_string(c.game) + " (" + DemoTables::names() + ")");
        // The user takes one seat, so a game of four seats wants exactly three names, and "seat"
        // may then be 0 to 3.
        const int bots = game->seats - 1;
        if (!v.HasMember("bots") || !v["bots"].IsArray() || v["bots"].Size() != static_cast<rapidjson::SizeType>(bots))
            fail(std::string("bots is a list of the ") + std::to_string(bots) + " bots' names at a " + game->name +
                 " table");
        for (auto& b : v["bots"].GetArray()) {
            if (!b.IsString() || b.GetStringLength() == 0) fail("a bot's name is a text");
            c.bots.push_back(text(b));
        }
        word("user", c.user);
        word("name", c.tableName);
        if (v.HasMember("gold")) {
            if (!v["gold"].IsInt64() || v["gold"].GetInt64() < 0) fail("gold must be a whole number of 0 or more");
            c.userGold = v["gold"].GetInt64();
        }
        number("seat", c.seat);
        // Negative numbers were refused by nonNegative(), which leaves only the upper end to
        // check.
        if (c.seat > bots) fail("seat is the user's place 0 to " + std::to_string(bots));
        number("table", c.tableId);
        number("stake", c.stake);
        if (v.HasMember("seed")) {
            // The seed is unsigned, so it may go beyond the range of nonNegative(), up to
            // 4294967295.
            if (!v["seed"].IsUint()) fail("seed is a whole number of 0 or more");
            c.seed = v["seed"].GetUint();
        }
        number("bot_ms", c.botMs);
        if (v.HasMember("turn_ms")) c.turnMs = nonNegative(v["turn_ms"], "turn_ms");
        number("start_ms", c.startMs);
        if (v.HasMember("next_hand_ms")) c.nextHandMs = nonNegative(v["next_hand_ms"], "next_hand_ms");
        // Comes last, when the user's name is final: from "user", from the lobby, or the default.
        checkNames(c);
    }

    // Messages of a table tell seats apart by name (SamTable writes the name as "N"), so two seats
    // of one name could not be told apart. The user's name goes in first, which makes a bot of
    // that name the one reported.
    void checkNames(const DemoTableConfig& c) const {
        std::set<std::string> names{c.user};
        for (const auto& b : c.bots)
            if (!names.insert(b).second) fail("every seat needs a name of its own: \"" + b + "\" is taken");
    }

    // Reads the lobby's shared settings first and its games after them, since each table takes the
    // lobby's user. "rooms", "stakes" and "games" are required; "gold", "login_data",
    // "table_options" and "first_created" may be left out. The step gets the lobby only when the
    // whole of it has passed.
    void parseDemoLobby(const Value& v, Step& step) {
        if (!v.IsObject()) fail("demo_lobby is an object");
        allowOnly(
            v, {"user", "gold", "login_data", "rooms", "stakes", "table_options", "first_created", "games", "comment"});
        step.kind = StepKind::DemoLobby;
        auto lobby = std::make_shared<DemoLobbyConfig>();
        if (v.HasMember("user")) {
            if (!v["user"].IsString() || v["user"].GetStringLength() == 0) fail("user is a text");
            lobby->user = text(v["user"]);
        }
        if (v.HasMember("gold")) {
            if (!v["gold"].IsInt64() || v["gold"].GetInt64() < 0) fail("gold must be a whole number of 0 or more");
            lobby->gold = v["gold"].GetInt64();
        }
        if (v.HasMember("login_data")) {
            if (!v["login_data"].IsObject()) fail("login_data is the login data's document");
            // Copied, as the lobby lives on after the scenario's document is gone.
            lobby->loginData = copyJson(v["login_data"]);
        }
        lobby->rooms = listMessage(v, "rooms", "2", "");
        lobby->stakes = listMessage(v, "stakes", "ltv", "");
        if (v.HasMember("table_options")) {
            if (!v["table_options"].IsArray()) fail("table_options is a list of stakes");
            for (auto& o : v["table_options"].GetArray()) {
                if (!o.IsInt() || o.GetInt() < 1) fail("table_options is a list of stakes of 1 or more");
                lobby->tableOptions.push_back(o.GetInt());
            }
        }
        if (v.HasMember("first_created")) lobby->firstCreated = nonNegative(v["first_created"], "first_created");
        if (!v.HasMember("games") || !v["games"].IsObject()) fail("games is an object of entries by game id");
        for (auto& m : v["games"].GetObject()) {
            const std::string id = text(m.name);
            // Put in front of an entry's errors, so that they name the game as well as the step.
            const std::string at = "games " + id + ": ";
            DemoLobbyGame g;
            // gameId() returns only numbers above 0, which leaves 0 free to mark the "other"
            // entry; the check on "table" below relies on that.
            if (id != "other") g.game = gameId(id, "games");
            if (!m.value.IsObject()) fail(at + "an entry is {\"tables\": [...], \"table\": {...}}");
            for (auto& k : m.value.GetObject())
                if (!std::set<std::string>{"tables", "table", "rooms", "stakes", "comment"}.count(text(k.name)))
                    fail(at + "unknown key \"" + text(k.name) + "\"");
            // Unlike the lobby's own lists, an entry's "rooms" and "stakes" may be missing; then g
            // keeps its defaults for them.
            if (m.value.HasMember("rooms")) g.rooms = listMessage(m.value, "rooms", "2", at);
            if (m.value.HasMember("stakes")) g.stakes = listMessage(m.value, "stakes", "ltv", at);
            if (!m.value.HasMember("tables") || !m.value["tables"].IsArray()) fail(at + "tables is a list");
            // The same snapshots are used twice: listed() draws out the few values the lobby works
            // with, and the codec makes the packet that shows the tables.
            g.tables = listed(m.value["tables"], at);
            rapidjson::Document fields(rapidjson::kObjectType);
            // The list is copied into `fields` because adding a member moves the value, and the
            // source is const and belongs to another document.
            fields.AddMember("snapshots", rapidjson::Value(m.value["tables"], fields.GetAllocator()),
                             fields.GetAllocator());
            try {
                // Encoded while loading, so a snapshot the codec cannot write is reported here
                // with its game.
                g.tableList = codec.encode("TableSnapshotListPacket", fields);
            } catch (const std::exception& e) {
                fail(at + e.what());
            }
            if (m.value.HasMember("table")) {
                if (g.game == 0) fail(at + "\"other\" has no table");
                if (!m.value["table"].IsObject()) fail(at + "table is an object");
                DemoTableConfig c;
                // The allowed keys of a lobby's table leave out "user", so the name is set before
                // parseTable(), whose name check needs it.
                c.user = lobby->user;
                parseTable(m.value["table"], c, g.game);
                g.table = std::move(c);
            }
            lobby->games.push_back(std::move(g));
        }
        step.lobby = std::move(lobby);
    }

    // {"evt": evt, "data": "<the list's text>"}: a nested document travels as text.
    std::string listMessage(const Value& v, const char* key, const char* evt, const std::string& at) const {
        // A missing key fails too, so callers with an optional list test for the key first. For
        // example, stakes [100,500] become {"evt":"ltv","data":"[100,500]"}.
        if (!v.HasMember(key) || !v[key].IsArray()) fail(at + key + " is a list");
        rapidjson::Document m(rapidjson::kObjectType);
        auto& a = m.GetAllocator();
        // StringRef() does not copy: `evt` must live until the message is written. The callers
        // pass literals.
        m.AddMember("evt", rapidjson::StringRef(evt), a);
        const std::string data = writeJson(v[key]);
        // `data` is copied with its length into the document's own memory, since it is a local
        // string.
        m.AddMember("data", rapidjson::Value(data.c_str(), static_cast<rapidjson::SizeType>(data.size()), a), a);
        return writeJson(m);
    }

    // The tables of a snapshot list as the lobby needs them: number, name, stake ("M"), seats.
    std::vector<ListedTable> listed(const Value& snapshots, const std::string& at) const {
        // Only "tableid" is required. The other keys are taken when they have the right type and
        // otherwise leave the default of ListedTable. The stake is searched for among the
        // parameters by its key "M"; if that occurs twice, the last one counts.
        std::vector<ListedTable> out;
        for (auto& t : snapshots.GetArray()) {
            if (!t.IsObject() || !t.HasMember("tableid") || !t["tableid"].IsInt())
                fail(at + "a table snapshot has its \"tableid\"");
            ListedTable l;
            l.id = t["tableid"].GetInt();
            if (t.HasMember("name") && t["name"].IsString()) l.name = text(t["name"]);
            if (t.HasMember("capacity") && t["capacity"].IsInt()) l.capacity = t["capacity"].GetInt();
            if (t.HasMember("seated") && t["seated"].IsInt()) l.seated = t["seated"].GetInt();
            if (t.HasMember("parameters") && t["parameters"].IsArray())
                for (auto& p : t["parameters"].GetArray())
                    if (p.IsObject() && p.HasMember("key") && p["key"] == "M" && p.HasMember("int") && p["int"].IsInt())
                        l.stake = p["int"].GetInt();
            out.push_back(std::move(l));
        }
        return out;
    }

    // Returns a whole number above 0 or fails. stoi() stops at the first character that is no
    // digit, so `used` is compared with the length: "8x" gives 8 with one of two characters used
    // and is refused. A text with no number throws and leaves game at 0, which the same check
    // catches.
    int gameId(const std::string& id, const char* what) const {
        int game = 0;
        std::size_t used = 0;
        try {
            game = std::stoi(id, &used);
        } catch (const std::exception&) {
        }
        if (used != id.size() || game <= 0) fail(std::string(what) + " keys are game ids or \"other\": \"" + id + "\"");
        return game;
    }

    // An empty object is refused, as it would hold no script to run. The scripts may contain any
    // step, by_game included.
    void parseByGame(const Value& v, Step& step) {
        if (!v.IsObject() || v.MemberCount() == 0) fail("by_game is an object of steps by game id");
        step.kind = StepKind::ByGame;
        for (auto& m : v.GetObject()) {
            const std::string id = text(m.name);
            GameScript entry;
            if (id != "other") entry.game = gameId(id, "by_game");
            // The label grows with the depth: step 1 for game 8 inside step 2 of a.json reports as
            // "a.json: step 2 game 8 step 1".
            entry.steps = parseScript(m.value, scenario, codec, where + " game " + id);
            step.byGame.push_back(std::move(entry));
        }
    }

    // Builds the bytes of each frame at load and keeps one entry per frame. The step's splits are
    // then checked against the length of all of them together.
    void parseSend(const Value& v, Step& step) {
        allowOnly(v, {"send", "raw", "split", "together", "gap_ms"});
        step.kind = StepKind::Send;
        if (v.HasMember("send") && v.HasMember("raw")) fail("a step has send or raw, not both");
        if (v.HasMember("raw")) {
            if (!v["raw"].IsString()) fail("raw is a text of hex digits");
            // Raw bytes bypass the codec, so a scenario can send what no packet class would
            // produce.
            step.frames.push_back(hex(v["raw"]));
        } else {
            const Value& list = v["send"];
            if (list.IsObject()) {
                // A single frame is handled like a list of one and is called "frame 1" in errors.
                step.frames.push_back(frame(list, 0));
            } else if (list.IsArray()) {
                for (rapidjson::SizeType i = 0; i < list.Size(); ++i) step.frames.push_back(frame(list[i], i));
            } else {
                fail("send is a frame or a list of frames");
            }
        }
        // Offsets count through the frames laid end to end. With frames of 10 and 6 bytes the
        // total is 16, so offsets may be 1 to 15, and 10 falls exactly between the two.
        std::size_t total = 0;
        for (auto& f : step.frames) total += f.size();
        if (v.HasMember("split")) {
            const Value& s = v["split"];
            if (!s.IsArray()) fail("split is a list of byte offsets");
            std::size_t last = 0;
            for (auto& o : s.GetArray()) {
                if (!o.IsUint64()) fail("split offsets are whole numbers");
                std::size_t off = o.GetUint64();
                // Since `last` starts at 0, this refuses 0 as well as repeats and falling offsets;
                // with the upper bound, no piece can come out empty.
                if (off <= last || off >= total)
                    fail("split offsets must rise and lie inside the " + std::to_string(total) + " bytes sent");
                step.split.push_back(off);
                last = off;
            }
        }
        if (v.HasMember("together")) {
            if (!v["together"].IsBool()) fail("together is true or false");
            step.together = v["together"].GetBool();
        }
        if (v.HasMember("gap_ms")) step.gapMs = nonNegative(v["gap_ms"], "gap_ms");
    }

    // Turns the hex reader's exception into a ScenarioError that carries the step's place.
    Bytes hex(const Value& v) const {
        try {
            return parseHex(text(v));
        } catch (const std::exception& e) {
            fail(std::string("bad hex: ") + e.what());
        }
    }

    // Encodes one frame in the first form found: plain hex, a service message, a table message or
    // a packet class with fields. Each form refuses the keys of the others. The index is used only
    // to number the frame from 1 in errors.
    Bytes frame(const Value& f, rapidjson::SizeType index) {
        std::string at = "frame " + std::to_string(index + 1);
        if (!f.IsObject()) fail(at + ": a frame is an object");
        try {
            if (f.HasMember("hex")) {
                allowOnly(f, {"hex"});
                if (!f["hex"].IsString()) fail(at + ": hex is a text");
                return hex(f["hex"]);
            }
            if (f.HasMember("service")) {
                allowOnly(f, {"service"});
                return codec.serviceFrame(message(f["service"], at));
            }
            if (f.HasMember("table")) {
                allowOnly(f, {"table", "tableid", "pid"});
                auto num = [&](const char* key) {
                    // "tableid" and "pid" may be left out and are then sent as 0.
                    if (!f.HasMember(key)) return 0;
                    if (!f[key].IsInt()) fail(at + ": " + key + " is a whole number");
                    return f[key].GetInt();
                };
                return codec.tableFrame(num("tableid"), num("pid"), message(f["table"], at));
            }
            if (f.HasMember("class")) {
                allowOnly(f, {"class", "fields"});
                if (!f["class"].IsString()) fail(at + ": class is a text");
                // Static, so that the reference below stays valid when a class is given without
                // fields.
                static const Value empty(rapidjson::kObjectType);
                const Value& fields = f.HasMember("fields") ? f["fields"] : empty;
                if (!fields.IsObject()) fail(at + ": fields is an object");
                return codec.encode(text(f["class"]), fields);
            }
        } catch (const ScenarioError&) {
            // Errors of fail() already carry the place; passing them on unchanged keeps the next
            // handler from adding it a second time.
            throw;
        } catch (const std::exception& e) {
            fail(at + ": " + e.what());
        }
        fail(at + ": a frame has class, service, table or hex");
    }

    std::string message(const Value& m, const std::string& at) const {
        if (m.IsString()) return text(m);  // the exact text, valid JSON or not
        if (!m.IsObject()) fail(at + ": a channel message is an object or a text");
        // No gold amount is known while loading, so the default of channelText() is used. For
        // answers, parseAnswer() throws such service frames away and keeps the message itself.
        return channelText(m);
    }

    const Scenario& scenario;
    const FrameCodec& codec;
    std::string where;
};

// Steps are numbered from 1 behind the label. An empty list is allowed and gives an empty script.
// The first bad step ends the reading by its exception.
Script parseScript(const Value& list, const Scenario& scenario, const FrameCodec& codec, const std::string& label) {
    if (!list.IsArray()) throw ScenarioError(label + ": steps are a list");
    Script script;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        StepParser parser(scenario, codec, label + " step " + std::to_string(i + 1));
        script.push_back(parser.parse(list[i]));
    }
    return script;
}

// Uses the same test as substituteJson(), an object whose single member is "$gold", so what is
// found here is what gets replaced there. The search goes into members and list items at any
// depth, through "$json" too: {"data": {"$json": {"AG": {"$gold": true}}}} counts, while {"$gold":
// 1, "x": 2} does not.
bool mentionsGold(const Value& v) {
    if (v.IsObject()) {
        if (v.MemberCount() == 1 && v.HasMember("$gold")) return true;
        for (auto& m : v.GetObject())
            if (mentionsGold(m.value)) return true;
    } else if (v.IsArray()) {
        for (auto& item : v.GetArray())
            if (mentionsGold(item)) return true;
    }
    return false;
}

// Reads one answer, whose "evt" and "send" are required. Each frame ends up in one of two states:
// bytes ready to send, or empty bytes with the message kept in goldMessages at the same index.
Answer parseAnswer(const Value& v, const Scenario& scenario, const FrameCodec& codec, const std::string& where) {
    if (!v.IsObject() || !v.HasMember("evt") || !v.HasMember("send"))
        throw ScenarioError(where + ": an answer is {\"evt\": \"15\", \"json\": {...}, \"send\": [frame, ...]}");
    Answer answer;
    answer.where = where;
    // The frames are read as a send step's are, from a step that holds only the "send".
    rapidjson::Document send(rapidjson::kObjectType);
    for (auto& m : v.GetObject()) {
        std::string key = text(m.name);
        if (key == "evt") {
            if (!m.value.IsString() && !m.value.IsNumber()) throw ScenarioError(where + ": evt is a text");
            answer.evt = scalarText(m.value);
        } else if (key == "json") {
            if (!m.value.IsObject()) throw ScenarioError(where + ": json is an object of key patterns");
            std::string why = checkPattern(m.value, "json");
            if (!why.empty()) throw ScenarioError(where + ": " + why);
            answer.json = copyJson(m.value);
        } else if (key == "send") {
            // Copied into a document of its own, so StepParser sees a step with nothing but "send"
            // and the answer's other keys do not trip its key check.
            send.AddMember("send", Value(m.value, send.GetAllocator()), send.GetAllocator());
        } else if (key == "echo") {
            if (!m.value.IsBool()) throw ScenarioError(where + ": echo is true or false");
            answer.echo = m.value.GetBool();
        } else if (key == "gold") {
            if (!m.value.IsInt64()) throw ScenarioError(where + ": gold is a whole number");
            answer.gold = m.value.GetInt64();
        } else if (key == "gold_from") {
            if (!m.value.IsString() || m.value.GetStringLength() == 0)
                throw ScenarioError(where + ": gold_from names a key of the message");
            answer.goldFrom = text(m.value);
        } else if (key != "comment") {
            throw ScenarioError(where + ": unknown key \"" + key + "\"");
        }
    }
    // Only the frames are taken from the parsed step; its kind, split and gap have no use in an
    // answer.
    answer.frames = StepParser(scenario, codec, where).parse(send).frames;
    // A message that tells the gold is written as it goes; the others are ready now.
    const Value& list = send["send"];
    // Visits the frames in the order parseSend() encoded them, for a list and a single frame
    // alike, which keeps goldMessages in step with answer.frames.
    auto each = [&](auto&& f) {
        if (list.IsArray())
            for (auto& frame : list.GetArray()) f(frame);
        else
            f(list);
    };
    each([&](const Value& frame) {
        const bool gold = frame.IsObject() && frame.HasMember("service") && mentionsGold(frame["service"]);
        // Frames ready to send get a null here, so goldMessages is as long as frames and one index
        // serves both.
        answer.goldMessages.push_back(gold ? copyJson(frame["service"]) : nullptr);
        // The entry just pushed has index size() - 1. Its bytes were made without the real gold,
        // so they are cleared and cannot be sent by mistake.
        if (gold) answer.frames[answer.goldMessages.size() - 1].clear();
    });
    return answer;
}

// Copies `in` to `out` and replaces two kinds of marker: {"$json": x} becomes the JSON text of x,
// and {"$gold": ...} becomes the number `gold`. So {"data": {"$json": {"a": 1}}} gives {"data":
// "{\"a\":1}"}. A marker counts only as the single member of its object; beside other keys it is
// copied like any member.
void substituteJson(const Value& in, Value& out, rapidjson::Document::AllocatorType& alloc, std::int64_t gold) {
    if (in.IsObject()) {
        if (in.MemberCount() == 1 && in.HasMember("$json")) {
            // Goes back through channelText(), so markers inside the nested document are replaced
            // before it turns into text, with the same gold.
            std::string t = channelText(in["$json"], gold);
            out.SetString(t.c_str(), rapidjson::SizeType(t.size()), alloc);
            return;
        }
        if (in.MemberCount() == 1 && in.HasMember("$gold")) {
            out.SetInt64(gold);
            return;
        }
        out.SetObject();
        for (auto& m : in.GetObject()) {
            Value v;
            substituteJson(m.value, v, alloc, gold);
            // AddMember() moves `v` out and leaves it null, so each member starts with a Value of
            // its own. The name is copied because it belongs to the source.
            out.AddMember(Value(m.name, alloc), v, alloc);
        }
    } else if (in.IsArray()) {
        out.SetArray();
        for (auto& item : in.GetArray()) {
            Value v;
            substituteJson(item, v, alloc, gold);
            out.PushBack(v, alloc);
        }
    } else {
        // Strings, numbers, booleans and null are copied with the output's allocator, so the
        // result does not depend on the source document.
        out.CopyFrom(in, alloc);
    }
}

}  // namespace

// Gives a short name for the step with the detail that tells it from its neighbours. An event name
// appears only when the step asks for one.
std::string Step::describe() const {
    switch (kind) {
        case StepKind::Expect:
            switch (expect) {
                case ExpectKind::Packet:
                    return "expect " + className;
                case ExpectKind::Service:
                    return "expect service" + (evt ? " evt=" + *evt : std::string());
                case ExpectKind::Table:
                    return "expect table" + (evt ? " evt=" + *evt : std::string());
                case ExpectKind::Close:
                    return "expect close";
            }
            break;
        case StepKind::Send:
            return "send " + std::to_string(frames.size()) + " frame(s)";
        case StepKind::Wait:
            return "wait " + std::to_string(delayMs) + " ms";
        case StepKind::Close:
            return "close";
        case StepKind::Hang:
            return "hang";
        case StepKind::DemoTable:
            return "demo_table";
        case StepKind::ByGame:
            return "by_game";
        case StepKind::DemoLobby:
            return "demo_lobby";
    }
    return "step";
}

// Works on a copy, so the message kept in the scenario retains its markers and can be written
// again later with another amount of gold.
std::string channelText(const rapidjson::Value& message, std::int64_t gold) {
    rapidjson::Document doc;
    substituteJson(message, doc, doc.GetAllocator(), gold);
    return writeJson(doc);
}

// Sections may stand in any order in the file, as they are looked up by name; the order in which
// they are read here matters, since steps take the timeout from `scenario`. A section left out
// keeps its default. The first mistake throws, so no half-read scenario is returned.
Scenario parseScenario(const std::string& textIn, const std::string& fileLabel, const FrameCodec& codec) {
    Scenario scenario;
    scenario.file = fileLabel;
    JsonPtr doc;
    try {
        doc = parseJson(textIn);
    } catch (const std::exception& e) {
        throw ScenarioError(fileLabel + ": " + e.what());
    }
    if (!doc->IsObject()) throw ScenarioError(fileLabel + ": a scenario is a JSON object");
    static const std::set<std::string> known{"name",     "comment",     "timeout_ms", "ping",   "steps",
                                             "accounts", "connections", "answers",    "routes", "roulette"};
    // Checked before any section is read, so a misspelt section name is reported and not skipped.
    for (auto& m : doc->GetObject())
        if (!known.count(text(m.name))) throw ScenarioError(fileLabel + ": unknown key \"" + text(m.name) + "\"");
    if (doc->HasMember("timeout_ms")) {
        const Value& t = (*doc)["timeout_ms"];
        if (!t.IsInt() || t.GetInt() < 0)
            throw ScenarioError(fileLabel + ": timeout_ms must be a whole number of 0 or more");
        scenario.timeoutMs = t.GetInt();
    }
    if (doc->HasMember("ping")) {
        if (!(*doc)["ping"].IsBool()) throw ScenarioError(fileLabel + ": ping is true or false");
        scenario.answerPing = (*doc)["ping"].GetBool();
    }
    // The colon is part of the label because parseScript() adds only " step 1", which makes
    // "a.json: step 1".
    if (doc->HasMember("steps")) scenario.steps = parseScript((*doc)["steps"], scenario, codec, fileLabel + ":");
    if (doc->HasMember("accounts")) {
        const Value& a = (*doc)["accounts"];
        if (!a.IsObject()) throw ScenarioError(fileLabel + ": accounts maps an account name to its steps");
        // Each account has a whole script; its name goes into the label, as in "a.json: bob step
        // 1".
        for (auto& m : a.GetObject())
            scenario.accounts[text(m.name)] = parseScript(m.value, scenario, codec, fileLabel + ": " + text(m.name));
    }
    if (doc->HasMember("connections")) {
        const Value& list = (*doc)["connections"];
        if (!list.IsArray()) throw ScenarioError(fileLabel + ": connections is a list of {nth, family, steps}");
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            const Value& entry = list[i];
            std::string where = fileLabel + ": connections " + std::to_string(i + 1);
            if (!entry.IsObject() || !entry.HasMember("steps"))
                throw ScenarioError(where +
                                    ": an entry is {\"nth\": n, \"family\": \"ipv4\"|\"ipv6\", \"steps\": [...]}");
            ConnectionScript script;
            // Goes through the members instead of looking them up, so unknown keys are found on
            // the way. "steps" is read after the loop, when the entry's conditions have passed.
            for (auto& m : entry.GetObject()) {
                std::string key = text(m.name);
                if (key == "nth") {
                    if (!m.value.IsInt() || m.value.GetInt() < 1)
                        throw ScenarioError(where + ": nth counts connections from 1");
                    script.nth = m.value.GetInt();
                } else if (key == "family") {
                    if (!m.value.IsString() || (text(m.value) != "ipv4" && text(m.value) != "ipv6"))
                        throw ScenarioError(where + ": family is \"ipv4\" or \"ipv6\"");
                    script.family = text(m.value);
                } else if (key != "steps" && key != "comment") {
                    throw ScenarioError(where + ": unknown key \"" + key + "\"");
                }
            }
            // Connections count from 1, so 0 still means that no nth was given, as an empty family
            // means that none was. An entry with neither would say nothing about which connection
            // it is for.
            if (script.nth == 0 && script.family.empty())
                throw ScenarioError(where + ": an entry names the nth connection, a family or both");
            script.steps = parseScript(entry["steps"], scenario, codec, where);
            scenario.connections.push_back(std::move(script));
        }
    }
    if (doc->HasMember("answers")) {
        const Value& list = (*doc)["answers"];
        if (!list.IsArray()) throw ScenarioError(fileLabel + ": answers is a list of {evt, json, send}");
        // Answers keep the order of the file and are numbered from 1 in errors.
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i)
            scenario.answers.push_back(
                parseAnswer(list[i], scenario, codec, fileLabel + ": answers " + std::to_string(i + 1)));
    }
    if (doc->HasMember("roulette")) {
        const Value& r = (*doc)["roulette"];
        const std::string where = fileLabel + ": roulette";
        if (!r.IsObject()) throw ScenarioError(where + " is {\"gold\": n, \"numbers\": [...], \"seed\": n}");
        // Filled aside and handed to the scenario after all its keys have passed; keys left out
        // keep the defaults of RouletteConfig.
        RouletteConfig config;
        for (auto& m : r.GetObject()) {
            std::string key = text(m.name);
            if (key == "gold") {
                if (!m.value.IsInt64() || m.value.GetInt64() < 0) throw ScenarioError(where + ": gold is 0 or more");
                config.gold = m.value.GetInt64();
            } else if (key == "seed") {
                if (!m.value.IsUint()) throw ScenarioError(where + ": seed is a whole number");
                config.seed = m.value.GetUint();
            } else if (key == "numbers") {
                if (!m.value.IsArray()) throw ScenarioError(where + ": numbers is a list of 0 to 36");
                // Numbers are added in the order given, and repeats are allowed. An empty list is
                // accepted and leaves config.numbers as it was.
                for (auto& n : m.value.GetArray()) {
                    if (!n.IsInt() || n.GetInt() < 0 || n.GetInt() > 36)
                        throw ScenarioError(where + ": numbers is a list of 0 to 36");
                    config.numbers.push_back(n.GetInt());
                }
            } else if (key != "comment") {
                throw ScenarioError(where + ": unknown key \"" + key + "\"");
            }
        }
        scenario.roulette = config;
    }
    if (doc->HasMember("routes")) {
        if (!(*doc)["routes"].IsArray()) throw ScenarioError(fileLabel + ": routes is a list of route rules");
        // Only the outer list is checked at this point; the keys of the single rules are not. The
        // copy is needed because `doc` ends with this function.
        scenario.routes = copyJson((*doc)["routes"]);
    }
    return scenario;
}

Scenario loadScenario(const std::string& path, const FrameCodec& codec) {
    // Errors show the file name without its folders.
    std::string label = std::filesystem::path(path).filename().string();
    std::string content;
    try {
        content = readFile(path);
    } catch (const std::exception& e) {
        // Passed on without the label, as a failed read has no place inside the scenario to name.
        // Callers thus have one exception type to catch for a bad file and a bad scenario.
        throw ScenarioError(e.what());
    }
    return parseScenario(content, label, codec);
}

}  // namespace devserver
