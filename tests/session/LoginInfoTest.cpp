#include "session/LoginInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(LoginInfoTest, StandardJsonRoundTripKeepsTextsAsTexts) {
    LoginInfo info;
    info.name = "an \"quote\" Đức";
    info.password = "0123456";  // the channel writer would send this as the number 123456
    info.operatorID = 502;
    info.gameID = 8005;
    info.host = "10.0.0.1";
    EXPECT_EQ(info.toString(),
              R"({"name":"an \"quote\" Đức","password":"0123456","operatorID":502,"gameID":8005,"host":"10.0.0.1",)"
              R"("token":false})");
    EXPECT_EQ(LoginInfo::fromJson(info.toString()), info);
    // A social sign-in says so in its record, whatever the length of its token.
    info.name = "1";
    info.password = "short-token";
    info.socialToken = true;
    EXPECT_NE(info.toString().find(R"("token":true)"), std::string::npos);
    EXPECT_EQ(LoginInfo::fromJson(info.toString()), info);
}

TEST(LoginInfoTest, ReadsOlderAndPartialRecords) {
    struct Case {
        std::string text;
        std::optional<LoginInfo> expected;
    };
    LoginInfo channelForm{"an", "123456", 502, "h", 8005};
    LoginInfo partial{"an", "", 0, "", 0};
    const Case cases[] = {
        // The channel form of an earlier version wrote numbers bare, texts that look like numbers too.
        {R"({"name":"an", "password":123456, "operatorID":"502", "gameID":8005, "host":"h"})", channelForm},
        {R"({"name":"an"})", partial},
        // A record of an earlier version has no "token": a password.
        {R"({"name":"an", "password":"x", "token":"true"})", LoginInfo{"an", "x", 0, "", 0, true}},
        {R"({"name":"an", "gameID":"x"})", partial},
        {"not json", std::nullopt},
        {"[1,2]", std::nullopt},
        {"", std::nullopt},
        {std::string(300'000, '['), std::nullopt},
        {R"({"name":"an", "host":)" + std::string(300'000, '{'), std::nullopt},
        // Numbers keep the text they were written in.
        {R"({"name":"an", "password":1.50, "operatorID":502.0, "gameID":8005})", LoginInfo{"an", "1.50", 0, "", 8005}},
    };
    for (const auto& c : cases) EXPECT_EQ(LoginInfo::fromJson(c.text), c.expected) << c.text.substr(0, 80);
}

}  // namespace
