/*
 * Defines the named conversions as thin uses of the makeEnum template, together with the one
 * function that throws when a number falls outside its enumeration.
 */
#include "protocol/Enums.h"

#include <fmt/format.h>

#include "protocol/WireError.h"

namespace game::io::protocol {

// Kept out of the template so that Enums.h needs neither fmt nor WireError.h. Reading 3 as a
// ResponseStatus gives "Invalid enum value for ResponseStatus: 3".
void throwInvalidEnum(std::string_view enumName, int32_t value) {
    throw Wire::DecodeError(fmt::format("Invalid enum value for {}: {}", enumName, value));
}

// The int32_t argument lets a number too big for a byte be refused instead of wrapped: 256 throws
// here rather than turning into STRING.
Enums::ParameterType Enums::makeParameterType(int32_t v) {
    return makeEnum<ParameterType>(v);
}
Enums::ParameterFilter Enums::makeParameterFilter(int32_t v) {
    return makeEnum<ParameterFilter>(v);
}
Enums::LobbyType Enums::makeLobbyType(int32_t v) {
    return makeEnum<LobbyType>(v);
}
Enums::TournamentAttributes Enums::makeTournamentAttributes(int32_t v) {
    return makeEnum<TournamentAttributes>(v);
}
Enums::ServiceIdentifier Enums::makeServiceIdentifier(int32_t v) {
    return makeEnum<ServiceIdentifier>(v);
}
Enums::PlayerStatus Enums::makePlayerStatus(int32_t v) {
    return makeEnum<PlayerStatus>(v);
}
Enums::ResponseStatus Enums::makeResponseStatus(int32_t v) {
    return makeEnum<ResponseStatus>(v);
}
Enums::JoinResponseStatus Enums::makeJoinResponseStatus(int32_t v) {
    return makeEnum<JoinResponseStatus>(v);
}
Enums::WatchResponseStatus Enums::makeWatchResponseStatus(int32_t v) {
    return makeEnum<WatchResponseStatus>(v);
}
Enums::FilteredJoinResponseStatus Enums::makeFilteredJoinResponseStatus(int32_t v) {
    return makeEnum<FilteredJoinResponseStatus>(v);
}
Enums::TournamentRegisterResponseStatus Enums::makeTournamentRegisterResponseStatus(int32_t v) {
    return makeEnum<TournamentRegisterResponseStatus>(v);
}

}  // namespace game::io::protocol
