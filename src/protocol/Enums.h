/*
 * Numbers the protocol's enumerations and pairs each with a table of names, so that numbers can be
 * checked and values printed. FERRO_ENUM_INFO specializes EnumInfo for one enumeration at a time;
 * makeEnum takes the valid range from the length of that table and enumName takes the text from
 * it. An enumeration and its table therefore have to change together, in the same order and
 * without gaps from 0.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game::io::protocol {

// The protocol's enumerations. Each travels as its number in one byte and is read back through its checked
// conversion, which throws Wire::DecodeError("Invalid enum value for <Name>: <n>") for a number outside it.
class Enums {
  public:
    // Enumerators get their numbers from their position, and those numbers go over the wire, so
    // inserting or reordering one changes what the exchanged bytes mean.
    enum class ParameterType : uint8_t { STRING, INT, DATE };
    enum class ParameterFilter : uint8_t {
        EQUALS,
        GREATER_THAN,
        SMALLER_THAN,
        EQUALS_OR_GREATER_THAN,
        EQUALS_OR_SMALLER_THAN
    };
    enum class LobbyType : uint8_t { REGULAR, MTT };
    enum class TournamentAttributes : uint8_t { NAME, CAPACITY, REGISTERED, ACTIVE_PLAYERS, STATUS };
    enum class ServiceIdentifier : uint8_t { NAMESPACE, CONTRACT };
    enum class PlayerStatus : uint8_t { CONNECTED, WAITING_REJOIN, DISCONNECTED, LEAVING, TABLE_LOCAL, RESERVATION };
    enum class ResponseStatus : uint8_t { OK, FAILED, DENIED };
    // Has the same values as ResponseStatus but is its own type, so a bad number is reported under
    // the name of the status being read.
    enum class JoinResponseStatus : uint8_t { OK, FAILED, DENIED };
    enum class WatchResponseStatus : uint8_t { OK, FAILED, DENIED, DENIED_ALREADY_SEATED };
    enum class FilteredJoinResponseStatus : uint8_t { OK, FAILED, DENIED, SEATING, WAIT_LIST };
    enum class TournamentRegisterResponseStatus : uint8_t {
        OK,
        FAILED,
        DENIED,
        DENIED_LOW_FUNDS,
        DENIED_MTT_FULL,
        DENIED_NO_ACCESS,
        DENIED_ALREADY_REGISTERED,
        DENIED_TOURNAMENT_RUNNING
    };

    static ParameterType makeParameterType(int32_t value);
    static ParameterFilter makeParameterFilter(int32_t value);
    static LobbyType makeLobbyType(int32_t value);
    static TournamentAttributes makeTournamentAttributes(int32_t value);
    static ServiceIdentifier makeServiceIdentifier(int32_t value);
    static PlayerStatus makePlayerStatus(int32_t value);
    static ResponseStatus makeResponseStatus(int32_t value);
    static JoinResponseStatus makeJoinResponseStatus(int32_t value);
    static WatchResponseStatus makeWatchResponseStatus(int32_t value);
    static FilteredJoinResponseStatus makeFilteredJoinResponseStatus(int32_t value);
    static TournamentRegisterResponseStatus makeTournamentRegisterResponseStatus(int32_t value);
};

// Name and value names of each enumeration, in number order: the text form prints a value by its name.
template <class E>
struct EnumInfo;

// The braced list arrives through __VA_ARGS__ because its commas would otherwise split it into
// separate macro arguments. to_array takes the length from the list itself, and that length
// becomes the upper bound in makeEnum.
#define FERRO_ENUM_INFO(E, ...)                                                      \
    template <>                                                                      \
    struct EnumInfo<Enums::E> {                                                      \
        static constexpr std::string_view NAME = #E;                                 \
        static constexpr auto VALUES = std::to_array<std::string_view>(__VA_ARGS__); \
    }

FERRO_ENUM_INFO(ParameterType, {"STRING", "INT", "DATE"});
FERRO_ENUM_INFO(ParameterFilter,
                {"EQUALS", "GREATER_THAN", "SMALLER_THAN", "EQUALS_OR_GREATER_THAN", "EQUALS_OR_SMALLER_THAN"});
FERRO_ENUM_INFO(LobbyType, {"REGULAR", "MTT"});
FERRO_ENUM_INFO(TournamentAttributes, {"NAME", "CAPACITY", "REGISTERED", "ACTIVE_PLAYERS", "STATUS"});
FERRO_ENUM_INFO(ServiceIdentifier, {"NAMESPACE", "CONTRACT"});
FERRO_ENUM_INFO(PlayerStatus, {"CONNECTED", "WAITING_REJOIN", "DISCONNECTED", "LEAVING", "TABLE_LOCAL", "RESERVATION"});
FERRO_ENUM_INFO(ResponseStatus, {"OK", "FAILED", "DENIED"});
FERRO_ENUM_INFO(JoinResponseStatus, {"OK", "FAILED", "DENIED"});
FERRO_ENUM_INFO(WatchResponseStatus, {"OK", "FAILED", "DENIED", "DENIED_ALREADY_SEATED"});
FERRO_ENUM_INFO(FilteredJoinResponseStatus, {"OK", "FAILED", "DENIED", "SEATING", "WAIT_LIST"});
FERRO_ENUM_INFO(TournamentRegisterResponseStatus,
                {"OK", "FAILED", "DENIED", "DENIED_LOW_FUNDS", "DENIED_MTT_FULL", "DENIED_NO_ACCESS",
                 "DENIED_ALREADY_REGISTERED", "DENIED_TOURNAMENT_RUNNING"});

#undef FERRO_ENUM_INFO

// Holds only for types with an EnumInfo specialization, since the primary template is declared but
// not defined; other types are rejected at the call.
template <class E>
concept ProtocolEnum = requires {
    EnumInfo<E>::NAME;
};

// The checked conversion behind every make* above.
[[noreturn]] void throwInvalidEnum(std::string_view enumName, int32_t value);

template <ProtocolEnum E>
E makeEnum(int32_t value) {
    // The test runs on the int32_t, before the cast to a byte-sized enumeration could drop the
    // high bits. LobbyType has two names, so 0 and 1 pass while -1 and 2 throw.
    if (value < 0 || value >= static_cast<int32_t>(EnumInfo<E>::VALUES.size()))
        throwInvalidEnum(EnumInfo<E>::NAME, value);
    return static_cast<E>(value);
}

template <ProtocolEnum E>
std::string_view enumName(E value) {
    // A value outside the table, which a plain cast can produce, gives an empty view instead of a
    // read past the array.
    auto index = static_cast<std::size_t>(value);
    return index < EnumInfo<E>::VALUES.size() ? EnumInfo<E>::VALUES[index] : std::string_view{};
}

}  // namespace game::io::protocol
