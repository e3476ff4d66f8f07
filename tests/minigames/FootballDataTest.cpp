// The football documents and the texts made of them: times in the device's zone, odds, results, the potential
// win, the history line and the winners' pictures.
#include <gtest/gtest.h>

#include <limits>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "minigames/BetPanels.h"
#include "minigames/BetReplies.h"
#include "minigames/football/FootballData.h"

namespace {

class FootballDataTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Time::setTimeZoneOffsetMinutes(7 * 60); }
    engine::Engine engine;  // the device's clock and zone
    // Runs even when an assertion has ended the test body early, so a changed zone or avatar
    // address cannot leak into the next test.
    void TearDown() override {
        engine::Time::setTimeZoneOffsetMinutes(std::nullopt);
        GameApplication::boot.avatar_build = savedAvatars;
    }
    // Read while the fixture is being built, before a test body can put its own address in
    // boot.avatar_build.
    std::string savedAvatars = GameApplication::boot.avatar_build;
};

// The number is milliseconds since 1970 in UTC, and the offset behind it does not move the result:
// 1797656400000 gives 12:00 with +0700, with -0500 and with none.
TEST_F(FootballDataTest, TimesAreShownInTheDevicesZoneWhateverZoneTheServiceWrote) {
    struct Case {
        std::string t;
        std::string withHour, dateOnly;
    };
    // Traced: 0 is midnight UTC on 1 January, shown seven hours later as 07:00 01/01. Of the two
    // oversized numbers, the first does not fit in 64 bits, while the second is the largest signed
    // 64-bit value and still has to end as an empty text.
    const std::vector<Case> cases = {
        {"/Date(0+0700)/", "07:00 01/01", "01/01"},
        {"/Date(0+0000)/", "07:00 01/01", "01/01"},
        // 2026-12-19 05:00 UTC is noon in Hanoi.
        {"/Date(1797656400000+0700)/", "12:00 19/12", "19/12"},
        {"/Date(1797656400000-0500)/", "12:00 19/12", "19/12"},
        // The last minutes of a year in UTC are the first hours of the next one at UTC+7.
        {"/Date(1798761540000+0700)/", "06:59 01/01", "01/01"},
        {"/Date(1797656400000)/", "12:00 19/12", "19/12"},
        // Not the service's form: an empty time, never a failure.
        {"", "", ""},
        {"19/12/2026", "", ""},
        {"/Date(+0700)/", "", ""},
        {"/Date(12ab+0700)/", "", ""},
        {"/Date)0+0700(/", "", ""},
        {"/Date(99999999999999999999+0700)/", "", ""},
        {"/Date(9223372036854775807+0700)/", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Football::timeText(c.t), c.withHour) << c.t;
        EXPECT_EQ(Football::timeText(c.t, false), c.dateOnly) << c.t;
    }
}

TEST_F(FootballDataTest, TheRowTextsOfAMatch) {
    // Odds carry no padding zeros, so 2.f is "2" and not "2.00", yet up to seven significant
    // digits survive, as in 1.333333.
    const std::vector<std::pair<float, std::string>> odds = {
        {1.85f, "1.85"}, {2.f, "2"}, {2.1f, "2.1"}, {10.25f, "10.25"}, {1.333333f, "1.333333"}, {0.f, "0"}};
    for (const auto& [value, text] : odds) EXPECT_EQ(Football::oddsText(value), text) << value;

    struct Result {
        int r;
        std::string de, text;
    };
    // Result 1 names the first team, 3 the second and 2 a draw; other values give an empty text.
    // In an escaped name only "<" is replaced, which is enough to stop a tag from opening, so ">"
    // stays as it is.
    const std::vector<Result> results = {
        {1, "Team A - Team B", "<color=#ffff00ff>Team A</color> thắng"},
        {2, "Team A - Team B", "Hòa"},
        {3, "Team A - Team B", "<color=#ffff00ff>Team B</color> thắng"},
        {4, "Team A - Team B", ""},
        {0, "Team A - Team B", ""},
        // Split at the first "-" only, each side trimmed.
        {3, "  Hải Phòng -  Sông Lam - Nghệ An ", "<color=#ffff00ff>Sông Lam - Nghệ An</color> thắng"},
        // Markup in a team's name is shown as text, not taken as the row's colour.
        {1, "<color=#ff0000ff>X</color> - Y", "<color=#ffff00ff>&lt;color=#ff0000ff>X&lt;/color></color> thắng"},
    };
    for (const Result& c : results) EXPECT_EQ(Football::resultText(c.r, c.de), c.text) << c.r << " " << c.de;

    EXPECT_EQ(Football::teams("Hà Nội FC - Hải Phòng"),
              std::make_pair(std::string("Hà Nội FC"), std::string("Hải Phòng")));
    // Without a "-" the whole text is the first team and the second is empty.
    EXPECT_EQ(Football::teams("Solo"), std::make_pair(std::string("Solo"), std::string()));
    // The choice codes match the result codes, but this text is plain, without the yellow tags.
    EXPECT_EQ(Football::choiceText(1, "A - B"), "A thắng");
    EXPECT_EQ(Football::choiceText(2, "A - B"), "Hòa");
    EXPECT_EQ(Football::choiceText(3, "A - B"), "B thắng");
}

// Converting a float outside int's range is undefined in C++, so the product has to be bounded
// before it becomes an int. 2,000,000,000 at 1.85 would be 3,700,000,000 and is held at MAX; NaN
// compares with nothing and gives 0. Inside the range the fraction is dropped: 3 at 1.5 is 4.5, so
// 4.
TEST_F(FootballDataTest, ThePotentialWinIsTheSinglePrecisionProductTruncatedAndHeldInTheGoldRange) {
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        int amount;
        float odds;
        int win;
    };
    const std::vector<Case> cases = {
        {1000, 1.85f, 1850},
        {100, 2.1f, 209},  // 2.1 in single precision is a little less than 2.1
        {0, 2.1f, 0},
        {1, 1.5f, 1},
        {3, 1.5f, 4},
        {2'000'000'000, 1.85f, MAX},
        {MAX, 2.f, MAX},
        {1000, std::numeric_limits<float>::infinity(), MAX},
        {1000, std::numeric_limits<float>::quiet_NaN(), 0},
        {1000, -3.f, -3000},
        {2'000'000'000, -2.f, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Football::potentialWin(c.amount, c.odds), c.win) << c.amount << " × " << c.odds;
    EXPECT_EQ(BetPanels::goldText(Football::potentialWin(1000, 1.85f)), "1,850 Gold");

    // The entire text must be one whole number, with a sign allowed but no space. A value past
    // int's range reads as 0 here; it is not held at the limit as the potential win is.
    const std::vector<std::pair<std::string, int>> amounts = {
        {"1000", 1000}, {"+25", 25}, {"-5", -5},          {"", 0},           {"abc", 0},        {"12x", 0},
        {"1.5", 0},     {" 7", 0},   {"2147483647", MAX}, {"2147483648", 0}, {"99999999999", 0}};
    for (const auto& [text, value] : amounts) EXPECT_EQ(Football::readAmount(text), value) << text;
}

TEST_F(FootballDataTest, RepliesThatAreNotAListOfObjectsGiveNoRows) {
    const auto matches = Football::parseMatches(
        R"([{"Id":7,"De":"A - B","T":"/Date(0+0700)/","W":1.85,"D":2,"L":"2.1","R":0}, 5, "x", {"Id":8,"R":3}])");
    // The 5 and the "x" are skipped one by one without costing the objects around them.
    ASSERT_EQ(matches.size(), 2u);
    // "L" arrives as a string and still becomes the number 2.1.
    EXPECT_EQ(matches[0], (Match{7, "A - B", "/Date(0+0700)/", 1.85f, 2.f, 2.1f, 0}));
    EXPECT_EQ(matches[1].id, 8);
    // R is 3, a decided match, even though its teams, time and odds are absent.
    EXPECT_FALSE(matches[1].open());
    for (const std::string body : {"", "{}", R"({"Id":1})", "[", "null", "\"[]\""})
        EXPECT_TRUE(Football::parseMatches(body).empty()) << body;
    EXPECT_TRUE(Football::parseMatches("[" + std::string(BetReplies::MAX_REPLY, ' ') + "]").empty());
}

// The line uses the choice, the odds and the amount, not the teams or the time. Choice and odds
// are both service texts, so both are escaped, while the colour tags around the amount are the
// line's own and stay live.
TEST_F(FootballDataTest, AHistoryLineShowsTheBetAndItsAmountInYellowWithTheOutsideTextsEscaped) {
    EXPECT_EQ(Football::betLine({"A - B", "", "Team A thắng", "1.85", 1500}),
              "Team A thắng (1.85): <color=#ffff00ff>1,500</color> Gold");
    EXPECT_EQ(Football::betLine({"", "", "<b>x</b>", "</color>", -5000}),
              "&lt;b>x&lt;/b> (&lt;/color>): <color=#ffff00ff>-5,000</color> Gold");
}

TEST_F(FootballDataTest, AWinnersPictureIsTheSocialOneOnlyForAnAllDigitSocialIdWithoutAnAvatarNumber) {
    GameApplication::boot.avatar_build = "http://pictures.test/avatar_%avaNO%.png";
    const std::string numbered0 = "http://pictures.test/avatar_0.png";
    struct Case {
        std::string u;
        int av;
        std::string picture;
    };
    // A non-zero avatar number wins over a social id. With 0, "fb." must stand at the very start
    // and be followed by at least one digit and nothing else.
    const std::vector<Case> cases = {
        {"minhquan", 0, numbered0},
        {"minhquan", 7, "http://pictures.test/avatar_7.png"},
        {"fb.1234", 0, Utils::buildFBAvatar("1234")},
        {"fb.1234", 7, "http://pictures.test/avatar_7.png"},
        // Anything but digits after the prefix would steer the address: the numbered avatar instead.
        {"fb.12/../34", 0, numbered0},
        {"fb.12?x=1", 0, numbered0},
        {"fb.", 0, numbered0},
        {"xfb.1234", 0, numbered0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Football::avatarAddress({c.u, "", "", c.av, 0}), c.picture) << c.u << " " << c.av;
    // The id becomes a path segment of the address, which is why a "/" or "?" inside it has to be
    // refused above.
    EXPECT_NE(Utils::buildFBAvatar("1234").find("/v2.4/1234/picture"), std::string::npos);
}

}  // namespace
