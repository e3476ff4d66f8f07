// The profile forms against devserver: the password form's checks in their order, a change to a password of
// digits that arrives whole and is remembered for the next automatic sign-in (and no password in the log), the
// profile form's saved and failed answers, the avatar picker whose refusals keep the picture in use, and the
// in-game-name dialog that sends one request at a time.
#include <gtest/gtest.h>

#include "SocialRig.h"
#include "app/DB.h"
#include "app/Utils.h"
#include "app/records/ScreenState.h"
#include "app/session/SessionCommands.h"
#include "commerce/profile/ChangePass.h"
#include "commerce/profile/PersonalAvatar.h"
#include "commerce/profile/PersonalUpdate.h"
#include "commerce/profile/RegFBUserName.h"
#include "engine/widgets/Text.h"
#include "lobby/home/HomeScene.h"
#include "lobby/login/LoginScene.h"
#include "session/OperatorGame.h"
#include "texts/Strings.h"

namespace {

using namespace socialtest;

class ProfileTest : public ::testing::Test {
  protected:
    void TearDown() override {
        User::mobile.clear();
        GameApplication::boot.avatar_build.clear();
        GameApplication::user().tinyURL.clear();
        GameApplication::user().setAvatarUrl("");
    }

    template <class T>
    T& panelOf(STabsScene& hub, const char* name) {
        auto* panel = dynamic_cast<T*>(hub.panel(name));
        if (!panel) throw std::runtime_error(std::string("no panel ") + name);
        return *panel;
    }
    // Waits for the answer's dialog and closes it; its text.
    std::string answered() {
        if (!s.rig.runUntil([] { return FlowRig::dialogShown(); })) return "(no dialog)";
        std::string text = FlowRig::dialogText();
        FlowRig::dialog()->dismiss();
        s.rig.engine.frames(1);
        return text;
    }

    SocialRig s{std::string(FERRO_SOURCE_DIR) + "/tests/commerce/scenarios/community.json", "demo"};
};

TEST_F(ProfileTest, ThePasswordFormChecksInOrderAndSendsOnlyWhatPasses) {
    STabsScene& hub = s.open(STabType::PERSONAL, 2);
    hub.selectTab(2);  // the hub opens a profile on its first tab
    auto& form = panelOf<ChangePass>(hub, ChangePass::NAME);
    struct Case {
        std::string old, fresh, again, refusal;  // no refusal: sent
    };
    const std::vector<Case> cases = {
        // The old password is checked first, whatever the two new ones say.
        {"wrong-pw", "abcdef", "abcdeg", ChangePass::WRONG_OLD},
        {"secret-pw", "abcdef", "abcdeg", ChangePass::MISMATCH},
        {"secret-pw", "abcde", "abcde", ChangePass::TOO_SHORT},
        // Six characters are enough, counted as characters: "mật" is three.
        {"secret-pw", "mậtkhẩ", "mậtkhẩ", ""},
    };
    for (const Case& c : cases) {
        SocialRig::type(form.mkold, c.old);
        SocialRig::type(form.mknew, c.fresh);
        SocialRig::type(form.mknewr, c.again);
        ASSERT_TRUE(FlowRig::click(form.bnt_send));
        if (c.refusal.empty()) break;
        EXPECT_EQ(answered(), c.refusal) << c.fresh;
    }
    ASSERT_TRUE(s.waitSent("changepass", 1));
    EXPECT_EQ(s.sent("changepass"),
              (std::vector<std::string>{R"({"evt":"changepass","OP":"secret-pw","NP":"mậtkhẩ"})"}));
    // This server refuses it: the record keeps the old password and the held one is let go.
    EXPECT_EQ(answered(), SessionCommands::PASSWORD_NOT_CHANGED);
    EXPECT_EQ(GameApplication::user().loginInfo.password, "secret-pw");
    EXPECT_TRUE(ScreenState::newPass.empty());
}

TEST_F(ProfileTest, APasswordOfDigitsArrivesWholeAndTheNextAutomaticSignInUsesIt) {
    DB::getInstance().storeUserLoginInfo(GameApplication::user().loginInfo);
    STabsScene& hub = s.open(STabType::PERSONAL, 2);
    hub.selectTab(2);  // the hub opens a profile on its first tab
    auto& form = panelOf<ChangePass>(hub, ChangePass::NAME);
    SocialRig::type(form.mkold, "secret-pw");
    SocialRig::type(form.mknew, "0750913");
    SocialRig::type(form.mknewr, "0750913");
    ASSERT_TRUE(FlowRig::click(form.bnt_send));
    ASSERT_TRUE(s.waitSent("changepass", 1));
    EXPECT_EQ(s.sent("changepass"),
              (std::vector<std::string>{R"({"evt":"changepass","OP":"secret-pw","NP":"0750913"})"}));
    EXPECT_EQ(answered(), SessionCommands::PASSWORD_CHANGED);
    EXPECT_EQ(GameApplication::user().loginInfo.password, "0750913");
    EXPECT_TRUE(ScreenState::newPass.empty());
    auto stored = DB::getInstance().getStoredUserLoginInfo();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->password, "0750913") << "the remembered record takes it at once";
    for (const char* secret : {"0750913", "secret-pw"}) EXPECT_TRUE(s.rig.lines(secret).empty()) << secret;

    // A restart: the login scene signs in by itself with the remembered record.
    DB::getInstance().storeLoginStatus(1);
    OperatorGame::games = {8005};
    GameApplication::setConnection(nullptr);
    s.rig.open(GameApplication::LOGINSCENE);
    auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
    ASSERT_TRUE(login);
    s.rig.runUntil([] { return !FlowRig::overlayShown(); });
    if (recorded(s.server, {"LoginRequestPacket", "0750913"}).empty()) login->tryAutoLogin();
    EXPECT_TRUE(s.server.waitForRecord([&](const std::vector<std::string>&) {
        return !recorded(s.server, {"LoginRequestPacket", "0750913"}).empty();
    }));
    EXPECT_EQ(login->text_pass->text(), "0750913");
    for (const char* secret : {"0750913", "secret-pw"}) EXPECT_TRUE(s.rig.lines(secret).empty()) << secret;
}

TEST_F(ProfileTest, TheProfileFormSaysNotSavedOnlyWhenTheAnswerCarriesAnError) {
    STabsScene& hub = s.open(STabType::PERSONAL, 0);
    auto& form = panelOf<PersonalUpdate>(hub, PersonalUpdate::NAME);
    EXPECT_TRUE(form.i_sdt->interactable());
    struct Case {
        std::string name, phone, said;
    };
    const std::vector<Case> cases = {
        // The plain answer, without an error field, is the confirmation.
        {"Lan Anh", "0912345678", Strings::instance()->updateInfo()},
        {"Lan Anh", "0900000000", Strings::instance()->updateInfo()},  // "error" 0
        {"Lan Anh", "000", SessionCommands::PROFILE_NOT_SAVED},        // "error" 1
        // A name of digits goes out as typed.
        {"0123456", "0912345678", Strings::instance()->updateInfo()},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SocialRig::type(form.i_name, c.name);
        SocialRig::type(form.i_sdt, c.phone);
        ASSERT_TRUE(FlowRig::click(form.bt_ok));
        EXPECT_EQ(answered(), c.said) << c.phone;
        expected.push_back(R"({"evt":"pf","G":1,"N":")" + c.name + R"(","Id":"","M":")" + c.phone +
                           R"(","J":"","A":"","E":"","D":"11/11/1989"})");
    }
    EXPECT_EQ(s.sent("pf"), expected);

    // A phone number the account has shows, cannot be changed, and goes with the next update.
    User::mobile = "0987654321";
    STabsScene& again = s.open(STabType::PERSONAL, 0);
    auto& kept = panelOf<PersonalUpdate>(again, PersonalUpdate::NAME);
    EXPECT_EQ(kept.i_sdt->text(), "0987654321");
    EXPECT_FALSE(kept.i_sdt->interactable());
    ASSERT_TRUE(FlowRig::click(kept.bt_ok));
    ASSERT_TRUE(s.waitSent("pf", 5));
    EXPECT_NE(s.sent("pf").back().find(R"("M":"0987654321")"), std::string::npos);
}

TEST_F(ProfileTest, TheChosenAvatarIsTheUsersOnlyOnceTheServerTakesIt) {
    GameApplication::boot.avatar_build = s.server.webHost() + "/images/avatar_%avaNO%.png";
    GameApplication::user().tinyURL = "fb.12345";
    GameApplication::user().setAvatarUrl("http://old/picture.png");
    STabsScene& hub = s.open(STabType::PERSONAL, 1);
    auto& picker = panelOf<PersonalAvatar>(hub, PersonalAvatar::NAME);
    const auto& choices = picker.gridView->data();
    ASSERT_EQ(choices.size(), 32u) << "the social picture, then 1 to 31";
    EXPECT_EQ(choices[0].number, 0);
    EXPECT_EQ(choices[0].address, Utils::buildFBAvatar("12345"));
    EXPECT_EQ(choices[31].number, 31);
    struct Case {
        std::size_t index;
        std::string said, picture;
    };
    const std::vector<Case> cases = {
        {0, "Chưa hỗ trợ đổi avatar cho user facebook.", "http://old/picture.png"},
        {31, "Bạn đang dùng avatar này.", "http://old/picture.png"},
        {5, Strings::instance()->updateInfo(), Utils::buildAvatar(5)},
    };
    for (const Case& c : cases) {
        picker.gridView->scrollTo(c.index);
        s.rig.engine.frames(2);
        engine::Node* cell = picker.gridView->rowNode(c.index);
        ASSERT_TRUE(cell) << c.index;
        // The answer is held over the click: a fast one would otherwise land within the click's own frame.
        GameApplication::connection()->lockProcessing();
        const bool clicked = FlowRig::click(cell->get<engine::Button>());
        EXPECT_EQ(GameApplication::user().avatarUrl(), "http://old/picture.png") << "nothing changes before the answer";
        GameApplication::connection()->unLockProcessing();
        ASSERT_TRUE(clicked) << c.index;
        EXPECT_EQ(answered(), c.said) << c.index;
        EXPECT_EQ(GameApplication::user().avatarUrl(), c.picture) << c.index;
    }
    EXPECT_EQ(s.sent("changea"), (std::vector<std::string>{R"({"evt":"changea","A":0})", R"({"evt":"changea","A":31})",
                                                           R"({"evt":"changea","A":5})"}));
}

TEST_F(ProfileTest, TheNameDialogSendsOneRequestAtATimeAndClosesWhenTheNameIsTaken) {
    GameApplication::showRegName = true;
    s.open(STabType::PERSONAL, 0);
    s.rig.open(GameApplication::HOMESCENE);
    auto* home = dynamic_cast<HomeScene*>(SuperScene::instance());
    ASSERT_TRUE(home);
    ASSERT_TRUE(home->regFBUserNameOpen());
    RegFBUserName& dialog = *home->regFBUserName;
    EXPECT_FALSE(dialog.result->node().activeSelf());
    SocialRig::type(dialog.input, "ban.da.co");
    ASSERT_TRUE(FlowRig::click(dialog.regButton));
    ASSERT_TRUE(FlowRig::click(dialog.regButton));
    EXPECT_TRUE(dialog.pending());
    // The refusal shows in the dialog and ends the wait.
    ASSERT_TRUE(s.rig.runUntil([&] { return !dialog.pending(); }));
    EXPECT_EQ(s.sent("RUF"), (std::vector<std::string>{R"({"evt":"RUF","U":"ban.da.co"})"}));
    EXPECT_TRUE(dialog.result->node().activeSelf());
    EXPECT_EQ(dialog.result->text(), "Tên nhân vật này đã có người dùng.");
    EXPECT_TRUE(home->regFBUserNameOpen());
    // A name of digits goes out as typed (the server refuses this one too).
    SocialRig::type(dialog.input, "0123456");
    ASSERT_TRUE(FlowRig::click(dialog.regButton));
    ASSERT_TRUE(s.waitSent("RUF", 2));
    EXPECT_EQ(s.sent("RUF")[1], R"({"evt":"RUF","U":"0123456"})");
    ASSERT_TRUE(s.rig.runUntil([&] { return !dialog.pending(); }));
    // A name the server takes closes the dialog and becomes the user's.
    SocialRig::type(dialog.input, "lananh.vn");
    ASSERT_TRUE(FlowRig::click(dialog.regButton));
    ASSERT_TRUE(s.rig.runUntil([&] { return !home->regFBUserNameOpen(); }));
    EXPECT_EQ(GameApplication::user().name, "lananh.vn");
    EXPECT_FALSE(GameApplication::showRegName);
    EXPECT_EQ(s.toasts(Strings::instance()->home_dialog_reg_success()), 1u);
    EXPECT_EQ(s.sent("RUF").size(), 3u);
}

}  // namespace
