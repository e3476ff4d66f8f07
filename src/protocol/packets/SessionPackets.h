/*
 * Defines session, table, transport and lobby messages as plain value types on one shared pattern.
 * Each class passes itself and a number to `Wire::ProtocolClass`, which lets the base reach the
 * derived class's static members at compile time. A default-constructed packet is an empty target
 * to be filled, while the other constructor builds a complete one. In both cases `visit` leads a
 * callback through the members. The number, the order of the `field` calls and the field types
 * form the format agreed with the peer, so changing one of them changes the protocol.
 */
#pragma once

// Packets the client sends or acts on. Each class lists its fields once, in wire order, in `visit`.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/Enums.h"
#include "protocol/ProtocolClass.h"
#include "protocol/packets/Records.h"

namespace game::io::protocol {

// The server's liveness probe; the answer carries the received id unchanged.
class PingPacket final : public Wire::ProtocolClass<PingPacket, 7> {
  public:
    // A view of a string literal, valid for the whole run and free of allocation. It does not
    // follow the class name: a renamed class keeps the old text until this line is edited too.
    static constexpr std::string_view NAME = "PingPacket";

    // The answer has to be built from the received value, for example PingPacket(42) for a
    // received 42; a default-constructed packet would answer with 0.
    int32_t id = 0;

    PingPacket() = default;
    // `explicit` keeps a bare integer from turning into a packet by conversion. In `id(id)` the
    // outer name is the member and the inner one the parameter.
    explicit PingPacket(int32_t id) : id(id) {}

    // Static with a deduced `self`, so one body accepts a const packet for output and a mutable
    // one for input. The callback gets the member as an lvalue, which lets it assign to the member
    // in the second case.
    static void visit(auto& self, auto&& field) { field("id", self.id); }
};

// Sign-in. `user` is the sign-in document (JSON); it and the password never reach the text form.
class LoginRequestPacket final : public Wire::ProtocolClass<LoginRequestPacket, 10> {
  public:
    static constexpr std::string_view NAME = "LoginRequestPacket";

    // Held as finished text: nothing in this class parses or checks the JSON, so whoever fills it
    // must serialise the document first.
    std::string user;
    std::string password;
    int32_t operatorid = 0;
    std::vector<uint8_t> credentials;

    LoginRequestPacket() = default;
    // Taking the strings and the vector by value and moving them saves a copy when the caller
    // passes temporaries. Inside a constructor body these names would mean the parameters, whose
    // contents have already been moved out.
    LoginRequestPacket(std::string user, std::string password, int32_t operatorid, std::vector<uint8_t> credentials)
        : user(std::move(user)),
          password(std::move(password)),
          operatorid(operatorid),
          credentials(std::move(credentials)) {}

    static void visit(auto& self, auto&& field) {
        // The flag reaches the callback as a third argument and concerns the text form alone. The
        // field is still visited, so it keeps its place in the wire order.
        field("user", self.user, Wire::FieldFlag::NOT_LOGGED);
        field("password", self.password, Wire::FieldFlag::NOT_LOGGED);
        field("operatorid", self.operatorid);
        field("credentials", self.credentials);
    }
};

// Answer to sign-in.
class LoginResponsePacket final : public Wire::ProtocolClass<LoginResponsePacket, 11> {
  public:
    static constexpr std::string_view NAME = "LoginResponsePacket";

    std::string screenname;
    int32_t pid = 0;
    // The braces set the enum to the underlying value 0, so an unfilled packet has a definite
    // status. Do not take that 0 for the server's answer before the packet has been decoded.
    Enums::ResponseStatus status{};
    int32_t code = 0;
    std::string message;
    // Has the same type as `LoginRequestPacket::credentials`, so the bytes fit there without
    // conversion. This class does not interpret them.
    std::vector<uint8_t> credentials;

    LoginResponsePacket() = default;
    LoginResponsePacket(std::string screenname, int32_t pid, Enums::ResponseStatus status, int32_t code,
                        std::string message, std::vector<uint8_t> credentials)
        : screenname(std::move(screenname)),
          pid(pid),
          status(status),
          code(code),
          message(std::move(message)),
          credentials(std::move(credentials)) {}

    static void visit(auto& self, auto&& field) {
        field("screenname", self.screenname);
        field("pid", self.pid);
        field("status", self.status);
        field("code", self.code);
        field("message", self.message);
        field("credentials", self.credentials);
    }
};

// Sign-out.
class LogoutPacket final : public Wire::ProtocolClass<LogoutPacket, 12> {
  public:
    static constexpr std::string_view NAME = "LogoutPacket";

    bool leaveTables = false;

    LogoutPacket() = default;
    // Numbers and pointers convert to bool silently, so without `explicit` either could become a
    // LogoutPacket by accident.
    explicit LogoutPacket(bool leaveTables) : leaveTables(leaveTables) {}

    // The label is written by hand and differs from the member's spelling. Code that matches on
    // labels must use `leave_tables`, and renaming the member does not change it.
    static void visit(auto& self, auto&& field) { field("leave_tables", self.leaveTables); }
};

// The server ends the session.
class ForcedLogoutPacket final : public Wire::ProtocolClass<ForcedLogoutPacket, 14> {
  public:
    static constexpr std::string_view NAME = "ForcedLogoutPacket";

    int32_t code = 0;
    std::string message;

    ForcedLogoutPacket() = default;
    ForcedLogoutPacket(int32_t code, std::string message) : code(code), message(std::move(message)) {}

    // Both fields are visited whatever the code is, so an empty message still takes its place in
    // the format.
    static void visit(auto& self, auto&& field) {
        field("code", self.code);
        field("message", self.message);
    }
};

// Request a seat at a table; seat 255 asks for any free seat.
class JoinRequestPacket final : public Wire::ProtocolClass<JoinRequestPacket, 30> {
  public:
    static constexpr std::string_view NAME = "JoinRequestPacket";

    int32_t tableid = 0;
    // An unsigned byte, which makes 255 the top of its range. The default 0 is not the any-seat
    // value, so a caller who wants any free seat must set 255 explicitly; 256 would wrap to 0.
    uint8_t seat = 0;
    std::vector<Param> parameters;

    JoinRequestPacket() = default;
    JoinRequestPacket(int32_t tableid, uint8_t seat, std::vector<Param> parameters)
        : tableid(tableid), seat(seat), parameters(std::move(parameters)) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("seat", self.seat);
        field("parameters", self.parameters);
    }
};

// Answer to a join.
class JoinResponsePacket final : public Wire::ProtocolClass<JoinResponsePacket, 31> {
  public:
    static constexpr std::string_view NAME = "JoinResponsePacket";

    // With no sequence number in the join packets, the table number is what links this answer to
    // its JoinRequestPacket. Two joins pending for the same table cannot be told apart by it.
    int32_t tableid = 0;
    uint8_t seat = 0;
    // A different enum from the `ResponseStatus` of the leave and create answers, so do not carry
    // numeric values from one to the other.
    Enums::JoinResponseStatus status{};
    int32_t code = 0;

    JoinResponsePacket() = default;
    JoinResponsePacket(int32_t tableid, uint8_t seat, Enums::JoinResponseStatus status, int32_t code)
        : tableid(tableid), seat(seat), status(status), code(code) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("seat", self.seat);
        field("status", self.status);
        field("code", self.code);
    }
};

// Leave a table.
class LeaveRequestPacket final : public Wire::ProtocolClass<LeaveRequestPacket, 36> {
  public:
    static constexpr std::string_view NAME = "LeaveRequestPacket";

    int32_t tableid = 0;

    LeaveRequestPacket() = default;
    explicit LeaveRequestPacket(int32_t tableid) : tableid(tableid) {}

    static void visit(auto& self, auto&& field) { field("tableid", self.tableid); }
};

// Answer to a leave.
class LeaveResponsePacket final : public Wire::ProtocolClass<LeaveResponsePacket, 37> {
  public:
    static constexpr std::string_view NAME = "LeaveResponsePacket";

    int32_t tableid = 0;
    Enums::ResponseStatus status{};
    int32_t code = 0;

    LeaveResponsePacket() = default;
    LeaveResponsePacket(int32_t tableid, Enums::ResponseStatus status, int32_t code)
        : tableid(tableid), status(status), code(code) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("status", self.status);
        field("code", self.code);
    }
};

// Open a new table.
class CreateTableRequestPacket final : public Wire::ProtocolClass<CreateTableRequestPacket, 40> {
  public:
    static constexpr std::string_view NAME = "CreateTableRequestPacket";

    // The request has no table number to match an answer on, so `seq` is the field it shares with
    // CreateTableResponsePacket. Use a different value for each pending request: with 5 and 6
    // open, an answer holding 5 belongs to the first.
    int32_t seq = 0;
    int32_t gameid = 0;
    uint8_t seats = 0;
    std::vector<Param> parameters;
    std::vector<int32_t> invitees;

    CreateTableRequestPacket() = default;
    // `seq` and `gameid` are neighbours of the same type, so swapped arguments compile without
    // complaint.
    CreateTableRequestPacket(int32_t seq, int32_t gameid, uint8_t seats, std::vector<Param> parameters,
                             std::vector<int32_t> invitees)
        : seq(seq), gameid(gameid), seats(seats), parameters(std::move(parameters)), invitees(std::move(invitees)) {}

    static void visit(auto& self, auto&& field) {
        field("seq", self.seq);
        field("gameid", self.gameid);
        field("seats", self.seats);
        field("parameters", self.parameters);
        field("invitees", self.invitees);
    }
};

// Answer to a create request.
class CreateTableResponsePacket final : public Wire::ProtocolClass<CreateTableResponsePacket, 41> {
  public:
    static constexpr std::string_view NAME = "CreateTableResponsePacket";

    int32_t seq = 0;
    // Visited whatever the status is, as is `seat`, so their presence does not prove that a table
    // was opened. Check `status` before using either.
    int32_t tableid = 0;
    uint8_t seat = 0;
    Enums::ResponseStatus status{};
    int32_t code = 0;

    CreateTableResponsePacket() = default;
    CreateTableResponsePacket(int32_t seq, int32_t tableid, uint8_t seat, Enums::ResponseStatus status, int32_t code)
        : seq(seq), tableid(tableid), seat(seat), status(status), code(code) {}

    static void visit(auto& self, auto&& field) {
        field("seq", self.seq);
        field("tableid", self.tableid);
        field("seat", self.seat);
        field("status", self.status);
        field("code", self.code);
    }
};

// One message of the table channel: `gamedata` is UTF-8 JSON. The client ends what it sends with `fixed_miss`.
class GameTransportPacket final : public Wire::ProtocolClass<GameTransportPacket, 100> {
  public:
    static constexpr std::string_view NAME = "GameTransportPacket";

    int32_t tableid = 0;
    int32_t pid = 0;
    // Raw bytes, neither parsed nor validated here. The size counts bytes and not characters:
    // {"a":"é"} has 9 characters but takes 10 bytes in UTF-8.
    std::vector<uint8_t> gamedata;
    // Not a constructor parameter, so it stays 0 unless it is assigned afterwards.
    int32_t fixed_miss = 0;

    GameTransportPacket() = default;
    GameTransportPacket(int32_t tableid, int32_t pid, std::vector<uint8_t> gamedata)
        : tableid(tableid), pid(pid), gamedata(std::move(gamedata)) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("pid", self.pid);
        field("gamedata", self.gamedata);
        // The flag lets the callback treat this field apart from the others. As a trailer it has
        // to stay the last call, so a new field belongs above it.
        field("fixed_miss", self.fixed_miss, Wire::FieldFlag::CLIENT_TRAILER);
    }
};

// One message of the service channel: `servicedata` is UTF-8 JSON; `idtype` an Enums::ServiceIdentifier number.
// The client ends what it sends with `fixed_miss`.
class ServiceTransportPacket final : public Wire::ProtocolClass<ServiceTransportPacket, 101> {
  public:
    static constexpr std::string_view NAME = "ServiceTransportPacket";

    int32_t pid = 0;
    int32_t seq = 0;
    std::string service;
    // A plain byte and not the enum, so a number without an enumerator can be held unchanged. Code
    // that casts it to the enum has to expect such values.
    uint8_t idtype = 0;
    std::vector<uint8_t> servicedata;
    int32_t fixed_miss = 0;

    ServiceTransportPacket() = default;
    // The leading integers are `pid` and `seq`, whereas GameTransportPacket starts with `tableid`
    // and `pid`. A call copied from there can put the values in the wrong places. The trailer is
    // again left at 0.
    ServiceTransportPacket(int32_t pid, int32_t seq, std::string service, uint8_t idtype,
                           std::vector<uint8_t> servicedata)
        : pid(pid), seq(seq), service(std::move(service)), idtype(idtype), servicedata(std::move(servicedata)) {}

    static void visit(auto& self, auto&& field) {
        field("pid", self.pid);
        field("seq", self.seq);
        field("service", self.service);
        field("idtype", self.idtype);
        field("servicedata", self.servicedata);
        field("fixed_miss", self.fixed_miss, Wire::FieldFlag::CLIENT_TRAILER);
    }
};

// One table of a lobby table list.
class TableSnapshotPacket final : public Wire::ProtocolClass<TableSnapshotPacket, 143> {
  public:
    static constexpr std::string_view NAME = "TableSnapshotPacket";

    int32_t tableid = 0;
    std::string address;
    std::string name;
    // Signed 16 bits, so 32767 is the largest value and 40000 would turn into -25536. Nothing here
    // ties it to `seated`: 9 and 6 give 3 free seats, but a reader that subtracts must allow for a
    // negative result.
    int16_t capacity = 0;
    int16_t seated = 0;
    std::vector<Param> parameters;

    TableSnapshotPacket() = default;
    TableSnapshotPacket(int32_t tableid, std::string address, std::string name, int16_t capacity, int16_t seated,
                        std::vector<Param> parameters)
        : tableid(tableid),
          address(std::move(address)),
          name(std::move(name)),
          capacity(capacity),
          seated(seated),
          parameters(std::move(parameters)) {}

    // This is also the format of the entries in TableSnapshotListPacket and of the snapshot in
    // NotifySeatedPacket, so a field added here changes those two as well.
    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("address", self.address);
        field("name", self.name);
        field("capacity", self.capacity);
        field("seated", self.seated);
        field("parameters", self.parameters);
    }
};

// Start the table list of one lobby address.
class LobbySubscribePacket final : public Wire::ProtocolClass<LobbySubscribePacket, 145> {
  public:
    static constexpr std::string_view NAME = "LobbySubscribePacket";

    Enums::LobbyType type{};
    int32_t gameid = 0;
    std::string address;

    LobbySubscribePacket() = default;
    LobbySubscribePacket(Enums::LobbyType type, int32_t gameid, std::string address)
        : type(type), gameid(gameid), address(std::move(address)) {}

    // Fields, types and order equal those of LobbyUnsubscribePacket, leaving the packet number to
    // tell start from stop on the wire. Change the two together.
    static void visit(auto& self, auto&& field) {
        field("type", self.type);
        field("gameid", self.gameid);
        field("address", self.address);
    }
};

// Stop the table list of one lobby address.
class LobbyUnsubscribePacket final : public Wire::ProtocolClass<LobbyUnsubscribePacket, 146> {
  public:
    static constexpr std::string_view NAME = "LobbyUnsubscribePacket";

    Enums::LobbyType type{};
    int32_t gameid = 0;
    std::string address;

    LobbyUnsubscribePacket() = default;
    // The lobby packets carry no subscription handle, so a list is identified by these three
    // values. Keep the ones used in the LobbySubscribePacket and pass them again here.
    LobbyUnsubscribePacket(Enums::LobbyType type, int32_t gameid, std::string address)
        : type(type), gameid(gameid), address(std::move(address)) {}

    static void visit(auto& self, auto&& field) {
        field("type", self.type);
        field("gameid", self.gameid);
        field("address", self.address);
    }
};

// A lobby table list.
class TableSnapshotListPacket final : public Wire::ProtocolClass<TableSnapshotListPacket, 153> {
  public:
    static constexpr std::string_view NAME = "TableSnapshotListPacket";

    // Complete packets serve as elements, so TableSnapshotPacket has to be defined above this
    // class. An empty vector is a valid list without tables.
    std::vector<TableSnapshotPacket> snapshots;

    TableSnapshotListPacket() = default;
    explicit TableSnapshotListPacket(std::vector<TableSnapshotPacket> snapshots) : snapshots(std::move(snapshots)) {}

    // A single call covers the whole list; walking through the elements is left to the callback.
    static void visit(auto& self, auto&& field) { field("snapshots", self.snapshots); }
};

}  // namespace game::io::protocol
