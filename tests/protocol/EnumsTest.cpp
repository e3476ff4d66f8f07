/*
 * Checks the conversions from wire numbers to enums through one table: a number from 0 up to the
 * enum's highest must come back unchanged, and one outside must raise a DecodeError that names the
 * enum and the number.
 */
#include "protocol/Enums.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/WireError.h"

namespace {

using game::io::protocol::Enums;

TEST(Enums, CheckedConversionsAcceptTheirRangeAndNameTheEnumWhenRefusing) {
    struct Case {
        std::string name;
        // Casting the result back to int gives the different enum types one signature, so they fit
        // in the same table.
        std::function<int(int32_t)> convert;
        int32_t accepted;  // highest number accepted
    };
    const Case cases[] = {
        {"ParameterType", [](int32_t v) { return static_cast<int>(Enums::makeParameterType(v)); }, 2},
        {"ParameterFilter", [](int32_t v) { return static_cast<int>(Enums::makeParameterFilter(v)); }, 4},
        {"LobbyType", [](int32_t v) { return static_cast<int>(Enums::makeLobbyType(v)); }, 1},
        {"TournamentAttributes", [](int32_t v) { return static_cast<int>(Enums::makeTournamentAttributes(v)); }, 4},
        {"ServiceIdentifier", [](int32_t v) { return static_cast<int>(Enums::makeServiceIdentifier(v)); }, 1},
        {"PlayerStatus", [](int32_t v) { return static_cast<int>(Enums::makePlayerStatus(v)); }, 5},
        {"ResponseStatus", [](int32_t v) { return static_cast<int>(Enums::makeResponseStatus(v)); }, 2},
        {"JoinResponseStatus", [](int32_t v) { return static_cast<int>(Enums::makeJoinResponseStatus(v)); }, 2},
        {"WatchResponseStatus", [](int32_t v) { return static_cast<int>(Enums::makeWatchResponseStatus(v)); }, 3},
        {"FilteredJoinResponseStatus",
         [](int32_t v) { return static_cast<int>(Enums::makeFilteredJoinResponseStatus(v)); }, 4},
        {"TournamentRegisterResponseStatus",
         [](int32_t v) { return static_cast<int>(Enums::makeTournamentRegisterResponseStatus(v)); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t v = 0; v <= c.accepted; ++v) EXPECT_EQ(c.convert(v), v);
        // Tries the first number past the end, a negative one and the highest byte value. For
        // LobbyType, 0 and 1 pass while 2, -1 and 255 must be refused.
        for (int32_t bad : {c.accepted + 1, -1, 255}) {
            try {
                c.convert(bad);
                ADD_FAILURE() << bad << " accepted";
            } catch (const Wire::DecodeError& e) {
                // The row's name is also part of the expected message, so it must match the enum's
                // name to the letter.
                EXPECT_EQ(std::string(e.what()), "Invalid enum value for " + c.name + ": " + std::to_string(bad));
            }
        }
    }
    // The loop above compares numbers alone; this line ties the number 1 to its enumerator.
    EXPECT_EQ(Enums::makeLobbyType(1), Enums::LobbyType::MTT);
}

}  // namespace
