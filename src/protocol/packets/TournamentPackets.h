/*
 * Declares plain message types whose contents are described once, by a static template that hands
 * each field's name and a reference to it to a callable. The same list therefore serves whatever
 * walks the fields, whether that callable reads a const object or writes into a
 * default-constructed one. The order of the calls in `visit` is the wire order, so reordering them
 * changes the format even if the members stay put. The two list packets nest the snapshot and
 * update packets declared above them, and the rest stand alone. Nothing here checks values or ties
 * one message to another.
 */
#pragma once

// Tournament packets (decoded, logged, dropped). Each class lists its fields once, in wire order, in `visit`.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/Enums.h"
#include "protocol/ProtocolClass.h"
#include "protocol/packets/Records.h"

namespace game::io::protocol {

// The class passes itself to its base together with its packet number, so the base can reach the
// static `NAME` and `visit` without virtual calls. Each number in this file is used once; a copied
// class needs its own.
class MttTransportPacket final : public Wire::ProtocolClass<MttTransportPacket, 104> {
  public:
    static constexpr std::string_view NAME = "MttTransportPacket";

    int32_t mttid = 0;
    int32_t pid = 0;
    std::vector<uint8_t> mttdata;

    // Gives an object with zero ids and no data, which a `visit` callable can then fill field by
    // field.
    MttTransportPacket() = default;
    // The vector is taken by value and moved on, so a caller that passes a temporary pays for no
    // copy of the bytes. Inside the parentheses of the initialisers the names mean the parameters,
    // not the members.
    MttTransportPacket(int32_t mttid, int32_t pid, std::vector<uint8_t> mttdata)
        : mttid(mttid), pid(pid), mttdata(std::move(mttdata)) {}

    // `auto& self` binds to const and non-const objects alike, so one list serves reading and
    // writing, but it takes no non-const temporary. `field` is called as one and the same object
    // for each member, so a callable may keep state, such as a position, from one field to the
    // next.
    static void visit(auto& self, auto&& field) {
        field("mttid", self.mttid);
        field("pid", self.pid);
        field("mttdata", self.mttdata);
    }
};

class TournamentSnapshotPacket final : public Wire::ProtocolClass<TournamentSnapshotPacket, 148> {
  public:
    static constexpr std::string_view NAME = "TournamentSnapshotPacket";

    int32_t mttid = 0;
    std::string address;
    std::vector<Param> parameters;

    TournamentSnapshotPacket() = default;
    // Both containers are moved from the parameters; only the id is copied.
    TournamentSnapshotPacket(int32_t mttid, std::string address, std::vector<Param> parameters)
        : mttid(mttid), address(std::move(address)), parameters(std::move(parameters)) {}

    static void visit(auto& self, auto&& field) {
        field("mttid", self.mttid);
        field("address", self.address);
        field("parameters", self.parameters);
    }
};

class TournamentUpdatePacket final : public Wire::ProtocolClass<TournamentUpdatePacket, 149> {
  public:
    static constexpr std::string_view NAME = "TournamentUpdatePacket";

    int32_t mttid = 0;
    // Holds whole `Param` records, while `removedParams` below holds bare strings, so the two
    // lists cannot be walked in the same way.
    std::vector<Param> parameters;
    std::vector<std::string> removedParams;

    TournamentUpdatePacket() = default;
    TournamentUpdatePacket(int32_t mttid, std::vector<Param> parameters, std::vector<std::string> removedParams)
        : mttid(mttid), parameters(std::move(parameters)), removedParams(std::move(removedParams)) {}

    static void visit(auto& self, auto&& field) {
        field("mttid", self.mttid);
        field("parameters", self.parameters);
        // The name given to the callable differs from the member's name: `removed_params` against
        // `removedParams`. Code that matches fields by name must use the string, and renaming the
        // member does not change it.
        field("removed_params", self.removedParams);
    }
};

class TournamentRemovedPacket final : public Wire::ProtocolClass<TournamentRemovedPacket, 150> {
  public:
    static constexpr std::string_view NAME = "TournamentRemovedPacket";

    int32_t mttid = 0;

    TournamentRemovedPacket() = default;
    // Explicit, so a bare integer does not silently turn into a packet where one is expected.
    explicit TournamentRemovedPacket(int32_t mttid) : mttid(mttid) {}

    static void visit(auto& self, auto&& field) { field("mttid", self.mttid); }
};

class TournamentSnapshotListPacket final : public Wire::ProtocolClass<TournamentSnapshotListPacket, 155> {
  public:
    static constexpr std::string_view NAME = "TournamentSnapshotListPacket";

    // Each element is a full packet class with a `visit` of its own, so a field added to the
    // single snapshot also becomes part of the elements here. An empty vector is the default
    // state.
    std::vector<TournamentSnapshotPacket> snapshots;

    TournamentSnapshotListPacket() = default;
    explicit TournamentSnapshotListPacket(std::vector<TournamentSnapshotPacket> snapshots)
        : snapshots(std::move(snapshots)) {}

    static void visit(auto& self, auto&& field) { field("snapshots", self.snapshots); }
};

class TournamentUpdateListPacket final : public Wire::ProtocolClass<TournamentUpdateListPacket, 156> {
  public:
    static constexpr std::string_view NAME = "TournamentUpdateListPacket";

    // Needs the complete update class, so that class has to stay above this one.
    std::vector<TournamentUpdatePacket> updates;

    TournamentUpdateListPacket() = default;
    explicit TournamentUpdateListPacket(std::vector<TournamentUpdatePacket> updates) : updates(std::move(updates)) {}

    static void visit(auto& self, auto&& field) { field("updates", self.updates); }
};

class MttRegisterRequestPacket final : public Wire::ProtocolClass<MttRegisterRequestPacket, 205> {
  public:
    static constexpr std::string_view NAME = "MttRegisterRequestPacket";

    int32_t mttid = 0;
    // The same element type as in the snapshot and update packets, so a change to `Param` affects
    // this request too.
    std::vector<Param> parameters;

    MttRegisterRequestPacket() = default;
    MttRegisterRequestPacket(int32_t mttid, std::vector<Param> parameters)
        : mttid(mttid), parameters(std::move(parameters)) {}

    static void visit(auto& self, auto&& field) {
        field("mttid", self.mttid);
        field("parameters", self.parameters);
    }
};

class MttRegisterResponsePacket final : public Wire::ProtocolClass<MttRegisterResponsePacket, 206> {
  public:
    static constexpr std::string_view NAME = "MttRegisterResponsePacket";

    int32_t mttid = 0;
    // The braces set the underlying value to zero, so a default-made packet never holds an
    // indeterminate status; that does not mean zero is one of the named statuses.
    Enums::TournamentRegisterResponseStatus status{};

    MttRegisterResponsePacket() = default;
    MttRegisterResponsePacket(int32_t mttid, Enums::TournamentRegisterResponseStatus status)
        : mttid(mttid), status(status) {}

    static void visit(auto& self, auto&& field) {
        field("mttid", self.mttid);
        // The enum itself is handed over, not an integer, so the callable must accept that type.
        field("status", self.status);
    }
};

class MttUnregisterRequestPacket final : public Wire::ProtocolClass<MttUnregisterRequestPacket, 207> {
  public:
    static constexpr std::string_view NAME = "MttUnregisterRequestPacket";

    int32_t mttid = 0;

    MttUnregisterRequestPacket() = default;
    explicit MttUnregisterRequestPacket(int32_t mttid) : mttid(mttid) {}

    static void visit(auto& self, auto&& field) { field("mttid", self.mttid); }
};

class MttUnregisterResponsePacket final : public Wire::ProtocolClass<MttUnregisterResponsePacket, 208> {
  public:
    static constexpr std::string_view NAME = "MttUnregisterResponsePacket";

    int32_t mttid = 0;
    // Shares its enum with the register response, so a status added there becomes possible in both
    // answers.
    Enums::TournamentRegisterResponseStatus status{};

    MttUnregisterResponsePacket() = default;
    MttUnregisterResponsePacket(int32_t mttid, Enums::TournamentRegisterResponseStatus status)
        : mttid(mttid), status(status) {}

    static void visit(auto& self, auto&& field) {
        field("mttid", self.mttid);
        field("status", self.status);
    }
};

class MttSeatedPacket final : public Wire::ProtocolClass<MttSeatedPacket, 209> {
  public:
    static constexpr std::string_view NAME = "MttSeatedPacket";

    int32_t mttid = 0;
    int32_t tableid = 0;
    // One byte, so 0 to 255; a larger integer given to the constructor wraps, for example 256
    // becomes 0.
    uint8_t seat = 0;

    MttSeatedPacket() = default;
    MttSeatedPacket(int32_t mttid, int32_t tableid, uint8_t seat) : mttid(mttid), tableid(tableid), seat(seat) {}

    static void visit(auto& self, auto&& field) {
        field("mttid", self.mttid);
        field("tableid", self.tableid);
        field("seat", self.seat);
    }
};

class MttPickedUpPacket final : public Wire::ProtocolClass<MttPickedUpPacket, 210> {
  public:
    static constexpr std::string_view NAME = "MttPickedUpPacket";

    int32_t mttid = 0;
    int32_t tableid = 0;
    bool keepWatching = false;

    MttPickedUpPacket() = default;
    MttPickedUpPacket(int32_t mttid, int32_t tableid, bool keepWatching)
        : mttid(mttid), tableid(tableid), keepWatching(keepWatching) {}

    static void visit(auto& self, auto&& field) {
        field("mttid", self.mttid);
        field("tableid", self.tableid);
        // Another field whose string, `keep_watching`, is spelled differently from its member,
        // `keepWatching`.
        field("keep_watching", self.keepWatching);
    }
};

class NotifyRegisteredPacket final : public Wire::ProtocolClass<NotifyRegisteredPacket, 211> {
  public:
    static constexpr std::string_view NAME = "NotifyRegisteredPacket";

    // Bare ids rather than packets, so the callable gets a vector of integers here; order and
    // duplicates are kept as given.
    std::vector<int32_t> tournaments;

    NotifyRegisteredPacket() = default;
    explicit NotifyRegisteredPacket(std::vector<int32_t> tournaments) : tournaments(std::move(tournaments)) {}

    static void visit(auto& self, auto&& field) { field("tournaments", self.tournaments); }
};

}  // namespace game::io::protocol
