/*
 * Checks the static side of the application: the values and addresses of each edition, the
 * leaderboard links, the readings of the operating system text, the factory for table models and
 * the start-up wiring. Settings, makers, connection and boot fields are shared by all tests in one
 * process, so a test that changes them puts them back or clears them. Addresses are only composed
 * and compared as text, and the one connection made here is never opened, so no server is needed.
 */
#include "app/GameApplication.h"

#include <gtest/gtest.h>

#include "engine/services/Settings.h"
#include "session/ServerClient.h"
#include "session/User.h"

namespace {

// The table models belong to the games; here a model that does nothing.
class StandInModel : public GameModel {
  public:
    // Empty bodies are enough, since the factory test only compares model pointers and counts how
    // often its maker ran.
    void leaveTable() override {}
    void backToLobby() override {}
    void onReconnection() override {}
    int currentStake() const override { return 0; }
    bool hasThisPlayer() const override { return false; }
};
// Makes a new object at each call, which the factory test relies on to tell a kept model from a
// rebuilt one.
std::shared_ptr<GameModel> standInModel() {
    return std::make_shared<StandInModel>();
}

// Settings that name every host role of every edition by its owner and role, so an address shows whose host
// it took.
engine::Settings everyHost() {
    engine::Settings s;
    for (const char* edition : {"orvane", "sablon", "gkr", "gwispa"})
        for (const char* role : {"web_host", "payment_host", "content_host", "news_host", "config_host", "main_host",
                                 "portal_services_host", "portal_game_host"})
            s.set(std::string(edition) + "." + role, std::string("http://") + edition + "-" + role);
    return s;
}

TEST(EditionTest, EveryEditionHasItsOwnValues) {
    struct Case {
        GameApp app;
        int operatorID;
        const char* gameName;
        const char* coin;
        const char* admin;
        const char* login;
        const char* tabs;
        const char* folder;
        bool contentHost;
        const char* dialog;
    };
    // The last row casts 9 to the enum to reach the fallback. Its values are not those of the
    // Sablon row: operator 500 and the name Sablon, against 502 and Ferro Club.
    const Case cases[] = {
        {GameApp::Orvane, 110, "Orvane", "Gold", "admin", "LoginScene", "TabsScene", "unknown", false, "PFDialog"},
        {GameApp::Sablon, 502, "Ferro Club", "Gold", "admin", "LoginScene", "TabsScene", "sb_1074", true, "PFDialog"},
        {GameApp::GKR, 5000, "Game KR", "Gold", "admingamekr", "LoginSceneKR", "TabsSceneKR", "kr_1073", true,
         "PFDialogKR"},
        {GameApp::GWispa, 5200, "Wispa", "Gold", "adminWispa", "LoginSceneWP", "TabsSceneWP", "fwp_1075", true,
         "PFDialogWP"},
        {GameApp::GNX, 1000, "Game Ordo", "ชิป", "admin", "LoginSceneNX", "TabsSceneNX", "unknown", false, "PFDialog"},
        {static_cast<GameApp>(9), 500, "Sablon", "Gold", "admin", "LoginScene", "TabsScene", "unknown", false,
         "PFDialog"},
    };
    for (const auto& c : cases) {
        const Edition& e = Edition::of(c.app);
        EXPECT_EQ(e.operatorID, c.operatorID);
        EXPECT_EQ(e.gameName, c.gameName);
        EXPECT_EQ(e.COIN, c.coin);
        EXPECT_EQ(e.admin_account, c.admin);
        EXPECT_EQ(e.LOGINSCENE, c.login);
        EXPECT_EQ(e.STABSSCENE, c.tabs);
        EXPECT_EQ(e.bundleFolder, c.folder);
        EXPECT_EQ(e.hasContentHost, c.contentHost);
        EXPECT_EQ(e.dialogTemplate, c.dialog);
    }
    // The application's own statics must agree with the Sablon row above, the edition this build
    // runs as.
    EXPECT_EQ(GameApplication::gameName, "Ferro Club");
    EXPECT_EQ(GameApplication::operatorID, 502);
    EXPECT_EQ(GameApplication::HOMESCENE, "HomeScene");
}

TEST(EditionTest, AddressesUseTheHostsTheirRowsName) {
    GameApplication::loadSettings(everyHost());
    struct Case {
        GameApp app;
        // A pointer to member names the Edition field to test, so one table and one loop can mix
        // editions and kinds of address.
        Edition::Address Edition::*which;
        const char* url;
    };
    // The host in each expected address shows whose setting was used, which need not be the
    // edition's own: Orvane takes its experience page from sablon and its vatpham list from
    // gwispa. Orvane's news address is empty although orvane.news_host is set, so that comes from
    // the edition and not from a missing setting.
    const Case cases[] = {
        {GameApp::Sablon, &Edition::url_xoso, "http://sablon-web_host/XosoHistory.aspx?uid="},
        {GameApp::Sablon, &Edition::url_ketqua_xoso, "http://sablon-web_host/ServiceGame/Xoso.aspx"},
        {GameApp::Sablon, &Edition::url_config, "http://sablon-config_host/config_links"},
        {GameApp::Sablon, &Edition::url_news, "http://sablon-news_host"},
        {GameApp::Sablon, &Edition::url_payment_card, "http://sablon-payment_host/card.php?userid="},
        {GameApp::Sablon, &Edition::url_cashout_thecao, "http://sablon-content_host/thecaosb.json"},
        {GameApp::Orvane, &Edition::url_xoso, "http://orvane-portal_services_host/ServiceGame/XosoHistory.aspx?uid="},
        {GameApp::Orvane, &Edition::url_payment_card, "http://orvane-portal_game_host/mpayment/card.php?userid="},
        {GameApp::Orvane, &Edition::url_news, ""},
        {GameApp::Orvane, &Edition::url_exp, "http://sablon-web_host/UserExp.aspx?u="},
        {GameApp::Orvane, &Edition::url_cashout_vatpham, "http://gwispa-content_host/doithuongwispa.json"},
        {GameApp::GKR, &Edition::url_news, "http://gkr-main_host/news/"},
        {GameApp::GKR, &Edition::url_ketqua_xoso, "http://gkr-web_host/Xoso.aspx"},
        {GameApp::GWispa, &Edition::url_link_bongda, "http://gwispa-web_host/Football.aspx?type=1"},
        // GNX has no hosts of its own: every address is on GKR's.
        {GameApp::GNX, &Edition::url_xoso, "http://gkr-web_host/XosoHistory.aspx?uid="},
        {GameApp::GNX, &Edition::url_news, "http://gkr-main_host/news/"},
        {GameApp::GNX, &Edition::url_config, "http://gkr-content_host/config_links.json"},
        {GameApp::GNX, &Edition::url_cashout_vatpham, "http://gkr-content_host/doithuongkr.json"},
        {static_cast<GameApp>(7), &Edition::url_ketqua_xoso, "http://sablon-web_host/ServiceGame/Xoso.aspx"},
        {static_cast<GameApp>(7), &Edition::url_link_bongda_history, "http://gkr-web_host/Football.aspx?uid="},
    };
    for (const auto& c : cases) EXPECT_EQ(GameApplication::address(c.app, c.which), c.url) << c.url;
    EXPECT_EQ(GameApplication::url_caothu(8005), "http://sablon-web_host/CTThang.aspx?gid=8005");

    // A deployment of this build alone sets web_host; every other role follows it unless set on its own.
    engine::Settings plain;
    plain.set("web_host", "http://svc");
    GameApplication::loadSettings(plain);
    EXPECT_EQ(GameApplication::url_config(), "http://svc/config_links");
    EXPECT_EQ(GameApplication::contentBundleHost(), "http://svc");
    EXPECT_EQ(GameApplication::url_cashout_vatpham(), "http://svc/doithuongsb.json");
    plain.set("content_host", "http://cdn");
    GameApplication::loadSettings(plain);
    EXPECT_EQ(GameApplication::url_cashout_vatpham(), "http://cdn/doithuongsb.json");
    EXPECT_EQ(GameApplication::contentBundleHost(), "http://cdn");
    EXPECT_EQ(GameApplication::url_config(), "http://svc/config_links");
    // The settings are static, so the defaults are loaded again to keep these made-up hosts out of
    // later tests.
    GameApplication::loadSettings(engine::Settings::defaults());
}

TEST(GameApplicationTest, LeaderboardAddressesAppendTheGameId) {
    // Another test may have configured the daily board; this one is about an empty field.
    GameApplication::boot.url_caothu_ngay.clear();
    GameApplication::boot.url_caothu_tuan = "http://lb/week?gid=";
    EXPECT_EQ(GameApplication::get_url_caothu_tuan(8005), "http://lb/week?gid=8005");
    EXPECT_EQ(GameApplication::get_url_caothu_ngay(8012), "8012");  // an empty field gives the bare number
    // Emptied again because boot is shared with the other tests.
    GameApplication::boot.url_caothu_tuan.clear();
}

// In these rows the device is the first word of the system text with _Lumo added, so an empty text
// leaves the bare suffix. The version is 0 for Android, for an empty text and for one where the
// words iPhone and OS are doubled.
TEST(GameApplicationTest, OperatingSystemValues) {
    struct Case {
        const char* os;
        float version;
        const char* device;
    };
    for (const auto& c : {Case{"Android OS 13 / API-33", 0, "Android_Lumo"}, Case{"iPhone OS 9.3", 9, "iPhone_Lumo"},
                          Case{"iPhone OS 10.2", 1, "iPhone_Lumo"}, Case{"", 0, "_Lumo"},
                          Case{"iPhone iPhone OS OS 9", 0, "iPhone_Lumo"}}) {
        EXPECT_EQ(GameApplication::iOSVersionOf(c.os), c.version) << c.os;
        EXPECT_EQ(GameApplication::osDeviceOf(c.os), c.device) << c.os;
    }
}

TEST(GameApplicationTest, TheGameFactoryMakesOneModelPerGameId) {
    int made = 0;
    // The maker found for 8005 comes back at the end, however the test ends: a later test's table at 8005 must
    // not call this test's maker, which counts into a variable gone with the test (it wrote over another test's
    // memory when the whole suite ran in one process).
    struct MakerBack {
        // The initializer runs as the object is made, before the registration below replaces the
        // maker. The object is declared after the counter and so destroyed before it, which means
        // the counting maker is gone from the registry while its variable still exists.
        GameApplication::GameMaker found = GameApplication::makerOf(8005);
        ~MakerBack() { GameApplication::registerGame(8005, found); }
    } makerBack;
    // Registering replaces whatever maker 8005 had. The counter is captured by reference, so it
    // shows how many models the factory really built.
    ASSERT_TRUE(GameApplication::registerGame(8005, [&] {
        ++made;
        return standInModel();
    }));
    EXPECT_FALSE(GameApplication::registerGame(9006, [] { return standInModel(); })) << "roulette has no table model";
    // Compared as C strings, since the class name comes back as a plain pointer, which is null for
    // an id without a class such as 8002.
    EXPECT_STREQ(GameApplication::modelClassOf(8021), "GameDummy");
    EXPECT_EQ(GameApplication::modelClassOf(8002), nullptr);

    // No connection: no game id, no model.
    GameApplication::setConnection(nullptr);
    EXPECT_EQ(GameApplication::game(), nullptr);
    EXPECT_FALSE(GameApplication::IsInitialized());

    // A connection that never connects: only its game id is read.
    auto connection = ServerClient::create();
    // Set by hand in place of what a server would supply, as the factory picks the maker by this
    // number.
    connection->gameId = 8005;
    GameApplication::setConnection(connection);
    auto first = GameApplication::game();
    ASSERT_NE(first, nullptr);
    // The first call builds the model and keeps it. The second hands back the same pointer, so the
    // count stays at 1.
    EXPECT_EQ(GameApplication::game(), first);
    EXPECT_EQ(made, 1);
    GameApplication::setGame(nullptr);
    // Dropping the kept model makes the next call build another. The local pointer still holds the
    // first one, so the new model cannot reuse its address and the comparison is reliable.
    EXPECT_NE(GameApplication::game(), first);
    EXPECT_EQ(made, 2);

    // The 8005 model is cleared first, so that a null answer for 9006 cannot be confused with one
    // left over from before.
    GameApplication::setGame(nullptr);
    // Changed on the connection already handed over: the application shares that object and sees
    // the new id without another setConnection().
    connection->gameId = 9006;
    EXPECT_EQ(GameApplication::game(), nullptr);
    EXPECT_EQ(GameApplication::game(), nullptr) << "nothing is stored for an id without a model";
    EXPECT_EQ(made, 2);

    // Called only so that a user exists, with the result dropped. Initialized then reads true, and
    // goes back to false once the connection is taken away, even though the user remains.
    GameApplication::user();
    EXPECT_TRUE(GameApplication::IsInitialized());
    GameApplication::setConnection(nullptr);
    EXPECT_FALSE(GameApplication::IsInitialized());
}

}  // namespace

#include "app/Const.h"
#include "texts/Strings.h"

namespace {

// Starts the application with two known settings and follows them to where they are read: sign_id
// through GameApplication and error_report_key through Const. The texts are then checked for
// values that belong to the application, the user's name and the game's name.
TEST(GameApplicationStartTest, SecretsComeFromTheSettingsAndTextsFromTheApplication) {
    engine::Settings settings;
    settings.set("sign_id", "from-the-settings");
    settings.set("error_report_key", "0123456789abcdef0123456789abcdef");
    GameApplication::start(settings);
    EXPECT_EQ(GameApplication::signId(), "from-the-settings");
    EXPECT_EQ(Const::API_KEY(), "0123456789abcdef0123456789abcdef");
    // The name is set after start(), so finding it in the sign-out question shows that texts ask
    // for it when they are built instead of keeping a copy from start-up. The search includes the
    // question mark to tie the match to the place where the name is inserted.
    GameApplication::user().name = "an";
    EXPECT_NE(Strings::instance()->common_confirm_signout_msg().find("an?"), std::string::npos);
    EXPECT_NE(Strings::instance()->dialog_common_require_internet().find("Ferro Club"), std::string::npos);
    // The name, the settings and the text environment are all shared, so each is reset in turn.
    // The environment goes last, after the second start(), so that nothing that call sets up for
    // the texts stays behind.
    GameApplication::user().name.clear();
    GameApplication::start(engine::Settings::defaults());
    Strings::setEnvironment({});
}

}  // namespace
