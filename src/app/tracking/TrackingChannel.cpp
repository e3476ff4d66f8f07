/*
 * Owns the single tracking socket and ties it to Tracking. Connecting closes the old socket,
 * splits the address, registers the handlers, installs the emitter and only then opens. The
 * connect event raises GameApplication::checkConnectSocketIO, which Tracking::send tests;
 * disconnect, error and close() lower it.
 */
#include "app/tracking/TrackingChannel.h"

#include "app/GameApplication.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"

namespace {
std::unique_ptr<SocketIOClient>& channel() {
    static std::unique_ptr<SocketIOClient> c;
    return c;
}
}  // namespace

TrackingChannel::Address TrackingChannel::split(const std::string& trackingUrl) {
    std::size_t last = trackingUrl.rfind('/');
    if (last == std::string::npos) return {trackingUrl, "/"};
    // The last slash is kept in both halves, so the namespace starts with "/".
    return {trackingUrl.substr(0, last + 1) + "socket.io" + trackingUrl.substr(last), trackingUrl.substr(last)};
}

void TrackingChannel::connectSocketIO() {
    connectSocketIO(GameApplication::boot.urlTrackingEvent);
}

void TrackingChannel::connectSocketIO(const std::string& trackingUrl, SocketIOClient::Dispatcher dispatcher) {
    // Runs before the empty check, so an empty address still shuts the previous channel.
    close();
    if (trackingUrl.empty()) return;
    Address address = split(trackingUrl);
    channel() = std::make_unique<SocketIOClient>(address.engineUrl, address.ns, std::move(dispatcher));
    SocketIOClient& socket = *channel();
    socket.on("connect", [](const auto&) { onConnectedIO(); });
    socket.on("disconnect", [](const auto&) { onDisconnectedIO(); });
    socket.on("error", [](const auto&) { onErrorIO(); });
    socket.on("event", [](const auto&) { onEventIO(); });
    socket.onClientError(
        [](const auto& args) { Debug::LogError("Error: " + (args.empty() ? std::string() : args[0])); });
    // Looks the channel up at each send instead of capturing the socket, which close() destroys.
    Tracking::setEmitter([](const std::string& event, const std::string& text) {
        if (channel()) channel()->emit(event, text);
    });
    socket.open();
}

void TrackingChannel::close() {
    if (channel()) channel()->close();
    channel().reset();
    GameApplication::checkConnectSocketIO = false;
}

SocketIOClient* TrackingChannel::socketIO() {
    return channel().get();
}

void TrackingChannel::onConnectedIO() {
    Debug::Log("IO  ==> CONNETED");
    // Must precede regInfo(), whose message send() would otherwise drop.
    GameApplication::checkConnectSocketIO = true;
    Tracking::regInfo();
}

void TrackingChannel::onDisconnectedIO() {
    Debug::Log("IO  ==> DISCONNETED");
    GameApplication::checkConnectSocketIO = false;
}

void TrackingChannel::onErrorIO() {
    Debug::LogError("IO  ==> ERROR");
    GameApplication::checkConnectSocketIO = false;
}
