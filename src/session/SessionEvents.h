#pragma once
// What the connection hands to the layers above it: received packets other than the ones it answers itself, a
// socket error found while writing, and the screen-side effects of a few sends. The scene base and the packet
// handlers install their own; until then the default logs app events and does nothing else.
#include <memory>
#include <string>

class ServerClient;
namespace Wire {
class ProtocolObject;
}

class SessionEvents {
public:
    virtual ~SessionEvents() = default;

    // A received packet, on the main thread, after the connection's own steps (log, ping answer).
    virtual void handlePacket(ServerClient& connection, Wire::ProtocolObject& packet) {}
    // A write failed with a socket error; runs on the main thread, once per connection.
    virtual void forcedReconnect() {}
    // The waiting overlay with a text (the mail query shows it).
    virtual void showWaiting(const std::string& text) {}
    // A user action of note: by default an app event of the social network with its default parameters.
    virtual void appEvent(const std::string& name);
    // A room was chosen while the lobby is open.
    virtual void roomChosen() {}

    static SessionEvents& current();
    // None puts the default back.
    static void install(std::shared_ptr<SessionEvents> events);
};
