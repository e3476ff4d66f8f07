/*
 * Pairs each class id with its packet class in one type list, ClassTable, from which the class
 * count, the id list, the per-class visitor and the factory's lookup table are derived. The list
 * itself holds no data: code passes an empty ClassTable{} and lets the compiler deduce the entries
 * from its type. Adding a class means adding an entry whose id equals the class's own CLASSID, and
 * raising the count asserted in the factory's source file.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "protocol/ProtocolObject.h"
#include "protocol/packets/LobbyPackets.h"
#include "protocol/packets/Records.h"
#include "protocol/packets/SessionPackets.h"
#include "protocol/packets/SystemPackets.h"
#include "protocol/packets/TablePackets.h"
#include "protocol/packets/TournamentPackets.h"

namespace game::io::protocol {

// One row of the table, made of compile-time members alone. ClassEntry<7, PingPacket>, for
// example, is what makes create(7) return a PingPacket.
template <int32_t Id, class T>
struct ClassEntry {
    static constexpr int32_t ID = Id;
    using Type = T;
};

// Entries keep the order they are written in, which is also the order of classIds and
// forEachProtocolClass. The compile-time checks cover range, duplicates and agreement with CLASSID
// but not order, so a new entry has to be put in its ascending place by hand.
template <class... Entries>
struct ClassList {
    static constexpr std::size_t SIZE = sizeof...(Entries);
};

// The protocol's vocabulary: every class id with its class. Every id not listed has no class.
using ClassTable = ClassList<
    ClassEntry<0, VersionPacket>, ClassEntry<1, GameVersionPacket>, ClassEntry<2, GoodPacket>, ClassEntry<3, BadPacket>,
    ClassEntry<4, SystemMessagePacket>, ClassEntry<5, Param>, ClassEntry<6, ParamFilter>, ClassEntry<7, PingPacket>,
    ClassEntry<10, LoginRequestPacket>, ClassEntry<11, LoginResponsePacket>, ClassEntry<12, LogoutPacket>,
    ClassEntry<13, PlayerInfoPacket>, ClassEntry<14, ForcedLogoutPacket>, ClassEntry<15, SeatInfoPacket>,
    ClassEntry<16, PlayerQueryRequestPacket>, ClassEntry<17, PlayerQueryResponsePacket>,
    ClassEntry<18, SystemInfoRequestPacket>, ClassEntry<19, SystemInfoResponsePacket>,
    ClassEntry<30, JoinRequestPacket>, ClassEntry<31, JoinResponsePacket>, ClassEntry<32, WatchRequestPacket>,
    ClassEntry<33, WatchResponsePacket>, ClassEntry<34, UnwatchRequestPacket>, ClassEntry<35, UnwatchResponsePacket>,
    ClassEntry<36, LeaveRequestPacket>, ClassEntry<37, LeaveResponsePacket>, ClassEntry<38, TableQueryRequestPacket>,
    ClassEntry<39, TableQueryResponsePacket>, ClassEntry<40, CreateTableRequestPacket>,
    ClassEntry<41, CreateTableResponsePacket>, ClassEntry<42, InvitePlayersRequestPacket>,
    ClassEntry<43, NotifyInvitedPacket>, ClassEntry<60, NotifyJoinPacket>, ClassEntry<61, NotifyLeavePacket>,
    ClassEntry<62, NotifySeatedPacket>, ClassEntry<63, NotifyWatchingPacket>, ClassEntry<64, KickPlayerPacket>,
    ClassEntry<80, TableChatPacket>, ClassEntry<100, GameTransportPacket>, ClassEntry<101, ServiceTransportPacket>,
    ClassEntry<103, LocalServiceTransportPacket>, ClassEntry<104, MttTransportPacket>,
    ClassEntry<105, EncryptedTransportPacket>, ClassEntry<120, JoinChatChannelRequestPacket>,
    ClassEntry<121, JoinChatChannelResponsePacket>, ClassEntry<122, LeaveChatChannelPacket>,
    ClassEntry<123, NotifyChannelChatPacket>, ClassEntry<124, ChannelChatPacket>, ClassEntry<142, LobbyQueryPacket>,
    ClassEntry<143, TableSnapshotPacket>, ClassEntry<144, TableUpdatePacket>, ClassEntry<145, LobbySubscribePacket>,
    ClassEntry<146, LobbyUnsubscribePacket>, ClassEntry<147, TableRemovedPacket>,
    ClassEntry<148, TournamentSnapshotPacket>, ClassEntry<149, TournamentUpdatePacket>,
    ClassEntry<150, TournamentRemovedPacket>, ClassEntry<151, LobbyObjectSubscribePacket>,
    ClassEntry<152, LobbyObjectUnsubscribePacket>, ClassEntry<153, TableSnapshotListPacket>,
    ClassEntry<154, TableUpdateListPacket>, ClassEntry<155, TournamentSnapshotListPacket>,
    ClassEntry<156, TournamentUpdateListPacket>, ClassEntry<170, FilteredJoinTableRequestPacket>,
    ClassEntry<171, FilteredJoinTableResponsePacket>, ClassEntry<172, FilteredJoinCancelRequestPacket>,
    ClassEntry<173, FilteredJoinCancelResponsePacket>, ClassEntry<174, FilteredJoinTableAvailablePacket>,
    ClassEntry<200, ProbeStamp>, ClassEntry<201, ProbePacket>, ClassEntry<205, MttRegisterRequestPacket>,
    ClassEntry<206, MttRegisterResponsePacket>, ClassEntry<207, MttUnregisterRequestPacket>,
    ClassEntry<208, MttUnregisterResponsePacket>, ClassEntry<209, MttSeatedPacket>, ClassEntry<210, MttPickedUpPacket>,
    ClassEntry<211, NotifyRegisteredPacket> >;

// Calls f.template operator()<T>() for each class of the table, in id order.
template <class F>
void forEachProtocolClass(F&& f) {
    // The lambda is there to name the entry pack, deduced from the type of ClassTable{}. The comma
    // fold runs left to right and calls the same f each time, so f may gather state across
    // classes. T is given explicitly because the call has no argument to deduce it from; a caller
    // can pass a lambda of the form []<class T>() { ... }.
    [&]<class... Entries>(ClassList<Entries...>) {
        (f.template operator()<typename Entries::Type>(), ...);
    }(ClassTable{});
}

// Makes an empty object for a class id. Stateless: one instance may serve every thread.
class ProtocolObjectFactory : public Wire::ObjectFactory {
  public:
    static constexpr int32_t VERSION = 6523;
    // Also the length of the array classIds returns, so that return type changes whenever the
    // table grows.
    static constexpr std::size_t CLASS_COUNT = ClassTable::SIZE;

    int32_t version() const override { return VERSION; }

    // Throws Wire::DecodeError("Unknown class id: N") for an id without a class.
    std::unique_ptr<Wire::ProtocolObject> create(int32_t classId) const override;

    // The ids of the table, in table order (ascending).
    static const std::array<int32_t, CLASS_COUNT>& classIds();
};

}  // namespace game::io::protocol
