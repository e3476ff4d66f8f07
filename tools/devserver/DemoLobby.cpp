/*
 * Turns one client frame or one clock tick into queued frames and notes, which the caller collects
 * afterwards; nothing here writes to a socket. A frame is routed by class: service messages by
 * their "evt", table messages to the seated table, and lobby packets by class name. Joins, quick
 * play and table creation all end in seat(), which copies the game's table config, adjusts it and
 * builds the table. While a user sits, the table holds the running gold, and settle() carries its
 * changes to the wallet. Table output must be drained before leave() drops the table and its
 * number.
 */
#include "DemoLobby.h"

#include <chrono>

#include "DemoWire.h"
#include "FrameCodec.h"
#include "Wallets.h"

namespace devserver {

namespace {

using Value = rapidjson::Value;

// Accepts a null or non-object value and gives null for it, so lookups can be chained without a
// check at each level.
const Value* member(const Value* object, const char* key) {
    if (!object || !object->IsObject()) return nullptr;
    auto it = object->FindMember(key);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

// A whole number of a channel message, which the client may write as a number or as a text of digits.
std::optional<std::int64_t> number(const Value* object, const char* key) {
    const Value* v = member(object, key);
    if (!v) return std::nullopt;
    if (v->IsInt64()) return v->GetInt64();
    if (v->IsString()) {
        const std::string t(v->GetString(), v->GetStringLength());
        std::size_t used = 0;
        try {
            // stoll stops at the first character it can't use, so the length check rejects "12a"
            // (2 of 3 characters read). Empty or overflowing text throws and ends as no value.
            const long long n = std::stoll(t, &used);
            if (used == t.size()) return n;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// An INT parameter of a packet's parameter list, as the codec decodes it ({"key": k, ..., "int": n}).
std::optional<std::int64_t> parameter(const Value* fields, const char* key) {
    const Value* list = member(fields, "parameters");
    if (!list || !list->IsArray()) return std::nullopt;
    // The first entry with the key decides: if its "int" is missing or unreadable the result is
    // empty, and later entries with the same key aren't tried.
    for (const Value& p : list->GetArray()) {
        const Value* k = member(&p, "key");
        if (k && k->IsString() && std::string(k->GetString()) == key) return number(&p, "int");
    }
    return std::nullopt;
}

// A null message or a missing "evt" gives an empty string, which matches none of the names onFrame
// compares. That is why onFrame may dereference the frame's json once a name has matched.
std::string evtOf(const Value* message) {
    const Value* evt = member(message, "evt");
    return evt ? scalarText(*evt) : std::string();
}

}  // namespace

// The config, codec and wallets are kept by reference and must outlive the lobby. The table
// counter is a copy, so each lobby numbers its created tables from the configured start.
DemoLobby::DemoLobby(const DemoLobbyConfig& configIn, const FrameCodec& codec, Wallets& wallets, Options options)
    : config(configIn), codec(codec), wallets(wallets), options(options), nextCreated(configIn.firstCreated) {
    wallets.open(config.user, config.gold);
}

DemoLobby::~DemoLobby() = default;

// An exact match wins wherever it stands in the list; the entry for game 0 is only remembered as a
// fallback. The result points into the config and is null when neither exists, so callers check
// it, and its table, before use.
const DemoLobbyGame* DemoLobby::entry() const {
    const DemoLobbyGame* other = nullptr;
    for (const DemoLobbyGame& g : config.games) {
        if (g.game == chosenGame) return &g;
        if (g.game == 0) other = &g;
    }
    return other;
}

bool DemoLobby::onFrame(const DecodedFrame& f, Time now) {
    if (!f.error.empty()) return false;
    if (f.classId == SERVICE_TRANSPORT_ID) {
        const std::string evt = evtOf(f.json.get());
        static const char* const answered[] = {"selectG", "selectR", "searchT", "searchTRe", "playnow", "pctable"};
        for (const char* a : answered)
            if (evt == a) {
                service(evt, *f.json, now);
                return true;
            }
        return false;
    }
    if (f.classId == GAME_TRANSPORT_ID) {
        // With nobody seated, a table message is consumed without an answer instead of being
        // passed on to the built-ins.
        if (!seated || !f.json) return true;
        // The server relays a chat line to everyone at the table, its sender included.
        if (evtOf(f.json.get()) == "chattable") outbox.push_back(codec.tableFrame(seatedId, 1, writeJson(*f.json)));
        seated->onMessage(*f.json, now);
        // The order matters: the table's last messages are queued while it still exists, its gold
        // is settled, and only then may leave() queue its response and destroy it.
        tableMessages();
        settle();
        if (seated->userLeft()) leave("at the end of the hand (autoExit)");
        return true;
    }
    const std::string& c = f.className;
    if (c == "LobbySubscribePacket") {
        if (const DemoLobbyGame* g = entry()) outbox.push_back(g->tableList);
        return true;
    }
    if (c == "LobbyUnsubscribePacket") return true;
    if (c == "JoinRequestPacket") {
        // A join without a readable table number is consumed and gets no answer.
        if (auto id = number(f.fields.get(), "tableid")) join(static_cast<int>(*id), now);
        return true;
    }
    if (c == "CreateTableRequestPacket") {
        create(f, now);
        return true;
    }
    if (c == "LeaveRequestPacket") {
        if (seated) {
            leave("on the user's request");
        } else {
            // Nothing to leave: answered all the same, as a server answers a late second tap.
            rapidjson::Document fields(rapidjson::kObjectType);
            const int id = static_cast<int>(number(f.fields.get(), "tableid").value_or(0));
            fields.AddMember("tableid", id, fields.GetAllocator());
            fields.AddMember("status", "OK", fields.GetAllocator());
            sendPacket("LeaveResponsePacket", fields);
        }
        return true;
    }
    return false;
}

void DemoLobby::service(const std::string& evt, const Value& request, Time now) {
    using namespace wire;
    if (evt == "selectG") {
        // A missing or unreadable "gameid" keeps the game chosen before.
        if (auto g = number(&request, "gameid")) chosenGame = static_cast<int>(*g);
        if (!signedIn && config.loginData) {
            signedIn = true;
            rapidjson::Document data;
            // The login document belongs to the shared config, so the wallet's balance is put into
            // a copy.
            data.CopyFrom(*config.loginData, data.GetAllocator());
            const std::int64_t gold = wallets.balance(config.user);
            if (data.HasMember("AG"))
                data["AG"].SetInt64(gold);
            else
                data.AddMember("AG", gold, data.GetAllocator());
            const std::string text = writeJson(data);
            sendService(message("0", [&](Writer& w) {
                key(w, "data");
                // Qualified because the local string named text hides the function.
                wire::text(w, text);
            }));
        }
        const DemoLobbyGame* g = entry();
        // A game's own list is used only when it isn't empty; otherwise, or without an entry for
        // the game, the lobby's list goes out.
        sendService(g && !g->rooms.empty() ? g->rooms : config.rooms);
        sendService(g && !g->stakes.empty() ? g->stakes : config.stakes);
        return;
    }
    if (evt == "selectR") return sendService(R"({"evt":"selectR"})");
    if (evt == "searchT" || evt == "searchTRe") {
        const DemoLobbyGame* g = entry();
        if (!g || !g->table) {
            note("refused", "quick play: no table of game " + std::to_string(chosenGame));
            return sendService(message("searchTErr", [&](Writer& w) {
                key(w, "data");
                text(w, "Chưa có bàn nào phù hợp, bạn hãy tạo bàn mới.");
            }));
        }
        return join(g->table->tableId, now);
    }
    if (evt == "playnow") return playNow(static_cast<int>(number(&request, "M").value_or(0)), now);
    if (evt == "pctable") {
        const std::int64_t gold = wallets.balance(config.user);
        std::string options = "[";
        for (std::size_t i = 0; i < config.tableOptions.size(); ++i) {
            const int stake = config.tableOptions[i];
            // The product is taken in 64 bits so a large stake can't overflow an int. With 500000
            // gold, a stake of 50000 gives "D":1 (500000 >= 500000) and 50001 gives "D":0 (500010
            // is more).
            options += (i ? "," : "") + std::string(R"({"M":)") + std::to_string(stake) + R"(,"D":)" +
                       (gold >= 10 * static_cast<std::int64_t>(stake) ? "1" : "0") + "}";
        }
        options += "]";
        sendService(message("pctable", [&](Writer& w) {
            key(w, "data");
            text(w, options);
        }));
    }
}

// Listed tables are tried in list order, and a match goes through join(), which takes over its
// name and stake. Without a match the game's table config is used under its own number, with just
// the stake replaced.
void DemoLobby::playNow(int stake, Time now) {
    const DemoLobbyGame* g = entry();
    if (g && g->table)
        for (const ListedTable& t : g->tables)
            if (t.stake == stake && !t.full()) return join(t.id, now);
    if (!g || !g->table) return refuseJoin(0, -3, "Chưa có bàn nào phù hợp, bạn hãy tạo bàn mới.");
    DemoTableConfig c = *g->table;
    c.stake = stake;
    seat(std::move(c), now);
}

void DemoLobby::join(int tableId, Time now) {
    // The empty reason means the client gets the denial packet but no notice.
    if (seated) return refuseJoin(tableId, 0, "");
    const DemoLobbyGame* g = entry();
    if (!g || !g->table) return refuseJoin(tableId, -3, "Trò chơi này chưa có bàn nào.");
    DemoTableConfig c = *g->table;
    // The demo table's own number is valid even if the list doesn't hold it. If the list does, the
    // listed name and stake replace the config's.
    bool found = tableId == c.tableId;
    for (const ListedTable& t : g->tables)
        if (t.id == tableId) {
            if (t.full()) return refuseJoin(tableId, -1, "");
            c.tableName = t.name;
            c.stake = t.stake;
            found = true;
        }
    // Created tables belong to the game chosen when they were made: table 1001 made under game 5
    // isn't found after the client selects game 7.
    for (const auto& [game, t] : created)
        if (game == chosenGame && t.id == tableId) {
            c.tableName = t.name;
            c.stake = t.stake;
            found = true;
        }
    if (!found) return refuseJoin(tableId, -3, "Không có bàn số " + std::to_string(tableId) + ".");
    c.tableId = tableId;
    seat(std::move(c), now);
}

void DemoLobby::create(const DecodedFrame& f, Time now) {
    const Value* fields = f.fields.get();
    const int seq = static_cast<int>(number(fields, "seq").value_or(0));
    const int stake = static_cast<int>(parameter(fields, "Mark").value_or(0));
    const DemoLobbyGame* g = entry();
    // StringRef stores the pointer without copying the text. This holds because the statuses
    // passed are string literals and the document is encoded before the lambda returns.
    auto answer = [&](int tableId, const char* status, int code) {
        rapidjson::Document out(rapidjson::kObjectType);
        auto& a = out.GetAllocator();
        out.AddMember("seq", seq, a);
        out.AddMember("tableid", tableId, a);
        out.AddMember("seat", 0, a);
        out.AddMember("status", rapidjson::StringRef(status), a);
        out.AddMember("code", code, a);
        sendPacket("CreateTableResponsePacket", out);
    };
    // The first reason that applies is kept. The checks also guarantee a game entry with a table
    // for the code below. A stake of 1000 needs at least 10000 gold.
    std::string why;
    if (seated)
        why = "the user sits at a table";
    else if (!g || !g->table)
        why = "game " + std::to_string(chosenGame) + " has no demo table";
    else if (stake < 1)
        why = "no stake";
    else if (wallets.balance(config.user) < 10 * static_cast<std::int64_t>(stake))
        why = "the user's gold is less than ten stakes";
    if (!why.empty()) {
        note("refused", "create a table: " + why);
        answer(0, "FAILED", -1);
        if (!seated) sendService(R"({"evt":"13","Cmd":"Không tạo được bàn chơi."})");
        return;
    }
    // The number is taken only after every check has passed, so a refused request doesn't use one
    // up.
    const int id = nextCreated++;
    // The last value counts the user as the one seated. The seats asked for are kept here and in
    // the note, but don't change the config the table is built from.
    ListedTable made{id, "Bàn " + std::to_string(id), stake, static_cast<int>(number(fields, "seats").value_or(0)), 1};
    created.emplace_back(chosenGame, made);
    note("create", "table " + std::to_string(id) + " of game " + std::to_string(chosenGame) + " at stake " +
                       std::to_string(stake) + " (" + std::to_string(made.capacity) + " seats asked)");
    // Queued before seat() so that the client learns the new table's number before the join
    // response names it.
    answer(id, "OK", 0);
    DemoTableConfig c = *g->table;
    c.created = true;
    c.seat = 0;
    c.tableId = id;
    c.tableName = made.name;
    c.stake = stake;
    seat(std::move(c), now);
}

void DemoLobby::seat(DemoTableConfig c, Time now) {
    rapidjson::Document joined(rapidjson::kObjectType);
    joined.AddMember("tableid", c.tableId, joined.GetAllocator());
    joined.AddMember("seat", c.seat, joined.GetAllocator());
    joined.AddMember("status", "OK", joined.GetAllocator());
    // The join response is queued before the table is built, so it precedes the table's first
    // messages.
    sendPacket("JoinResponsePacket", joined);
    c.user = config.user;
    c.userGold = wallets.balance(config.user);
    if (options.quickTables) c.quicken();
    const auto n = static_cast<std::uint32_t>(tablesMade++);
    // A fixed seed grows by one per table: 42 gives 42, 43, 44, so a run can be repeated while its
    // tables differ. Devserver's option goes before the config's seed. Without either, the clock
    // is mixed with the connection and table numbers, so connections starting at the same tick
    // still differ.
    const std::uint32_t seed =
        options.seed ? *options.seed + n
        : c.seed     ? *c.seed + n
                     : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                       static_cast<std::uint32_t>(options.connection) ^ n;
    // Set before tableMessages(), which addresses its frames with this number. The gold baseline
    // and the note also have to read the config before it is moved into the table.
    seatedId = c.tableId;
    goldAtTable = c.userGold;
    note("join", "table " + std::to_string(c.tableId) + " of game " + std::to_string(c.game) + " at stake " +
                     std::to_string(c.stake) + ", the user's gold " + std::to_string(c.userGold) + ", seed " +
                     std::to_string(seed));
    seated = DemoTables::make(std::move(c), seed, now);
    tableMessages();
}

void DemoLobby::refuseJoin(int tableId, int code, const std::string& why) {
    note("refused", "join table " + std::to_string(tableId) + " (code " + std::to_string(code) + ")");
    rapidjson::Document fields(rapidjson::kObjectType);
    fields.AddMember("tableid", tableId, fields.GetAllocator());
    fields.AddMember("status", "DENIED", fields.GetAllocator());
    fields.AddMember("code", code, fields.GetAllocator());
    sendPacket("JoinResponsePacket", fields);
    if (!why.empty())
        sendService(wire::message("13", [&](wire::Writer& w) {
            wire::key(w, "Cmd");
            wire::text(w, why);
        }));
}

void DemoLobby::leave(const char* why) {
    // Settled while the table still exists, so the wallet, and the balance in the note below,
    // include its last change.
    settle();
    rapidjson::Document fields(rapidjson::kObjectType);
    fields.AddMember("tableid", seatedId, fields.GetAllocator());
    fields.AddMember("status", "OK", fields.GetAllocator());
    sendPacket("LeaveResponsePacket", fields);
    note("leave", "table " + std::to_string(seatedId) + " " + why + ", the user's gold " +
                      std::to_string(wallets.balance(config.user)));
    seated.reset();
    seatedId = 0;
}

// Applies the difference since the last call, not the table's total, and then moves the baseline,
// so repeated calls don't count a change twice. From 500000 to 498000 the wallet gets -2000; a
// second call at 498000 does nothing. Here "now" is gold, not time.
void DemoLobby::settle() {
    if (!seated) return;
    const std::int64_t now = seated->gold(config.user);
    if (now == goldAtTable) return;
    const std::int64_t after = wallets.add(config.user, now - goldAtTable);
    goldAtTable = now;
    note("gold", std::to_string(after));
}

void DemoLobby::advance(Time now) {
    if (!seated) return;
    seated->advance(now);
    tableMessages();
    settle();
    if (seated->userLeft()) leave("at the end of the hand (autoExit)");
}

// Empty when nobody sits at a table, as the lobby itself has nothing timed.
std::optional<DemoLobby::Time> DemoLobby::due() const {
    return seated ? seated->due() : std::nullopt;
}

void DemoLobby::tableMessages() {
    if (!seated) return;
    for (auto& n : seated->takeNotes()) notes.push_back(std::move(n));
    for (const std::string& m : seated->takeMessages()) outbox.push_back(codec.tableFrame(seatedId, 1, m));
}

void DemoLobby::sendService(const std::string& message) {
    outbox.push_back(codec.serviceFrame(message));
}

// The fields are encoded at once, so callers may pass a document that ends with their own scope.
void DemoLobby::sendPacket(const char* className, const rapidjson::Value& fields) {
    outbox.push_back(codec.encode(className, fields));
}

void DemoLobby::note(std::string what, std::string detail) {
    notes.push_back({std::move(what), std::move(detail)});
}

// Hands over the queue and leaves it empty, so a frame is given out once, in the order it was
// queued.
std::vector<Bytes> DemoLobby::takeFrames() {
    return std::exchange(outbox, {});
}

std::vector<DemoLobby::Note> DemoLobby::takeNotes() {
    return std::exchange(notes, {});
}

}  // namespace devserver
