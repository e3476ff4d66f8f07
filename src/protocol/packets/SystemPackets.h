/*
 * Describes version, acknowledgement, chat, system and probe messages to the generic code behind
 * `Wire::ProtocolClass`. The classes hold data and no behaviour: an empty packet is created, and
 * `visit` offers its members to a callback that fills or reads them. No class here contains
 * another; they are related through shared values, such as the `channelid` that runs through the
 * chat channel packets. The field lists must be complete even for values that are merely logged,
 * because a left-out field would make the ones after it be read from the wrong position.
 */
#pragma once

// Chat, system, version, probe and transport packets (decoded, logged, dropped). Each class lists its fields once, in
// wire order, in `visit`.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/Enums.h"
#include "protocol/ProtocolClass.h"
#include "protocol/packets/Records.h"

namespace game::io::protocol {

// Uses number 0, so 0 is a real packet number and cannot double as a marker for "no packet".
class VersionPacket final : public Wire::ProtocolClass<VersionPacket, 0> {
  public:
    static constexpr std::string_view NAME = "VersionPacket";

    int32_t game = 0;
    int32_t operatorid = 0;
    int32_t protocol = 0;

    VersionPacket() = default;
    VersionPacket(int32_t game, int32_t operatorid, int32_t protocol)
        : game(game), operatorid(operatorid), protocol(protocol) {}

    static void visit(auto& self, auto&& field) {
        field("game", self.game);
        field("operatorid", self.operatorid);
        field("protocol", self.protocol);
    }
};

// Begins with the same two integers as VersionPacket but ends in a string where that one has a
// third integer. The packet number has to be known before the content can be read.
class GameVersionPacket final : public Wire::ProtocolClass<GameVersionPacket, 1> {
  public:
    static constexpr std::string_view NAME = "GameVersionPacket";

    int32_t game = 0;
    int32_t operatorid = 0;
    std::string version;

    GameVersionPacket() = default;
    GameVersionPacket(int32_t game, int32_t operatorid, std::string version)
        : game(game), operatorid(operatorid), version(std::move(version)) {}

    static void visit(auto& self, auto&& field) {
        field("game", self.game);
        field("operatorid", self.operatorid);
        field("version", self.version);
    }
};

// Shares the leading `cmd` byte with BadPacket, but the second field is a 32-bit integer here and
// a single byte there, so one cannot be decoded as the other.
class GoodPacket final : public Wire::ProtocolClass<GoodPacket, 2> {
  public:
    static constexpr std::string_view NAME = "GoodPacket";

    uint8_t cmd = 0;
    int32_t extra = 0;

    GoodPacket() = default;
    GoodPacket(uint8_t cmd, int32_t extra) : cmd(cmd), extra(extra) {}

    static void visit(auto& self, auto&& field) {
        field("cmd", self.cmd);
        field("extra", self.extra);
    }
};

class BadPacket final : public Wire::ProtocolClass<BadPacket, 3> {
  public:
    static constexpr std::string_view NAME = "BadPacket";

    uint8_t cmd = 0;
    // A bare number and not an enum, so every value from 0 to 255 can be held without a mapping.
    uint8_t error = 0;

    BadPacket() = default;
    // Both parameters are bytes, so BadPacket(3, 10) and BadPacket(10, 3) compile alike. The first
    // means cmd 3 with error 10.
    BadPacket(uint8_t cmd, uint8_t error) : cmd(cmd), error(error) {}

    static void visit(auto& self, auto&& field) {
        field("cmd", self.cmd);
        field("error", self.error);
    }
};

// `type` and `level` are neighbouring plain integers, so the compiler does not notice if they are
// swapped; `type` comes first in both the constructor and `visit`.
class SystemMessagePacket final : public Wire::ProtocolClass<SystemMessagePacket, 4> {
  public:
    static constexpr std::string_view NAME = "SystemMessagePacket";

    int32_t type = 0;
    int32_t level = 0;
    std::string message;
    // Can be empty and is visited all the same. This class gives an empty list no special meaning,
    // so a reader should not assume one.
    std::vector<int32_t> pids;

    SystemMessagePacket() = default;
    SystemMessagePacket(int32_t type, int32_t level, std::string message, std::vector<int32_t> pids)
        : type(type), level(level), message(std::move(message)), pids(std::move(pids)) {}

    static void visit(auto& self, auto&& field) {
        field("type", self.type);
        field("level", self.level);
        field("message", self.message);
        field("pids", self.pids);
    }
};

// Has no fields, which leaves its number as the entire information; that is also why there is no
// second constructor.
class SystemInfoRequestPacket final : public Wire::ProtocolClass<SystemInfoRequestPacket, 18> {
  public:
    static constexpr std::string_view NAME = "SystemInfoRequestPacket";

    SystemInfoRequestPacket() = default;

    // The function has to exist even without fields, so that generic code calling `visit` compiles
    // for this class too; it then simply meets no field. Leaving the parameters unnamed avoids
    // warnings about unused ones.
    static void visit(auto&, auto&&) {}
};

class SystemInfoResponsePacket final : public Wire::ProtocolClass<SystemInfoResponsePacket, 19> {
  public:
    static constexpr std::string_view NAME = "SystemInfoResponsePacket";

    int32_t players = 0;
    // A list of `Param` records like the one in JoinRequestPacket. Their layout is defined in
    // Records.h, so a change there reaches this packet as well.
    std::vector<Param> parameters;

    SystemInfoResponsePacket() = default;
    SystemInfoResponsePacket(int32_t players, std::vector<Param> parameters)
        : players(players), parameters(std::move(parameters)) {}

    static void visit(auto& self, auto&& field) {
        field("players", self.players);
        field("parameters", self.parameters);
    }
};

// Addressed by `tableid` and not by a channel. The sender appears as `pid` alone, while
// NotifyChannelChatPacket also brings a `nick`, so a display name has to come from elsewhere.
class TableChatPacket final : public Wire::ProtocolClass<TableChatPacket, 80> {
  public:
    static constexpr std::string_view NAME = "TableChatPacket";

    int32_t tableid = 0;
    int32_t pid = 0;
    std::string message;

    TableChatPacket() = default;
    TableChatPacket(int32_t tableid, int32_t pid, std::string message)
        : tableid(tableid), pid(pid), message(std::move(message)) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("pid", self.pid);
        field("message", self.message);
    }
};

// Resembles ServiceTransportPacket but has no `pid`, `service`, `idtype` or client trailer. Code
// written for that packet cannot read the service name from this one.
class LocalServiceTransportPacket final : public Wire::ProtocolClass<LocalServiceTransportPacket, 103> {
  public:
    static constexpr std::string_view NAME = "LocalServiceTransportPacket";

    int32_t seq = 0;
    std::vector<uint8_t> servicedata;

    LocalServiceTransportPacket() = default;
    LocalServiceTransportPacket(int32_t seq, std::vector<uint8_t> servicedata)
        : seq(seq), servicedata(std::move(servicedata)) {}

    static void visit(auto& self, auto&& field) {
        field("seq", self.seq);
        field("servicedata", self.servicedata);
    }
};

// Carries `payload` as opaque bytes beside a one-byte `func`. Nothing in this class decrypts or
// interprets them, so the log of this packet cannot rely on the class to show any inner message.
class EncryptedTransportPacket final : public Wire::ProtocolClass<EncryptedTransportPacket, 105> {
  public:
    static constexpr std::string_view NAME = "EncryptedTransportPacket";

    uint8_t func = 0;
    std::vector<uint8_t> payload;

    EncryptedTransportPacket() = default;
    EncryptedTransportPacket(uint8_t func, std::vector<uint8_t> payload) : func(func), payload(std::move(payload)) {}

    static void visit(auto& self, auto&& field) {
        field("func", self.func);
        field("payload", self.payload);
    }
};

class JoinChatChannelRequestPacket final : public Wire::ProtocolClass<JoinChatChannelRequestPacket, 120> {
  public:
    static constexpr std::string_view NAME = "JoinChatChannelRequestPacket";

    int32_t channelid = 0;

    JoinChatChannelRequestPacket() = default;
    // Needs `explicit` for the same reason as the other one-integer packets: a channel number must
    // not pass for a packet.
    explicit JoinChatChannelRequestPacket(int32_t channelid) : channelid(channelid) {}

    static void visit(auto& self, auto&& field) { field("channelid", self.channelid); }
};

// Uses the general `ResponseStatus` and not the `JoinResponseStatus` of the table join, and has no
// `code` field to explain a refusal further.
class JoinChatChannelResponsePacket final : public Wire::ProtocolClass<JoinChatChannelResponsePacket, 121> {
  public:
    static constexpr std::string_view NAME = "JoinChatChannelResponsePacket";

    int32_t channelid = 0;
    Enums::ResponseStatus status{};

    JoinChatChannelResponsePacket() = default;
    JoinChatChannelResponsePacket(int32_t channelid, Enums::ResponseStatus status)
        : channelid(channelid), status(status) {}

    static void visit(auto& self, auto&& field) {
        field("channelid", self.channelid);
        field("status", self.status);
    }
};

// Has the same content as JoinChatChannelRequestPacket. For channel 8 both hold just the 8, and
// the packet number, 120 or 122, decides between joining and leaving.
class LeaveChatChannelPacket final : public Wire::ProtocolClass<LeaveChatChannelPacket, 122> {
  public:
    static constexpr std::string_view NAME = "LeaveChatChannelPacket";

    int32_t channelid = 0;

    LeaveChatChannelPacket() = default;
    explicit LeaveChatChannelPacket(int32_t channelid) : channelid(channelid) {}

    static void visit(auto& self, auto&& field) { field("channelid", self.channelid); }
};

// Holds the three fields of ChannelChatPacket and adds `pid` and `nick`.
class NotifyChannelChatPacket final : public Wire::ProtocolClass<NotifyChannelChatPacket, 123> {
  public:
    static constexpr std::string_view NAME = "NotifyChannelChatPacket";

    int32_t pid = 0;
    int32_t channelid = 0;
    int32_t targetid = 0;
    std::string nick;
    std::string message;

    NotifyChannelChatPacket() = default;
    // Three integers of one type stand in a row, so the order needs care: a call starting with 7,
    // 3, 0 means pid 7, channel 3 and target 0.
    NotifyChannelChatPacket(int32_t pid, int32_t channelid, int32_t targetid, std::string nick, std::string message)
        : pid(pid), channelid(channelid), targetid(targetid), nick(std::move(nick)), message(std::move(message)) {}

    static void visit(auto& self, auto&& field) {
        field("pid", self.pid);
        field("channelid", self.channelid);
        field("targetid", self.targetid);
        field("nick", self.nick);
        field("message", self.message);
    }
};

// Starts with `channelid`, whereas NotifyChannelChatPacket puts `pid` in front of it. It names no
// sender, so a reader cannot learn from it who wrote the message.
class ChannelChatPacket final : public Wire::ProtocolClass<ChannelChatPacket, 124> {
  public:
    static constexpr std::string_view NAME = "ChannelChatPacket";

    int32_t channelid = 0;
    int32_t targetid = 0;
    std::string message;

    ChannelChatPacket() = default;
    ChannelChatPacket(int32_t channelid, int32_t targetid, std::string message)
        : channelid(channelid), targetid(targetid), message(std::move(message)) {}

    static void visit(auto& self, auto&& field) {
        field("channelid", self.channelid);
        field("targetid", self.targetid);
        field("message", self.message);
    }
};

// Differs from PingPacket in adding a table number and a list of stamps to the `id`, so answering
// it would take more than returning the one number.
class ProbePacket final : public Wire::ProtocolClass<ProbePacket, 201> {
  public:
    static constexpr std::string_view NAME = "ProbePacket";

    int32_t id = 0;
    int32_t tableid = 0;
    // The element type comes from Records.h. The list can be empty, so check its size before
    // reading a first or last stamp.
    std::vector<ProbeStamp> stamps;

    ProbePacket() = default;
    ProbePacket(int32_t id, int32_t tableid, std::vector<ProbeStamp> stamps)
        : id(id), tableid(tableid), stamps(std::move(stamps)) {}

    static void visit(auto& self, auto&& field) {
        field("id", self.id);
        field("tableid", self.tableid);
        field("stamps", self.stamps);
    }
};

}  // namespace game::io::protocol
