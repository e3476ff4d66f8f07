/*
 * Drives one game-server connection from sign-in to shutdown on top of a SocketLink. A sign-in, on
 * the caller's thread or on a worker, connects if needed, stores the game id and sends the request
 * built from it. Received packets wait in the link's queue until processEvents, on the main
 * thread, takes one and passes it through handlePacket to PacketRouter. Atomics hold the flags and
 * the game id, and a mutex guards the host name, because workers write them too.
 */
#include "session/ServerClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include "base/Debug.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/services/Settings.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/InvalidOperationException.h"
#include "session/SThread.h"
#include "session/SessionContext.h"
#include "session/SessionSends.h"
#include "session/SocketLink.h"
#include "session/routing/ChannelRouter.h"
#include "session/routing/PacketRouter.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "session/routing/TableMessageRouter.h"

namespace proto = game::io::protocol;

// Each setting is read with the present value as its fallback. The values are static, but PORT is
// copied from defaultPort when a client is constructed, so this must run before the first client
// is created for the port to reach it.
void ServerClient::configure(const engine::Settings& settings) {
    HOST = settings.text(engine::Settings::GAME_HOST, HOST);
    signId = settings.text(engine::Settings::SIGN_ID, signId);
    defaultPort = settings.integer(engine::Settings::GAME_PORT, defaultPort);
    connectTimeLimit = settings.number(CONNECT_TIME_LIMIT, connectTimeLimit);
    receiveTimeLimit = settings.number(RECEIVE_TIME_LIMIT, receiveTimeLimit);
    receiveQueuePackets = settings.integer(RECEIVE_QUEUE_PACKETS, receiveQueuePackets);
    receiveQueueBytes = settings.number(RECEIVE_QUEUE_BYTES, receiveQueueBytes);
    receiveChatLines = settings.integer(RECEIVE_CHAT_LINES, receiveChatLines);
    silenceIntervals = settings.integer(SILENCE_INTERVALS, silenceIntervals);
    // Negative sizes become 0 before the cast, because converting a negative double to an unsigned
    // type is undefined.
    ChannelRouter::maxMessageBytes = static_cast<std::size_t>(
        std::max(0.0, settings.number(CHANNEL_MESSAGE_BYTES, ChannelRouter::DEFAULT_MESSAGE_BYTES)));
}

// Clients must be owned by a shared_ptr, since signInOnWorker calls shared_from_this; the private
// constructor leaves this as the way to make one.
std::shared_ptr<ServerClient> ServerClient::create(bool checkIPV6) {
    return std::shared_ptr<ServerClient>(new ServerClient(checkIPV6));
}

ServerClient::ServerClient(bool checkIPV6) : ipv6(checkIPV6), link(SocketLink::create(checkIPV6)) {}

ServerClient::~ServerClient() {
    // Write jobs hold their own references to the link, so releasing ours might not end it; it is
    // closed explicitly.
    link->close();
}

bool ServerClient::isConnected() const {
    return link->isConnected();
}

std::string ServerClient::connectedIP() const {
    // The host is copied out under the lock, because a sign-in worker may be replacing the string
    // at that moment.
    std::lock_guard lock(ipLock);
    return lastHost;
}

void ServerClient::setConnectedIP(const std::string& host) {
    std::lock_guard lock(ipLock);
    lastHost = host;
}

// Reads gameId, so the id of the game being entered must be stored before the call. "Reg" is added
// only when reg is exactly 1; with other values the key is absent.
std::string ServerClient::signInDocument(const LoginInfo& loginInfo, int reg, const std::string& deviceId) const {
    JSONNode document = JSONNode::object()
                            .add("Userid", 1)
                            .add("Username", JSONNode::quoted(loginInfo.name))
                            .add("From", "mkarno")
                            .add("gameid", gameId.load())
                            .add("deviceId", deviceId)
                            .add("Signid", signId);
    if (reg == 1) document.add("Reg", 1);
    return document.toChannelText();
}

void ServerClient::login(const LoginInfo& loginInfo, int reg) {
    onConnecting = true;
    connectAndSignIn(loginInfo, reg, SessionContext::current().deviceId());
}

// Does not raise the connecting flag itself: the worker raises it when it starts, so
// isOnConnecting may still be false just after the return. loginInBackground raises it before the
// worker is made.
void ServerClient::loginChangeGame(const LoginInfo& loginInfo) {
    signInOnWorker(loginInfo, 0, changeGamePauseMs);
}

void ServerClient::loginInBackground(const LoginInfo& loginInfo, int reg) {
    onConnecting = true;
    signInOnWorker(loginInfo, reg, 0);
}

void ServerClient::signInOnWorker(const LoginInfo& loginInfo, int reg, int pauseMs) {
    // The worker holds the connection so that it outlives a caller that drops it during the pause. The device id
    // is read here: the application's state belongs to the main thread.
    auto self = shared_from_this();
    std::string deviceId = SessionContext::current().deviceId();
    // The login data is captured by value, since the caller's object may be gone by the time the
    // pause ends.
    SThread::run([self, loginInfo, reg, deviceId, pauseMs] {
        self->onConnecting = true;
        if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        self->connectAndSignIn(loginInfo, reg, deviceId);
    });
}

void ServerClient::connectAndSignIn(const LoginInfo& loginInfo, int reg, const std::string& deviceId) {
    // A sign-in on a connection whose receive has stalled would wait behind a frame that never ends.
    if (!link->isConnected() || link->receiveStalled()) {
        if (link->isConnected()) Debug::LogWarning("the connection's receive has stalled: signing in on a fresh one");
        Debug::Log("login host: " + loginInfo.host);
        setConnectedIP(loginInfo.host);
        // Seconds become whole milliseconds: the default 6.0 gives 6000.
        auto limit = std::chrono::milliseconds(static_cast<long long>(connectTimeLimit * 1000));
        // A limit of 0 (or less) is no limit.
        const auto receiveTime =
            std::chrono::milliseconds(static_cast<long long>(std::max(receiveTimeLimit, 0.0) * 1000));
        // A packet limit of 0 or less, or a byte limit below 1, becomes SIZE_MAX, which no queue
        // reaches. The chat limit differs: a negative value becomes 0, not unlimited.
        SocketLink::ReceiveLimits receive{
            receiveTime, receiveQueuePackets > 0 ? static_cast<std::size_t>(receiveQueuePackets) : SIZE_MAX,
            receiveQueueBytes >= 1 ? static_cast<std::size_t>(receiveQueueBytes) : SIZE_MAX,
            [](const Wire::ProtocolObject& packet) {
                return TableMessageRouter::isChatLine(packet) || ServiceTransportPacketProcessor::isChatLine(packet);
            },
            static_cast<std::size_t>(std::max(receiveChatLines, 0))};
        link->connect(loginInfo.host, static_cast<uint16_t>(PORT), limit, receive);
    }
    // Stored before the request is built, because signInDocument reads it; the other way round the
    // document would carry the previous game's id.
    gameId = loginInfo.gameID;
    Debug::Log("login game host: " + std::to_string(gameId));
    proto::LoginRequestPacket request(signInDocument(loginInfo, reg, deviceId), loginInfo.password,
                                      loginInfo.operatorID, {});
    sendPacket(request);
}

void ServerClient::processEvents() {
    // Runs ahead of the gate check, so a silent connection is closed even while processing is
    // locked.
    closeWhenSilent();
    if (link->queued() == 0 || pauseReceiving) return;
    auto packet = link->take();
    // The queue is shared with the network thread, so the earlier count does not promise a packet.
    if (!packet) return;
    // The packet has already left the queue: one whose handler throws is logged and not tried
    // again, and the next step goes on with the one after it.
    try {
        handlePacket(*packet);
    } catch (const InvalidOperationException&) {
        Debug::Log("******************************************");
        Debug::Log("catched System.InvalidOperationException in processEvents");
    } catch (const engine::DeadReference& failure) {
        // Logged only on its first report, so a dead object that is hit step after step does not
        // fill the log.
        if (failure.firstReport()) Debug::LogException(failure);
    } catch (const std::exception& failure) {
        Debug::LogException(failure);
    }
}

// Must follow the conditions of processEvents, or the loop would sleep through work or wake for
// none. With packets waiting behind a closed gate, only the silence deadline of a live link
// counts.
engine::Due ServerClient::nextDue() const {
    if (!pauseReceiving && link->queued() > 0) return engine::Due::step();
    if (!link->isConnected()) return engine::Due::never();
    return engine::Due::stepAtRealTime(liveness.deadline(silenceIntervals));
}

void ServerClient::closeWhenSilent() {
    if (!link->isConnected()) return;
    // Read once, so that the check and the logged silence use the same moment.
    const double now = engine::Time::unscaledTimeExact();
    if (!liveness.lost(now, link->traffic(), silenceIntervals)) return;
    Debug::LogWarning(fmt::format(
        "the server's pings stopped: nothing came for {:.1f} s, more than {} of its intervals of {:.1f} s; closing "
        "the connection",
        liveness.silence(now), silenceIntervals, liveness.interval()));
    link->close();
}

void ServerClient::handlePacket(Wire::ProtocolObject& packet) {
    Debug::Log("<--------- receive: " + packet.ToString());
    SessionContext::current().packetReceived();
    PacketRouter::dispatch(*this, packet);
}

void ServerClient::handleJoinResponsePacket(proto::JoinResponsePacket& packet) {
    PacketRouter::dispatch(*this, packet);
}

void ServerClient::dropSocket() {
    Debug::LogWarning("dropping the socket");
    link->close();
}

void ServerClient::lockProcessing() {
    Debug::Log("lockProcessing");
    // Stops only the hand-over to handlers; packets that arrive meanwhile stay queued in their
    // order.
    pauseReceiving = true;
}

void ServerClient::unLockProcessing() {
    Debug::Log("unLockProcessing");
    pauseReceiving = false;
}

void ServerClient::ignoreAllEvents() {
    // Discards what waits now without handling it; the gate is left as it is.
    link->clearQueue();
}

std::size_t ServerClient::queuedPackets() const {
    return link->queued();
}

void ServerClient::disconnect() {
    send(SessionSends::logout);
    Debug::LogWarning("socket.Connected, call socket.Disconnect");
    if (SessionContext::current().debugOn()) Debug::LogWarning("server client disconnect");
    // The shutdown takes its turn behind every frame sent before it.
    auto link = this->link;
    // Tickets set the order of work on the socket: if the logout frame drew 7 and this draws 8,
    // the shutdown waits for 7.
    uint64_t ticket = link->takeTicket();
    try {
        SThread::run([link, ticket] { link->shutdown(ticket); });
    } catch (...) {
        // No job will use the ticket now, so it is given up to keep later ones from waiting on it.
        link->abandon(ticket);
        throw;
    }
}
