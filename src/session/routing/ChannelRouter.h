#pragma once
// What the two channel routers share (service messages and table messages): one log line per message with its
// secrets taken out, one parse, the state asked of the owner's provider, and the guarded call of a row.
//
// A message that no row runs for (an unknown "evt", one that the current state refuses, text that is not a JSON
// object) adds one log line and goes no further. A handler that fails is logged with the router's name and the
// evt; the next message routes as usual. InvalidOperationException is the packet pump's own: it passes through,
// so the pump logs it as such.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Subscription.h"
#include "json/JSONNode.h"
#include "session/routing/RouteStates.h"

// A row of a channel router: the "evt" it answers, what it does, and the states it may run in. The handler gets
// the parsed message (a handler taking `const JSONNode&` fits as well).
struct MessageRow {
    using Handler = std::function<void(JSONNode& message)>;
    std::string evt;
    Handler handler;
    RouteStates states = ANY_STATE;
};

class ChannelRouter {
  public:
    // A message's text is parsed only up to this many bytes (parsing takes many times a text's size); a longer
    // one is refused with one line. 0: no limit.
    static constexpr std::size_t DEFAULT_MESSAGE_BYTES = std::size_t(1) << 20;
    static inline std::size_t maxMessageBytes = DEFAULT_MESSAGE_BYTES;

    explicit ChannelRouter(std::string name) : name_(std::move(name)) {}
    ChannelRouter(const ChannelRouter&) = delete;
    ChannelRouter& operator=(const ChannelRouter&) = delete;

    const std::string& name() const { return name_; }

    // The provider answers until its Subscription goes (or another one is installed); then every state is
    // current again.
    engine::Subscription setStateProvider(std::function<RouteStates()> provider);
    // The provider's answer; a provider that fails is logged and no state is current (every row is refused).
    RouteStates state() const;

    // Parses the text and logs "<name>: <message>" with its secrets taken out (written from the parsed message,
    // or from the text when it is not JSON); none, after one more line, when it is not a JSON object. A text past
    // maxMessageBytes is neither parsed nor logged: one line tells its size.
    std::optional<JSONNode> receive(std::string_view text) const;
    // The same for a message built in the client: logged from its channel text, not parsed again. False, after
    // one more line, when it is not an object.
    bool receive(const JSONNode& message) const;

    // The line for a message that no row ran for: an evt without rows, or one the state refused (`refused`).
    void logUnhandled(std::string_view evt, bool refused, RouteStates state, std::string_view about = {}) const;

    // Whether the text is a JSON object whose "evt" is `evt`. It is parsed only when it is at most `maxBytes` long
    // and "evt" stands in it with that value as written (most messages end there), so a message that spells its
    // evt with escapes is not taken for one. Any thread.
    static bool isMessageOf(std::string_view text, std::string_view evt, std::size_t maxBytes);

    // Runs the row's handler. False when it failed (logged here).
    bool run(const MessageRow::Handler& handler, std::string_view evt, JSONNode& message) const;

  private:
    std::string name_;
    static constexpr std::size_t KEPT_LINE_BYTES = 64 * 1024;
    mutable std::string line_;  // the log line of the message being received (main thread), room kept up to the above
    std::function<RouteStates()> provider_;
    std::uint64_t providerId_ = 0;
    std::shared_ptr<int> anchor_ = std::make_shared<int>(0);
};
