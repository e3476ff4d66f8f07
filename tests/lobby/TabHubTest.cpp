// The tab hub: each of its fourteen kinds opens with its tabs, title and tab by the tab table; selecting a tab
// shows its panel and starts its load; the service router's answers reach the hub's panels while it is open.
#include <gtest/gtest.h>

#include "LayoutProbe.h"
#include "app/records/PaymentManager.h"
#include "app/session/FlowRig.h"
#include "commerce/board/LeaderBoard.h"
#include "commerce/cashout/GetListCashOut.h"
#include "commerce/chat/ChatRoom.h"
#include "commerce/mail/CTComposeMail.h"
#include "commerce/mail/CTInbox.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "hub/NotAvailablePanel.h"
#include "hub/STabsScene.h"
#include "ui/ListView.h"

namespace {

using namespace flowtest;

class TabHubTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameApplication::setConnection(connection);
        connection->gameId = 8005;
        GameApplication::user().updateData(1001, 250000, "lananh", 0);
        GameApplication::user().loginInfo = LoginInfo{"lananh", "secret-pw", 502, "127.0.0.1", 8005};
    }
    void TearDown() override {
        PaymentManager::sms_enable = PaymentManager::exchange_rate_enable = false;
        // The boards' addresses are the application's: the next test finds none of these.
        for (std::string* url : {&GameApplication::boot.url_caothu_ngay, &GameApplication::boot.url_caothu_thang,
                                 &GameApplication::boot.url_dungsi_homqua})
            url->clear();
    }

    STabsScene& open(STabType type, int position) {
        TabRequest::tabsType = type;
        TabRequest::currentTabPos = position;
        rig.open(GameApplication::STABSSCENE);
        auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
        if (!hub) throw std::runtime_error("the tab hub did not open");
        return *hub;
    }

    static std::vector<std::string> captions(const STabsScene& hub) {
        std::vector<std::string> out;
        for (const auto& button : hub.tabButtons())
            out.push_back(button->node().findChild("Text")->get<engine::Text>()->text());
        return out;
    }

    static LeaderBoard* boardOf(const STabsScene& hub) { return dynamic_cast<LeaderBoard*>(hub.panel("leaderBoard")); }

    static NotAvailablePanel* placeholder(const STabsScene& hub, const std::string& name) {
        return dynamic_cast<NotAvailablePanel*>(hub.panel(name));
    }

    FlowRig rig;
    std::shared_ptr<ServerClient> connection = FlowRig::standInConnection();
};

TEST_F(TabHubTest, EachKindOpensWithItsTabsTitleAndPosition) {
    PaymentManager::card_enable = PaymentManager::exchange_rate_enable = true;
    struct Case {
        STabType type;
        int requested;
        std::string title;
        std::vector<std::string> tabs;
        int opened;
        std::string panel;  // of the opened tab
    };
    const std::vector<Case> cases = {
        {STabType::XOSO, 1, "Xổ Số", {"Kết Quả", "Đặt Cược", "Giải thưởng", "Giới Thiệu"}, 1, "xs_Bet"},
        {STabType::BANK, 0, "Ngân Hàng", {"Nhận Gold", "Chuyển Gold"}, 0, "mail_Inbox"},
        {STabType::MAIL, 0, "Hộp Thư", {"Admin", "Người chơi"}, 0, "mail_Inbox_admin"},
        {STabType::FEEDBACK, 1, "Góp ý", {"Admin", "Thư đến"}, 0, "mail_Inbox_admin"},
        {STabType::PAYMENT, 1, "Nạp", {"Thẻ Cào", "Tỷ giá"}, 1, "payment_Rate"},
        {STabType::LEADERBOARD, 2, "Cao Thủ", {"Ngày", "Tuần", "Tháng", "Hôm qua", "Giải thưởng"}, 2, "leaderBoard"},
        {STabType::LEADERBOARD_GAME,
         6,
         "Cao Thủ",
         {"Tiến Lên", "Phỏm", "Xì tố", "Binh", "Liêng", "Chắn", "Sâm"},
         6,
         "leaderBoard"},
        {STabType::HEROBOARD, 3, "Dũng sĩ", {"Hiện tại", "Hôm qua", "Tháng trước", "Giới Thiệu"}, 3, "heroIntro"},
        {STabType::NEWS, 0, "Tin Tức", {"Thông báo"}, 0, "news"},
        {STabType::HELP, 0, "Giúp Đỡ", {"Luật chơi", "Điều khoản", "Hướng dẫn"}, 0, "rules"},
        {STabType::PERSONAL, 2, "Cá Nhân", {"Thông tin", "Avatar", "Đổi mật khẩu"}, 0, "personal_updateInfo"},
        {STabType::CASHOUT, 1, "Shop", {"Thẻ cào", "Nhận thưởng"}, 0, "cashout_thecao"},
        {STabType::BONGDA, 2, "Bóng Đá", {"Đang diễn ra", "Lịch sử cược", "Thắng lớn"}, 0, "bongda_live"},
        {STabType::CHATROOM, 3, "Chat", {"Tất cả", "Game", "Thế giới", "Riêng"}, 0, "chatRoom"},
    };
    for (const Case& c : cases) {
        const char* name = TabRequest::nameOf(c.type);
        STabsScene& hub = open(c.type, c.requested);
        EXPECT_EQ(hub.node().findChild("Title")->get<engine::Text>()->text(), c.title) << name;
        EXPECT_EQ(captions(hub), c.tabs) << name;
        EXPECT_EQ(TabRequest::currentTabPos, c.opened) << name;
        ASSERT_TRUE(hub.selectedPanel()) << name;
        EXPECT_EQ(hub.selectedPanel()->name(), c.panel) << name;
        EXPECT_TRUE(hub.selectedPanel()->activeInHierarchy()) << name;
        for (std::size_t i = 0; i < hub.tabButtons().size(); ++i) {
            const std::string& sprite = hub.tabButtons()[i]->node().get<engine::Image>()->sprite();
            EXPECT_EQ(sprite, static_cast<int>(i) == c.opened ? "bg_btn_active" : "bg_btn_normal") << name << i;
        }
        // A lone tab shows its panel without a tab row.
        const bool single = c.tabs.size() == 1;
        EXPECT_EQ(hub.tabButtons().front()->node().activeSelf(), !single) << name;
        EXPECT_EQ(hub.node().findChild("image_line")->activeSelf(), !single) << name;
    }

    // Seven tabs take the narrower size with the larger caption; a social sign-in has no password to change.
    STabsScene& boards = open(STabType::LEADERBOARD_GAME, 0);
    EXPECT_EQ(boards.tabButtons()[0]->node().transform().size().x, STabsScene::TAB_SIZE_MANY.x);
    EXPECT_EQ(boards.tabButtons()[0]->node().findChild("Text")->get<engine::Text>()->size(),
              STabsScene::TAB_CAPTION_MANY);
    GameApplication::user().loginInfo.name = "1";
    STabsScene& personal = open(STabType::PERSONAL, 2);
    EXPECT_EQ(captions(personal), (std::vector<std::string>{"Thông tin", "Avatar"}));
    EXPECT_EQ(personal.tabButtons()[0]->node().findChild("Text")->get<engine::Text>()->size(), 32);
    // Cash-out switched off: the hero board has no introduction.
    OperatorGame::disableGames = {1001};
    EXPECT_EQ(captions(open(STabType::HEROBOARD, 0)), (std::vector<std::string>{"Hiện tại", "Hôm qua", "Tháng trước"}));
    // A top-up hub with no method that has a tab shows its title and no panel.
    PaymentManager::card_enable = PaymentManager::exchange_rate_enable = false;
    PaymentManager::atm_enable = true;
    STabsScene& none = open(STabType::PAYMENT, 0);
    EXPECT_TRUE(none.tabButtons().empty());
    EXPECT_FALSE(none.selectedPanel());
    PaymentManager::atm_enable = false;
}

// Every tab's caption, measured with the window's fonts, stands inside its tab, in every kind of hub.
TEST_F(TabHubTest, EveryTabCaptionStandsInsideItsTab) {
    layout_probe::RealFonts fonts(rig.engine);
    PaymentManager::sms_enable = PaymentManager::exchange_rate_enable = true;
    for (int kind = 0; kind <= static_cast<int>(STabType::CHATROOM); ++kind) {
        const auto type = static_cast<STabType>(kind);
        STabsScene& hub = open(type, 0);
        rig.engine.frames(1);
        for (const auto& button : hub.tabButtons()) {
            if (!button || !button->node().activeInHierarchy()) continue;
            const engine::Text& caption = *button->node().findChild("Text")->get<engine::Text>();
            EXPECT_LE(caption.preferredWidth(),
                      button->node().transform().size().x - 2 * STabsScene::TAB_CAPTION_MARGIN)
                << TabRequest::nameOf(type) << ": \"" << caption.text() << "\" is wider than its tab";
        }
    }
}

TEST_F(TabHubTest, SelectingATabShowsItsPanelAndStartsItsLoad) {
    GameApplication::boot.url_caothu_ngay = "http://boards/ngay?gid=";
    GameApplication::boot.url_caothu_thang = "http://boards/thang?gid=";
    GameApplication::boot.url_dungsi_giaituan.clear();
    // Another test's sign-in may have filled the week's board from devserver's update information.
    GameApplication::boot.url_caothu_tuan.clear();
    STabsScene& daily = open(STabType::LEADERBOARD, 0);
    auto* board = boardOf(daily);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->requested(), "http://boards/ngay?gid=8005");
    // An unconfigured board loads nothing rather than the bare game id.
    daily.selectTab(1);
    EXPECT_EQ(board->requested(), "");

    STabsScene& games = open(STabType::LEADERBOARD_GAME, 0);
    board = boardOf(games);
    std::vector<std::string> asked{board->requested()};
    for (int pos : {1, 3, 6}) {
        games.selectTab(pos);
        asked.push_back(board->requested());
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"http://boards/thang?gid=8005", "http://boards/thang?gid=8006",
                                               "http://boards/thang?gid=8004", "http://boards/thang?gid=8012"}));

    // The hero board's introduction loads no board; a click on a tab selects it.
    GameApplication::boot.url_dungsi_homqua = "http://heroes/yesterday";
    STabsScene& heroes = open(STabType::HEROBOARD, 0);
    board = boardOf(heroes);
    ASSERT_TRUE(FlowRig::click(*heroes.tabButtons()[1]));
    heroes.dismissWaittingDialog();  // the board's request: no such host answers it
    rig.engine.frames(2);
    ASSERT_TRUE(FlowRig::click(*heroes.tabButtons()[3]));
    EXPECT_EQ(TabRequest::currentTabPos, 3);
    EXPECT_EQ(board->requested(), "http://heroes/yesterday") << "\"Hôm qua\" loads yesterday's board";
    EXPECT_EQ(heroes.selectedPanel()->name(), "heroIntro");

    // The shop's history tab asks the server every time it is selected, behind the overlay.
    STabsScene& shop = open(STabType::CASHOUT, 0);
    shop.selectTab(1);
    EXPECT_TRUE(FlowRig::overlayShown());
    shop.selectTab(0);
    shop.selectTab(1);
    EXPECT_EQ(rig.lines(R"(send: {"evt":"getListCashOut"})").size(), 2u);
    // A position past the tabs selects nothing.
    shop.selectTab(5);
    EXPECT_EQ(TabRequest::currentTabPos, 1);

    // Feedback: the admin inbox's compose part is open, addressed to the admin account.
    STabsScene& feedback = open(STabType::FEEDBACK, 1);
    auto* admin = dynamic_cast<CTInbox*>(feedback.panel("mail_Inbox_admin"));
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->compose->EdtReceiver->text(), GameApplication::admin_account);
    EXPECT_TRUE(admin->compose->node().activeInHierarchy());
    EXPECT_FALSE(admin->Content->activeSelf()) << "the form takes the list's place";
}

TEST_F(TabHubTest, TheRoutersForwardsReachTheHubsPanels) {
    STabsScene& chat = open(STabType::CHATROOM, 0);
    auto* room = dynamic_cast<ChatRoom*>(chat.panel("chatRoom"));
    ASSERT_TRUE(room);
    FlowRig::inject(R"({"evt":"16","N":"bob#3","T":1,"D":"xin chào"})");
    FlowRig::inject(R"({"evt":"16","N":"an","T":3,"D":"ba"})");
    EXPECT_EQ(room->itemList->count(), 1u) << "a line of type 3 rebuilds nothing";
    FlowRig::inject(R"({"evt":"16","N":"cu","T":4,"D":"bốn"})");
    EXPECT_EQ(room->itemList->count(), 3u) << "types 1 and 4 rebuild the list";

    STabsScene& mail = open(STabType::MAIL, 0);
    FlowRig::inject(R"({"evt":"20","data":"[{\"Id\":1,\"T\":0,\"From\":\"admin\",\"Msg\":\"a\"}]"})");
    EXPECT_EQ(dynamic_cast<CTInbox*>(mail.panel("mail_Inbox_admin"))->mails().size(), 1u);
    EXPECT_TRUE(dynamic_cast<CTInbox*>(mail.panel("mail_Inbox"))->mails().empty()) << "only the inbox on show redraws";
    const auto gold = GameApplication::user().ag;
    FlowRig::inject(R"({"evt":"31","AG":500})");
    EXPECT_EQ(GameApplication::user().ag, gold + 500);
    // The lottery bet panel asks for the user's history again; the football panel closes its bet dialog.
    const std::size_t asked = rig.lines("/XosoHistory.aspx?uid=1001").size();
    FlowRig::inject(R"({"evt":"xs","AG":700})");
    EXPECT_EQ(rig.lines("/XosoHistory.aspx?uid=1001").size(), asked + 1);
    engine::Node* betDialog = mail.panel("bongda_live")->node().findChild("bongdaDatcuoc");
    ASSERT_TRUE(betDialog);
    betDialog->setActive(true);
    FlowRig::inject(R"({"evt":"fb","error":0,"AG":900})");
    EXPECT_FALSE(betDialog->activeSelf());
    FlowRig::inject(R"({"evt":"getListCashOut","data":"[{\"ID\":7,\"Telco\":\"VIETTEL\",\"Value\":10000}]"})");
    auto* history = dynamic_cast<GetListCashOut*>(mail.panel("cashout_vatpham"));
    ASSERT_TRUE(history);
    ASSERT_EQ(history->itemList->count(), 1u);
    EXPECT_EQ(history->itemList->data()[0].id, 7);
    mail.showIAPItems();
    EXPECT_EQ(placeholder(mail, "payment_IAP")->asked, (std::vector<std::string>{"showItems"}));

    // A panel whose screen has not landed says so.
    EXPECT_EQ(mail.panel("payment_IAP")->node().findChild("NotAvailable/Message")->get<engine::Text>()->text(),
              NotAvailablePanel::MESSAGE);
}

}  // namespace
