#pragma once
// The client's one connection to the game server. It connects and signs in, decodes what arrives on the network
// thread into the received-packet queue, hands one packet per fixed step to the main thread behind the processing
// gate, and sends every packet as one frame written by a worker job, in call order.
//
// Threads: the operations below run on the main thread unless they say otherwise; `sendPacket` may run on any
// thread. The queue and the two flags are shared with the network thread and the workers.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Due.h"
#include "engine/Subscription.h"
#include "protocol/packets/Records.h"
#include "session/Liveness.h"
#include "session/LoginInfo.h"
#include "session/OutgoingMessage.h"
#include "session/RoomGame.h"
#include "session/TableGame.h"

class JSONNode;
class SocketLink;
namespace Wire {
class ProtocolObject;
}
namespace game::io::protocol {
class JoinResponsePacket;
}
namespace engine {
class Settings;
}

class ServerClient : public std::enable_shared_from_this<ServerClient> {
  public:
    // The default game-server address; the boot configuration's "defaultip" replaces it. The connection itself
    // never reads it.
    static inline std::string HOST;
    // The "Signid" of every sign-in document: a deployment setting shared with the server.
    static inline std::string signId;
    // How long `login` waits for the connect.
    static inline double connectTimeLimit = 6.0;
    // What a connection allows its server: seconds a frame may take to arrive whole from its first byte, and the
    // packets and bytes the received-packet queue may hold. Past either the connection is closed as faulty; 0 is no
    // limit.
    static inline double receiveTimeLimit = 30.0;
    static inline int receiveQueuePackets = 10'000;
    static inline double receiveQueueBytes = 64.0 * 1024 * 1024;
    // Relayed chat (the table's "chattable" and the service channel's "16") is not counted by the queue's limits; a
    // chat line that comes while `receiveChatLines` of them wait is dropped, with one log line a burst, so a flood
    // of chat neither ends the connection nor holds up the other messages by more than that many steps.
    static inline int receiveChatLines = 32;
    // A connection whose server pings it is closed as lost when nothing at all has come for this many of the
    // server's intervals between pings (session/Liveness.h); 0: never. The client itself never pings.
    static inline int silenceIntervals = 3;
    // The port every new connection uses: 4123 unless the deployment says otherwise (devserver on a free port).
    static inline int defaultPort = 4123;
    // The pause of a game switch before it signs in on the new server.
    static inline int changeGamePauseMs = 2000;
    // The service every service message is addressed to.
    static constexpr const char* SERVICE_CONTRACT = "com.velmora.services.api.ServiceContract";
    static constexpr int SERVICE_PID = 11111;
    // The text the create-table request carries as the table's name.
    static constexpr const char* TABLE_NAME = "nhao` zo^";
    // Setting keys read by `configure`.
    static constexpr const char* CONNECT_TIME_LIMIT = "connect_time_limit";
    static constexpr const char* RECEIVE_TIME_LIMIT = "receive_time_limit";
    static constexpr const char* RECEIVE_QUEUE_PACKETS = "receive_queue_packets";
    static constexpr const char* RECEIVE_QUEUE_BYTES = "receive_queue_bytes";
    static constexpr const char* CHANNEL_MESSAGE_BYTES = "channel_message_bytes";
    static constexpr const char* RECEIVE_CHAT_LINES = "receive_chat_lines";
    static constexpr const char* SILENCE_INTERVALS = "server_silence_intervals";

    // Reads HOST, the port, the sign-in constant, the connect and receive limits and the channel routers' message
    // size from the settings.
    static void configure(const engine::Settings& settings);

    int PORT = defaultPort;
    int levelId = 0;
    // Written by a game switch's worker before it signs in, read by the main thread afterwards.
    std::atomic<int> gameId{8006};
    int tableId = 0;
    std::optional<RoomGame> currentRoom;
    std::vector<RoomGame> roomList;
    std::vector<TableGame> tableList;

    // IPv4, or IPv6 when `checkIPV6` is set.
    static std::shared_ptr<ServerClient> create(bool checkIPV6 = false);
    ~ServerClient();
    ServerClient(const ServerClient&) = delete;
    ServerClient& operator=(const ServerClient&) = delete;

    // Connects when not connected or when the connection's receive has stalled (blocking until the attempt
    // ends), starts the receive loop and sends the sign-in request; `reg` 1 marks a registration.
    void login(const LoginInfo& loginInfo, int reg);
    // After a 2 s pause on a worker job, the same as `login` without registration. Returns at once.
    void loginChangeGame(const LoginInfo& loginInfo);
    // `login` on a worker job, at once: the caller's thread (the main thread, which keeps drawing) does not wait
    // for the connect. Marks the connection as connecting before it returns.
    void loginInBackground(const LoginInfo& loginInfo, int reg);
    // The sign-in document for the current game id, as JSON text in the channel form. `deviceId` is
    // GameApplication::getUniqueIdentifier, read on the main thread.
    std::string signInDocument(const LoginInfo& loginInfo, int reg, const std::string& deviceId) const;

    bool isConnected() const;
    // Made over IPv6 (the sign-in's second attempt).
    bool usesIpv6() const { return ipv6; }
    bool isOnConnecting() const { return onConnecting.load(); }
    void setOnConnecting(bool value) { onConnecting.store(value); }
    // The host of the last connect attempt; written by a game switch's worker, read by the watchdog's ping.
    std::string connectedIP() const;

    // At most one received packet to `handlePacket`, none while the gate is closed; first the connection is
    // closed when its server's pings have stopped. Once per fixed step.
    void processEvents();
    // When processEvents next has work while the screen is still (engine/Due.h): at the next step while a packet
    // waits behind the open gate; else, the link being live, when the server's pings are overdue (what arrives,
    // or the link closing, wakes the loop).
    engine::Due nextDue() const;
    void lockProcessing();
    void unLockProcessing();
    bool getpauseReceiving() const { return pauseReceiving.load(); }
    void ignoreAllEvents();
    std::size_t queuedPackets() const;
    // Sends the logout message, then closes the socket once every frame sent before it is written.
    void disconnect();
    // Logs the packet, tells the application a packet arrived, then runs the rows of its class id
    // (session/routing/PacketRouter.h).
    void handlePacket(Wire::ProtocolObject& packet);
    // A join response built in the client (the lobby's join by number): the rows of class 31 run as for one the
    // server sent, without the traffic log.
    void handleJoinResponsePacket(game::io::protocol::JoinResponsePacket& packet);
    // Closes the socket at once, as a broken network would (a developer test hook); the watchdog notices.
    void dropSocket();

    // What the connection tells the screens, on the main thread, while the Subscription lives:
    // a write failed with a socket error (once per connection: the lost-connection dialog opens);
    static engine::Subscription onForcedReconnect(std::function<void()> listener);
    // the mail query asks for the waiting overlay with this text key;
    static engine::Subscription onShowWaiting(std::function<void(const std::string& text)> listener);
    // a room was chosen.
    static engine::Subscription onRoomChosen(std::function<void()> listener);

    // Sending.
    void sendPacket(const Wire::ProtocolObject& packet);
    bool sendService(const JSONNode& message);
    void sendDataGame(const JSONNode& message);
    // A declared message with these values, on its channel. A table message that the open table's state does not
    // allow is not sent: one warning names it. True when it went out.
    template <class... F, class... V>
    bool send(const OutgoingMessage<F...>& message, V&&... values) {
        if (message.channel() == Channel::Service) return sendService(message(std::forward<V>(values)...));
        if (!tableAllows(message.evt(), message.allowedIn(tableState()))) return false;
        sendDataGame(message(std::forward<V>(values)...));
        return true;
    }
    // A message built beyond its declaration (a family's extra fields of a table setting, a received offer sent
    // back as it came), under the declaration's channel and states; refused with a warning when its "evt" is not
    // the declared one.
    template <class... F>
    bool sendAs(const OutgoingMessage<F...>& declared, const JSONNode& built) {
        if (!isMessageOf(declared.evt(), built)) return false;
        if (declared.channel() == Channel::Service) return sendService(built);
        if (!tableAllows(declared.evt(), declared.allowedIn(tableState()))) return false;
        sendDataGame(built);
        return true;
    }

    void sendSelectGame(int gid);
    void sendSelectGame();
    void sendSelectR(const RoomGame& room);
    void subcribeRoom(const RoomGame& room);
    void unsubcribeRoom(const std::optional<RoomGame>& room);
    void sendJoinTable(int id);
    void sendLeaveTable();
    void sendCreateGame(int stake, int capacity, const std::vector<game::io::protocol::Param>& adparams = {});
    void sendQueryEmails(int t, int p);
    void sendQueryEmails();
    void getLogCashOut();
    void sendReadyGame();
    void sendStartGame();
    void sendKickPlayer(const std::string& name);
    void sendChatInGame(const std::string& thisPlayerName, const std::string& content, const std::string& type,
                        const std::string& nname);
    void sendUAG();

    // "<levelId>/<room id>".
    std::string lobbyAddress(const RoomGame& room) const;
    // The parameters of a create-table request, in wire order.
    std::vector<game::io::protocol::Param> createTableParams(
        int stake, int capacity, const std::vector<game::io::protocol::Param>& adparams) const;

  private:
    static int tableState();
    // `allowed`, after the warning when not.
    static bool tableAllows(const char* evt, bool allowed);
    // Whether `built` is a message of `evt`, after a warning when not.
    static bool isMessageOf(const char* evt, const JSONNode& built);
    explicit ServerClient(bool checkIPV6);
    void connectAndSignIn(const LoginInfo& loginInfo, int reg, const std::string& deviceId);
    void signInOnWorker(const LoginInfo& loginInfo, int reg, int pauseMs);
    void setConnectedIP(const std::string& host);
    void closeWhenSilent();

    const bool ipv6;
    std::shared_ptr<SocketLink> link;
    Liveness liveness;  // main thread
    std::atomic<bool> pauseReceiving{false};
    std::atomic<bool> onConnecting{false};
    // Set by the first socket error of a write, so the main thread hears of it once.
    std::shared_ptr<std::atomic<bool>> writeFailed = std::make_shared<std::atomic<bool>>(false);
    mutable std::mutex ipLock;
    std::string lastHost;
};
