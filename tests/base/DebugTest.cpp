/*
 * Checks the lines Debug writes to the console and the copies it leaves in MessageLog. The fixture
 * swaps in a fixed clock and a console that records each line, so whole texts can be compared.
 * Tests log, then read the recorded lines and the log's lists. Clock, console and log are shared
 * by the process, so they are set before each test and cleared after it.
 */
#include "base/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "base/LogView.h"
#include "base/MessageLog.h"

namespace {

using namespace std::chrono;

struct ConsoleLine {
    Debug::Level level;
    // An owned copy: the console is handed a view of the text, which need not outlive the call.
    std::string text;
    const engine::Node* context;
};

// Captures the console and fixes the clock at 09:05:03.042 UTC; restores both afterwards.
class DebugTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MessageLog::instance().clear();
        Debug::setClock([] {
            // The 400 whole days drop out of the stamp, which shows only the time of day: 9 h, 5
            // min, 3 s and 42 ms give 09:05:03.042.
            return system_clock::time_point(hours(24 * 400) + hours(9) + minutes(5) + seconds(3) + milliseconds(42));
        });
        Debug::setConsole([this](Debug::Level level, std::string_view line, const engine::Node* context) {
            // Lines may come from several threads at once, and the vector can't take unguarded
            // appends.
            std::lock_guard lock(mutex);
            lines.push_back({level, std::string(line), context});
        });
    }
    void TearDown() override {
        // The recording console holds a pointer to this fixture, so it must be gone before the
        // fixture is.
        Debug::setConsole({});
        Debug::setClock({});
        MessageLog::instance().clear();
    }
    // Hands out a copy made under the lock, so a test can walk it without holding the mutex.
    std::vector<ConsoleLine> console() {
        std::lock_guard lock(mutex);
        return lines;
    }

    std::mutex mutex;
    std::vector<ConsoleLine> lines;
};

TEST_F(DebugTest, LinesAndCopiesFollowTheLevelTable) {
    const std::string tid = Debug::getThread();
    struct Case {
        void (*log)(std::string_view, const engine::Node*);
        Debug::Level level;
        std::string copy;
    };
    // The console line has the thread part at every level, but the stored copy has it for Log
    // only; warnings and errors carry just their letter and the stamp.
    const Case cases[] = {
        {&Debug::Log, Debug::Level::Info, " @ 09:05:03.042: " + tid + "hello"},
        {&Debug::LogWarning, Debug::Level::Warning, " W 09:05:03.042: hello"},
        {&Debug::LogError, Debug::Level::Error, " E 09:05:03.042: hello"},
    };
    for (const auto& c : cases) {
        MessageLog::instance().clear();
        lines.clear();
        c.log("hello", nullptr);
        auto out = console();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].level, c.level);
        EXPECT_EQ(out[0].text, "09:05:03.042: " + tid + "hello");
        EXPECT_EQ(MessageLog::instance().debugsList(), std::deque<std::string>{c.copy});
    }
    EXPECT_TRUE(std::regex_match(tid, std::regex(" TID: [0-9]+ ")));
    EXPECT_EQ(Debug::formatTimestamp(system_clock::time_point(hours(23) + minutes(59) + seconds(59) + milliseconds(7))),
              "23:59:59.007: ");
    // Rounding goes down, not toward zero: -1 ms belongs to the day that ends at 1970, at its last
    // millisecond.
    EXPECT_EQ(Debug::formatTimestamp(system_clock::time_point(-milliseconds(1))), "23:59:59.999: ")
        << "a moment before 1970 is the day before's";
    EXPECT_EQ(Debug::formatTimestamp(system_clock::time_point(hours(24 * 365) + milliseconds(40))), "00:00:00.040: ");
    // Days before 1970 and long after it keep their time of day.
    EXPECT_EQ(Debug::formatTimestamp(system_clock::time_point(-hours(24 * 36525) - hours(3) + milliseconds(5))),
              "21:00:00.005: ");
    // 73,050 days are about 6.3e18 ns, still inside the 9.2e18 that a signed 64-bit nanosecond
    // clock can hold.
    EXPECT_EQ(
        Debug::formatTimestamp(system_clock::time_point(hours(24 * 36525 * 2) + hours(13) + minutes(7) + seconds(9))),
        "13:07:09.000: ");
}

// The stamp is formatted once per millisecond; a clock that moves (or goes back, as a wall clock may) is followed.
TEST_F(DebugTest, EachLineCarriesTheMillisecondItWasWrittenIn) {
    system_clock::time_point at = system_clock::time_point(hours(24 * 400) + hours(9) + milliseconds(999));
    Debug::setClock([&at] { return at; });
    // The steps add up. One millisecond carries .999 over to the next second, a full day leaves
    // the same time of day, two back give .998, and half a millisecond more stays within .998.
    const struct {
        system_clock::duration step;
        std::string stamp;
    } steps[] = {{milliseconds(0), "09:00:00.999: "},  {milliseconds(0), "09:00:00.999: "},
                 {milliseconds(1), "09:00:01.000: "},  {hours(24), "09:00:01.000: "},
                 {milliseconds(-2), "09:00:00.998: "}, {microseconds(500), "09:00:00.998: "}};
    for (const auto& s : steps) {
        at += s.step;
        lines.clear();
        Debug::LogWarning("tick", nullptr);
        ASSERT_EQ(console().size(), 1u);
        EXPECT_EQ(console()[0].text.substr(0, s.stamp.size()), s.stamp) << console()[0].text;
    }
}

TEST_F(DebugTest, ContextAndExceptionsWriteTheConsoleOnly) {
    // Not a real node: only its address is passed on and compared, so nothing may read through it.
    auto* node = reinterpret_cast<const engine::Node*>(this);
    Debug::LogError("with context", node);
    Debug::LogException(std::runtime_error("boom"));
    Debug::Log(static_cast<const char*>(nullptr));
    auto out = console();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].context, node);
    EXPECT_EQ(out[1].level, Debug::Level::Exception);
    EXPECT_EQ(out[1].text, "boom");                                 // no timestamp
    EXPECT_EQ(out[2].text, "09:05:03.042: " + Debug::getThread());  // an absent message is an empty one
    EXPECT_EQ(MessageLog::instance().debugsList().size(), 1u);      // only the context-free Log
}

TEST_F(DebugTest, ConcurrentWritersLeaveTheLastEightyWholeLines) {
    constexpr int THREADS = 8, EACH = 60;
    // 8 writers with 60 lines each put 480 lines into each list, far past its limit, so old lines
    // are dropped while others are being added.
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < EACH; ++i) {
                Debug::Log("w" + std::to_string(t) + "-" + std::to_string(i));
                MessageLog::instance().putMessage("chat" + std::to_string(t) + "-" + std::to_string(i));
            }
        });
    for (auto& w : writers) w.join();
    auto debugs = MessageLog::instance().debugsList();
    auto chats = MessageLog::instance().messagesList();
    ASSERT_EQ(debugs.size(), MessageLog::LIMIT);
    ASSERT_EQ(chats.size(), MessageLog::LIMIT);
    const std::regex whole(R"( @ 09:05:03\.042:  TID: [0-9]+ w[0-7]-[0-9]+)");
    for (const auto& line : debugs) EXPECT_TRUE(std::regex_match(line, whole)) << line;
    // Per writer the kept lines are its last ones, in order.
    for (int t = 0; t < THREADS; ++t) {
        int previous = -1;
        for (const auto& line : chats) {
            std::smatch m;
            std::string prefix = "chat" + std::to_string(t) + "-";
            if (line.rfind(prefix, 0) != 0) continue;
            int i = std::stoi(line.substr(prefix.size()));
            // Numbers may skip but must rise: a repeated or swapped line of one writer would fail
            // here.
            EXPECT_GT(i, previous);
            previous = i;
        }
    }
    // All 480 Debug lines reach the console, which has no limit here; the chat messages go to the
    // log alone.
    EXPECT_EQ(console().size(), static_cast<size_t>(THREADS * EACH));
}

// A view told of a line at once may log in turn: the line being written and the one written from inside it both
// reach the console and the log whole, each with its own text.
TEST_F(DebugTest, ALineWrittenWhileAnotherIsBeingWrittenLeavesBothWhole) {
    struct LoggingView : LogView {
        bool debugOn() const override { return true; }
        void addItem(const std::string& text) override {
            // Only the outer text triggers a new line. The inner one quotes just the first five
            // characters of the copy, " @ 09" or " W 09", so it can't set off another.
            if (text.find("outer") != std::string::npos) Debug::LogWarning("inner, told of " + text.substr(0, 5));
        }
    } view;
    MessageLog& log = MessageLog::instance();
    // Running each task at once puts the view's own logging inside the outer call, on the same
    // thread.
    log.setPoster([](std::function<void()> task) { task(); });
    log.setChatLogAdapter(&view);
    const std::string tid = Debug::getThread();
    using Write = void (*)(std::string_view, const engine::Node*);
    for (Write write : {Write(&Debug::Log), Write(&Debug::LogWarning)}) {
        log.clear();
        lines.clear();
        // The padding makes the outer line longer than the inner, so text of one left in the other
        // would show.
        write("outer " + std::string(40, 'x'), nullptr);
        std::vector<std::string> texts;
        for (const auto& line : console()) texts.push_back(line.text);
        const std::string outer = "09:05:03.042: " + tid + "outer " + std::string(40, 'x');
        const std::string inner =
            "09:05:03.042: " + tid + "inner, told of " + (write == Write(&Debug::Log) ? " @ 09" : " W 09");
        EXPECT_EQ(texts.size(), 2u);
        EXPECT_NE(std::find(texts.begin(), texts.end(), outer), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), inner), texts.end());
        // The log's order is fixed, outer before inner, while the console is only asked to hold
        // both.
        const auto copies = log.debugsList();
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_NE(copies.front().find("outer " + std::string(40, 'x')), std::string::npos) << copies.front();
        EXPECT_NE(copies.back().find("inner, told of"), std::string::npos) << copies.back();
    }
    // The view is local to this test, so the log must forget it before the test returns.
    log.setChatLogAdapter(nullptr);
    log.setPoster({});
}

}  // namespace
