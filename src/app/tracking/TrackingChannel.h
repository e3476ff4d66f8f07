#pragma once
// The usage-tracking channel: a Socket.IO connection to the tracking address of the configuration. The address's
// last path segment is the namespace, and "socket.io/" is inserted before it for the connection path, so
// http://host:port/track connects to http://host:port/socket.io/track in the namespace /track. Main thread.
#include <memory>
#include <string>

#include "app/tracking/SocketIOClient.h"

class TrackingChannel {
  public:
    struct Address {
        std::string engineUrl;
        std::string ns;
    };
    static Address split(const std::string& trackingUrl);

    // Opens the channel to `GameApplication::boot.urlTrackingEvent` (or the given address); the previous channel, if
    // any, is closed first. Its notifications run through `dispatcher` (the main-thread queue by default).
    static void connectSocketIO(const std::string& trackingUrl, SocketIOClient::Dispatcher dispatcher = {});
    static void connectSocketIO();
    static void close();
    static SocketIOClient* socketIO();

    static void onConnectedIO();
    static void onDisconnectedIO();
    static void onErrorIO();
    static void onEventIO() {}
};
