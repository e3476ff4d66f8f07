// The mail hub against devserver: both inboxes merge the server's lists by id and split them by sender; reading a
// mail marks it read once and lowers its counter; taking gold adds the server's amount (clamped) and drops the
// mail; an action on ticked mails after a rebuild sends exactly the mails ticked now; composing sends "15" T 7 and
// the server's new-mail notice opens its dialog.
#include <gtest/gtest.h>

#include <optional>

#include "base/Gold.h"

#include <climits>

#include "LayoutProbe.h"
#include "SocialRig.h"
#include "commerce/mail/CTComposeMail.h"
#include "commerce/mail/CTInbox.h"
#include "commerce/mail/autoDismissMailBox.h"
#include "engine/Time.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "json/JSONNode.h"
#include "session/cmsg.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "ui/ListView.h"

namespace {

using namespace socialtest;

class MailBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Time::setTimeZoneOffsetMinutes(7 * 60); }
    void TearDown() override { engine::Time::setTimeZoneOffsetMinutes(std::nullopt); }

    // The mail hub with both lists answered: "21" for the inbox's own request, "20" asked as the lobby does.
    STabsScene& openMail() {
        STabsScene& hub = s.open(STabType::MAIL, 0);
        if (!s.waitSent("15", 1) || !s.rig.runUntil([] { return Mail::mails21.size() == 4; }))
            throw std::runtime_error("no list 21");
        CTInbox::getMails(CTInbox::LIST_20);
        if (!s.rig.runUntil([] { return Mail::mails20.size() == 2; })) throw std::runtime_error("no list 20");
        s.rig.engine.frames(2);
        return hub;
    }
    static CTInbox& inbox(STabsScene& hub, const char* name) {
        auto* panel = dynamic_cast<CTInbox*>(hub.panel(name));
        if (!panel) throw std::runtime_error(std::string("no inbox ") + name);
        return *panel;
    }
    static std::vector<int> ids(const CTInbox& box) {
        std::vector<int> out;
        for (const Mail& m : box.mails()) out.push_back(m.id);
        return out;
    }
    static engine::Text& text(CTInbox& box, std::size_t row, const char* name) {
        return *box.itemList->rowNode(row)->findChild(name)->get<engine::Text>();
    }
    static bool tick(CTInbox& box, std::size_t row) {
        return engine::testing::click(*box.itemList->rowNode(row)->findChild("Toggle"));
    }

    SocialRig s;
};

TEST_F(MailBoxTest, BothInboxesMergeTheListsByIdAndSplitThemBySender) {
    STabsScene& hub = openMail();
    CTInbox& admin = inbox(hub, "mail_Inbox_admin");
    // The list of 20 first; of 21 only the ids it lacks. The administrators' mail here, gold mail in both.
    EXPECT_EQ(ids(admin), (std::vector<int>{5, 1, 2}));
    EXPECT_EQ(admin.mails()[1].msg, "Bảo trì (20)") << "a mail in both lists shows once, from the list of 20";
    EXPECT_EQ(text(admin, 0, "time").text(), "18/12/2026");
    EXPECT_EQ(text(admin, 2, "content").text(), "(50K) Quà");
    // Unread: bold, the text in yellow; read: plain.
    EXPECT_TRUE(text(admin, 1, "from").bold());
    EXPECT_EQ(text(admin, 1, "content").colour(), engine::Colour::rgba(255, 227, 0, 255));
    EXPECT_FALSE(text(admin, 0, "content").bold());

    hub.selectTab(1);
    s.rig.engine.frames(2);
    CTInbox& players = inbox(hub, "mail_Inbox");
    EXPECT_EQ(ids(players), (std::vector<int>{2, 3, 4}));
    // A player's words show as text; a time of 0 is the first day of 1970 here, east of UTC.
    EXPECT_EQ(text(players, 1, "content").plainText(), "<b>hi</b>");
    EXPECT_EQ(text(players, 1, "time").text(), "1/1/1970");
    // The list the inbox asked for: 11 alone in this edition.
    EXPECT_EQ(s.sent("15")[0], R"({"evt":15,"T":11,"P":0})");
}

TEST_F(MailBoxTest, ALongSenderNameOrTextStopsShortOfTheNextColumn) {
    layout_probe::RealFonts fonts(s.rig.engine);
    STabsScene& hub = openMail();
    const std::string mail = JSONNode::object()
                                 .add("Id", 9)
                                 .add("T", 1)
                                 .add("Vip", 2)
                                 .add("From", JSONNode::quoted("nguyenhoangthanhlong_1990"))
                                 .add("To", JSONNode::quoted("lananh"))
                                 .add("AG", 0)
                                 .add("I", 1)
                                 .add("Msg", JSONNode::quoted("Tối nay vào bàn cao thủ với mình nhé, mình đợi bạn ở "
                                                              "bàn 104 từ tám giờ, nhớ mang theo nhiều Gold"))
                                 .add("Time", 0)
                                 .add("S", false)
                                 .add("D", false)
                                 .toChannelText();
    ServiceTransportPacketProcessor::injectMessage(
        JSONNode::object().add("evt", "20").add("P", 0).add("data", "[" + mail + "]"));
    hub.selectTab(1);
    s.rig.engine.frames(2);
    CTInbox& players = inbox(hub, "mail_Inbox");
    std::optional<std::size_t> at;
    for (std::size_t i = 0; i < players.mails().size(); ++i)
        if (players.mails()[i].id == 9) at = i;
    ASSERT_TRUE(at);
    engine::Node& row = *players.itemList->rowNode(*at);
    EXPECT_EQ(layout_probe::collisions(row, {"from", "time", "content"}, {"Toggle"}), std::vector<std::string>{});
    EXPECT_LE(layout_probe::drawn(*row.findChild("content")->get<engine::Text>()).x +
                  layout_probe::drawn(*row.findChild("content")->get<engine::Text>()).w,
              row.transform().screenRect().x + row.transform().screenRect().w)
        << "the text stays inside its row";
}

TEST_F(MailBoxTest, ReadingMarksReadOnceAndTakingGoldAddsTheServersAmount) {
    STabsScene& hub = openMail();
    CTInbox& admin = inbox(hub, "mail_Inbox_admin");
    User::cmsg = 3;
    cmsg::unreadmail = 2;
    cmsg::unreadbankmail = 1;
    ASSERT_TRUE(engine::testing::click(*admin.itemList->rowNode(1)));
    EXPECT_TRUE(admin.Reading->activeSelf());
    EXPECT_FALSE(admin.Content->activeSelf());
    EXPECT_EQ(admin.TextFrom->text(), "admin");
    EXPECT_EQ(admin.TextContent->text(), "Bảo trì (20)");
    EXPECT_EQ(admin.TextContent->colour(), engine::Colour::black());
    EXPECT_TRUE(admin.BtnReply->node().activeSelf());
    EXPECT_FALSE(admin.BtnGetGold->node().activeSelf());
    EXPECT_EQ(User::cmsg, 2);
    EXPECT_EQ(cmsg::unreadmail, 1);
    EXPECT_FALSE(text(admin, 1, "from").bold()) << "read now";
    ASSERT_TRUE(FlowRig::click(admin.BtnBack));
    ASSERT_TRUE(engine::testing::click(*admin.itemList->rowNode(1)));
    EXPECT_EQ(User::cmsg, 2) << "a second reading changes nothing";

    // The gold mail: its counter, its button; the server's "31" adds its amount and the mail goes.
    ASSERT_TRUE(FlowRig::click(admin.BtnBack));
    ASSERT_TRUE(engine::testing::click(*admin.itemList->rowNode(2)));
    EXPECT_EQ(cmsg::unreadbankmail, 0);
    EXPECT_EQ(cmsg::unreadmail, 1);
    ASSERT_TRUE(admin.BtnGetGold->node().activeSelf());
    EXPECT_FALSE(admin.BtnDelete->node().activeSelf());
    const int gold = GameApplication::user().ag;
    ASSERT_TRUE(FlowRig::click(admin.BtnGetGold));
    ASSERT_TRUE(s.rig.runUntil([&] { return GameApplication::user().ag == gold + 50000; }));
    EXPECT_EQ(FlowRig::dialogText(), "Bạn vừa nhận được 50,000 Gold.");
    EXPECT_FALSE(admin.Reading->activeSelf());
    EXPECT_EQ(ids(admin), (std::vector<int>{5, 1}));
    EXPECT_TRUE(std::none_of(Mail::mails21.begin(), Mail::mails21.end(), [](const Mail& m) { return m.id == 2; }));
    const auto sent = s.sent("15");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), R"({"evt":15,"T":1,"ID":1})"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), R"({"evt":15,"T":1,"ID":2})"), 1);
    EXPECT_EQ(sent.back(), R"({"evt":15,"T":2,"Arr":[2]})");

    // Gold is 64-bit: past the 32-bit range the balance goes on, and at the top of its own range it stops.
    GameApplication::user().ag = INT_MAX - 10;
    FlowRig::inject(R"({"evt":"31","AG":50000})");
    EXPECT_EQ(GameApplication::user().ag, Gold::Amount{INT_MAX} + 49990);
    GameApplication::user().ag = Gold::MAX - 10;
    FlowRig::inject(R"({"evt":"31","AG":50000})");
    EXPECT_EQ(GameApplication::user().ag, Gold::MAX);
}

TEST_F(MailBoxTest, AnActionOnTickedMailsSendsExactlyThoseTickedNow) {
    STabsScene& hub = openMail();
    CTInbox& admin = inbox(hub, "mail_Inbox_admin");
    ASSERT_TRUE(tick(admin, 0));
    ASSERT_TRUE(tick(admin, 2));
    EXPECT_TRUE(admin.delMails->node().activeSelf());
    EXPECT_EQ(admin.delMails->node().findChild("Text")->get<engine::Text>()->text(), "Nhận Gold");
    ASSERT_TRUE(tick(admin, 2));
    EXPECT_EQ(admin.delMails->node().findChild("Text")->get<engine::Text>()->text(), "Xóa thư");
    ASSERT_TRUE(tick(admin, 0));
    EXPECT_FALSE(admin.delMails->node().activeSelf()) << "nothing ticked";

    // Ticked, then a new list: the rows come back unticked, and so does the selection.
    ASSERT_TRUE(tick(admin, 0));
    CTInbox::getMails(CTInbox::LIST_20);
    ASSERT_TRUE(s.waitSent("15", 3));
    ASSERT_TRUE(s.rig.runUntil([&] { return admin.selected().empty(); }));
    s.rig.engine.frames(1);
    EXPECT_FALSE(admin.itemList->rowNode(0)->findChild("Toggle")->get<engine::Toggle>()->isOn());
    ASSERT_TRUE(tick(admin, 1));
    const std::size_t before = s.sent("15").size();
    ASSERT_TRUE(FlowRig::click(admin.delMails));
    // Its unread mail is read first; the delete carries it alone; the lists are asked for again.
    ASSERT_TRUE(s.waitSent("15", before + 3));
    const auto sent = s.sent("15");
    EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<long>(before), sent.end()),
              (std::vector<std::string>{R"({"evt":15,"T":1,"ID":1})", R"({"evt":15,"T":3,"Arr":[1]})",
                                        R"({"evt":15,"T":11,"P":0})"}));
    EXPECT_TRUE(admin.selected().empty());
}

// Gold past 2^31 still makes a gold mail: ticking it offers to take the gold, and the action takes it (by its
// whole id) rather than deleting the mail with its gold.
TEST_F(MailBoxTest, AMailWithGoldPast32BitsIsTakenNeverDeleted) {
    STabsScene& hub = openMail();
    CTInbox& admin = inbox(hub, "mail_Inbox_admin");
    FlowRig::inject(R"({"evt":"20","P":0,"data":"[{\"Id\":3000000001,\"T\":0,\"Vip\":0,\"From\":\"admin\",)"
                    R"(\"To\":\"lananh\",\"AG\":2147483648,\"I\":0,\"Msg\":\"Quà lớn\",\"Time\":0,\"S\":true}]"})");
    s.rig.engine.frames(2);
    ASSERT_FALSE(admin.mails().empty());
    ASSERT_EQ(admin.mails()[0].id, 3'000'000'001);
    ASSERT_TRUE(tick(admin, 0));
    EXPECT_EQ(admin.delMails->node().findChild("Text")->get<engine::Text>()->text(), "Nhận Gold");
    const std::size_t before = s.sent("15").size();
    ASSERT_TRUE(FlowRig::click(admin.delMails));
    ASSERT_TRUE(s.waitSent("15", before + 1));
    EXPECT_EQ(s.sent("15")[before], R"({"evt":15,"T":2,"Arr":["3000000001"]})");
}

TEST_F(MailBoxTest, ComposingSendsTheMailAndTheNewMailNoticeOpensItsDialog) {
    STabsScene& hub = openMail();
    CTInbox& admin = inbox(hub, "mail_Inbox_admin");
    ASSERT_TRUE(FlowRig::click(admin.BtnComposeMail));
    CTComposeMail& form = *admin.compose;
    ASSERT_TRUE(form.node().activeInHierarchy());
    EXPECT_FALSE(admin.Content->activeSelf());
    SocialRig::type(form.EdtReceiver, "bob");
    ASSERT_TRUE(FlowRig::click(form.BtnSend));
    EXPECT_EQ(FlowRig::dialogText(), Strings::instance()->dialog_alert_lackof_info()) << "no text yet";
    SuperScene::instance()->dismissDialog();
    s.rig.engine.advance(1);
    SocialRig::type(form.EdtContent, "007");
    const int unread = User::cmsg;
    ASSERT_TRUE(FlowRig::click(form.BtnSend));
    ASSERT_TRUE(s.rig.runUntil([&] { return User::cmsg == unread + 1; }));
    EXPECT_EQ(s.sent("15").back(), R"({"evt":15,"T":7,"NN":"bob","D":"007"})");
    EXPECT_EQ(FlowRig::dialogText(), "Bạn có thư mới!");
    EXPECT_EQ(form.EdtContent->text(), "007") << "the form stays as it was";
    // A receiver of digits is that account as typed: 123456 would be another player.
    SuperScene::instance()->dismissDialog();
    s.rig.engine.advance(1);
    SocialRig::type(form.EdtReceiver, "0123456");
    ASSERT_TRUE(FlowRig::click(form.BtnSend));
    ASSERT_TRUE(s.rig.runUntil([&] { return User::cmsg == unread + 2; }));
    EXPECT_EQ(s.sent("15").back(), R"({"evt":15,"T":7,"NN":"0123456","D":"007"})");

    // Reading a player's mail and replying fills the receiver and opens the form.
    SuperScene::instance()->dismissDialog();
    s.rig.engine.advance(1);
    hub.selectTab(1);
    s.rig.engine.frames(2);
    CTInbox& players = inbox(hub, "mail_Inbox");
    ASSERT_TRUE(engine::testing::click(*players.itemList->rowNode(2)));
    ASSERT_TRUE(FlowRig::click(players.BtnReply));
    EXPECT_TRUE(players.compose->node().activeInHierarchy());
    EXPECT_EQ(players.compose->EdtReceiver->text(), "thu");
}

TEST(MailBoxDismissTest, TheTableMailBoxShowsOnlyAtXocDia) {
    FlowRig rig;
    auto connection = FlowRig::standInConnection();
    GameApplication::setConnection(connection);
    GameApplication::user().updateData(1001, 100, "lananh", 0);
    for (auto [gameId, shown] : {std::pair{8013, true}, std::pair{8005, false}}) {
        connection->gameId = gameId;
        engine::Node& box = engine::Node::create("MailBox");
        box.add<autoDismissMailBox>();
        rig.engine.frames(1);
        EXPECT_EQ(box.activeSelf(), shown) << gameId;
        box.destroy();
        rig.engine.frames(1);
    }
    GameApplication::setConnection(nullptr);
}

}  // namespace
