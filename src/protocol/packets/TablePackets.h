/*
 * Covers players, seats, watching, invitations and table events with data-only packets that follow
 * the session packets' pattern. Some are built from others: a table query answer holds seat
 * packets, a seat packet may hold a player packet, and a seating notice may hold a table snapshot
 * from the session header. This nesting dictates the order of the definitions and makes the
 * `visit` of an inner class part of the format of the outer ones. Optional members keep an absent
 * inner packet distinct from one with default values.
 */
#pragma once

// Table, seat and player packets (decoded, logged, dropped). Each class lists its fields once, in wire order, in
// `visit`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/Enums.h"
#include "protocol/ProtocolClass.h"
#include "protocol/packets/SessionPackets.h"

namespace game::io::protocol {

// Serves both as a packet of its own and as the player inside SeatInfoPacket. A change to its
// fields therefore also alters seat packets and, through their list of seats,
// TableQueryResponsePacket.
class PlayerInfoPacket final : public Wire::ProtocolClass<PlayerInfoPacket, 13> {
  public:
    static constexpr std::string_view NAME = "PlayerInfoPacket";

    int32_t pid = 0;
    std::string nick;
    // `Param` is not included directly; it arrives through SessionPackets.h, which includes
    // Records.h. Removing that include there would break this header.
    std::vector<Param> details;

    PlayerInfoPacket() = default;
    PlayerInfoPacket(int32_t pid, std::string nick, std::vector<Param> details)
        : pid(pid), nick(std::move(nick)), details(std::move(details)) {}

    static void visit(auto& self, auto&& field) {
        field("pid", self.pid);
        field("nick", self.nick);
        field("details", self.details);
    }
};

// Must stay between PlayerInfoPacket and TableQueryResponsePacket, because it contains the first
// by value and is an element of the second.
class SeatInfoPacket final : public Wire::ProtocolClass<SeatInfoPacket, 15> {
  public:
    static constexpr std::string_view NAME = "SeatInfoPacket";

    int32_t tableid = 0;
    uint8_t seat = 0;
    Enums::PlayerStatus status{};
    // Empty in a default-constructed packet. Test it before use, as dereferencing an empty
    // optional is undefined behaviour; a present player with pid 0 is a different case from no
    // player.
    std::optional<PlayerInfoPacket> player;

    SeatInfoPacket() = default;
    // Takes a packet and not an optional, so the result always has a player, even if a default
    // PlayerInfoPacket is passed. For a seat without one, default-construct the packet and assign
    // the other members.
    SeatInfoPacket(int32_t tableid, uint8_t seat, Enums::PlayerStatus status, PlayerInfoPacket player)
        : tableid(tableid), seat(seat), status(status), player(std::move(player)) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("seat", self.seat);
        field("status", self.status);
        // The callback receives the optional itself, also when it is empty, so it has to handle
        // absence in both directions.
        field("player", self.player);
    }
};

class PlayerQueryRequestPacket final : public Wire::ProtocolClass<PlayerQueryRequestPacket, 16> {
  public:
    static constexpr std::string_view NAME = "PlayerQueryRequestPacket";

    int32_t pid = 0;

    PlayerQueryRequestPacket() = default;
    explicit PlayerQueryRequestPacket(int32_t pid) : pid(pid) {}

    static void visit(auto& self, auto&& field) { field("pid", self.pid); }
};

// `pid` and `nick` come before `status` and are visited regardless of it, so check the status
// before trusting that they describe a found player.
class PlayerQueryResponsePacket final : public Wire::ProtocolClass<PlayerQueryResponsePacket, 17> {
  public:
    static constexpr std::string_view NAME = "PlayerQueryResponsePacket";

    int32_t pid = 0;
    std::string nick;
    Enums::ResponseStatus status{};
    // Opaque bytes, unlike the `details` of PlayerInfoPacket, which are structured records. This
    // class states no encoding for them.
    std::vector<uint8_t> data;

    PlayerQueryResponsePacket() = default;
    PlayerQueryResponsePacket(int32_t pid, std::string nick, Enums::ResponseStatus status, std::vector<uint8_t> data)
        : pid(pid), nick(std::move(nick)), status(status), data(std::move(data)) {}

    static void visit(auto& self, auto&& field) {
        field("pid", self.pid);
        field("nick", self.nick);
        field("status", self.status);
        field("data", self.data);
    }
};

// Names just the table: unlike JoinRequestPacket it has neither a seat nor parameters.
class WatchRequestPacket final : public Wire::ProtocolClass<WatchRequestPacket, 32> {
  public:
    static constexpr std::string_view NAME = "WatchRequestPacket";

    int32_t tableid = 0;

    WatchRequestPacket() = default;
    explicit WatchRequestPacket(int32_t tableid) : tableid(tableid) {}

    static void visit(auto& self, auto&& field) { field("tableid", self.tableid); }
};

class WatchResponsePacket final : public Wire::ProtocolClass<WatchResponsePacket, 33> {
  public:
    static constexpr std::string_view NAME = "WatchResponsePacket";

    int32_t tableid = 0;
    // Watching has its own status enum. There is no separate `code` as in JoinResponsePacket, so
    // this value is all the packet says about the outcome.
    Enums::WatchResponseStatus status{};

    WatchResponsePacket() = default;
    WatchResponsePacket(int32_t tableid, Enums::WatchResponseStatus status) : tableid(tableid), status(status) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("status", self.status);
    }
};

// Identical in content to WatchRequestPacket; number 34 instead of 32 is what reverses the
// meaning.
class UnwatchRequestPacket final : public Wire::ProtocolClass<UnwatchRequestPacket, 34> {
  public:
    static constexpr std::string_view NAME = "UnwatchRequestPacket";

    int32_t tableid = 0;

    UnwatchRequestPacket() = default;
    explicit UnwatchRequestPacket(int32_t tableid) : tableid(tableid) {}

    static void visit(auto& self, auto&& field) { field("tableid", self.tableid); }
};

// Looks like WatchResponsePacket but uses the general `ResponseStatus`, so the two status fields
// are not interchangeable and a shared handler would need to treat them separately.
class UnwatchResponsePacket final : public Wire::ProtocolClass<UnwatchResponsePacket, 35> {
  public:
    static constexpr std::string_view NAME = "UnwatchResponsePacket";

    int32_t tableid = 0;
    Enums::ResponseStatus status{};

    UnwatchResponsePacket() = default;
    UnwatchResponsePacket(int32_t tableid, Enums::ResponseStatus status) : tableid(tableid), status(status) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("status", self.status);
    }
};

class TableQueryRequestPacket final : public Wire::ProtocolClass<TableQueryRequestPacket, 38> {
  public:
    static constexpr std::string_view NAME = "TableQueryRequestPacket";

    int32_t tableid = 0;

    TableQueryRequestPacket() = default;
    explicit TableQueryRequestPacket(int32_t tableid) : tableid(tableid) {}

    static void visit(auto& self, auto&& field) { field("tableid", self.tableid); }
};

class TableQueryResponsePacket final : public Wire::ProtocolClass<TableQueryResponsePacket, 39> {
  public:
    static constexpr std::string_view NAME = "TableQueryResponsePacket";

    int32_t tableid = 0;
    Enums::ResponseStatus status{};
    // Each element is a full SeatInfoPacket with its own `tableid`, next to the one of this
    // packet; nothing here checks that they agree. The seat number is in the element's `seat` and
    // must not be derived from its position in the list.
    std::vector<SeatInfoPacket> seats;

    TableQueryResponsePacket() = default;
    TableQueryResponsePacket(int32_t tableid, Enums::ResponseStatus status, std::vector<SeatInfoPacket> seats)
        : tableid(tableid), status(status), seats(std::move(seats)) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("status", self.status);
        field("seats", self.seats);
    }
};

// Refers to a table by number, so the table must already exist. CreateTableRequestPacket has an
// `invitees` list of the same type for inviting at the moment of opening.
class InvitePlayersRequestPacket final : public Wire::ProtocolClass<InvitePlayersRequestPacket, 42> {
  public:
    static constexpr std::string_view NAME = "InvitePlayersRequestPacket";

    int32_t tableid = 0;
    std::vector<int32_t> invitees;

    InvitePlayersRequestPacket() = default;
    InvitePlayersRequestPacket(int32_t tableid, std::vector<int32_t> invitees)
        : tableid(tableid), invitees(std::move(invitees)) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("invitees", self.invitees);
    }
};

class NotifyInvitedPacket final : public Wire::ProtocolClass<NotifyInvitedPacket, 43> {
  public:
    static constexpr std::string_view NAME = "NotifyInvitedPacket";

    int32_t inviter = 0;
    std::string screenname;
    int32_t tableid = 0;
    uint8_t seat = 0;

    NotifyInvitedPacket() = default;
    // The string stands between the two 32-bit integers, in the constructor as in `visit`.
    // `tableid` and `seat` are both integers, though, and a swap there would cut the table number
    // to one byte.
    NotifyInvitedPacket(int32_t inviter, std::string screenname, int32_t tableid, uint8_t seat)
        : inviter(inviter), screenname(std::move(screenname)), tableid(tableid), seat(seat) {}

    static void visit(auto& self, auto&& field) {
        field("inviter", self.inviter);
        field("screenname", self.screenname);
        field("tableid", self.tableid);
        field("seat", self.seat);
    }
};

// `seat` comes last, after the string, while SeatInfoPacket has it directly behind `tableid`. Do
// not align the two, as the order is part of the format.
class NotifyJoinPacket final : public Wire::ProtocolClass<NotifyJoinPacket, 60> {
  public:
    static constexpr std::string_view NAME = "NotifyJoinPacket";

    int32_t tableid = 0;
    int32_t pid = 0;
    std::string nick;
    uint8_t seat = 0;

    NotifyJoinPacket() = default;
    NotifyJoinPacket(int32_t tableid, int32_t pid, std::string nick, uint8_t seat)
        : tableid(tableid), pid(pid), nick(std::move(nick)), seat(seat) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("pid", self.pid);
        field("nick", self.nick);
        field("seat", self.seat);
    }
};

// Does not say which seat became free. A reader who needs it must have kept the seat from an
// earlier NotifyJoinPacket with the same `tableid` and `pid`.
class NotifyLeavePacket final : public Wire::ProtocolClass<NotifyLeavePacket, 61> {
  public:
    static constexpr std::string_view NAME = "NotifyLeavePacket";

    int32_t tableid = 0;
    int32_t pid = 0;

    NotifyLeavePacket() = default;
    NotifyLeavePacket(int32_t tableid, int32_t pid) : tableid(tableid), pid(pid) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("pid", self.pid);
    }
};

class NotifySeatedPacket final : public Wire::ProtocolClass<NotifySeatedPacket, 62> {
  public:
    static constexpr std::string_view NAME = "NotifySeatedPacket";

    int32_t tableid = 0;
    uint8_t seat = 0;
    int32_t mttid = 0;
    // Starts out empty, so a reader must check for a value first. The type comes from
    // SessionPackets.h and has to be complete here, since an optional stores its value in place.
    std::optional<TableSnapshotPacket> snapshot;

    NotifySeatedPacket() = default;
    // As with SeatInfoPacket, this constructor always sets the optional; a notice without a
    // snapshot has to start from the default constructor.
    NotifySeatedPacket(int32_t tableid, uint8_t seat, int32_t mttid, TableSnapshotPacket snapshot)
        : tableid(tableid), seat(seat), mttid(mttid), snapshot(std::move(snapshot)) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        field("seat", self.seat);
        field("mttid", self.mttid);
        field("snapshot", self.snapshot);
    }
};

// Has the content of WatchRequestPacket but its own number, 63, so a notice and a request for the
// same table stay distinct.
class NotifyWatchingPacket final : public Wire::ProtocolClass<NotifyWatchingPacket, 63> {
  public:
    static constexpr std::string_view NAME = "NotifyWatchingPacket";

    int32_t tableid = 0;

    NotifyWatchingPacket() = default;
    explicit NotifyWatchingPacket(int32_t tableid) : tableid(tableid) {}

    static void visit(auto& self, auto&& field) { field("tableid", self.tableid); }
};

class KickPlayerPacket final : public Wire::ProtocolClass<KickPlayerPacket, 64> {
  public:
    static constexpr std::string_view NAME = "KickPlayerPacket";

    int32_t tableid = 0;
    // Just 16 bits wide, unlike the 32-bit `code` of ForcedLogoutPacket. A larger number loses its
    // upper part: 70000 would be stored as 4464.
    int16_t reasonCode = 0;

    KickPlayerPacket() = default;
    KickPlayerPacket(int32_t tableid, int16_t reasonCode) : tableid(tableid), reasonCode(reasonCode) {}

    static void visit(auto& self, auto&& field) {
        field("tableid", self.tableid);
        // The label keeps the member's mixed-case spelling, in contrast to `leave_tables` in
        // LogoutPacket, so labels cannot be derived from member names by one rule.
        field("reasonCode", self.reasonCode);
    }
};

}  // namespace game::io::protocol
