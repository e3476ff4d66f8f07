#pragma once
// A small Socket.IO v5 client over Engine.IO v4 HTTP long-polling (libcurl), enough for the usage-tracking channel:
// one namespace, automatic connection off, handlers by event name, emit of a named event with one text argument.
//
// Wire layout of the polling transport: GET <engine path>?EIO=4&transport=polling[&sid=..] returns Engine.IO
// packets separated by 0x1E; POST sends them the same way. Engine.IO packet types: 0 open (JSON with "sid",
// "pingInterval", "pingTimeout"), 1 close, 2 ping, 3 pong, 4 message, 6 noop. A Socket.IO packet rides in a
// message: "0/ns," connect, "1/ns," disconnect, "2/ns,[...]" event, "4/ns,{...}" connect error.
//
// Two threads of its own: the poller holds the long-poll GET, the writer sends queued packets. Handlers never run
// on them: every notification goes through the dispatcher (the main-thread queue in the program).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SocketIOClient {
  public:
    using Handler = std::function<void(const std::vector<std::string>& args)>;
    using Dispatcher = std::function<void(std::function<void()>)>;

    // `engineUrl` is the address of the Engine.IO endpoint (http://host:port/socket.io/track); `ns` the namespace
    // ("/track"). Nothing happens before open().
    SocketIOClient(std::string engineUrl, std::string ns, Dispatcher dispatcher = {});
    ~SocketIOClient();
    SocketIOClient(const SocketIOClient&) = delete;
    SocketIOClient& operator=(const SocketIOClient&) = delete;

    // Names: "connect", "disconnect", "error" (a connect error or a lost transport), or any server event. A
    // second handler for a name replaces the first.
    void on(const std::string& event, Handler handler);
    // The client's own failures (transport, protocol), with a text of what went wrong.
    void onClientError(Handler handler);

    void open();
    // Emits one event with one text argument; dropped unless the namespace is connected.
    void emit(const std::string& event, const std::string& text);
    // Leaves the namespace and the session; handlers get no further calls.
    void close();

    bool connected() const { return nsConnected.load(); }

    // The Socket.IO event packet of a named event with text arguments, as JSON ("2/ns,[...]").
    static std::string eventPacket(const std::string& ns, const std::string& event,
                                   const std::vector<std::string>& args);
    // Splits a polling payload into its Engine.IO packets.
    static std::vector<std::string> splitPayload(const std::string& body);

  private:
    struct Reply {
        long status = 0;
        std::string body;
        std::string error;
    };
    Reply request(const std::string& url, const std::string* postBody, long timeoutMs);
    std::string pollUrl() const;
    void pollLoop();
    void writeLoop();
    void send(std::string packet);
    void handleEnginePacket(const std::string& packet);
    void handleSocketPacket(const std::string& packet);
    void fail(const std::string& what);
    void notify(const std::string& event, std::vector<std::string> args);
    void notifyClientError(const std::string& text);

    const std::string engineUrl;
    const std::string ns;
    Dispatcher dispatcher;

    std::mutex handlersMutex;
    std::map<std::string, Handler> handlers;
    Handler clientError;

    mutable std::mutex stateMutex;
    std::condition_variable wake;
    std::string sid;
    std::deque<std::string> outgoing;
    bool opened = false;
    bool closing = false;

    std::atomic<bool> stopping{false};
    long pollTimeoutMs = 30000;  // poller thread only
    std::atomic<bool> nsConnected{false};
    std::thread poller;
    std::thread writer;
    // Keeps handlers from running after close(): the dispatched tasks check it.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};
