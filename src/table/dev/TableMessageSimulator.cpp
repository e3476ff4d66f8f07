/*
 * Makes up table messages as JSON, and inject wraps the text in a transport packet and hands it to
 * the table's packet processor. The label's text is the state the operations share: it names the
 * seat that acts, and a play or a pass moves it on after handing the message over. Messages for a
 * running table take their table id from the connection, while the seats for turn order and
 * results come from the current Game.
 */
#include "table/dev/TableMessageSimulator.h"

#include <array>

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/model/Game.h"
#include "table/routing/GameTransportPacketProcessor.h"
#include "table/seats/ThisPlayer.h"

namespace {

struct TestPlayer {
    const char* name;
    const char* address;
    int gold;
    int vip;
};

// Made-up players; their avatar link is their name. The addresses are of a test network.
constexpr std::array<TestPlayer, 4> TEST_PLAYERS = {{{"tester_lan", "10.0.0.11", 1'250'000, 2},
                                                     {"tester_minh", "10.0.0.12", 480'000, 1},
                                                     {"tester_hoa", "10.0.0.13", 3'100'000, 4},
                                                     {"tester_khoa", "10.0.0.14", 95'000, 0}}};
constexpr const char* USER_TEST_ADDRESS = "10.0.0.10";
// A hand of nine for the seat records of the table-building messages (the hand data a table may read), and the
// remaining cards of every seat but the named one in the made-up results.
constexpr std::array<int, 9> NINE = {14, 41, 16, 29, 17, 5, 23, 36, 11};

JSONNode codes(const std::array<int, 9>& values) {
    JSONNode out = JSONNode::array();
    for (int v : values) out.append(v);
    return out;
}

// Builds one seat under the message's short field names; the fields from IK to GId are fixed at
// zero.
JSONNode seatRecord(const std::string& name, const std::string& avatar, const std::string& address, std::int64_t gold,
                    std::int64_t ov, int vip, bool ready, bool tableBuilding) {
    JSONNode seat = JSONNode::object()
                        .add("N", name)
                        .add("Url", avatar)
                        .add("sIP", address)
                        .add("AG", gold)
                        .add("OV", ov)
                        .add("VIP", vip)
                        .add("isStart", ready)
                        .add("IK", 0)
                        .add("Av", 0)
                        .add("FId", 0)
                        .add("G", 0)
                        .add("GId", 0);
    // The seats of vtable, stable and ctable carry the card arrays; the seat of a jtable leaves
    // them out.
    if (tableBuilding) {
        seat.add("Arr", codes(NINE));
        seat.add("ArrD", JSONNode::array().append(1).append(2));
        seat.add("ArrH", JSONNode::array());
    }
    return seat;
}

JSONNode testSeat(const TestPlayer& p, bool ready, bool tableBuilding) {
    return seatRecord(p.name, p.name, p.address, p.gold, 0, p.vip, ready, tableBuilding);
}

// The name has to be the user's inGameName, because Game::addPlayer tells the user's seat from the
// others by that name.
JSONNode userSeat(bool ready, bool withOv) {
    const User& user = GameApplication::user();
    return seatRecord(user.inGameName(), user.avatarUrl(), USER_TEST_ADDRESS, user.ag, withOv ? user.ov : 0, user.vip,
                      ready, true);
}

// The numbers change order on the way into the record: the 10, 0, 10, 4 of sendVtable become M 10,
// V 0, AG 10 and S 4.
JSONNode tableRecord(int tableid, int stake, int vip, int agx, int s, JSONNode seats) {
    return JSONNode::object()
        .add("N", "abc")
        .add("M", stake)
        .add("Id", tableid)
        .add("T", 0)
        .add("V", vip)
        .add("AG", agx)
        .add("S", s)
        .add("ArrP", std::move(seats));
}

// The payload goes in as text, not as a nested object, so a reader has to parse "data" a second
// time after the message itself.
JSONNode withData(const char* evt, const JSONNode& data) {
    return JSONNode::object().add("evt", evt).add("data", data.toChannelText());
}

// A JSON array of card codes from the developer's text; an empty array for text that is not one.
JSONNode cardArray(const std::string& text) {
    auto parsed = JSONNode::parse(text);
    // Valid JSON of another kind, such as a number or an object, is turned down like text that
    // does not parse.
    if (parsed && parsed.node().isArray()) return std::move(parsed).node();
    Debug::LogWarning("simulator: the cards are no JSON array: " + text);
    return JSONNode::array();
}

// Without a connection the id is 0, and the message is still handed to the processor.
int currentTable() {
    const auto& connection = GameApplication::connection();
    return connection ? connection->tableId : 0;
}

}  // namespace

void TableMessageSimulator::inject(int tableid, const std::string& text) {
    game::io::protocol::GameTransportPacket packet;
    packet.tableid = tableid;
    packet.gamedata.assign(text.begin(), text.end());
    GameTransportPacketProcessor::handleGameTransportPacket(packet);
}

// A missing label and a blank one both give an empty string, and the name is not checked against
// the seats here.
std::string TableMessageSimulator::selectedPlayer() const {
    engine::Node* label = engine::Node::find(SELECTED_LABEL);
    auto* text = label ? label->get<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

void TableMessageSimulator::setSelectedPlayer(const std::string& name) {
    engine::Node* label = engine::Node::find(SELECTED_LABEL);
    if (auto* text = label ? label->get<engine::Text>() : nullptr) text->setText(name);
}

std::string TableMessageSimulator::nextPlayerName() const {
    auto table = Game::current();
    if (!table || table->players.empty()) return {};
    const auto seat = table->getPlayer(selectedPlayer());
    auto index = seat ? table->indexOf(*seat) : std::nullopt;
    // Covers no match for the label's name; an empty name is the answer the callers pass on.
    if (!index) return {};
    // The remainder closes the circle: with four seats, index 3 is followed by (3 + 1) % 4 = 0.
    return table->players[(*index + 1) % table->players.size()]->name;
}

void TableMessageSimulator::sendVtable(int tableid) {
    Debug::Log(" +++++ send vtable()");
    JSONNode seats = JSONNode::array();
    // The first three made-up players, all ready; the user has no seat in this table.
    for (std::size_t i = 0; i < 3; ++i) seats.append(testSeat(TEST_PLAYERS[i], true, true));
    inject(tableid, withData("vtable", tableRecord(tableid, 10, 0, 10, 4, std::move(seats))).toChannelText());
}

void TableMessageSimulator::sendStable(int tableid) {
    Debug::Log(" +++++ send stable()");
    // The order of the appends is the seat order: the user comes third and is not ready, and of
    // the others just the first is.
    JSONNode seats = JSONNode::array()
                         .append(testSeat(TEST_PLAYERS[0], true, true))
                         .append(testSeat(TEST_PLAYERS[1], false, true))
                         .append(userSeat(false, false))
                         .append(testSeat(TEST_PLAYERS[2], false, true));
    inject(tableid, withData("stable", tableRecord(tableid, 10, 0, 10, 4, std::move(seats))).toChannelText());
}

void TableMessageSimulator::sendCtable(int tableid) {
    // The user sits alone and ready, and this is the one message that carries the user's real ov.
    JSONNode seats = JSONNode::array().append(userSeat(true, true));
    inject(tableid,
           withData("ctable", tableRecord(tableid, 65535, 65536, 100, 65536, std::move(seats))).toChannelText());
}

void TableMessageSimulator::sendLtable() {
    inject(currentTable(), JSONNode::object().add("evt", "ltable").add("Name", selectedPlayer()).toChannelText());
}

void TableMessageSimulator::sendRtable() {
    inject(currentTable(), JSONNode::object().add("evt", "rtable").add("Name", selectedPlayer()).toChannelText());
}

void TableMessageSimulator::sendJtable() {
    // The newcomer takes the label's text as name and avatar, but address, gold and vip from the
    // fourth made-up player, whom vtable and stable do not seat.
    const std::string name = selectedPlayer();
    const TestPlayer& p = TEST_PLAYERS[3];
    inject(currentTable(),
           withData("jtable", seatRecord(name, name, p.address, p.gold, 0, p.vip, false, false)).toChannelText());
}

void TableMessageSimulator::sendLc(const std::string& cards) {
    // The hand goes where the handlers read it ("Arr"); the first seat plays first.
    auto table = Game::current();
    // Without a table or seats the name is empty, and the message goes out all the same.
    const std::string first = table && !table->players.empty() ? table->players.front()->name : std::string();
    // "data" carries the developer's text untouched, so it still holds what was typed when
    // cardArray refuses it and "Arr" is empty.
    inject(currentTable(), JSONNode::object()
                               .add("evt", "lc")
                               .add("data", cards)
                               .add("Arr", cardArray(cards))
                               .add("NName", first)
                               .toChannelText());
}

void TableMessageSimulator::sendbm(const std::string& cards) {
    // The same seat stands in both N and NN, and the label is left alone, unlike in sendDc and
    // sendCc.
    const std::string name = selectedPlayer();
    inject(currentTable(), JSONNode::object()
                               .add("evt", "bm")
                               .add("N", name)
                               .add("NN", name)
                               .add("Arr", cardArray(cards))
                               .toChannelText());
}

void TableMessageSimulator::sendDc(const std::string& cards) {
    // Worked out before the message goes in, so that NN and the label get the same name even if
    // handling the message changes the seats.
    const std::string next = nextPlayerName();
    inject(currentTable(), JSONNode::object()
                               .add("evt", "dc")
                               .add("N", selectedPlayer())
                               .add("NN", next)
                               .add("MC", 0)
                               .add("Arr", cardArray(cards))
                               .toChannelText());
    // When the label named no seat, next is empty and this blanks the label.
    setSelectedPlayer(next);
}

void TableMessageSimulator::sendCc() {
    const std::string next = nextPlayerName();
    inject(currentTable(),
           JSONNode::object().add("evt", "cc").add("N", selectedPlayer()).add("NN", next).toChannelText());
    setSelectedPlayer(next);
}

// Gives each seat a made-up result. M and AG are drawn separately, in thousands, so they need not
// agree with each other, nor add up to zero over the table.
void TableMessageSimulator::sendFinish() {
    auto table = Game::current();
    const std::string named = selectedPlayer();
    JSONNode results = JSONNode::array();
    // Without a table the message still goes out, with an empty list of results.
    if (table) {
        for (const auto& seat : table->players) {
            const bool isNamed = seat->name == named;
            // The named seat ends with no cards and V 0, every other seat with the nine codes of
            // NINE and V 10.
            JSONNode left = isNamed ? JSONNode::array() : codes(NINE);
            results.append(JSONNode::object()
                               .add("N", seat->name)
                               .add("M", engine::Random::range(-50, 50) * 1000)
                               .add("V", isNamed ? 0 : 10)
                               .add("AG", engine::Random::range(-50, 50) * 1000)
                               .add("D", engine::Random::range(1, 20))
                               .add("Arr", left)
                               .add("ArrCard", left));
        }
    }
    inject(currentTable(), withData("finish", results).toChannelText());
}
