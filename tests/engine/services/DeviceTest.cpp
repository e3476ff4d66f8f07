/*
 * Device is driven through its static functions, with recorders put in Services::current() to
 * catch addresses that would otherwise leave the process. The desktop opener is the exception: it
 * starts a real script that writes down its arguments. Device and Services keep state for the
 * whole process, so the fixture resets both around each test, and a test must install its
 * recorders before calling Device.
 */
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <thread>

#include "engine/Engine.h"
#include "engine/services/Prefs.h"
#include "engine/services/ServiceTestSupport.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

using servicetest::LogCapture;
using servicetest::TempDir;

// Resetting on both sides keeps a test free of state from whatever ran before it, and stops its
// recorders, version text and quit request from reaching the next.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Services::reset();
        Device::reset();
    }
    void TearDown() override {
        Services::reset();
        Device::reset();
    }
};

TEST_F(DeviceTest, DeviceIdIsMadeOnceAndKept) {
    TempDir dir;
    std::string first;
    {
        Prefs prefs(dir / Prefs::FILE_NAME);
        first = Device::deviceId(prefs);
        // regex_match has to cover the whole text, so the id is exactly 32 lower-case hex digits.
        EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
        EXPECT_EQ(Device::deviceId(prefs), first);
    }
    Prefs reopened(dir / Prefs::FILE_NAME);  // saved at once, not only at exit
    EXPECT_EQ(Device::deviceId(reopened), first);

    TempDir other;
    Prefs elsewhere(other / Prefs::FILE_NAME);
    // A fresh prefs folder gets a different id, so the id belongs to the stored prefs and is not
    // computed from the machine.
    EXPECT_NE(Device::deviceId(elsewhere), first);
}

TEST_F(DeviceTest, OnlyWebAndSmsAddressesLeaveTheClient) {
    struct Case {
        std::string url;
        const char* goesTo;  // "web", "sms" or "nowhere"
    };
    // The scheme is matched without regard to case, and a web address needs both slashes and
    // something after them. Spaces and line breaks are refused wherever they stand, while an sms
    // address may lack a number.
    const Case cases[] = {
        {"https://ferro.example/luatchoi/dieukhoan.html", "web"},
        {"http://127.0.0.1:8080/x?a=1&b=2", "web"},
        {"HTTPS://ferro.example/", "web"},
        {"sms:8x98?body=NAP%20an", "sms"},
        {"sms:?body=NAP%20an", "sms"},
        {"file:///etc/passwd", "nowhere"},
        {"javascript:alert(1)", "nowhere"},
        {"intent://scan/#Intent;end", "nowhere"},
        {"ftp://ferro.example/", "nowhere"},
        {"https://", "nowhere"},
        {"https:/ferro.example", "nowhere"},
        {"https://ferro.example/a b", "nowhere"},
        {"https://ferro.example/\n--flag", "nowhere"},
        {"sms:123?body=a\nb", "nowhere"},
        {"", "nowhere"},
        {"/usr/bin/xterm", "nowhere"},
    };
    auto opener = std::make_shared<RecordingUrlOpener>();
    auto sms = std::make_shared<RecordingSmsComposer>();
    sms->available = true;  // a phone's
    Services::current().urlOpener = opener;
    Services::current().sms = sms;
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The recorders are shared by all cases, so they are emptied to make each comparison cover
        // one address.
        opener->opened.clear();
        sms->composed.clear();
        bool opened = Device::openUrl(c.url);
        std::string goesTo = c.goesTo;
        EXPECT_EQ(opened, goesTo != "nowhere");
        // The address must arrive unchanged, percent escapes included, and at one receiver only.
        EXPECT_EQ(opener->opened, goesTo == "web" ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(sms->composed, goesTo == "sms" ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    }
}

// The desktop opener passes the address as one argument, never through a shell: a stand-in program records its
// arguments, and shell syntax in the address stays text.
TEST_F(DeviceTest, DesktopOpenerPassesTheAddressAsOneArgument) {
    TempDir dir;
    auto program = dir / "fake-open";
    auto record = dir / "argv";
    // The script writes to a .tmp file and renames it when complete. The wait below looks only for
    // the final name, so it cannot read a half-written record.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record.string()
                           << ".tmp\" && mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    // The stream creates an ordinary file; the owner's execute permission is needed to start it.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    DesktopUrlOpener opener(program.string());
    // If a shell read this address, the $(touch ...) part would create the file pwned, whose
    // absence is checked at the end.
    const std::string url = "https://ferro.example/?q=$(touch " + (dir / "pwned").string() + ");x=`id`&y=a'b\"";
    ASSERT_TRUE(opener.open(url));
    // The script runs on its own time, so the test waits for its record for at least two seconds
    // before going on; without a record the argument list stays empty and the comparison fails.
    for (int i = 0; i < 2000 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::ifstream in(record);
    std::string line;
    std::vector<std::string> args;
    while (std::getline(in, line)) args.push_back(line);
    EXPECT_EQ(args, std::vector<std::string>{url});
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    LogCapture log;
    // A program that cannot be started is reported as false to the caller.
    EXPECT_FALSE(DesktopUrlOpener((dir / "absent").string()).open("https://ferro.example/"));
}

TEST_F(DeviceTest, QuitEndsTheEngineAtTheEndOfTheFrame) {
    Engine engine;
    EXPECT_FALSE(Device::quitRequested());
    Device::quit();
    EXPECT_TRUE(Device::quitRequested());
    // quit only records the request; the engine acts on it when a frame has run.
    engine.frames(1);
    EXPECT_FALSE(engine.running());
}

TEST_F(DeviceTest, KeepAwakeTellsTheBackendOfChangesOnly) {
    std::vector<bool> told;
    // The callback refers to the local vector, so it must not be called once this test has
    // returned. Registering it reports nothing by itself.
    Device::onKeepScreenAwakeChanged([&](bool awake) { told.push_back(awake); });
    EXPECT_FALSE(Device::keepScreenAwake());
    Device::setKeepScreenAwake(true);
    Device::setKeepScreenAwake(true);
    Device::setKeepScreenAwake(false);
    // Three calls give two reports, because the second true changes nothing.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(DeviceTest, DescribesThePlatform) {
    // rfind with position 0 is a prefix test; this expectation holds only where the tests run on
    // Linux.
    EXPECT_EQ(Device::osText().rfind("Linux ", 0), 0u) << Device::osText();
    EXPECT_FALSE(Device::model().empty());
    Device::setAppVersion("1.0.74");
    EXPECT_EQ(Device::appVersion(), "1.0.74");
}

}  // namespace
}  // namespace engine
