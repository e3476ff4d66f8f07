/*
 * Made-up table messages are built here as JSON and fed to the client's own table message router,
 * as if they had come in a transport packet. The send functions, swapCard, fsc and ufsc each build
 * one event and pass it to handle, which wraps it and needs an application connection to route it.
 * The remaining operations work on the client directly: they load the game scene, clear a hand or
 * move a node.
 */
#include "app/devtools/MyPacket.h"

#include "app/GameApplication.h"
#include "app/scene/LevelManager.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "engine/Node.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/routing/TableMessageRouter.h"

namespace proto = game::io::protocol;

void MyPacket::handle(const JSONNode& message) {
    // The router takes the connection by dereference, so without one the message is dropped with a
    // warning.
    const auto& connection = GameApplication::connection();
    if (!connection) {
        Debug::LogWarning("MyPacket: no connection to route a table message for");
        return;
    }
    // The message travels as the bytes of its JSON text, so the router has to parse it just as it
    // would a received one.
    auto bytes = BaseUtils::getBytes(message.toChannelText());
    proto::GameTransportPacket packet(TABLE_ID, Gold::clamp(GameApplication::user().id),
                                      std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    TableMessageRouter::handleGameTransportPacket(*connection, packet);
}

// One player entry with fixed test values. sendJTable sends it alone and sendCTable puts it in the
// table's player list, so both describe the same player.
JSONNode MyPacket::player(const std::string& name) {
    return JSONNode::object()
        .add("N", JSONNode(name))
        .add("Url", "")
        .add("sIP", TEST_ADDRESS)
        .add("AG", 50000)
        .add("OV", 0)
        .add("VIP", 1)
        .add("isStart", false)
        .add("IK", 0)
        .add("G", 0)
        .add("Av", 1)
        .add("FId", "")
        .add("GId", 0);
}

void MyPacket::goToGameScene() {
    LevelManager::Load(GameApplication::GAMESCENE);
}

void MyPacket::sendLCTable() {
    // The value of "data" is a string holding the JSON array, not an array node; the other events
    // with "data" also carry their content as text.
    handle(JSONNode::object().add("evt", "lc").add("data", "[41,3,47,17,19,14,9,6,12,13,20,26,50]"));
}

void MyPacket::sendRTable() {
    handle(JSONNode::object().add("evt", "rtable").add("Name", TEST_PLAYER));
}

void MyPacket::sendJTable() {
    handle(JSONNode::object().add("evt", "jtable").add("data", player(TEST_PLAYER).toChannelText()));
}

void MyPacket::sendCTable() {
    Debug::Log(" +++++ send stable()");
    // The table uses the same TABLE_ID as the packet built in handle, so message and packet agree
    // on the table.
    JSONNode table = JSONNode::object()
                         .add("N", "Bàn thử")
                         .add("M", 100)
                         .add("Id", TABLE_ID)
                         .add("T", 0)
                         .add("V", 0)
                         .add("AG", 10)
                         .add("S", 9)
                         .add("ArrP", JSONNode::array().append(player(TEST_PLAYER)));
    handle(JSONNode::object().add("evt", "ctable").add("data", table.toChannelText()));
}

// Despite its name it exchanges no cards: it sends a "finish" event with the results of two
// players.
void MyPacket::swapCard() {
    auto result = [](const std::string& name, int first) {
        JSONNode cards = JSONNode::array();
        // Each hand is 13 consecutive numbers, so first = 1 gives 1 to 13 and first = 14 gives 14
        // to 26, with no card in both hands.
        for (int i = 0; i < 13; ++i) cards.append(first + i);
        return JSONNode::object()
            .add("N", JSONNode(name))
            .add("M", 6)
            .add("BL", false)
            .add("MB", 0)
            .add("AG", 600)
            .add("ArrCard", std::move(cards));
    };
    JSONNode results = JSONNode::array().append(result(TEST_PLAYER, 1)).append(result("tester02", 14));
    JSONNode message = JSONNode::object().add("evt", "finish").add("data", results.toChannelText());
    Debug::Log(message.toChannelText());
    handle(message);
}

void MyPacket::fsc() {
    handle(JSONNode::object().add("evt", "fsc").add("Name", TEST_PLAYER));
}

void MyPacket::ufsc() {
    handle(JSONNode::object().add("evt", "ufsc").add("Name", TEST_PLAYER));
}

void MyPacket::clearCard() {
    SuperScene* scene = SuperScene::instance();
    // The log line covers two cases: no scene is present, or the scene reports that it cleared no
    // hand for the test player.
    if (!scene || !scene->clearOtherPlayerHand(TEST_PLAYER)) {
        // Appended, not added up: g++ 12 misreads the temporaries of `string + const char*` as out of bounds.
        std::string line = "MyPacket: ";
        line.append(TEST_PLAYER).append(" has no seat of another player here");
        Debug::Log(line);
    }
}

void MyPacket::onMoving(float x, float y) {
    // The position is relative to the node's parent, and nothing happens when no node of that name
    // is found.
    if (engine::Node* moved = engine::Node::find(MOVED_OBJECT)) moved->transform().setLocalPosition({x, y, 0});
}

// Puts the node at a fixed place, (100, 100), wherever onMoving left it; no starting position is
// remembered.
void MyPacket::endMoving() {
    if (engine::Node* moved = engine::Node::find(MOVED_OBJECT)) moved->transform().setLocalPosition({100, 100, 0});
}
