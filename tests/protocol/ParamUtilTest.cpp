/*
 * Checks how ParamUtil looks up and builds typed key/value parameters: a lookup goes by key and
 * type together, a missing one gives a default, and a value too short for its type throws.
 */
#include "protocol/ParamUtil.h"

#include <gtest/gtest.h>

#include "protocol/WireError.h"

namespace {

using game::io::protocol::Param;

TEST(ParamUtil, FindsTheFirstParameterOfTheKeyAndType) {
    // M is present first as text and then as a number, so reading the number has to pass over the
    // text entry. The value -3 differs from the -1 that stands for a missing number.
    const std::vector<Param> params = {
        ParamUtil::stringParam("M", "ignored"),
        ParamUtil::intParam("M", 500),
        ParamUtil::stringParam("N", "B\xC3\xA0n 1"),
        ParamUtil::intParam("N", 7),
        ParamUtil::intParam("AG", -3),
    };
    struct Case {
        std::string key;
        int32_t integer;
        std::string text;
    };
    const Case cases[] = {
        {"M", 500, "ignored"}, {"m", -1, ""}, {"N", 7, "B\xC3\xA0n 1"}, {"AG", -3, ""}, {"T", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ParamUtil::readIntParam(params, c.key), c.integer);
        EXPECT_EQ(ParamUtil::readStringParam(params, c.key), c.text);
    }
    EXPECT_EQ(ParamUtil::readIntParam({}, "M"), -1);
    EXPECT_EQ(ParamUtil::readStringParam({}, "M"), "");
}

TEST(ParamUtil, BuildsValuesInTheServersForm) {
    // Numbers are stored high byte first: 500 is 0x01F4, so the bytes are 0, 0, 1, F4. Text starts
    // with a two-byte length.
    EXPECT_EQ(ParamUtil::intParam("Mark", 500).value, (std::vector<uint8_t>{0, 0, 1, 0xF4}));
    EXPECT_EQ(ParamUtil::intParam("Mark", 500).type, 1);
    EXPECT_EQ(ParamUtil::stringParam("N", "ab").value, (std::vector<uint8_t>{0, 2, 'a', 'b'}));
    EXPECT_EQ(ParamUtil::stringParam("N", "ab").type, 0);
}

TEST(ParamUtil, ValuesShorterThanTheirTypeFail) {
    // M holds two of the four bytes a number needs, and N announces nine bytes but has one. Both
    // keys are found, so the default would hide the damage.
    const std::vector<Param> params = {Param("M", 1, {0, 1}), Param("N", 0, {0, 9, 'a'})};
    EXPECT_THROW(ParamUtil::readIntParam(params, "M"), Wire::DecodeError);
    EXPECT_THROW(ParamUtil::readStringParam(params, "N"), Wire::DecodeError);
}

}  // namespace
