/*
 * Defines plain data holders for lobby messages, each with public fields, a class id given to its
 * base and a static visit that hands the fields to a callback one after another. Because visit
 * takes self as a deduced reference, one definition accepts both a const object and one being
 * filled. The order of the field calls is the payload layout, so moving, adding or dropping a call
 * changes the format for both ends. Objects are either built complete by the full constructor or
 * made empty by the factory and then loaded.
 */
#pragma once

// Lobby, table-list and filtered-join packets (decoded, logged, dropped). Each class lists its fields once, in wire
// order, in `visit`.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/Enums.h"
#include "protocol/ProtocolClass.h"
#include "protocol/packets/Records.h"

namespace game::io::protocol {

// The id 142 has to match the entry in ClassTable, or a static_assert in the factory stops the
// build. Here type comes last on the wire, while the two LobbyObject classes below put it first.
class LobbyQueryPacket final : public Wire::ProtocolClass<LobbyQueryPacket, 142> {
  public:
    static constexpr std::string_view NAME = "LobbyQueryPacket";

    int32_t gameid = 0;
    std::string address;
    // The braces set the enum to zero; without them a packet declared with no initialiser would
    // hold an indeterminate value.
    Enums::LobbyType type{};

    // The factory makes objects without arguments and fills them through load, so a class in the
    // table needs a default constructor.
    LobbyQueryPacket() = default;
    LobbyQueryPacket(int32_t gameid, std::string address, Enums::LobbyType type)
        : gameid(gameid), address(std::move(address)), type(type) {}

    static void visit(auto& self, auto&& field) {
        field("gameid", self.gameid);
        field("address", self.address);
        field("type", self.type);
    }
};

// Also the element type of TableUpdateListPacket below, so a change to its fields changes that
// packet's payload as well.
class TableUpdatePacket final : public Wire::ProtocolClass<TableUpdatePacket, 144> {
  public:
    static constexpr std::string_view NAME = "TableUpdatePacket";

    int32_t tableid = 0;
    int16_t seated = 0;
    std::vector<Param> parameters;
    std::vector<std::string> removedParams;

    TableUpdatePacket() = default;
    TableUpdatePacket(int32_t tableid, int16_t seated, std::vector<Param> parameters,
                      std::vector<std::string> removedParams)
        : tableid(tableid),
          seated(seated),
          parameters(std::move(parameters)),
          removedParams(std::move(removedParams)) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("seated", self.seated);
        field("parameters", self.parameters);
        // The first argument is the label, which need not match the member: here removed_params
        // stands for removedParams.
        field("removed_params", self.removedParams);
    }
};

// The payload is a single i32, so tableid 1 packs to 00 00 00 09 93 00 00 00 01, where 93 is 147
// in hex.
class TableRemovedPacket final : public Wire::ProtocolClass<TableRemovedPacket, 147> {
  public:
    static constexpr std::string_view NAME = "TableRemovedPacket";

    int32_t tableid = 0;

    TableRemovedPacket() = default;
    explicit TableRemovedPacket(int32_t tableid) : tableid(tableid) {}

    static void visit(auto& self, auto&& field) { field("tableid", self.tableid); }
};

class LobbyObjectSubscribePacket final : public Wire::ProtocolClass<LobbyObjectSubscribePacket, 151> {
  public:
    static constexpr std::string_view NAME = "LobbyObjectSubscribePacket";

    Enums::LobbyType type{};
    int32_t gameid = 0;
    std::string address;
    int32_t objectid = 0;

    LobbyObjectSubscribePacket() = default;
    // gameid and objectid are both int32_t, so the compiler accepts them swapped; the arguments
    // follow the wire order.
    LobbyObjectSubscribePacket(Enums::LobbyType type, int32_t gameid, std::string address, int32_t objectid)
        : type(type), gameid(gameid), address(std::move(address)), objectid(objectid) {}

    static void visit(auto& self, auto&& field) {
        field("type", self.type);
        field("gameid", self.gameid);
        field("address", self.address);
        field("objectid", self.objectid);
    }
};

// Has the same fields in the same order as LobbyObjectSubscribePacket, so on the wire only the
// class id, 152 against 151, tells the two apart. The layouts are written out separately, and a
// change to one does not carry over to the other.
class LobbyObjectUnsubscribePacket final : public Wire::ProtocolClass<LobbyObjectUnsubscribePacket, 152> {
  public:
    static constexpr std::string_view NAME = "LobbyObjectUnsubscribePacket";

    Enums::LobbyType type{};
    int32_t gameid = 0;
    std::string address;
    int32_t objectid = 0;

    LobbyObjectUnsubscribePacket() = default;
    LobbyObjectUnsubscribePacket(Enums::LobbyType type, int32_t gameid, std::string address, int32_t objectid)
        : type(type), gameid(gameid), address(std::move(address)), objectid(objectid) {}

    static void visit(auto& self, auto&& field) {
        field("type", self.type);
        field("gameid", self.gameid);
        field("address", self.address);
        field("objectid", self.objectid);
    }
};

class TableUpdateListPacket final : public Wire::ProtocolClass<TableUpdateListPacket, 154> {
  public:
    static constexpr std::string_view NAME = "TableUpdateListPacket";

    std::vector<TableUpdatePacket> updates;

    TableUpdateListPacket() = default;
    // explicit keeps a bare vector from turning into a packet by implicit conversion.
    explicit TableUpdateListPacket(std::vector<TableUpdatePacket> updates) : updates(std::move(updates)) {}

    static void visit(auto& self, auto&& field) { field("updates", self.updates); }
};

class FilteredJoinTableRequestPacket final : public Wire::ProtocolClass<FilteredJoinTableRequestPacket, 170> {
  public:
    static constexpr std::string_view NAME = "FilteredJoinTableRequestPacket";

    int32_t seq = 0;
    int32_t gameid = 0;
    std::string address;
    // Each ParamFilter must hold its Param before packing, because an absent inline record raises
    // EncodeError.
    std::vector<ParamFilter> parameters;

    FilteredJoinTableRequestPacket() = default;
    FilteredJoinTableRequestPacket(int32_t seq, int32_t gameid, std::string address,
                                   std::vector<ParamFilter> parameters)
        : seq(seq), gameid(gameid), address(std::move(address)), parameters(std::move(parameters)) {}

    static void visit(auto& self, auto&& field) {
        field("seq", self.seq);
        field("gameid", self.gameid);
        field("address", self.address);
        field("parameters", self.parameters);
    }
};

// Opens with the same three fields as the request, then carries a status where the request has its
// parameters.
class FilteredJoinTableResponsePacket final : public Wire::ProtocolClass<FilteredJoinTableResponsePacket, 171> {
  public:
    static constexpr std::string_view NAME = "FilteredJoinTableResponsePacket";

    int32_t seq = 0;
    int32_t gameid = 0;
    std::string address;
    Enums::FilteredJoinResponseStatus status{};

    FilteredJoinTableResponsePacket() = default;
    FilteredJoinTableResponsePacket(int32_t seq, int32_t gameid, std::string address,
                                    Enums::FilteredJoinResponseStatus status)
        : seq(seq), gameid(gameid), address(std::move(address)), status(status) {}

    static void visit(auto& self, auto&& field) {
        field("seq", self.seq);
        field("gameid", self.gameid);
        field("address", self.address);
        field("status", self.status);
    }
};

class FilteredJoinCancelRequestPacket final : public Wire::ProtocolClass<FilteredJoinCancelRequestPacket, 172> {
  public:
    static constexpr std::string_view NAME = "FilteredJoinCancelRequestPacket";

    int32_t seq = 0;

    FilteredJoinCancelRequestPacket() = default;
    explicit FilteredJoinCancelRequestPacket(int32_t seq) : seq(seq) {}

    static void visit(auto& self, auto&& field) { field("seq", self.seq); }
};

class FilteredJoinCancelResponsePacket final : public Wire::ProtocolClass<FilteredJoinCancelResponsePacket, 173> {
  public:
    static constexpr std::string_view NAME = "FilteredJoinCancelResponsePacket";

    int32_t seq = 0;
    // A ResponseStatus, not the FilteredJoinResponseStatus of class 171, so code handling both
    // replies cannot share one status type.
    Enums::ResponseStatus status{};

    FilteredJoinCancelResponsePacket() = default;
    FilteredJoinCancelResponsePacket(int32_t seq, Enums::ResponseStatus status) : seq(seq), status(status) {}

    static void visit(auto& self, auto&& field) {
        field("seq", self.seq);
        field("status", self.status);
    }
};

// Starts with seq, like the other four filtered-join classes. The payload has a fixed size of 4 +
// 4 + 1 = 9 bytes, which makes LENGTH 14.
class FilteredJoinTableAvailablePacket final : public Wire::ProtocolClass<FilteredJoinTableAvailablePacket, 174> {
  public:
    static constexpr std::string_view NAME = "FilteredJoinTableAvailablePacket";

    int32_t seq = 0;
    int32_t tableid = 0;
    uint8_t seat = 0;

    FilteredJoinTableAvailablePacket() = default;
    FilteredJoinTableAvailablePacket(int32_t seq, int32_t tableid, uint8_t seat)
        : seq(seq), tableid(tableid), seat(seat) {}

    static void visit(auto& self, auto&& field) {
        field("seq", self.seq);
        field("tableid", self.tableid);
        field("seat", self.seat);
    }
};

}  // namespace game::io::protocol
