// The game-log format: the upload form before and after the service names the log, the start and leave marks,
// the times of the events and the two ways a duration is written.
#include <gtest/gtest.h>

#include "app/records/GamesLogs.h"

namespace {

// The same game is sent twice: its id is unset for the first form and "a1" for the second, and the
// count goes from 1 to 2. Numbers and flags are expected as text, the flags spelled "true" and
// "false".
TEST(GamesLogsTest, TheFirstUploadCarriesTheTablesFactsAndLaterOnesOnlyTheEvent) {
    GameLogs game;
    game.gameid = 8005;
    game.tableid = 12;
    game.thisplayername = "tuananh";
    const GameLog event{"2024-05-18 20:14:03.250", R"({"evt":"stable","data":"{}"})"};
    using Form = GamesLogs::Form;
    EXPECT_EQ(GamesLogs::uploadForm(game, event, 1, "10.0.8.21"), (Form{{"gamelogid", "notset"},
                                                                        {"time", "2024-05-18 20:14:03.250"},
                                                                        {"log", R"({"evt":"stable","data":"{}"})"},
                                                                        {"logcount", "1"},
                                                                        {"playername", "tuananh"},
                                                                        {"gameid", "8005"},
                                                                        {"tableid", "12"},
                                                                        {"ip", "10.0.8.21"},
                                                                        {"hasStartEvent", "true"},
                                                                        {"hasLeaveEvent", "false"}}));
    game.id = "a1";
    // This event is a leave mark, yet the later form has no hasLeaveEvent field: once the log has
    // its id, the four fields below are all that is sent.
    EXPECT_EQ(GamesLogs::uploadForm(game, {"2024-05-18 20:14:05.000", R"({"evt":"ltable"})"}, 2, "10.0.8.21"),
              (Form{{"gamelogid", "a1"},
                    {"time", "2024-05-18 20:14:05.000"},
                    {"log", R"({"evt":"ltable"})"},
                    {"logcount", "2"}}));
}

TEST(GamesLogsTest, StartAndLeaveMarksLookAnywhereInTheText) {
    struct Case {
        const char* text;
        bool start, leave;
    };
    // The chat line counts as a start because "unstable" ends in "stable": the marks are matched
    // inside words and outside the evt field too.
    for (const Case& c : {Case{R"({"evt":"ctable"})", true, false}, Case{R"({"evt":"rjtable"})", true, false},
                          Case{R"({"evt":"chattable","Data":"unstable"})", true, false},
                          Case{R"({"evt":"ltable"})", false, true}, Case{R"({"evt":"dc"})", false, false}}) {
        EXPECT_EQ(GamesLogs::hasStartEvent(c.text), c.start) << c.text;
        EXPECT_EQ(GamesLogs::hasLeaveEvent(c.text), c.leave) << c.text;
    }
}

TEST(GamesLogsTest, EventTimesReadAndWriteInTheServicesFormat) {
    // The result is empty for a text that can't be read, so the assertion must pass before it is
    // dereferenced.
    auto a = GamesLogs::millisOf("2024-05-18 20:14:03.250");
    ASSERT_TRUE(a);
    EXPECT_EQ(GamesLogs::formatTime(*a), "2024-05-18 20:14:03.250");
    // Zero gives midnight exactly, so no local time zone may shift the written time.
    EXPECT_EQ(GamesLogs::formatTime(0), "1970-01-01 00:00:00.000");
    // 2024 is a leap year: one millisecond after the end of 29 February is 1 March.
    EXPECT_EQ(GamesLogs::millisOf("2024-02-29 23:59:59.999").value() + 1,
              GamesLogs::millisOf("2024-03-01 00:00:00.000"));
    // In turn: nothing at all, no milliseconds, a thirteenth month, a T for the space, a letter in
    // the year.
    for (const char* bad :
         {"", "2024-05-18 20:14:03", "2024-13-01 00:00:00.000", "2024-05-18T20:14:03.250", "20x4-05-18 20:14:03.250"})
        EXPECT_FALSE(GamesLogs::millisOf(bad)) << bad;
    // Half a second before midnight plus one second after it makes 1500 ms, so the date has to
    // count.
    EXPECT_EQ(GamesLogs::getDuration({"2024-05-18 23:59:59.500", ""}, {"2024-05-19 00:00:01.000", ""}), 1500);
    // One unreadable time is enough to leave the duration without a value.
    EXPECT_FALSE(GamesLogs::getDuration({"later", ""}, {"2024-05-19 00:00:01.000", ""}));
}

TEST(GamesLogsTest, DurationsAsTheReplayAndTheBrowserWriteThem) {
    struct Case {
        std::int64_t ms;
        const char* clock;
        const char* length;
    };
    // The clock form is unpadded whole minutes and seconds, with no hours: 3'725'000 ms is 62 min
    // 5 s. The length form adds a day part and a seven-digit fraction only when they aren't zero:
    // 90'061'001 ms is 1 day, 1 h, 1 min, 1 s and 1 ms, or 1501 minutes on the clock.
    for (const Case& c :
         {Case{0, "0:0", "00:00:00"}, Case{1500, "0:1", "00:00:01.5000000"}, Case{125'000, "2:5", "00:02:05"},
          Case{3'725'000, "62:5", "01:02:05"}, Case{90'061'001, "1501:1", "1.01:01:01.0010000"}}) {
        EXPECT_EQ(GamesLogs::durationToString(c.ms), c.clock) << c.ms;
        EXPECT_EQ(GamesLogs::durationText(c.ms), c.length) << c.ms;
    }
}

}  // namespace
