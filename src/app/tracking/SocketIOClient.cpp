/*
 * Runs one Socket.IO session over HTTP long-polling with two threads. The poller does the
 * handshake, stores the session id and then repeats GETs, handing each packet to the handlers; the
 * writer sleeps until there is a session id and something queued, then posts the whole queue at
 * once. They share the id, the queue and the closing flag under stateMutex, while the atomic
 * stopping flag ends both loops and cuts running requests short. A failure on either thread ends
 * the session for good, with no reconnection.
 */
#include "app/tracking/SocketIOClient.h"

#include <curl/curl.h>

#include "engine/MainThread.h"
#include "json/JSONNode.h"
#include "json/JSONNumberText.h"

namespace {

constexpr char SEPARATOR = '\x1e';
constexpr long CONNECT_TIMEOUT_MS = 5000;
constexpr long HANDSHAKE_TIMEOUT_MS = 10000;

// libcurl's global set-up must run once before any handle is made, however many clients are
// constructed.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Called by libcurl for each piece of a reply, possibly many times. Returning anything but the
// full byte count would make it abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// A non-zero answer makes libcurl abort the transfer with an error. Both loops test stopping
// before they look at the error, so a deliberate stop is not reported as a failure.
int abortWhenStopping(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

// A whole number of milliseconds from the open packet, or the fallback when it is absent or not one.
long millisecondsIn(const JSONNode& open, std::string_view key, long fallback) {
    const JSONNode* value = open.find(key);
    if (!value || !value->isNumber()) return fallback;
    return JSONNumberText::toInt32(value->text()).value_or(fallback);
}

}  // namespace

SocketIOClient::SocketIOClient(std::string engineUrl, std::string ns, Dispatcher dispatcher)
    : engineUrl(std::move(engineUrl)), ns(std::move(ns)), dispatcher(std::move(dispatcher)) {
    // Needs this->, since the parameter of the same name has already been moved from.
    if (!this->dispatcher) this->dispatcher = &engine::MainThread::post;
    globalInit();
}

// Joins both threads through close(); destroying a std::thread that is still joinable would
// terminate the program.
SocketIOClient::~SocketIOClient() {
    close();
}

void SocketIOClient::on(const std::string& event, Handler handler) {
    std::lock_guard lock(handlersMutex);
    handlers[event] = std::move(handler);
}

void SocketIOClient::onClientError(Handler handler) {
    std::lock_guard lock(handlersMutex);
    clientError = std::move(handler);
}

// For namespace "/track", event "login" and argument "a" the result is 42/track,["login","a"]: 4
// is the Engine.IO message, 2 the Socket.IO event. The default namespace "/" is left out of the
// head.
std::string SocketIOClient::eventPacket(const std::string& ns, const std::string& event,
                                        const std::vector<std::string>& args) {
    JSONNode packet = JSONNode::array().append(event);
    for (const auto& a : args) packet.append(a);
    std::string head = "42";
    if (ns != "/") head += ns + ",";
    return head + packet.toStandardJson();
}

std::vector<std::string> SocketIOClient::splitPayload(const std::string& body) {
    std::vector<std::string> packets;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = body.find(SEPARATOR, start);
        std::string packet = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty pieces are dropped, so callers may read the first character of every packet
        // without a length check.
        if (!packet.empty()) packets.push_back(std::move(packet));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return packets;
}

void SocketIOClient::open() {
    std::lock_guard lock(stateMutex);
    // opened is never set back, so a client serves one session; a new connection needs a new
    // object.
    if (opened) return;
    opened = true;
    poller = std::thread([this] { pollLoop(); });
    writer = std::thread([this] { writeLoop(); });
}

void SocketIOClient::emit(const std::string& event, const std::string& text) {
    if (!nsConnected.load()) return;
    send(eventPacket(ns, event, {text}));
}

void SocketIOClient::close() {
    alive->store(false);  // no handler runs from here on
    bool farewell = false;
    {
        std::lock_guard lock(stateMutex);
        // A farewell only makes sense with a live session: without a session id the writer would
        // have nowhere to send it, and a second close() must not queue it again.
        if (opened && !stopping.load() && !sid.empty() && !closing) {
            // Leave the namespace and end the session with the last write, so the server sees a clean close.
            if (nsConnected.load()) outgoing.push_back(ns == "/" ? std::string("41") : "41" + ns + ",");
            outgoing.push_back("1");
            farewell = true;
        }
        closing = true;
    }
    wake.notify_all();
    // The writer must finish before stopping is set, because that flag would abort the POST
    // carrying the farewell.
    if (farewell && writer.joinable()) writer.join();
    stopping = true;
    nsConnected = false;
    wake.notify_all();
    if (writer.joinable()) writer.join();
    if (poller.joinable()) poller.join();
}

std::string SocketIOClient::pollUrl() const {
    std::string url = engineUrl;
    if (url.empty() || url.back() != '/') url += '/';
    url += "?EIO=4&transport=polling";
    std::string id;
    {
        std::lock_guard lock(stateMutex);
        id = sid;
    }
    // Without an id the request is the handshake that asks the server for a new session.
    if (!id.empty()) url += "&sid=" + id;
    return url;
}

SocketIOClient::Reply SocketIOClient::request(const std::string& url, const std::string* postBody, long timeoutMs) {
    Reply reply;
    CURL* curl = curl_easy_init();
    if (!curl) {
        reply.error = "no curl handle";
        return reply;
    }
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which is unfit for transfers running on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    // A long poll waits on the server for up to a ping interval: close() cuts it short.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    if (postBody) {
        headers = curl_slist_append(headers, "Content-Type: text/plain;charset=UTF-8");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // libcurl does not copy this text, so the caller's string has to live until the transfer
        // is over.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
    }
    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) reply.error = curl_easy_strerror(code);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    // libcurl counts an HTTP error page as a successful transfer, so the status is checked
    // separately.
    if (reply.error.empty() && reply.status != 200) reply.error = "HTTP status " + std::to_string(reply.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

void SocketIOClient::pollLoop() {
    Reply hello = request(pollUrl(), nullptr, HANDSHAKE_TIMEOUT_MS);
    if (stopping.load()) return;
    if (!hello.error.empty()) return fail("handshake failed: " + hello.error);
    auto packets = splitPayload(hello.body);
    if (packets.empty() || packets[0][0] != '0') return fail("handshake without an open packet");
    // The server's packets are read with the bounded JSON reader, here on the poller thread as everywhere: no
    // nesting a server sends can exhaust this thread's stack.
    JSONParseResult open = JSONNode::parse(std::string_view(packets[0]).substr(1));
    const JSONNode* id = open && open.node().isObject() ? open.node().find("sid") : nullptr;
    if (!id || !id->isString()) return fail("handshake with an unreadable open packet");
    long interval = millisecondsIn(open.node(), "pingInterval", 25000);
    long timeout = millisecondsIn(open.node(), "pingTimeout", 20000);
    // The server may stay silent for a whole ping interval plus its timeout; connecting gets its
    // own share on top. With the fallbacks that is 25000 + 20000 + 5000 = 50000 ms.
    pollTimeoutMs = interval + timeout + CONNECT_TIMEOUT_MS;
    {
        std::lock_guard lock(stateMutex);
        sid = id->text();
    }
    // Asks to join the namespace; nsConnected turns true only when the server's own connect packet
    // comes back.
    send(ns == "/" ? std::string("40") : "40" + ns + ",");
    wake.notify_all();
    // The handshake reply may carry further packets behind the open packet.
    for (std::size_t i = 1; i < packets.size(); ++i) handleEnginePacket(packets[i]);

    while (!stopping.load()) {
        Reply poll = request(pollUrl(), nullptr, pollTimeoutMs);
        if (stopping.load()) return;
        if (!poll.error.empty()) return fail("poll failed: " + poll.error);
        for (const auto& packet : splitPayload(poll.body)) {
            handleEnginePacket(packet);
            if (stopping.load()) return;
        }
    }
}

void SocketIOClient::send(std::string packet) {
    {
        std::lock_guard lock(stateMutex);
        outgoing.push_back(std::move(packet));
    }
    wake.notify_all();
}

void SocketIOClient::writeLoop() {
    for (;;) {
        std::string body;
        {
            std::unique_lock lock(stateMutex);
            // Wakes for a stop, for packets that can be sent because the session id is known, or
            // for a close with nothing left to send. Packets queued before the handshake ends
            // simply wait.
            wake.wait(lock, [&] {
                return stopping.load() || (!sid.empty() && !outgoing.empty()) || (closing && outgoing.empty());
            });
            if (stopping.load() || outgoing.empty()) return;
            // Everything queued goes out in one POST, packets separated as the transport wants.
            for (std::size_t i = 0; i < outgoing.size(); ++i) {
                if (i) body += SEPARATOR;
                body += outgoing[i];
            }
            outgoing.clear();
        }
        // Sent with the lock released: pollUrl() takes the same mutex, and send() must not wait
        // for the network.
        Reply reply = request(pollUrl(), &body, HANDSHAKE_TIMEOUT_MS);
        if (stopping.load()) return;
        if (!reply.error.empty()) return fail("send failed: " + reply.error);
        std::lock_guard lock(stateMutex);
        // During a close the writer leaves once the queue is empty; packets added during the POST
        // get another round.
        if (closing && outgoing.empty()) return;
    }
}

void SocketIOClient::handleEnginePacket(const std::string& packet) {
    switch (packet[0]) {
        case '2':
            send("3");
            break;  // ping: answer at once or the server drops the session
        case '4':
            handleSocketPacket(packet.substr(1));
            break;
        case '1':
            fail("the server closed the session");
            break;
        default:
            break;  // noop, pong, upgrade: nothing to do on polling
    }
}

// Takes a packet apart as type, optional namespace, optional acknowledgement id and payload. In
// 2/track,17["ok","x"] the type is 2, the namespace "/track", the id 17 is skipped, and handler
// "ok" gets the argument "x".
void SocketIOClient::handleSocketPacket(const std::string& packet) {
    if (packet.empty()) return;
    char type = packet[0];
    std::size_t i = 1;
    std::string packetNs = "/";
    if (i < packet.size() && packet[i] == '/') {
        std::size_t comma = packet.find(',', i);
        packetNs = packet.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        i = comma == std::string::npos ? packet.size() : comma + 1;
    }
    // Packets of other namespaces are ignored; one that names none belongs to "/".
    if (packetNs != ns) return;
    while (i < packet.size() && packet[i] >= '0' && packet[i] <= '9') ++i;  // an acknowledgement id
    std::string payload = packet.substr(i);
    switch (type) {
        case '0':
            nsConnected = true;
            notify("connect", {});
            break;
        case '1':
            nsConnected = false;
            notify("disconnect", {"io server disconnect"});
            break;
        case '4':
            nsConnected = false;
            notify("error", {payload});
            break;
        case '2': {
            JSONParseResult parsed = JSONNode::parse(payload);
            const JSONNode* name = parsed && parsed.node().isArray() ? parsed.node().at(0) : nullptr;
            if (!name || !name->isString()) {
                notifyClientError("unreadable event packet");
                return;
            }
            const auto items = parsed.node().items();
            std::vector<std::string> args;
            for (std::size_t k = 1; k < items.size(); ++k) {
                // Strings are passed as their plain text, other values as JSON text, so handlers
                // receive only strings.
                args.push_back(items[k].isString() ? items[k].text() : items[k].toStandardJson());
            }
            notify(name->text(), std::move(args));
            break;
        }
        default:
            break;
    }
}

void SocketIOClient::fail(const std::string& what) {
    // The exchange reads and clears the flag in one step, so "disconnect" is reported only if the
    // namespace was connected, and not twice for the same connection.
    bool wasConnected = nsConnected.exchange(false);
    stopping = true;
    wake.notify_all();
    if (wasConnected) notify("disconnect", {"transport error"});
    notify("error", {what});
    notifyClientError(what);
}

void SocketIOClient::notify(const std::string& event, std::vector<std::string> args) {
    Handler handler;
    {
        std::lock_guard lock(handlersMutex);
        auto found = handlers.find(event);
        if (found == handlers.end()) return;
        // The handler is copied and the lock released before dispatching, so a handler may itself
        // call on() even if the dispatcher runs it at once.
        handler = found->second;
    }
    // The task holds its own share of alive, so the flag can still be read when the task runs
    // after the client is gone.
    dispatcher([handler = std::move(handler), args = std::move(args), alive = alive] {
        if (alive->load()) handler(args);
    });
}

void SocketIOClient::notifyClientError(const std::string& text) {
    Handler handler;
    {
        std::lock_guard lock(handlersMutex);
        handler = clientError;
    }
    if (!handler) return;
    dispatcher([handler = std::move(handler), text, alive = alive] {
        if (alive->load()) handler({text});
    });
}
