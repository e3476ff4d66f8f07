/*
 * Plays a scenario's script against one client connection and records what arrives. Two threads
 * share the work: readLoop decodes frames, records them and puts them in `queue`, while scriptLoop
 * takes them out, runs the steps and does the sending. `queueLock` guards the queue and the flags
 * `stopping` and `ended`, and `queueChanged` wakes the script when one of them changes. The
 * built-in answers also run on the script's thread, and a `handled` mark on each frame keeps them
 * from answering it twice when it stays queued for a later step.
 */
#include "Connection.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fmt/format.h>

#include "Pattern.h"

namespace devserver {

namespace {

using Clock = std::chrono::steady_clock;

// Ends a script with a reason. It does not derive from std::exception, so a handler for that type
// lets it through; writeBytes throws it too, and callers that must survive a lost client catch it
// themselves.
struct StepFailure {
    std::string why;
};

// Key and value are both copied into the document's allocator, so a caller may pass temporaries.
void addText(rapidjson::Value& obj, const char* key, const std::string& v, rapidjson::Document::AllocatorType& a) {
    obj.AddMember(rapidjson::Value(key, a), rapidjson::Value(v.c_str(), rapidjson::SizeType(v.size()), a), a);
}

// Null for an absent document, a value that is not an object, or a missing key, so callers need
// one test. The pointer is into the document and lives no longer than it does.
const rapidjson::Value* member(const JsonPtr& obj, const char* key) {
    if (!obj || !obj->IsObject()) return nullptr;
    auto it = obj->FindMember(key);
    return it == obj->MemberEnd() ? nullptr : &it->value;
}

// A transport frame is told apart by its "evt", as many messages share its class; a class without
// a name is labelled by its number.
std::string frameLabel(const DecodedFrame& f) {
    std::string label = f.className.empty() ? "class id " + std::to_string(f.classId) : f.className;
    if (f.classId == GAME_TRANSPORT_ID || f.classId == SERVICE_TRANSPORT_ID) {
        if (auto* evt = member(f.json, "evt")) label += " evt=" + scalarText(*evt);
    }
    return label;
}

// A person may type a real password into the demo: its record keeps neither that nor the sign-in constant.
void hideSignInSecrets(rapidjson::Document& line) {
    auto& a = line.GetAllocator();
    auto hide = [&](const char* object, const char* key) {
        auto o = line.FindMember(object);
        if (o == line.MemberEnd() || !o->value.IsObject()) return;
        auto m = o->value.FindMember(key);
        if (m != o->value.MemberEnd()) m->value.SetString("(hidden)", a);
    };
    hide("fields", "password");
    hide("fields", "user");
    hide("json", "Signid");
    hide("fields", "credentials");
}

}  // namespace

Connection::Connection(int id, asio::ip::tcp::socket socket, const Scenario& scenario, const FrameCodec& codec,
                       Recorder& record, Wallets& wallets, Done done)
    : id(id),
      socket(std::move(socket)),
      scenario(scenario),
      codec(codec),
      record(record),
      wallets(wallets),
      done(std::move(done)) {}

// The threads use this object's members, so they must have ended before those are destroyed.
Connection::~Connection() {
    stop();
}

void Connection::start() {
    std::string peer;
    // The client may already be gone, and asking for its endpoint then throws. The peer stays
    // empty and the threads still start, so the reader meets the end of the stream in the usual
    // way.
    try {
        auto ep = socket.remote_endpoint();
        ipv6 = ep.address().is_v6();
        // Brackets keep the colons of an IPv6 address apart from the one before the port.
        peer = ipv6 ? "[" + ep.address().to_string() + "]:" + std::to_string(ep.port())
                    : ep.address().to_string() + ":" + std::to_string(ep.port());
        socket.set_option(asio::ip::tcp::no_delay(true));
    } catch (const std::exception&) {
    }
    event("open", "peer", peer);
    // `ipv6` is settled before the threads start, because scriptLoop reads it to choose a script.
    reader = std::thread([this] { readLoop(); });
    player = std::thread([this] { scriptLoop(); });
}

// May be called more than once: the socket is shut down by whoever sets `socketClosed` first, and
// a joined thread is not joinable again.
void Connection::stop() {
    {
        // Set under the lock, so that a waiter cannot test its condition, miss the change and then
        // sleep through the notification.
        std::lock_guard<std::mutex> guard(queueLock);
        stopping = true;
    }
    queueChanged.notify_all();
    // The shutdown wakes a reader blocked in recv. The descriptor is closed only after both joins,
    // since a number closed earlier could be reused while a thread still reads or writes it.
    if (!socketClosed.exchange(true)) ::shutdown(socket.native_handle(), SHUT_RDWR);
    if (reader.joinable()) reader.join();
    if (player.joinable()) player.join();
    asio::error_code ignored;
    socket.close(ignored);
}

void Connection::event(const char* name, const std::string& key, const std::string& value) {
    rapidjson::Document line(rapidjson::kObjectType);
    auto& a = line.GetAllocator();
    line.AddMember("connection", id, a);
    addText(line, "event", name, a);
    if (!key.empty()) addText(line, key.c_str(), value, a);
    record.write(line);
}

// recv may return any part of what was asked, so it is repeated until `size` bytes are in. False
// means the stream ended or failed, even midway; the partial frame is then dropped.
bool Connection::readExact(std::uint8_t* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::recv(socket.native_handle(), into + got, size - got, 0);
        if (n > 0) {
            got += std::size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

void Connection::writeBytes(const std::uint8_t* data, std::size_t size) {
    // Held for the whole buffer, so that two writes cannot mix their bytes when send takes only a
    // part.
    std::lock_guard<std::mutex> guard(writeLock);
    std::size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error here instead of a
        // SIGPIPE that would end the process.
        ssize_t n = ::send(socket.native_handle(), data + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            throw StepFailure{std::string("write failed: ") + std::strerror(errno)};
        }
    }
}

void Connection::readLoop() {
    for (;;) {
        // The first five bytes are the length, four bytes big-endian, and the class id. The length
        // counts these five too, so 5 is a frame without a body and a ping with its 4-byte id has
        // 9.
        Bytes frame(5);
        if (!readExact(frame.data(), 5)) break;
        std::uint32_t length = readBigEndian32(frame.data());
        // Checked before the resize: a length below 5 would cut off the header, and a huge one
        // would be allocated as told. After a bad length the start of the next frame is unknown,
        // so the connection ends.
        if (length < 5 || length > MAX_FRAME) {
            rapidjson::Document line(rapidjson::kObjectType);
            auto& a = line.GetAllocator();
            line.AddMember("connection", id, a);
            addText(line, "event", "bad_frame", a);
            addText(line, "error", fmt::format("frame LENGTH {} is outside 5..{}", length, MAX_FRAME), a);
            addText(line, "hex", toHex(frame), a);
            record.write(line);
            closeSocket("server");
            break;
        }
        frame.resize(length);
        if (length > 5 && !readExact(frame.data() + 5, length - 5)) break;

        Received r;
        r.frame = codec.decode(frame);
        const DecodedFrame& f = r.frame;
        rapidjson::Document line(rapidjson::kObjectType);
        auto& a = line.GetAllocator();
        line.AddMember("connection", id, a);
        if (!f.className.empty()) addText(line, "class", f.className, a);
        line.AddMember("class_id", f.classId, a);
        line.AddMember("length", length, a);
        if (f.fields) line.AddMember("fields", rapidjson::Value(*f.fields, a), a);
        if (f.json) line.AddMember("json", rapidjson::Value(*f.json, a), a);
        if (!f.text.empty()) addText(line, "text", f.text, a);
        if (!f.error.empty()) {
            addText(line, "error", f.error, a);
            addText(line, "hex", toHex(frame), a);
        }
        // The line holds copies of the fields and the JSON, so hiding changes the record alone;
        // the queued frame keeps its values for the script's patterns and the choice by account.
        if (record.hidesSecrets() && f.classId == LOGIN_REQUEST_ID) hideSignInSecrets(line);
        // Recorded before it is queued, so that the line of a frame stands ahead of the lines for
        // what the script sends in answer.
        record.write(line);

        {
            std::lock_guard<std::mutex> guard(queueLock);
            queue.push_back(std::move(r));
        }
        queueChanged.notify_all();
    }
    // The first to set `socketClosed` is the one that closed: if closeSocket or stop was there
    // before, the reader adds no "closed" line of its own.
    bool byClient = !socketClosed.exchange(true);
    if (byClient) event("closed", "by", "client");
    {
        std::lock_guard<std::mutex> guard(queueLock);
        // Set after the last frame has been queued, so a waiter that finds `ended` with an empty
        // queue knows that nothing more will come.
        ended = true;
    }
    queueChanged.notify_all();
}

void Connection::answerPing(const DecodedFrame& f) {
    auto* idField = member(f.fields, "id");
    if (!idField || !idField->IsInt()) return;
    std::int32_t pingId = idField->GetInt();
    {
        // This lock is released before the answer is written, since writeBytes takes the same
        // mutex and would block on it forever.
        std::lock_guard<std::mutex> guard(writeLock);
        // The client's answer to a ping that devserver sent is not a ping to answer: that would never end.
        auto it = pingsAwaitingAnswer.find(pingId);
        if (it != pingsAwaitingAnswer.end()) {
            pingsAwaitingAnswer.erase(it);
            return;
        }
    }
    if (!scenario.answerPing) return;
    Bytes answer(9);
    writeBigEndian32(answer.data(), 9);
    answer[4] = PING_ID;
    writeBigEndian32(answer.data() + 5, std::uint32_t(pingId));
    try {
        // A failed write is ignored here: a lost client shows itself to the script as the end of
        // the queue.
        writeBytes(answer.data(), answer.size());
    } catch (const StepFailure&) {
    }
}

// Picks out pings by their bytes: 9 in all, a length field of 9 and the ping class. sendStep calls
// this before writing, otherwise the client's answer could arrive before its id is known and be
// answered as a new ping.
void Connection::noteSentPings(const Bytes& frame) {
    if (frame.size() == 9 && readBigEndian32(frame.data()) == 9 && frame[4] == PING_ID) {
        std::lock_guard<std::mutex> guard(writeLock);
        pingsAwaitingAnswer.insert(std::int32_t(readBigEndian32(frame.data() + 5)));
    }
}

void Connection::closeSocket(const char* by) {
    // Only the first caller goes on, so the event is written once and a socket that has already
    // ended is left alone.
    if (socketClosed.exchange(true)) return;
    event("closed", "by", by);
    ::shutdown(socket.native_handle(), SHUT_RDWR);
}

void Connection::scriptLoop() {
    ScriptResult result;
    result.connection = id;
    const Script* script = &scenario.steps;
    bool chosen = false;
    // The first entry that fits this connection wins, so the order in the scenario matters. A
    // script chosen here also rules out the choice by account below.
    for (const auto& entry : scenario.connections) {
        if (!entry.fits(id, ipv6)) continue;
        script = &entry.steps;
        chosen = true;
        event("script", "connection", (entry.nth ? "nth " + std::to_string(entry.nth) + " " : "") + entry.family);
        break;
    }
    if (!chosen && !scenario.accounts.empty()) {
        // The first frame picks the script: a sign-in whose account name has steps of its own.
        std::unique_lock<std::mutex> guard(queueLock);
        // Looks at the first frame without taking it out, so the chosen script can still expect
        // the sign-in. If the client leaves before sending one, the scenario's common steps run.
        queueChanged.wait(guard, [&] { return stopping || ended || !queue.empty(); });
        if (!queue.empty() && queue.front().frame.classId == LOGIN_REQUEST_ID) {
            if (auto* name = member(queue.front().frame.json, "Username")) {
                auto it = scenario.accounts.find(scalarText(*name));
                if (it != scenario.accounts.end()) {
                    script = &it->second;
                    // Unlocked before the event is written, so that the reader is not held up by
                    // the record.
                    guard.unlock();
                    event("script", "account", it->first);
                }
            }
        }
    }
    bool hung = false;
    try {
        hung = runSteps(*script);
        result.passed = true;
        event("passed");
    } catch (const StepFailure& f) {
        {
            std::lock_guard<std::mutex> guard(queueLock);
            if (stopping) return;  // devserver is ending: not a result of the scenario
        }
        result.error = f.why;
        event("failed", "error", f.why);
    }
    // Reported before idle, so the outcome is known while the client may stay connected for long.
    // A script that ends in a hang counts as passed.
    if (done) done(result);
    idle(!hung);
}

void Connection::handleBuiltins(Received& r) {
    if (r.handled) return;
    r.handled = true;
    if (!r.closed) answerBuiltin(r.frame);
}

// Answers the waiting frames but leaves them in the queue, marked, so that a later expect can
// still match them. They are copied out under the lock and answered without it, because sending
// may block and the reader needs the lock to queue more.
void Connection::handlePending() {
    std::vector<DecodedFrame> frames;
    {
        std::lock_guard<std::mutex> guard(queueLock);
        for (auto& r : queue) {
            if (r.handled) continue;
            r.handled = true;
            frames.push_back(r.frame);
        }
    }
    for (const auto& f : frames) answerBuiltin(f);
}

void Connection::answerBuiltin(const DecodedFrame& f) {
    if (!f.error.empty()) return;
    // What the built-ins send answers this frame, whatever step is under way.
    struct Answering {
        // The built-in's label replaces the step's only for this scope, and the destructor puts
        // the old one back on every return. The initialisers run in order, so `was` receives the
        // label as it stood before the exchange.
        std::string& label;
        std::string was;
        ~Answering() { label = std::move(was); }
    } scope{answering, std::exchange(answering, frameLabel(f))};
    if (f.classId == PING_ID) {
        answerPing(f);
        return;
    }
    if (f.classId != SERVICE_TRANSPORT_ID || !f.json) return;
    const auto* evt = member(f.json, "evt");
    if (!evt) return;
    std::string name = scalarText(*evt);
    // No return follows, so the scenario's own answers still see this message; the choice is kept
    // for a later by-game step.
    if (name == "selectG")
        if (const auto* gameid = member(f.json, "gameid"); gameid && gameid->IsInt()) chosenGame = gameid->GetInt();
    if (scenario.roulette && (name == "rlm" || name == "frl")) {
        // Made at the first wheel message and kept for the connection, so later messages meet the
        // same wheel. A scenario seed goes before the wheel's own, and the clock serves when
        // neither is set.
        if (!roulette) {
            std::uint32_t seed =
                scenario.seed ? *scenario.seed
                : scenario.roulette->seed
                    ? *scenario.roulette->seed
                    : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
            roulette.emplace(*scenario.roulette, seed);
        }
        // In a demo lobby the wheel stakes and pays the account's gold, which the tables share.
        if (inLobby) roulette->setGold(wallets.balance(account));
        const std::int64_t before = roulette->gold();
        for (const std::string& message : roulette->answer(*f.json)) {
            event("roulette", "send", message);
            if (!sendFrame(codec.serviceFrame(message))) break;
        }
        // The wallet gets the difference, not the wheel's total: from 1000 to 900 books -100. It
        // is booked even if a send failed, as the wheel has already moved its gold.
        if (inLobby && roulette->gold() != before) wallets.add(account, roulette->gold() - before);
        return;
    }
    for (const Answer& a : scenario.answers) {
        // Answers are tried in order. One is passed over when its "evt" or pattern differs, or
        // when answerWith declines it for want of gold; the first that accepts ends the search.
        if (a.evt != name || (a.json && !matchPattern(*a.json, f.json.get(), "json").empty())) continue;
        if (answerWith(a, f)) return;
    }
}

// False means that nothing was booked or sent, so the next answer may try. Once the gold has
// changed the result is true even if a send fails, or a second answer could book the same message
// again.
bool Connection::answerWith(const Answer& a, const DecodedFrame& f) {
    std::int64_t change = a.gold;
    if (!a.goldFrom.empty()) {
        // An amount the gold does not cover, or no amount, leaves the message to the next answer.
        const auto* amount = member(f.json, a.goldFrom.c_str());
        // Stays -1, and so is declined, unless a number is read.
        std::int64_t taken = -1;
        if (amount && amount->IsInt64()) {
            taken = amount->GetInt64();
        } else if (amount && amount->IsString()) {
            const std::string t = amount->GetString();
            // Digits only, 18 at most, so stoll cannot overflow 64 bits; "-5" and "1e3" are
            // declined. With a balance of 500 and no fixed gold, "200" books -200, while "600" is
            // left to the next answer.
            if (!t.empty() && t.size() < 19 && t.find_first_not_of("0123456789") == std::string::npos)
                taken = std::stoll(t);
        }
        if (taken < 0 || taken > wallets.balance(account)) return false;
        change -= taken;
    }
    event("answer", "evt", scalarText(*member(f.json, "evt")));
    // Read after the change is booked, so the messages below tell the new gold.
    const std::int64_t gold = change ? wallets.add(account, change) : wallets.balance(account);
    if (a.echo) {
        // The line as the server relays it: its "evt" a text, whichever way the client wrote it.
        rapidjson::Document line;
        line.CopyFrom(*f.json, line.GetAllocator());
        line["evt"].SetString(a.evt.c_str(), static_cast<rapidjson::SizeType>(a.evt.size()), line.GetAllocator());
        if (!sendFrame(codec.serviceFrame(writeJson(line)))) return true;
    }
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        // The two lists run side by side: where a gold message stands at an index it is built anew
        // with the current gold, otherwise the ready frame goes out.
        const JsonPtr& told = i < a.goldMessages.size() ? a.goldMessages[i] : nullptr;
        if (!sendFrame(told ? codec.serviceFrame(channelText(*told, gold)) : a.frames[i])) break;
    }
    return true;
}

// For sends that are not a script step: a lost client gives false instead of a StepFailure, so it
// does not fail the scenario by itself.
bool Connection::sendFrame(const Bytes& frame) {
    if (socketClosed) return false;
    recordSent(frame);
    try {
        writeBytes(frame.data(), frame.size());
    } catch (const StepFailure&) {
        return false;
    }
    return true;
}

void Connection::recordSent(const Bytes& frame) {
    // The frame is decoded again only for the record, so with recording off a send costs nothing
    // extra.
    if (!scenario.recordSent) return;
    const DecodedFrame f = codec.decode(frame);
    rapidjson::Document line(rapidjson::kObjectType);
    auto& a = line.GetAllocator();
    line.AddMember("connection", id, a);
    addText(line, "event", "sent", a);
    if (!answering.empty()) addText(line, "to", answering, a);
    addText(line, "what", frameLabel(f), a);
    if (f.json) line.AddMember("json", rapidjson::Value(*f.json, a), a);
    if (!f.json && f.fields) line.AddMember("fields", rapidjson::Value(*f.fields, a), a);
    // A card's PIN and serial, as a cash-out answers them, are kept out of a record that hides secrets.
    if (record.hidesSecrets() && f.json && line["json"].HasMember("evt") && line["json"]["evt"] == "cashout")
        for (const char* key : {"C", "S"})
            if (line["json"].HasMember(key)) line["json"][key].SetString("(hidden)", a);
    if (!f.error.empty()) addText(line, "hex", toHex(frame), a);
    record.write(line);
}

void Connection::idle(bool answering) {
    // Frames that no step will take any more: the built-ins answer them (unless the scenario hung) until the end.
    std::unique_lock<std::mutex> guard(queueLock);
    for (;;) {
        queueChanged.wait(guard, [&] { return stopping || ended || !queue.empty(); });
        // The whole queue is taken in one swap and answered without the lock. Frames of a hung
        // scenario are taken as well but dropped unanswered, which keeps the queue from growing.
        std::deque<Received> taken;
        taken.swap(queue);
        guard.unlock();
        if (answering)
            for (auto& r : taken) handleBuiltins(r);
        guard.lock();
        // After the client's end, frames queued in the meantime get one more round; without this
        // return the wait would come back at once and the loop would spin.
        if (stopping || (ended && queue.empty())) return;
    }
}

// Returns true when the script hangs, also from within a by-game script, so that no outer step
// runs after it.
bool Connection::runSteps(const Script& script) {
    for (const Step& step : script) {
        {
            std::lock_guard<std::mutex> guard(queueLock);
            // Thrown outside the try, since it already names its step.
            if (stopping) throw StepFailure{step.where + ": devserver stopped before " + step.describe()};
        }
        try {
            switch (step.kind) {
                case StepKind::Expect:
                    expectStep(step);
                    break;
                case StepKind::Send:
                    sendStep(step);
                    break;
                case StepKind::Wait: {
                    // Frames that arrive meanwhile stay queued for the next expect; only the built-ins see them now.
                    auto until = Clock::now() + std::chrono::milliseconds(step.delayMs);
                    for (;;) {
                        handlePending();
                        std::unique_lock<std::mutex> guard(queueLock);
                        // Waits for an unhandled frame, not just a filled queue: handled ones stay
                        // queued and would wake the loop again and again. The client's end does
                        // not cut the wait short.
                        bool woke = queueChanged.wait_until(guard, until, [&] {
                            return stopping ||
                                   std::any_of(queue.begin(), queue.end(), [](auto& r) { return !r.handled; });
                        });
                        if (!woke || stopping) break;
                    }
                    break;
                }
                case StepKind::Close:
                    closeSocket("server");
                    break;
                case StepKind::Hang:
                    return true;
                case StepKind::DemoTable:
                    demoTableStep(step);
                    break;
                case StepKind::ByGame:
                    // The chosen steps run as if they stood here. A hang among them ends the outer
                    // script too.
                    if (runSteps(stepsOfChosenGame(step))) return true;
                    break;
                case StepKind::DemoLobby:
                    demoLobbyStep(step);
                    break;
            }
        } catch (const StepFailure& f) {
            // A reason that already begins with this step's place is passed on as it is, so the
            // place is not written twice.
            if (f.why.rfind(step.where, 0) == 0) throw;
            throw StepFailure{step.where + ": " + step.describe() + ": " + f.why};
        }
    }
    return false;
}

// An exact match wins wherever it stands; the entry for game 0 is only remembered as the fallback.
// The choice comes from the built-ins, so the client's "selectG" must have been handled by an
// earlier expect or wait.
const Script& Connection::stepsOfChosenGame(const Step& step) {
    const GameScript* other = nullptr;
    for (const GameScript& entry : step.byGame) {
        if (entry.game == chosenGame) {
            event("by_game", "game", std::to_string(chosenGame));
            return entry.steps;
        }
        if (entry.game == 0) other = &entry;
    }
    if (!other) throw StepFailure{"no steps for game " + std::to_string(chosenGame)};
    event("by_game", "game", "other");
    return other->steps;
}

void Connection::sendStep(const Step& step) {
    if (socketClosed) throw StepFailure{"the connection is closed"};
    for (auto& f : step.frames) noteSentPings(f);
    if (step.split.empty() && !step.together) {
        for (auto& f : step.frames) {
            recordSent(f);
            writeBytes(f.data(), f.size());
        }
        return;
    }
    for (auto& f : step.frames) recordSent(f);
    // The frames are joined, and `split` holds offsets into the joined bytes, which must ascend
    // and stay within their size. For 20 bytes and cuts at 3 and 10 the writes are of 3, 7 and 10
    // bytes; with no cuts everything goes out in one.
    Bytes all;
    for (auto& f : step.frames) all.insert(all.end(), f.begin(), f.end());
    std::size_t from = 0;
    for (std::size_t cut : step.split) {
        writeBytes(all.data() + from, cut - from);
        from = cut;
        // Without a pause the pieces could leave in one segment and the split would not be seen.
        std::this_thread::sleep_for(std::chrono::milliseconds(step.gapMs));
    }
    writeBytes(all.data() + from, all.size() - from);
}

namespace {

// A "demo_table" step: one table, until the user leaves it (the connection is then back in the lobby, where the
// built-ins go on answering) or the client goes. Served as a lobby is (Connection::serve).
class OneTable {
  public:
    OneTable(const DemoTableConfig& config, std::uint32_t seed, const FrameCodec& codec, DemoTable::Time now)
        : codec(codec), tableId(config.tableId), table(DemoTables::make(config, seed, now)) {}

    // True when the table took the frame; false hands it to the built-ins, which is how pings are
    // still answered at the table.
    bool onFrame(const DecodedFrame& f, DemoTable::Time now) {
        if (f.className == "LeaveRequestPacket") {
            leave();
            return true;
        }
        if (f.classId != GAME_TRANSPORT_ID || !f.json) return false;
        // The server relays a chat line to everyone at the table, its sender included.
        if (const auto* evt = member(f.json, "evt"); evt && scalarText(*evt) == "chattable")
            out.push_back(codec.tableFrame(tableId, 1, writeJson(*f.json)));
        table->onMessage(*f.json, now);
        return true;
    }
    void advance(DemoTable::Time now) {
        table->advance(now);
        if (table->userLeft()) leave();
    }
    // A table that is finished has no timer, whatever its game still had planned.
    std::optional<DemoTable::Time> due() const { return finished ? std::nullopt : table->due(); }
    bool done() const { return finished; }

    std::vector<Bytes> takeFrames() {
        for (const auto& m : table->takeMessages()) out.push_back(codec.tableFrame(tableId, 1, m));
        // `answered` keeps the response to one, since a leave can be noted by a frame and again by
        // advance.
        if (finished && !answered) {
            // The user's leave is answered as the game server answers it, after the table's last messages.
            answered = true;
            rapidjson::Document fields(rapidjson::kObjectType);
            fields.AddMember("tableid", tableId, fields.GetAllocator());
            fields.AddMember("status", "OK", fields.GetAllocator());
            out.push_back(codec.encode("LeaveResponsePacket", fields));
            notes.push_back({"leave", "table " + std::to_string(tableId)});
        }
        return std::exchange(out, {});
    }
    std::vector<DemoTable::Note> takeNotes() {
        for (auto& n : table->takeNotes()) notes.push_back(std::move(n));
        return std::exchange(notes, {});
    }

  private:
    // Only marks the end. The response waits for takeFrames, so that messages the table still
    // holds go out first.
    void leave() { finished = true; }

    const FrameCodec& codec;
    const int tableId;
    std::unique_ptr<DemoTable> table;
    std::vector<Bytes> out;
    std::vector<DemoTable::Note> notes;
    bool finished = false, answered = false;
};

}  // namespace

template <class Peer>
void Connection::serve(Peer& peer) {
    // False once the client has gone: the table or lobby ends with its connection.
    auto flush = [&] {
        // Sent only after the notes are recorded, so the record tells what happened before the
        // messages that announce it.
        const std::vector<Bytes> frames = peer.takeFrames();  // taking them may add notes
        for (const auto& n : peer.takeNotes()) event(("demo_" + n.what).c_str(), "detail", n.detail);
        for (const auto& f : frames)
            if (!sendFrame(f)) return false;
        return true;
    };
    for (;;) {
        peer.advance(Clock::now());
        if (!flush() || peer.done()) return;
        Received r;
        {
            std::unique_lock<std::mutex> guard(queueLock);
            auto ready = [&] { return stopping || ended || !queue.empty(); };
            if (auto due = peer.due())
                queueChanged.wait_until(guard, *due, ready);
            else
                queueChanged.wait(guard, ready);
            if (stopping) throw StepFailure{"devserver stopped"};
            // Empty here means that a timer came due or the client left. In the first case the
            // loop goes round to advance; in the second, frames queued before the end have all
            // been served.
            if (queue.empty()) {
                if (ended) return;
                continue;
            }
            r = std::move(queue.front());
            queue.pop_front();
        }
        // Set while the frame is served, so the record ties the messages sent to it; cleared
        // afterwards, because what a timer sends later answers no frame.
        answering = frameLabel(r.frame);
        if (peer.onFrame(r.frame, Clock::now()))
            r.handled = true;
        else
            handleBuiltins(r);
        const bool open = flush();
        answering.clear();
        if (!open || peer.done()) return;
    }
}

void Connection::demoTableStep(const Step& step) {
    std::uint32_t seed = 0;
    // The scenario's seed goes before the step's. Mixing the connection's id into the clock keeps
    // two tables begun at the same moment apart.
    if (scenario.seed)
        seed = *scenario.seed;
    else if (step.demo.seed)
        seed = *step.demo.seed;
    else
        seed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint32_t>(id);
    event("demo_table", "seed", std::to_string(seed));
    // A copy, because quicken changes it and the step belongs to the shared scenario.
    DemoTableConfig config = step.demo;
    if (scenario.quickTables) config.quicken();
    OneTable table(config, seed, codec, Clock::now());
    serve(table);
}

namespace {

// The lobby is never done: it serves until the client goes.
struct LobbyPeer {
    DemoLobby& lobby;
    bool onFrame(const DecodedFrame& f, DemoTable::Time now) { return lobby.onFrame(f, now); }
    void advance(DemoTable::Time now) { lobby.advance(now); }
    std::optional<DemoTable::Time> due() const { return lobby.due(); }
    bool done() const { return false; }
    std::vector<Bytes> takeFrames() { return lobby.takeFrames(); }
    std::vector<DemoTable::Note> takeNotes() { return lobby.takeNotes(); }
};

}  // namespace

void Connection::demoLobbyStep(const Step& step) {
    // Set before the lobby serves: from here on the wheel and the scenario's answers work on this
    // account's gold.
    account = step.lobby->user;
    inLobby = true;
    event("demo_lobby", "gold", std::to_string(wallets.open(account, step.lobby->gold)));
    DemoLobby lobby(*step.lobby, codec, wallets, {scenario.seed, scenario.quickTables, id});
    LobbyPeer peer{lobby};
    serve(peer);
}

// An empty text means that the frame fits. Tests run from coarse to fine (decoding, class, "evt",
// then the patterns), so the reason names the first thing that differs.
std::string Connection::mismatch(const Step& step, const DecodedFrame& f) const {
    if (!f.error.empty()) return frameLabel(f) + " could not be decoded: " + f.error;
    switch (step.expect) {
        case ExpectKind::Packet:
            if (f.className != step.className) return "got " + frameLabel(f);
            break;
        case ExpectKind::Service:
        case ExpectKind::Table: {
            int want = step.expect == ExpectKind::Service ? SERVICE_TRANSPORT_ID : GAME_TRANSPORT_ID;
            if (f.classId != want) return "got " + frameLabel(f);
            if (!f.json) return "got " + frameLabel(f) + " whose message is not JSON: " + f.text;
            if (step.evt) {
                auto* evt = member(f.json, "evt");
                if (!evt || scalarText(*evt) != *step.evt) return "got " + frameLabel(f);
            }
            break;
        }
        case ExpectKind::Close:
            // A frame never meets an expected close; expectStep skips it, or fails at once when
            // the step is strict.
            return "got " + frameLabel(f);
    }
    if (step.fields) {
        std::string why = matchPattern(*step.fields, f.fields.get(), "fields");
        if (!why.empty()) return frameLabel(f) + ": " + why;
    }
    if (step.json) {
        std::string why = matchPattern(*step.json, f.json.get(), "json");
        if (!why.empty()) return frameLabel(f) + ": " + why;
    }
    return "";
}

// False only when the time ran out. A timeout of 0 waits without limit, and frames queued before
// the client's end are delivered before the closed mark.
bool Connection::nextReceived(Received& out, const Step& step) {
    std::unique_lock<std::mutex> guard(queueLock);
    auto ready = [&] { return stopping || ended || !queue.empty(); };
    if (step.timeoutMs == 0) {
        queueChanged.wait(guard, ready);
    } else if (!queueChanged.wait_until(guard, deadline, ready)) {
        return false;
    }
    if (stopping) throw StepFailure{"devserver stopped"};
    if (!queue.empty()) {
        out = std::move(queue.front());
        queue.pop_front();
    } else {
        out = Received{};
        out.closed = true;
    }
    guard.unlock();
    // Answered before the step compares it, and without the lock, so a ping gets its answer even
    // while a script expects something else.
    handleBuiltins(out);
    return true;
}

void Connection::expectStep(const Step& step) {
    // One deadline for the whole step: with 1000 ms, a wrong frame at 900 leaves 100 for the right
    // one.
    deadline = Clock::now() + std::chrono::milliseconds(step.timeoutMs);
    std::string last;
    for (;;) {
        Received r;
        if (!nextReceived(r, step)) {
            throw StepFailure{fmt::format("timed out after {} ms{}", step.timeoutMs,
                                          last.empty() ? std::string(", nothing arrived") : "; last: " + last)};
        }
        if (r.closed) {
            if (step.expect == ExpectKind::Close) return;
            throw StepFailure{"the connection closed" + (last.empty() ? std::string() : "; last: " + last)};
        }
        std::string why = mismatch(step, r.frame);
        if (why.empty()) {
            answering = frameLabel(r.frame);  // the steps that follow answer it
            return;
        }
        if (step.strict) throw StepFailure{why};
        // Frames that do not fit are used up, not put back for later steps; the last reason is
        // kept to explain a timeout or a close.
        last = why;
    }
}

}  // namespace devserver
