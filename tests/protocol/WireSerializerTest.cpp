/*
 * Holds the wire format to fixed byte sequences, from single primitives up to whole packets. The
 * vectors function returns a table of rows, made by one small builder per kind of check, and a
 * single test walks the table and branches on the row's Form. Rows that decode a packet meet again
 * in a common tail that compares its text, its class and its content. Expected bytes are written
 * out by hand, so encoding and decoding are judged against them and not merely against each other;
 * a mistake made the same way in both would still show.
 */
#include "protocol/WireSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WireTestUtil.h"
#include "protocol/PacketInputStream.h"
#include "protocol/PacketOutputStream.h"
#include "protocol/ProtocolObjectFactory.h"
#include "protocol/WirePacketInfo.h"

namespace {

using namespace game::io::protocol;
using wiretest::bytes;
using wiretest::hex;
using ObjectMaker = std::function<std::unique_ptr<Wire::ProtocolObject>()>;

// Decides which branch of the test runs and so which members of Vector must be filled. A new value
// needs a builder below and a case in the switch, which has no default branch.
enum class Form {
    CLIENT_FRAME,  // pack gives the bytes; unpack of the bytes packs back to them
    SERVER_FRAME,  // packFromServer gives the bytes; unpack of the bytes packs back (from the server) to them
    PAYLOAD,       // packObject gives the bytes; the payload framed and unpacked packs back to them
    DECODES,       // unpack of the frame succeeds (text and check hold)
    DECODE_FAILS,  // unpack of the frame throws DecodeError with exactly `error`
    ENCODE_FAILS,  // pack throws EncodeError with exactly `error`
    STREAM,        // write gives the bytes; read over the bytes holds
    STREAM_FAILS,  // write throws EncodeError with exactly `error` and leaves the buffer empty
    HEADER,        // readHeader over the bytes; check holds
};

// One row of the table. Members that a form does not use stay empty. The common tail tests text,
// object and check before using them, but write, read and header are called without a test, so
// their builders must supply them.
struct Vector {
    std::string name;
    Form form = Form::CLIENT_FRAME;
    std::string hexBytes;
    ObjectMaker object;
    std::string text;   // expected text form of the decoded object, when not empty
    std::string error;  // expected failure message
    std::function<void(const Wire::ProtocolObject&)> check;
    std::function<void(Wire::PacketOutputStream&)> write;
    std::function<void(Wire::PacketInputStream&)> read;
    std::function<void(const WireTest::WirePacketInfo&)> header;
};

// Captures a copy and makes a fresh object from it on each call. The test may therefore ask for
// the object several times, and rows can be copied even though they yield unique pointers.
template <class T>
ObjectMaker make(T object) {
    return [object] { return std::make_unique<T>(object); };
}

// Sets what the builders have in common; they add the members that their form needs.
Vector base(std::string name, Form form, std::string hexBytes) {
    Vector v;
    v.name = std::move(name);
    v.form = form;
    v.hexBytes = std::move(hexBytes);
    return v;
}
// For packets in the form the client sends. The text is optional, and when left empty the text
// form is not compared.
Vector frame(std::string name, ObjectMaker object, std::string hexBytes, std::string text = {}) {
    Vector v = base(std::move(name), Form::CLIENT_FRAME, std::move(hexBytes));
    v.object = std::move(object);
    v.text = std::move(text);
    return v;
}
// Used where the server's bytes differ from the client's for the same object, as with the game
// transport packet, whose client form ends in four more bytes.
Vector serverFrame(std::string name, ObjectMaker object, std::string hexBytes) {
    Vector v = base(std::move(name), Form::SERVER_FRAME, std::move(hexBytes));
    v.object = std::move(object);
    return v;
}
// The bytes hold the payload alone, without LENGTH and class id. The test puts these in front
// before decoding, so a row needs no length worked out by hand.
Vector payload(std::string name, ObjectMaker object, std::string hexBytes, std::string text = {}) {
    Vector v = base(std::move(name), Form::PAYLOAD, std::move(hexBytes));
    v.object = std::move(object);
    v.text = std::move(text);
    return v;
}
// For frames that are read but not packed back, such as a block with bytes after its frame. The
// check is for content that the text form does not show.
Vector decodes(std::string name, std::string hexBytes, std::string text,
               std::function<void(const Wire::ProtocolObject&)> check = {}) {
    Vector v = base(std::move(name), Form::DECODES, std::move(hexBytes));
    v.text = std::move(text);
    v.check = std::move(check);
    return v;
}
// The message must match in full; there are no prefixes here as there are in the malformed input
// tests.
Vector decodeFails(std::string name, std::string hexBytes, std::string error) {
    Vector v = base(std::move(name), Form::DECODE_FAILS, std::move(hexBytes));
    v.error = std::move(error);
    return v;
}
// Has no bytes to compare, because packing is expected to throw before a frame is returned.
Vector encodeFails(std::string name, ObjectMaker object, std::string error) {
    Vector v = base(std::move(name), Form::ENCODE_FAILS, {});
    v.object = std::move(object);
    v.error = std::move(error);
    return v;
}
// Exercises the stream calls directly, without a packet around them. The two functions are
// independent: read works on the row's bytes, not on what write produced.
Vector stream(std::string name, std::function<void(Wire::PacketOutputStream&)> write, std::string hexBytes,
              std::function<void(Wire::PacketInputStream&)> read) {
    Vector v = base(std::move(name), Form::STREAM, std::move(hexBytes));
    v.write = std::move(write);
    v.read = std::move(read);
    return v;
}
// The message alone is not enough for this form: the test also requires that nothing was written.
Vector streamFails(std::string name, std::function<void(Wire::PacketOutputStream&)> write, std::string error) {
    Vector v = base(std::move(name), Form::STREAM_FAILS, {});
    v.write = std::move(write);
    v.error = std::move(error);
    return v;
}
// For the five bytes that are read ahead of a packet's body; the check receives the info after
// readHeader has run.
Vector header(std::string name, std::string hexBytes, std::function<void(const WireTest::WirePacketInfo&)> check) {
    Vector v = base(std::move(name), Form::HEADER, std::move(hexBytes));
    v.header = std::move(check);
    return v;
}

// A pointer cast gives null for another class, which is turned into an exception. That ends the
// test with a clear reason instead of letting the check read through a null pointer.
template <class T>
const T& as(const Wire::ProtocolObject& object) {
    auto* typed = dynamic_cast<const T*>(&object);
    if (!typed) throw std::runtime_error("decoded object has another class");
    return *typed;
}

// Puts the space in front of each byte, so the result can be appended directly to a hex string:
// two times EE gives " EE EE".
std::string repeat(std::string_view hexByte, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) (out += ' ') += hexByte;
    return out;
}

// A frame around a payload, LENGTH counted here: for vectors whose payload is the point.
std::string frameHex(uint8_t classId, std::string_view payloadHex) {
    // The 5 are the four bytes of LENGTH, which counts itself, and the class id. A payload of 4
    // bytes gives 00000009, eight digits without spaces between them.
    return fmt::format("{:08X} {:02X} {}", bytes(payloadHex).size() + 5, classId, payloadHex);
}

// The same frame as frameHex makes, but from bytes and through the output stream. saveArray adds
// no count of its own, so the body follows the class id directly.
std::vector<uint8_t> framed(uint8_t classId, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out;
    Wire::PacketOutputStream stream(out);
    stream.saveInt(static_cast<int32_t>(body.size() + 5));
    stream.saveUnsignedByte(classId);
    stream.saveArray(std::span(body));
    return out;
}

// Spells out the four bytes, high byte first, without the help of ParamUtil: 500 becomes 00 00 01
// F4. Each cast keeps the low eight bits of the shifted value.
Param intParam(std::string key, int32_t value) {
    return Param(std::move(key), 1,
                 {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                  static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

// Leaves both lists empty, so the payload has a fixed size of 14 bytes: 4 for the table, 2 for the
// seated number and 4 for each list's count.
TableUpdatePacket update(int32_t tableid, int16_t seated) {
    TableUpdatePacket u;
    u.tableid = tableid;
    u.seated = seated;
    return u;
}

// Builds the rows at run time, as some of their hex strings are put together from repeated bytes.
std::vector<Vector> vectors() {
    // The longest string that the two-byte length can announce, FF FF; with one byte more,
    // encoding must fail.
    const std::string string65535(65535, 'a');
    // A frame whose LENGTH is 100: table 1, pid 2, 83 message bytes.
    const std::string length100 = "00 00 00 64 64 00 00 00 01 00 00 00 02 00 00 00 53" + repeat("41", 83);
    // A byte takes three characters with its space, so the 50-byte block is the first 50 * 3 - 1 =
    // 149 characters of length100, and 46 bytes remain after LENGTH. The 120-byte block adds 20
    // bytes that belong to no frame and must be ignored. Status rows come in pairs where the edge
    // matters: 7 is the last registration status and decodes, 8 is refused. Bytes such as FF for a
    // seat check the sign: a seat reads as 255, while a kick reason of FF FF reads as -1.
    return {
        // Frames and primitive encodings.
        frame("ping with id 1", make(PingPacket(1)), "00 00 00 09 07 00 00 00 01", "PingPacket : id[1]"),
        frame("object without payload", make(SystemInfoRequestPacket()), "00 00 00 05 12", "SystemInfoRequestPacket :"),
        stream(
            "empty string", [](auto& out) { out.saveString(""); }, "00 00",
            [](auto& in) { EXPECT_EQ(in.loadString(), ""); }),
        stream(
            "absent string", [](auto& out) { out.saveString(std::string_view{}); }, "00 00",
            [](auto& in) { EXPECT_EQ(in.loadString(), ""); }),
        stream(
            "two-byte character", [](auto& out) { out.saveString("\xC3\xA9"); }, "00 02 C3 A9",
            [](auto& in) { EXPECT_EQ(in.loadString(), "\xC3\xA9"); }),
        stream(
            "string of 65535 bytes", [string65535](auto& out) { out.saveString(string65535); },
            "FF FF" + repeat("61", 65535), [string65535](auto& in) { EXPECT_TRUE(in.loadString() == string65535); }),
        streamFails(
            "string of 65536 bytes", [](auto& out) { out.saveString(std::string(65536, 'a')); },
            "String byte length is too long: bytes = 65536, max allowed = 65535"),
        encodeFails("packet with a string of 65536 bytes", make(ForcedLogoutPacket(1, std::string(65536, 'a'))),
                    "String byte length is too long: bytes = 65536, max allowed = 65535"),
        stream(
            "i16 -1", [](auto& out) { out.saveShort(-1); }, "FF FF", [](auto& in) { EXPECT_EQ(in.loadShort(), -1); }),
        stream(
            "u16 above 32767", [](auto& out) { out.saveUnsignedShort(40000); }, "9C 40",
            [](auto& in) { EXPECT_EQ(in.loadUnsignedShort(), 40000); }),
        stream(
            "i32 -2", [](auto& out) { out.saveInt(-2); }, "FF FF FF FE", [](auto& in) { EXPECT_EQ(in.loadInt(), -2); }),
        stream(
            "i64 1", [](auto& out) { out.saveLong(1); }, "00 00 00 00 00 00 00 01",
            [](auto& in) { EXPECT_EQ(in.loadLong(), 1); }),
        stream(
            "bool true", [](auto& out) { out.saveBool(true); }, "01", [](auto& in) { EXPECT_TRUE(in.loadBool()); }),
        stream(
            "bool byte 02 reads true", [](auto& out) { out.saveByte(2); }, "02",
            [](auto& in) { EXPECT_TRUE(in.loadBool()); }),
        stream(
            "i32[] with its count",
            [](auto& out) {
                std::vector<int32_t> values{1, 256};
                // The count is written separately because saveArray puts out the elements alone.
                out.saveInt(2);
                out.saveArray(std::span<const int32_t>(values));
            },
            "00 00 00 02 00 00 00 01 00 00 01 00",
            [](auto& in) {
                // The 4 is the size of one element on the wire, which lets the count be held
                // against the bytes that are left before the vector is sized by it.
                std::vector<int32_t> values(in.loadCount(4));
                // Fills the elements that are already there, so the vector must have its final
                // size before the call.
                in.loadIntArray(values);
                EXPECT_EQ(values, (std::vector<int32_t>{1, 256}));
            }),
        decodeFails("50-byte block whose LENGTH is 100", length100.substr(0, 50 * 3 - 1),
                    "Packet not fully read! Want 100 bytes, available: 46"),
        decodes("120-byte block whose LENGTH is 100", length100 + repeat("EE", 20),
                "GameTransportPacket : tableid[1] pid[2] gamedata[byte[]]",
                [](const Wire::ProtocolObject& o) { EXPECT_EQ(as<GameTransportPacket>(o).gamedata.size(), 83u); }),
        header("received header", "00 00 00 0A 64",
               [](const WireTest::WirePacketInfo& info) {
                   // LENGTH 0A is 10 and counts the header, so 5 bytes are still to come. The
                   // class id 64 is hexadecimal for 100.
                   EXPECT_EQ(info.packetLength, 10);
                   EXPECT_EQ(info.classId, 100);
                   EXPECT_EQ(info.bytesLeft, 5);
                   // Fatal, because the next line takes the first five bytes of the buffer.
                   ASSERT_EQ(info.packetBuffer.size(), 10u);
                   // The header is also copied to the front of the packet buffer, so that once the
                   // rest arrives the buffer holds a complete frame.
                   EXPECT_EQ(hex({info.packetBuffer.begin(), info.packetBuffer.begin() + 5}), "00 00 00 0A 64");
               }),
        decodeFails("bytes count 1000 with 10 bytes left",
                    "00 00 00 1B 64 00 00 00 01 00 00 00 02 00 00 03 E8" + repeat("41", 10),
                    "Unexpected end of data: count 1000 needs at least 1000 bytes, available: 10"),

        // Records and the class-id table.
        decodeFails("class id without a class", "00 00 00 05 08", "Unknown class id: 8"),
        payload("Param Mark = 500", make(intParam("Mark", 500)), "00 04 4D 61 72 6B 01 00 00 00 04 00 00 01 F4",
                "Param : key[Mark] type[1] value[byte[]]"),
        payload("default Param", make(Param()), "00 00 00 00 00 00 00", "Param : key[] type[0] value[byte[]]"),

        // Session packets.
        frame("game transport as the client sends it", make(GameTransportPacket(12, 34, wiretest::utf8("{}"))),
              "00 00 00 17 64 00 00 00 0C 00 00 00 22 00 00 00 02 7B 7D 00 00 00 00",
              "GameTransportPacket : tableid[12] pid[34] gamedata[byte[]]"),
        serverFrame("game transport as the server sends it", make(GameTransportPacket(12, 34, wiretest::utf8("{}"))),
                    "00 00 00 13 64 00 00 00 0C 00 00 00 22 00 00 00 02 7B 7D"),
        decodes("game transport from the server", "00 00 00 13 64 00 00 00 0C 00 00 00 22 00 00 00 02 7B 7D",
                "GameTransportPacket : tableid[12] pid[34] gamedata[byte[]]",
                [](const Wire::ProtocolObject& o) {
                    // The text form prints gamedata as byte[] whatever it contains, so the content
                    // has to be compared here. This frame lacks the client's four closing bytes
                    // and must still decode to the same fields.
                    auto& p = as<GameTransportPacket>(o);
                    EXPECT_EQ(p.tableid, 12);
                    EXPECT_EQ(p.pid, 34);
                    EXPECT_EQ(p.gamedata, wiretest::utf8("{}"));
                }),
        frame("service transport as the client sends it",
              make(ServiceTransportPacket(1, 1, "a", 1, wiretest::utf8("{}"))),
              "00 00 00 1B 65 00 00 00 01 00 00 00 01 00 01 61 01 00 00 00 02 7B 7D 00 00 00 00",
              "ServiceTransportPacket : pid[1] seq[1] service[a] idtype[1] servicedata[byte[]]"),
        frame("join request for any seat", make(JoinRequestPacket(5, 255, {})),
              "00 00 00 0E 1E 00 00 00 05 FF 00 00 00 00",
              "JoinRequestPacket : tableid[5] seat[255] parameters[List<Param>]"),
        frame("leave request", make(LeaveRequestPacket(5)), "00 00 00 09 24 00 00 00 05",
              "LeaveRequestPacket : tableid[5]"),
        frame("logout as the client sends it", make(LogoutPacket(false)), "00 00 00 06 0C 00",
              "LogoutPacket : leave_tables[False]"),
        payload("lobby subscription", make(LobbySubscribePacket(Enums::LobbyType::REGULAR, 8005, "0/1")),
                "00 00 00 1F 45 00 03 30 2F 31", "LobbySubscribePacket : type[REGULAR] gameid[8005] address[0/1]"),
        payload("empty table list", make(TableSnapshotListPacket()), "00 00 00 00",
                "TableSnapshotListPacket : snapshots[List<TableSnapshotPacket>]"),
        decodes("table list of two tables",
                frameHex(153,
                         "00 00 00 02"
                         "00 00 00 0B 00 01 41 00 00 00 04 00 01 00 00 00 01 00 01 4D 01 00 00 00 04 00 00 01 F4"
                         "00 00 00 0C 00 00 00 00 00 04 00 02 00 00 00 00"),
                "TableSnapshotListPacket : snapshots[List<TableSnapshotPacket>]",
                [](const Wire::ProtocolObject& o) {
                    // The text form gives the list's type but not its elements. The first table
                    // has an address and one parameter, the second has neither, so the reader must
                    // find the second table right after a record of another length.
                    auto& list = as<TableSnapshotListPacket>(o).snapshots;
                    ASSERT_EQ(list.size(), 2u);
                    EXPECT_EQ(list[0].tableid, 11);
                    EXPECT_EQ(list[0].address, "A");
                    EXPECT_EQ(list[0].capacity, 4);
                    EXPECT_EQ(list[0].seated, 1);
                    // Fatal for the sake of the next line, which indexes the first parameter.
                    ASSERT_EQ(list[0].parameters.size(), 1u);
                    EXPECT_EQ(list[0].parameters[0].key, "M");
                    EXPECT_EQ(list[1].tableid, 12);
                    EXPECT_EQ(list[1].seated, 2);
                    EXPECT_TRUE(list[1].parameters.empty());
                }),
        decodeFails("login response with status byte 3",
                    "00 00 00 16 0B 00 00 00 00 00 01 03 00 00 00 00 00 00 00 00 00 00",
                    "Invalid enum value for ResponseStatus: 3"),
        frame("login request keeps password and sign-in document out of its text",
              make(LoginRequestPacket("{}", "pw", 502, {})),
              "00 00 00 15 0A 00 02 7B 7D 00 02 70 77 00 00 01 F6 00 00 00 00",
              "LoginRequestPacket : operatorid[502] credentials[byte[]]"),
        frame("join response", make(JoinResponsePacket(12, 2, Enums::JoinResponseStatus::OK, 0)),
              "00 00 00 0F 1F 00 00 00 0C 02 00 00 00 00 00",
              "JoinResponsePacket : tableid[12] seat[2] status[OK] code[0]"),

        // Lobby packets.
        frame("table removed", make(TableRemovedPacket(42)), "00 00 00 09 93 00 00 00 2A",
              "TableRemovedPacket : tableid[42]"),
        payload("table update without parameters", make(update(7, 3)), "00 00 00 07 00 03 00 00 00 00 00 00 00 00",
                "TableUpdatePacket : tableid[7] seated[3] parameters[List<Param>] removed_params[string[]]"),
        payload("default table update list", make(TableUpdateListPacket()), "00 00 00 00",
                "TableUpdateListPacket : updates[List<TableUpdatePacket>]"),
        payload("table update list of two", make(TableUpdateListPacket({update(7, 3), update(8, 1)})),
                "00 00 00 02 00 00 00 07 00 03 00 00 00 00 00 00 00 00 00 00 00 08 00 01 00 00 00 00 00 00 00 00"),
        decodes("table update list keeps wire order",
                "00 00 00 25 9A 00 00 00 02 00 00 00 07 00 03 00 00 00 00 00 00 00 00 00 00 00 08 00 01 00 00 00 00 00 "
                "00 00 00",
                "TableUpdateListPacket : updates[List<TableUpdatePacket>]",
                [](const Wire::ProtocolObject& o) {
                    // The two updates differ in their table ids, so a list read in another order
                    // would show here.
                    auto& updates = as<TableUpdateListPacket>(o).updates;
                    ASSERT_EQ(updates.size(), 2u);
                    EXPECT_EQ(updates[0].tableid, 7);
                    EXPECT_EQ(updates[1].tableid, 8);
                }),
        payload("filtered join without filters", make(FilteredJoinTableRequestPacket()),
                "00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                "FilteredJoinTableRequestPacket : seq[0] gameid[0] address[] parameters[List<ParamFilter>]"),
        decodeFails("object subscription with type byte 2", "00 00 00 10 97 02 00 00 00 01 00 00 00 00 00 01",
                    "Invalid enum value for LobbyType: 2"),
        payload("lobby query", make(LobbyQueryPacket(5, "", Enums::LobbyType::MTT)), "00 00 00 05 00 00 01",
                "LobbyQueryPacket : gameid[5] address[] type[MTT]"),
        decodes("filtered-join notice with seat byte FF", "00 00 00 0E AE 00 00 00 01 00 00 00 02 FF",
                "FilteredJoinTableAvailablePacket : seq[1] tableid[2] seat[255]"),

        // Table packets.
        payload("seat information",
                make(SeatInfoPacket(1, 2, Enums::PlayerStatus::CONNECTED, PlayerInfoPacket(9, "", {}))),
                "00 00 00 01 02 00 00 00 00 09 00 00 00 00 00 00",
                "SeatInfoPacket : tableid[1] seat[2] status[CONNECTED] player[PlayerInfoPacket : pid[9] nick[] "
                "details[List<Param>]]"),
        payload("seated notice with its snapshot inline",
                make(NotifySeatedPacket(1, 0, 0, TableSnapshotPacket(1, "", "", 0, 0, {}))),
                "00 00 00 01 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00",
                "NotifySeatedPacket : tableid[1] seat[0] mttid[0] snapshot[TableSnapshotPacket : tableid[1] address[] "
                "name[] capacity[0] seated[0] parameters[List<Param>]]"),
        decodes("table query response with two seats",
                frameHex(39,
                         "00 00 00 01 00 00 00 00 02"
                         "00 00 00 01 00 00 00 00 00 07 00 00 00 00 00 00"
                         "00 00 00 01 01 02 00 00 00 08 00 01 42 00 00 00 00"),
                "TableQueryResponsePacket : tableid[1] status[OK] seats[List<SeatInfoPacket>]",
                [](const Wire::ProtocolObject& o) {
                    // The first seat has an empty nick and the second has "B", so the two records
                    // differ in length. A player record follows inline, with no count or marker in
                    // front of it, and the second seat can be right only if the first was read to
                    // its exact end.
                    auto& seats = as<TableQueryResponsePacket>(o).seats;
                    ASSERT_EQ(seats.size(), 2u);
                    EXPECT_EQ(seats[0].seat, 0);
                    EXPECT_EQ(seats[0].player->pid, 7);
                    EXPECT_EQ(seats[1].seat, 1);
                    EXPECT_EQ(seats[1].status, Enums::PlayerStatus::DISCONNECTED);
                    // Byte 42 is "B"; its length 00 01 stands before it.
                    EXPECT_EQ(seats[1].player->nick, "B");
                }),
        payload("table query response without seats", make(TableQueryResponsePacket()), "00 00 00 00 00 00 00 00 00"),
        decodes("kick with reason bytes FF FF", "00 00 00 0B 40 00 00 00 01 FF FF",
                "KickPlayerPacket : tableid[1] reasonCode[-1]"),
        decodes("join notice with seat byte C8", "00 00 00 10 3C 00 00 00 01 00 00 00 02 00 00 C8",
                "NotifyJoinPacket : tableid[1] pid[2] nick[] seat[200]"),
        decodes("watch response with status byte 3", "00 00 00 0A 21 00 00 00 01 03",
                "WatchResponsePacket : tableid[1] status[DENIED_ALREADY_SEATED]"),
        decodeFails("watch response with status byte 4", "00 00 00 0A 21 00 00 00 01 04",
                    "Invalid enum value for WatchResponseStatus: 4"),
        decodeFails("seat information with status byte 6",
                    "00 00 00 15 0F 00 00 00 01 02 06 00 00 00 09 00 00 00 00 00 00",
                    "Invalid enum value for PlayerStatus: 6"),

        // Tournament packets.
        payload("tournament update with one removed parameter", make(TournamentUpdatePacket(5, {}, {"a"})),
                "00 00 00 05 00 00 00 00 00 00 00 01 00 01 61",
                "TournamentUpdatePacket : mttid[5] parameters[List<Param>] removed_params[string[]]"),
        payload("tournament update list holding it",
                make(TournamentUpdateListPacket({TournamentUpdatePacket(5, {}, {"a"})})),
                "00 00 00 01 00 00 00 05 00 00 00 00 00 00 00 01 00 01 61"),
        payload("default tournament snapshot list", make(TournamentSnapshotListPacket()), "00 00 00 00"),
        decodes("registration response with status byte 7", "00 00 00 0A CE 00 00 00 01 07",
                "MttRegisterResponsePacket : mttid[1] status[DENIED_TOURNAMENT_RUNNING]"),
        decodeFails("registration response with status byte 8", "00 00 00 0A CE 00 00 00 01 08",
                    "Invalid enum value for TournamentRegisterResponseStatus: 8"),
        decodes("unregistration response shares the registration statuses", "00 00 00 0A D0 00 00 00 01 07",
                "MttUnregisterResponsePacket : mttid[1] status[DENIED_TOURNAMENT_RUNNING]"),
        decodeFails("unregistration response with status byte 8", "00 00 00 0A D0 00 00 00 01 08",
                    "Invalid enum value for TournamentRegisterResponseStatus: 8"),
        decodes("picked up and keeps watching", "00 00 00 0E D2 00 00 00 01 00 00 00 02 01",
                "MttPickedUpPacket : mttid[1] tableid[2] keep_watching[True]"),
        decodes("tournament transport without data", "00 00 00 11 68 00 00 00 01 00 00 00 02 00 00 00 00",
                "MttTransportPacket : mttid[1] pid[2] mttdata[byte[]]",
                [](const Wire::ProtocolObject& o) { EXPECT_TRUE(as<MttTransportPacket>(o).mttdata.empty()); }),

        // Chat, system, version, probe and transport packets.
        frame("bad packet", make(BadPacket(10, 2)), "00 00 00 07 03 0A 02", "BadPacket : cmd[10] error[2]"),
        payload("good packet", make(GoodPacket(255, -1)), "FF FF FF FF FF", "GoodPacket : cmd[255] extra[-1]"),
        payload("channel chat notice", make(NotifyChannelChatPacket(1, 2, 3, "", "hi")),
                "00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 02 68 69",
                "NotifyChannelChatPacket : pid[1] channelid[2] targetid[3] nick[] message[hi]"),
        decodes("encrypted transport without payload", "00 00 00 0A 69 07 00 00 00 00",
                "EncryptedTransportPacket : func[7] payload[byte[]]"),
        decodes("chat channel response with status byte 2", "00 00 00 0A 79 00 00 00 01 02",
                "JoinChatChannelResponsePacket : channelid[1] status[DENIED]"),
        decodeFails("chat channel response with status byte 3", "00 00 00 0A 79 00 00 00 01 03",
                    "Invalid enum value for ResponseStatus: 3"),
    };
}

// Walks through the table and runs the branch for the row's form. The trace adds the row's name to
// a failure. Exceptions that a branch does not expect are not caught, so they end the test and
// leave the remaining rows unchecked.
TEST(WireSerializer, EveryWireVectorHolds) {
    const Wire::WireSerializer serializer;
    for (const Vector& v : vectors()) {
        SCOPED_TRACE(v.name);
        // Empty for the two forms that expect encoding to fail, as their builders pass no bytes.
        const std::vector<uint8_t> expected = bytes(v.hexBytes);
        // Stays null in the branches that decode no packet, which makes them skip the common tail.
        std::unique_ptr<Wire::ProtocolObject> decoded;
        switch (v.form) {
            case Form::CLIENT_FRAME:
                // Comparing hex text instead of vectors makes a failure print the bytes in the
                // notation of the table.
                EXPECT_EQ(hex(serializer.pack(*v.object())), hex(expected));
                // Decodes the row's bytes and not the result of pack, so an error in packing
                // cannot hide one in reading.
                decoded = serializer.unpack(expected);
                EXPECT_EQ(hex(serializer.pack(*decoded)), hex(expected));
                break;
            case Form::SERVER_FRAME:
                // packFromServer leaves out the fields that just the client appends: the same game
                // transport packet has a LENGTH of 0x13 here and 0x17 from pack. unpack has to
                // accept both forms without being told which one it gets.
                EXPECT_EQ(hex(serializer.packFromServer(*v.object())), hex(expected));
                decoded = serializer.unpack(expected);
                EXPECT_EQ(hex(serializer.packFromServer(*decoded)), hex(expected));
                break;
            case Form::PAYLOAD: {
                // Kept in a variable because its class id is needed again to frame the payload for
                // unpack.
                auto object = v.object();
                EXPECT_EQ(hex(serializer.packObject(*object)), hex(expected));
                decoded = serializer.unpack(framed(object->classId(), expected));
                EXPECT_EQ(hex(serializer.packObject(*decoded)), hex(expected));
                break;
            }
            case Form::DECODES:
                // Not packed back: with bytes after the frame, or without the client's closing
                // bytes, pack would not return the same block. What was read is judged in the tail
                // below.
                decoded = serializer.unpack(expected);
                break;
            case Form::DECODE_FAILS:
                try {
                    serializer.unpack(expected);
                    // Reached when unpack returns without throwing, which would otherwise let the
                    // row pass unnoticed.
                    ADD_FAILURE() << "decoded";
                } catch (const Wire::DecodeError& e) {
                    EXPECT_EQ(std::string(e.what()), v.error);
                }
                break;
            case Form::ENCODE_FAILS:
                try {
                    // The object itself may hold the overlong string; the length is refused at
                    // packing, so making the object must succeed.
                    serializer.pack(*v.object());
                    ADD_FAILURE() << "encoded";
                } catch (const Wire::EncodeError& e) {
                    EXPECT_EQ(std::string(e.what()), v.error);
                }
                break;
            case Form::STREAM: {
                std::vector<uint8_t> out;
                Wire::PacketOutputStream stream(out);
                v.write(stream);
                EXPECT_EQ(hex(out), hex(expected));
                // Reads from the expected bytes, so a wrong write does not also falsify the result
                // of the read.
                Wire::PacketInputStream in(expected);
                v.read(in);
                // The reader must have used up its input; bytes left over would mean that it took
                // a value for shorter than it is.
                EXPECT_EQ(in.remaining(), 0u);
                break;
            }
            case Form::STREAM_FAILS: {
                std::vector<uint8_t> out;
                Wire::PacketOutputStream stream(out);
                try {
                    v.write(stream);
                    ADD_FAILURE() << "written";
                } catch (const Wire::EncodeError& e) {
                    EXPECT_EQ(std::string(e.what()), v.error);
                }
                // The length has to be checked before its two bytes go out. Otherwise a refused
                // string would leave a partial field in the buffer.
                EXPECT_TRUE(out.empty());
                break;
            }
            case Form::HEADER: {
                WireTest::WirePacketInfo info;
                // Copies exactly the header's size, so a row of this form must supply at least
                // that many bytes.
                std::copy_n(expected.begin(), WireTest::WirePacketInfo::HEADER_SIZE, info.headerBuffer.begin());
                // Has to run before the check: it derives the length, the class id and the bytes
                // left from the raw header and sizes the packet buffer.
                info.readHeader();
                v.header(info);
                break;
            }
        }
        // Shared by the forms that decode a packet. An empty text means that the row does not
        // state one, not that the text should be empty.
        if (decoded) {
            if (!v.text.empty()) {
                EXPECT_EQ(decoded->ToString(), v.text);
            }
            // Rows built from bytes alone have no object to compare with; for them the class name
            // at the start of the text, or the cast in the check, shows the class.
            if (v.object) {
                EXPECT_EQ(decoded->classId(), v.object()->classId());
            }
            if (v.check) v.check(*decoded);
        }
    }
}

}  // namespace
