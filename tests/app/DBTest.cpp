/*
 * Exercises the DB singleton against a real preferences file in a scratch directory and against
 * several secret stores: in memory, in a file and in a keyring. The fixture attaches both sides
 * and a clock that reads its own field, so a test moves time by assigning to that field. What must
 * survive a restart is checked through a second reader of the same file, not through DB. The
 * singleton outlives each test, so whatever a test attaches to it or switches on it has to be
 * undone before the test ends.
 */
#include "app/DB.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/FileSecretStore.h"
#include "engine/services/KeyringSecretStore.h"
#include "engine/services/MemorySecretStore.h"
#include "engine/services/Prefs.h"
#include "support/KeyringSession.h"

namespace {

namespace fs = std::filesystem;

// Owns one fresh directory and everything in it: made in the constructor, deleted with its
// contents in the destructor.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ferro-db-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so the pattern holds the real path
        // only after this call, and it needs a writable buffer.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
    }
    ~TempDir() {
        // The overload taking an error code keeps a failed removal from throwing out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path operator/(const std::string& name) const { return dir / name; }
    const fs::path& path() const { return dir; }

  private:
    fs::path dir;
};

// Local wall-clock seconds of a date and time.
std::int64_t at(const std::string& minute, int second = 0) {
    // The parse result is dereferenced unchecked, so callers must pass text that DB can read, such
    // as 2017-03-05 10:00. That form stops at minutes, hence the separate seconds.
    return *DB::parseDate(minute) + second;
}

LoginInfo sample() {
    return LoginInfo{"an", "0123456", 502, "10.0.0.1", 8005};
}

// Each test gets a new fixture, and with it an empty directory and a clock back at its starting
// time, while the DB behind it is the same object throughout.
class DBTest : public ::testing::Test {
  protected:
    void SetUp() override { attach(std::make_shared<engine::MemorySecretStore>()); }
    void TearDown() override {
        // Both the stores and the clock are taken off the singleton here. The clock captures this
        // fixture, so leaving it set would let a later call read a destroyed object.
        db.attach(nullptr, nullptr);
        db.setClock({});
    }
    // May be called again within a test to swap the secret store. The preferences are then
    // reopened from the same path, and the store stays reachable so that tests can look into it
    // directly.
    void attach(std::shared_ptr<engine::SecretStore> store) {
        secrets = std::move(store);
        prefs = std::make_shared<engine::Prefs>(dir / "prefs.json");
        db.attach(prefs, secrets);
        // The lambda reads the field at every call, so changing it takes effect without setting
        // the clock again.
        db.setClock([this] { return now; });
    }
    // What another run of the program would read.
    engine::Prefs reopened() { return engine::Prefs(dir / "prefs.json"); }

    // Declared first and therefore destroyed last, after the fixture has let go of the preferences
    // and secrets whose files lie in it.
    TempDir dir;
    DB& db = DB::getInstance();
    std::shared_ptr<engine::Prefs> prefs;
    std::shared_ptr<engine::SecretStore> secrets;
    std::int64_t now = at("2017-03-05 10:00");
};

TEST_F(DBTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(db.getLanguageInString(), "VI");
    EXPECT_EQ(db.getStoredDisID(), -1);
    EXPECT_EQ(db.getStoredVersion(), "unknown");
    EXPECT_EQ(db.getLoginStatus(), 0);
    EXPECT_EQ(db.getInviteLobby(), 0);
    EXPECT_TRUE(db.getSettingSoundOn());
    EXPECT_FALSE(db.getStoredUserLoginInfo());
    EXPECT_FALSE(db.checkOnPlayingGame());
    EXPECT_TRUE(db.getInvitedFriends().empty());
}

// No setter is followed by an explicit save, so the values can only be in the reopened file if
// each setter wrote it out itself.
TEST_F(DBTest, WritesAreSavedAtOnceUnderTheirKeys) {
    db.storeLanguage("EN");
    db.storeDisID(77);
    db.storeVersion("1.0.74");
    db.storeLoginStatus(1);
    db.setInviteLobby(1);
    db.storeSettingSoundOn(0);
    auto stored = reopened();
    EXPECT_EQ(stored.getString("k_language"), "EN");
    EXPECT_EQ(stored.getInt("K_StoredDisID"), 77);
    EXPECT_EQ(stored.getString("K_StoredVersion"), "1.0.74");
    EXPECT_EQ(stored.getInt("K_LoginStatus"), 1);
    EXPECT_EQ(stored.getInt("K_invite"), 1);
    EXPECT_EQ(stored.getInt("K_settingSound"), 0);
    EXPECT_FALSE(db.getSettingSoundOn());
    // Deleting removes the key from the file rather than storing -1, which is merely what the
    // getter answers when nothing is there.
    db.deleteStoredDisID();
    EXPECT_EQ(db.getStoredDisID(), -1);
    EXPECT_FALSE(reopened().has("K_StoredDisID"));
}

TEST_F(DBTest, TheHandInProgressWindowEndsFourMinutesAfterTheStoredMinute) {
    // The start is kept to the minute, so a hand begun at 10:00:50 counts from 10:00:00. The
    // window includes its last second: 10:04:00 still counts as playing, 10:04:01 does not.
    now = at("2017-03-05 10:00", 50);
    db.storeOnPlayingGame(1);
    EXPECT_EQ(reopened().getString("k_LastTimeGameStart"), "2017-03-05 10:00");
    struct Case {
        std::int64_t when;
        bool playing;
    };
    for (const auto& c : {Case{at("2017-03-05 10:00", 50), true}, Case{at("2017-03-05 10:03", 59), true},
                          Case{at("2017-03-05 10:04"), true}, Case{at("2017-03-05 10:04", 1), false}}) {
        now = c.when;
        EXPECT_EQ(db.checkOnPlayingGame(), c.playing) << DB::formatDate(c.when);
    }
    // Time goes back inside the window, so the false answer below must come from the cleared flag
    // and not from expiry.
    now = at("2017-03-05 10:00");
    db.storeOnPlayingGame(0);
    EXPECT_FALSE(db.checkOnPlayingGame());
    // Written past DB to pair a set flag with a day-first date. The clock still reads 10:00, so
    // only the unreadable format can make the answer false.
    prefs->setInt("k_OnPlayingGame", 1);
    prefs->setString("k_LastTimeGameStart", "05/03/2017 10:00");
    EXPECT_FALSE(db.checkOnPlayingGame()) << "an unreadable time is no hand in progress";
}

TEST_F(DBTest, InvitedFriendsExpireADayLater) {
    // The entry stores its expiry, not the time of the invitation: one day on, cut to the minute.
    // Sent at 21:30:12, fb1 expires at 21:30:00 the next day, and that very second already counts
    // as expired.
    now = at("2017-03-05 21:30", 12);
    db.storeInvitedFriends("fb1");
    now = at("2017-03-06 10:00");
    db.storeInvitedFriends("fb2");
    EXPECT_EQ(reopened().getString("K_StoredFBInvitedFriends"),
              R"([{"fbid":"fb1","time":"2017-03-06 21:30"},{"fbid":"fb2","time":"2017-03-07 10:00"}])");
    now = at("2017-03-06 21:29", 59);
    EXPECT_EQ(db.getInvitedFriends().size(), 2u);
    now = at("2017-03-06 21:30");
    auto left = db.getInvitedFriends();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].fbid, "fb2");
    // The expired fb1 comes back, so the earlier filtered read left the stored list alone. The
    // switch is static and must be true again for the tests that follow.
    DB::do_not_invite_two_time_in_one_day = false;
    EXPECT_EQ(db.getInvitedFriends().size(), 2u) << "with the switch off the list comes back as stored";
    DB::do_not_invite_two_time_in_one_day = true;

    // A list that cannot be read is an empty one, and the next invitation starts it afresh.
    prefs->setString("K_StoredFBInvitedFriends", std::string(300'000, '['));
    // The 300,000 open brackets are a parser's worst case for nesting depth, so this also shows
    // that the read survives such a text.
    EXPECT_TRUE(db.getInvitedFriends().empty());
    db.storeInvitedFriends("fb3");
    ASSERT_EQ(db.getInvitedFriends().size(), 1u);
    EXPECT_EQ(db.getInvitedFriends()[0].fbid, "fb3");
}

// The first question writes the stamp, and asking again 25 hours later leaves it as it was. Only
// the explicit store call moves it forward.
TEST_F(DBTest, TheGroupNoticeStampIsWrittenOnce) {
    EXPECT_TRUE(db.getShouldShowNotifyJoinFB());
    EXPECT_EQ(prefs->getString("JoinFBInviteShowTime"), "2017-03-05 10:00");
    now = at("2017-03-06 11:00");
    EXPECT_TRUE(db.getShouldShowNotifyJoinFB());
    EXPECT_EQ(prefs->getString("JoinFBInviteShowTime"), "2017-03-05 10:00");
    db.storeTimeShowNotifyJoinFB();
    EXPECT_EQ(reopened().getString("JoinFBInviteShowTime"), "2017-03-06 11:00");
}

TEST_F(DBTest, TheRememberedLoginLivesInProtectedStorageOnly) {
    db.storeUserLoginInfo(sample());
    EXPECT_EQ(db.getStoredUserLoginInfo(), sample());
    EXPECT_FALSE(reopened().has("k_login_info"));
    db.storeUserLoginInfo(std::nullopt);
    EXPECT_FALSE(secrets->get("k_login_info")) << "sign-out removes it at once";
    EXPECT_FALSE(db.getStoredUserLoginInfo());

    // An earlier version's plain entry moves to protected storage on first read.
    prefs->setString("k_login_info", sample().toString());
    // Saved so that the plain entry is really on disk, which lets the reopened file below prove
    // that reading the login removed it there too.
    prefs->save();
    EXPECT_EQ(db.getStoredUserLoginInfo(), sample());
    EXPECT_FALSE(reopened().has("k_login_info"));
    EXPECT_EQ(secrets->get("k_login_info"), sample().toString());

    // A new record replaces an earlier version's plain entry for good.
    prefs->setString("k_login_info", LoginInfo{"old", "x", 502, "h", 8005}.toString());
    // The plain entry holds a different login, so the read that follows would show it if the old
    // entry won or were moved over the new record.
    db.storeUserLoginInfo(sample());
    EXPECT_EQ(db.getStoredUserLoginInfo(), sample());

    // A record that cannot be read is no remembered login, whatever it holds.
    for (const std::string& broken :
         {std::string("not json"), std::string(300'000, '['), R"({"name":"an","host":)" + std::string(300'000, '{')}) {
        // Put straight into the store, since DB itself would write a readable record. The third
        // text starts as a plausible login and only then nests deeply.
        secrets->put("k_login_info", broken);
        EXPECT_FALSE(db.getStoredUserLoginInfo()) << broken.substr(0, 20);
    }
}

TEST_F(DBTest, TheFileFallbackKeepsTheRecordAsStandardJson) {
    attach(std::make_shared<engine::FileSecretStore>(dir / "secrets.json"));
    db.storeUserLoginInfo(sample());
    // Another run opens the file afresh.
    engine::FileSecretStore again(dir / "secrets.json");
    // The second store object has only the file to go by, so a match shows that the record was
    // written out and not just held in memory.
    EXPECT_EQ(again.get("k_login_info"), sample().toString());
    EXPECT_EQ(LoginInfo::fromJson(*again.get("k_login_info"))->password, "0123456");
    db.storeUserLoginInfo(std::nullopt);
    // Read as raw text, because asking the store would show only that the key is gone, not that
    // the password has left the file.
    std::ifstream file(dir / "secrets.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str().find("0123456"), std::string::npos) << "the password is off the disk at sign-out";
}

// The string is the suite and name of the test below, so renaming that test means changing it here
// as well.
TEST(DBKeyringTest, TheRememberedLoginRoundTripsThroughARealKeyring) {
    FERRO_RUN_IN_KEYRING_SESSION("DBKeyringTest.InsideSession");
}

TEST(DBKeyringTest, InsideSession) {
    // The environment variable marks a run inside the keyring session. An ordinary run of the
    // suite lacks it and skips the body.
    if (!std::getenv(test_support::INSIDE_KEYRING_SESSION))
        GTEST_SKIP() << "runs inside TheRememberedLoginRoundTrips...";
    TempDir dir;
    std::shared_ptr<engine::SecretStore> keyring;
    // Up to 300 tries with 10 ms between them, so about three seconds of waiting at worst, ending
    // at the first connection.
    for (int i = 0; i < 300 && !keyring; ++i) {  // the daemon may take a moment to own its bus name
        keyring = engine::KeyringSecretStore::connect();
        if (!keyring) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(keyring) << "the keyring daemon never answered";
    DB& db = DB::getInstance();
    db.attach(std::make_shared<engine::Prefs>(dir / "prefs.json"), keyring);
    db.storeUserLoginInfo(sample());
    // A second connection reads the record from the keyring itself, independent of anything the
    // first store object may hold.
    auto fresh = engine::KeyringSecretStore::connect();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->get("k_login_info"), sample().toString());
    EXPECT_EQ(db.getStoredUserLoginInfo(), sample());
    db.storeUserLoginInfo(std::nullopt);
    EXPECT_FALSE(fresh->get("k_login_info"));
    db.attach(nullptr, nullptr);
}

}  // namespace
