#include "base/MessageLog.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/LogView.h"
#include "engine/MainThread.h"

namespace {

class RecordingView : public LogView {
  public:
    explicit RecordingView(bool debug) : debug(debug) {}
    bool debugOn() const override { return debug; }
    void addItem(const std::string& text) override {
        items.push_back(text);
        threads.push_back(std::this_thread::get_id());
    }
    bool debug;
    std::vector<std::string> items;
    std::vector<std::thread::id> threads;
};

// The main-thread queue stands in for the engine's: tasks run only when the test, as the main thread, runs them.
class MessageLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.clear();
        log.setPoster([this](std::function<void()> task) {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(task));
        });
    }
    void TearDown() override {
        log.setChatLogAdapter(nullptr);
        log.setPoster({});
        log.setLimits(0, 0);
        log.clear();
    }
    void runMainThread() {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex);
            tasks.swap(queue);
        }
        for (auto& t : tasks) t();
    }

    MessageLog& log = MessageLog::instance();
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

TEST_F(MessageLogTest, TheEightyFirstLineDropsTheFirst) {
    for (int i = 1; i <= 81; ++i) {
        log.putDebugLog("d" + std::to_string(i));
        log.putMessage("m" + std::to_string(i));
    }
    for (const auto& list : {log.debugsList(), log.messagesList()}) {
        ASSERT_EQ(list.size(), 80u);
        EXPECT_EQ(list.front().substr(1), "2");
        EXPECT_EQ(list.back().substr(1), "81");
    }
}

// Once a list is full each new line takes the room of the one it drops: whatever their lengths (shorter, longer,
// past the room that is lent, empty), every kept line is the one that was put, and the bytes stay counted.
TEST_F(MessageLogTest, AFullListKeepsEachNewLineWhateverTheLineItDrops) {
    const std::size_t lengths[] = {3, 40, 0, 2000, 15, 16, 900, 1, 5000, 64};
    std::deque<std::string> expected;
    for (int i = 0; i < 3 * int(MessageLog::LIMIT); ++i) {
        const std::size_t length = lengths[std::size_t(i) % std::size(lengths)];
        std::string line = std::to_string(i) + ":" + std::string(length, char('a' + i % 26));
        log.putDebugLog(line);
        expected.push_back(std::move(line));
        if (expected.size() > MessageLog::LIMIT) expected.pop_front();
        ASSERT_EQ(log.debugsList(), expected) << "after line " << i;
    }
    // The byte bound still holds with the counted bytes: a list of long lines keeps only what fits.
    log.setLimits(0, 10'000);
    for (int i = 0; i < 10; ++i) log.putDebugLog(std::string(3000, 'z'));
    EXPECT_EQ(log.debugsList().size(), 3u);
}

// Bytes are bounded as well as lines: a long line is cut at a character's edge with its length told, and a list
// drops its oldest lines while it holds more than its bytes.
TEST_F(MessageLogTest, LinesAndListsAreBoundedInBytes) {
    log.setLimits(100, 1000);
    struct Case {
        std::string line;
        std::string kept;
    };
    const std::string vietnamese = std::string(98, 'a') + "ạb";  // "ạ" is three bytes, from the 99th on
    const Case cases[] = {
        {std::string(100, 'x'), std::string(100, 'x')},
        {std::string(101, 'x'), std::string(100, 'x') + " … (101 bytes)"},
        {vietnamese, std::string(98, 'a') + " … (102 bytes)"},
        {std::string(10'000'000, 'z'), std::string(100, 'z') + " … (10000000 bytes)"},
    };
    for (const auto& c : cases) {
        log.clear();
        log.putMessage(c.line);
        log.putDebugLog(c.line);
        EXPECT_EQ(log.messagesList().back(), c.kept);
        EXPECT_EQ(log.debugsList().back(), c.kept);
    }
    log.clear();
    for (int i = 0; i < 50; ++i) log.putMessage(std::string(90, 'a' + i % 26));
    std::size_t kept = 0;
    for (const auto& line : log.messagesList()) kept += line.size();
    EXPECT_LE(kept, 1000u);
    EXPECT_EQ(log.messagesList().size(), 11u);
    EXPECT_EQ(log.messagesList().back(), std::string(90, 'a' + 49 % 26));
}

TEST_F(MessageLogTest, ViewsAreToldOnTheMainThreadByTheirDebugSwitch) {
    struct Case {
        bool debugOn;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{false, {"chat"}}, Case{true, {"debug", "chat"}}}) {
        RecordingView view(c.debugOn);
        log.setChatLogAdapter(&view);
        std::thread worker([this] {
            log.putDebugLog("debug");
            log.putMessage("chat");
        });
        worker.join();
        EXPECT_TRUE(view.items.empty()) << "nothing reaches the view off the main thread";
        runMainThread();
        EXPECT_EQ(view.items, c.shown);
        for (auto id : view.threads) EXPECT_EQ(id, std::this_thread::get_id());
        log.removeChatLogAdapter(&view);
    }
}

TEST_F(MessageLogTest, AViewGoneBeforeItsTasksRunGetsNothingAndLinesStay) {
    auto view = std::make_unique<RecordingView>(true);
    log.setChatLogAdapter(view.get());
    log.putMessage("late");
    log.removeChatLogAdapter(view.get());
    view.reset();
    runMainThread();  // must not touch the destroyed view
    log.putDebugLog("unseen");
    EXPECT_TRUE(queue.empty()) << "with no view registered, lines are only stored";
    EXPECT_EQ(log.messagesList().back(), "late");
    EXPECT_EQ(log.debugsList().back(), "unseen");

    RecordingView replaced(false), current(false);
    log.setChatLogAdapter(&replaced);
    log.setChatLogAdapter(&current);
    log.removeChatLogAdapter(&replaced);  // a stale unregistration leaves the current view alone
    log.putMessage("x");
    runMainThread();
    EXPECT_TRUE(replaced.items.empty());
    EXPECT_EQ(current.items, std::vector<std::string>{"x"});
}

TEST_F(MessageLogTest, AViewDestroyedWhileRegisteredCountsAsNone) {
    auto view = std::make_unique<RecordingView>(true);
    log.setChatLogAdapter(view.get());
    view.reset();  // never unregistered by hand
    EXPECT_EQ(log.chatLogAdapter(), nullptr);
    log.putMessage("stored");
    log.putDebugLog("stored too");
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(log.messagesList().back(), "stored");
    EXPECT_EQ(log.debugsList().back(), "stored too");
}

TEST_F(MessageLogTest, WithoutAPosterLinesGoThroughTheEnginesMainThreadQueue) {
    log.setPoster({});
    RecordingView view(false);
    log.setChatLogAdapter(&view);
    std::thread worker([this] { log.putMessage("from a worker"); });
    worker.join();
    EXPECT_TRUE(view.items.empty());
    engine::MainThread::drain();
    EXPECT_EQ(view.items, std::vector<std::string>{"from a worker"});
}

}  // namespace
