// The sending side of the connection: the traffic log, one frame per packet written by a worker job, the two
// channels and every named send.
#include <stdexcept>
#include <system_error>

#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "base/Redaction.h"
#include "engine/Listeners.h"
#include "engine/MainThread.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/SThread.h"
#include "session/ServerClient.h"
#include "session/SessionContext.h"
#include "session/SessionSends.h"
#include "session/SocketLink.h"
#include "session/User.h"

namespace proto = game::io::protocol;
using game::io::protocol::Param;

namespace {

std::string textOf(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Both channels carry their JSON as the UTF-8 bytes of its channel text.
std::vector<uint8_t> bytesOf(const JSONNode& message) {
    auto bytes = BaseUtils::getBytesUTF8(message.toChannelText());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The screens' listeners of the connection's notices; main thread only.
struct Notices {
    engine::Listeners<> forcedReconnect;
    engine::Listeners<const std::string&> showWaiting;
    engine::Listeners<> roomChosen;
};
// Built on first use and shared by all connections, so a screen's subscription goes on working
// when the client is replaced by a new one.
Notices& notices() {
    static Notices n;
    return n;
}

// Wraps an int as a typed parameter; the byte order is the one BaseUtils::IntToByteArray produces.
Param intParam(std::string key, int value) {
    auto bytes = BaseUtils::IntToByteArray(value);
    return Param(std::move(key), static_cast<uint8_t>(proto::Enums::ParameterType::INT),
                 std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace

engine::Subscription ServerClient::onForcedReconnect(std::function<void()> listener) {
    return notices().forcedReconnect.add(std::move(listener));
}

engine::Subscription ServerClient::onShowWaiting(std::function<void(const std::string&)> listener) {
    return notices().showWaiting.add(std::move(listener));
}

engine::Subscription ServerClient::onRoomChosen(std::function<void()> listener) {
    return notices().roomChosen.add(std::move(listener));
}

// Packs the frame on the calling thread, draws its place in the write order, then leaves the
// socket write to a worker. Returning therefore means the write was handed over, not that the
// bytes went out; write errors show up in the job, while a failure to pack or to start the job
// throws here.
void ServerClient::sendPacket(const Wire::ProtocolObject& packet) {
    // The text goes through Redaction before it reaches the log; a new log line for outgoing data
    // should do the same.
    Debug::Log("---------> send: " + Redaction::packetText(packet.ToString()));
    std::vector<uint8_t> frame = link->serializer().pack(packet);

    // The job captures the link and the failure flag by shared pointer instead of this, so it may
    // outlive the client.
    auto link = this->link;
    auto failed = writeFailed;
    // Taken after packing: if pack throws, no ticket is left open to block later frames. Worker
    // threads may start in any order, but the tickets keep the frames in call order.
    uint64_t ticket = link->takeTicket();
    // Mutable, because the captured frame is moved into write instead of copied.
    auto job = [link, failed, ticket, frame = std::move(frame)]() mutable {
        std::string error;
        switch (link->write(ticket, std::move(frame), &error)) {
            case SocketLink::WriteResult::Written:
                break;
            case SocketLink::WriteResult::NotConnected:
                // Only logged: a link that is not connected does not raise the lost-connection
                // notice, which is kept for socket errors.
                Debug::Log("socket not sent");
                break;
            case SocketLink::WriteResult::SocketError:
                Debug::LogException(std::runtime_error("socket error while sending: " + error));
                // Scenes live on the main thread: the lost-connection dialog is opened there, once.
                if (!failed->exchange(true)) {
                    engine::MainThread::post([] { notices().forcedReconnect(); });
                }
                break;
        }
    };
    try {
        SThread::run(std::move(job));
    } catch (...) {
        link->abandon(ticket);  // later frames must not wait for one that will never come
        throw;
    }

    // Only the two transport packets carry a JSON payload worth a second log line; for other types
    // both casts give null and nothing is added.
    if (auto* service = dynamic_cast<const proto::ServiceTransportPacket*>(&packet)) {
        Debug::Log("send: " + Redaction::message(textOf(service->servicedata)));
    } else if (auto* table = dynamic_cast<const proto::GameTransportPacket*>(&packet)) {
        Debug::Log("send: " + Redaction::message(textOf(table->gamedata)));
    }
}

// True means that the packet was built and handed to a worker; exceptions up to that point are
// logged and turned into false, so callers need no handler.
bool ServerClient::sendService(const JSONNode& message) {
    try {
        proto::ServiceTransportPacket packet(SERVICE_PID, 1, SERVICE_CONTRACT,
                                             static_cast<uint8_t>(proto::Enums::ServiceIdentifier::CONTRACT),
                                             bytesOf(message));
        sendPacket(packet);
        return true;
    } catch (const std::exception& failure) {
        Debug::LogException(failure);
        return false;
    }
}

// Addresses the message with the table id and signed-in user of this moment, so tableId must be
// set before the first table message. It does not check the table's state; send and sendAs do that
// before they come here.
void ServerClient::sendDataGame(const JSONNode& message) {
    try {
        proto::GameTransportPacket packet(tableId, Gold::clamp(SessionContext::signedInUser().id), bytesOf(message));
        sendPacket(packet);
    } catch (const std::exception& failure) {
        Debug::LogException(failure);
    }
}

int ServerClient::tableState() {
    return SessionContext::current().tableState();
}

bool ServerClient::tableAllows(const char* evt, bool allowed) {
    if (!allowed) {
        static constexpr const char* names[] = {"WAITING", "PLAYING", "VIEWING", "MUABANCUA"};
        const int state = tableState();
        // The range check guards the array: state 2 is logged as VIEWING, while 7 has no name and
        // is logged as "7".
        const std::string name = state >= 0 && state < 4 ? names[state] : std::to_string(state);
        Debug::LogWarning(std::string("table message ") + evt + " not sent: the table is " + name);
    }
    return allowed;
}

bool ServerClient::isMessageOf(const char* evt, const JSONNode& built) {
    // The object check comes first, so the key is only looked up in a node that can have one.
    if (built.isObject() && built.getString("evt") == evt) return true;
    Debug::LogWarning(std::string("a message sent as ") + evt + " is not one: not sent");
    return false;
}

void ServerClient::sendSelectGame(int gid) {
    send(SessionSends::selectGame, gid);
}

void ServerClient::sendSelectGame() {
    sendSelectGame(gameId);
}

void ServerClient::sendSelectR(const RoomGame& room) {
    send(SessionSends::selectRoom, gameId.load(), room.id);
    SessionContext::current().appEvent("LumoGameRoomClick");
    // Listeners run inside this call, after the selection has been sent.
    notices().roomChosen();
}

std::string ServerClient::lobbyAddress(const RoomGame& room) const {
    // Level 2 and room 5 give "2/5".
    return std::to_string(levelId) + "/" + std::to_string(room.id);
}

void ServerClient::subcribeRoom(const RoomGame& room) {
    // The address depends on levelId at the time of the call. Unsubscribe before changing levelId,
    // or the address sent then will not match the one subscribed here.
    sendPacket(proto::LobbySubscribePacket(proto::Enums::LobbyType::REGULAR, gameId, lobbyAddress(room)));
}

void ServerClient::unsubcribeRoom(const std::optional<RoomGame>& room) {
    // No room chosen means no subscription to end, so sendJoinTable can pass currentRoom
    // unchecked.
    if (!room) return;
    std::string address = lobbyAddress(*room);
    if (address.empty()) return;
    sendPacket(proto::LobbyUnsubscribePacket(proto::Enums::LobbyType::REGULAR, gameId, address));
}

void ServerClient::sendJoinTable(int id) {
    // Sent first, and the write order keeps it ahead of the join request. currentRoom itself keeps
    // its value.
    unsubcribeRoom(currentRoom);
    sendPacket(proto::JoinRequestPacket(id, 255, {}));
}

void ServerClient::sendLeaveTable() {
    sendPacket(proto::LeaveRequestPacket(tableId));
}

std::vector<Param> ServerClient::createTableParams(int stake, int capacity, const std::vector<Param>& adparams) const {
    std::vector<Param> params;
    params.push_back(intParam("gameId", gameId));
    auto name = BaseUtils::ObjectToByteArray(std::string(TABLE_NAME));
    params.emplace_back("Name", static_cast<uint8_t>(proto::Enums::ParameterType::STRING),
                        name ? std::vector<uint8_t>(name->begin(), name->end()) : std::vector<uint8_t>{});
    params.push_back(intParam("Mark", stake));
    // 32-bit arithmetic, as the server computes it.
    params.push_back(intParam("AG", static_cast<int>(static_cast<uint32_t>(stake) * 10u)));
    params.push_back(intParam("Vip", 0));
    params.push_back(intParam("Player", capacity));
    // The caller's extras come after the six fixed parameters, in the order given.
    params.insert(params.end(), adparams.begin(), adparams.end());
    return params;
}

void ServerClient::sendCreateGame(int stake, int capacity, const std::vector<Param>& adparams) {
    // The capacity travels twice, as one byte here and as the full int "Player", so it must lie
    // within 0 to 255 for the two to agree.
    sendPacket(proto::CreateTableRequestPacket(1, gameId, static_cast<uint8_t>(capacity),
                                               createTableParams(stake, capacity, adparams), {}));
    SessionContext::current().appEvent("LumoGameCreatetableConfirm");
}

void ServerClient::sendQueryEmails(int t, int p) {
    send(SessionSends::queryMail, t, p);
    // Asks the screens for the waiting overlay once the query has been handed over, without
    // waiting for the answer.
    notices().showWaiting("common_waitingdialog_loading");
}

void ServerClient::sendQueryEmails() {
    sendQueryEmails(10, 1);
}

void ServerClient::getLogCashOut() {
    send(SessionSends::cashOutHistory);
}

void ServerClient::sendReadyGame() {
    // The event is reported only when the message was accepted for sending, so a refused ready
    // click is not counted.
    if (!send(SessionSends::ready)) return;
    SessionContext::current().appEvent("LumoPlayReadyClick");
}

void ServerClient::sendStartGame() {
    send(SessionSends::start);
}

void ServerClient::sendKickPlayer(const std::string& name) {
    send(SessionSends::kick, name);
}

void ServerClient::sendChatInGame(const std::string& thisPlayerName, const std::string& content,
                                  const std::string& type, const std::string& nname) {
    // The argument order changes here: nname is the last parameter of this method but the second
    // of SessionSends::chat. All are strings, so a mix-up would still compile.
    const JSONNode message = SessionSends::chat(thisPlayerName, nname, content, type);
    Debug::Log(message.toChannelText());
    // Goes straight to the table channel, without the state check that send would make.
    sendDataGame(message);
}

void ServerClient::sendUAG() {
    send(SessionSends::userGold);
}
