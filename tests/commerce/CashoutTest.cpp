// The shop and the bank against a devserver: the card catalogue's rows and the cash-out request with the answer's
// PIN dialog; the history with its popup, deletion and top-up with a stored card; the goods checks; the gold
// transfer's fee and request. And afterwards no log line, in-memory log line or file of the client holds a PIN
// or a serial.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LayoutProbe.h"
#include "MoneyRig.h"
#include "base/BaseUtils.h"
#include "base/MessageLog.h"
#include "commerce/BankTransferGold.h"
#include "commerce/cashout/CashoutTheCao.h"
#include "commerce/cashout/CashoutVatPham.h"
#include "commerce/cashout/GetListCashOut.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "hub/STabsScene.h"

namespace {

using namespace moneytest;

// The cards of the history the devserver sends, and of its cash-out answer.
const std::vector<std::string> SECRETS = {"PIN-31-424242", "SER-31-777",     "PIN-32-535353",
                                          "SER-32-888",    "PIN-NEW-909090", "SER-NEW-616161"};

// googletest builds a new fixture for each test, so each starts with its own MoneyRig and its own
// sign-in. The helpers cover what the tests repeat: opening the hub on a given tab, reading a
// label by its path and clearing a dialog before the next step.
class CashoutTest : public ::testing::Test {
  protected:
    // A failed ASSERT here makes googletest skip the test body, so no test runs on without a
    // signed-in user.
    void SetUp() override { ASSERT_TRUE(money.signIn()); }
    FlowRig& rig() { return money.rig; }

    // The wanted tab travels through the static fields of TabRequest, which have to be set before
    // the scene opens. The returned reference belongs to the scene and is of no use once another
    // scene replaces it.
    STabsScene& openHub(STabType type, int position) {
        TabRequest::tabsType = type;
        TabRequest::currentTabPos = position;
        rig().open(GameApplication::STABSSCENE);
        auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
        // ASSERT macros need a function that returns void. This one returns a reference, so it
        // throws, and googletest reports the exception as a failure of the test.
        if (!hub) throw std::runtime_error("the tab hub did not open");
        return *hub;
    }
    static std::string text(engine::Node& root, const std::string& path) {
        engine::Node* n = root.findChild(path);
        return n && n->get<engine::Text>() ? n->get<engine::Text>()->text() : std::string("<none>");
    }
    // Does no harm when no dialog is up: the dismissal is skipped and the two frames run all the
    // same.
    void closeDialog() {
        if (FlowRig::dialogShown()) FlowRig::dialog()->dismiss();
        rig().engine.frames(2);
    }

    MoneyRig money;
};

// Follows one purchase from the row through the confirmation to the PIN dialog. The server's
// answer is held back in the middle, so that the waiting state can be checked before the result
// arrives.
TEST_F(CashoutTest, TheCardCatalogueSendsTheChosenCardAndTheAnswerShowsItsPin) {
    STabsScene& hub = openHub(STabType::CASHOUT, 0);
    auto* shop = dynamic_cast<CashoutTheCao*>(hub.panel(CashoutTheCao::NAME));
    ASSERT_TRUE(shop);
    // The rows come from the server in their own time, so the test waits for their number instead
    // of running a fixed count of frames.
    ASSERT_TRUE(rig().runUntil([&] { return shop->gridView->count() == 3; }));
    rig().engine.frames(2);
    // Compact amounts, the coin word, and the logo by the exact carrier name ("Viettel" has none).
    engine::Node& first = *shop->gridView->rowNode(0);
    EXPECT_EQ(text(first, "vnd"), "50K");
    EXPECT_EQ(text(first, "Button/gold"), "600K " + GameApplication::COIN);
    EXPECT_EQ(first.findChild("logo")->get<engine::Image>()->sprite(), "logo_mobifone");
    EXPECT_FALSE(shop->gridView->rowNode(2)->findChild("logo")->activeSelf());

    ASSERT_TRUE(FlowRig::click(first.findChild("Button")->get<engine::Button>()));
    ASSERT_TRUE(FlowRig::dialogShown());
    EXPECT_EQ(FlowRig::dialogText(), CashoutTheCao::CONFIRM);
    // Must come before the confirming click. Otherwise the answer could be handled before the
    // overlay checks below, and they would fail or pass by timing.
    MoneyRig::holdAnswers();
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    EXPECT_TRUE(FlowRig::overlayShown());
    // The quotes are searched with their backslashes because the request is JSON carried as a
    // string inside another JSON message.
    ASSERT_TRUE(money.waitReceived("\\\"cashout\\\"", 1));
    EXPECT_TRUE(FlowRig::overlayShown()) << "until the answer is handled";
    EXPECT_FALSE(money.server.recordLinesWith({R"(\"M\":50000)", R"(\"T\":\"MOBIFONE\")"}).empty());
    MoneyRig::releaseAnswers();
    // The answer's dialog names the card chosen here, and shows its PIN and serial.
    ASSERT_TRUE(rig().runUntil([] { return FlowRig::dialogShown() && !FlowRig::overlayShown(); }));
    // The dialog writes the value in full, 50,000VND, where the row shortened the same card to
    // 50K.
    EXPECT_EQ(FlowRig::dialogText(),
              "Chúc mừng bạn đã đổi thành công thẻ MOBIFONE mệnh giá 50,000VND\nMã PIN: "
              "PIN-NEW-909090 Số Serial: SER-NEW-616161");
    const auto events = rig().appEvents();
    // Guards the iterator arithmetic below: with fewer than three events, end() - 3 would point
    // before the beginning. Comparing just the tail leaves out whatever was recorded before the
    // purchase.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"LumoCashOutBlock", "LumoCashOutConfirm", "LumoCashOutSuccess"}));
}

// A card and a card record past 2^31: the rows show them whole, the cash-out and the delete send them whole.
TEST_F(CashoutTest, CardsValuesAndIdsPast32BitsShowAndGoOutWhole) {
    STabsScene& hub = openHub(STabType::CASHOUT, 0);
    auto* shop = dynamic_cast<CashoutTheCao*>(hub.panel(CashoutTheCao::NAME));
    ASSERT_TRUE(shop);
    ASSERT_TRUE(rig().runUntil([&] { return shop->gridView->count() == 3; }));
    // Both numbers are too big for 32 bits: cut down, 3000000000 would become -1294967296 and
    // 5000000000 would become 705032704. The input also mixes a bare number with a quoted one, and
    // itemsOf has to read both.
    for (const auto& item : CashoutTheCao::itemsOf(R"([{"name":3000000000,"cost":"5000000000","type":"VIETTEL"}])"))
        shop->addItem(item.value, item.type, item.cost);
    rig().engine.frames(2);
    // The catalogue's three cards hold rows 0 to 2, so the added card is row 3.
    engine::Node& big = *shop->gridView->rowNode(3);
    EXPECT_EQ(text(big, "Button/gold"), BaseUtils::formatCurrency(5'000'000'000) + " " + GameApplication::COIN);
    ASSERT_TRUE(FlowRig::click(big.findChild("Button")->get<engine::Button>()));
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    ASSERT_TRUE(money.waitReceived("\\\"cashout\\\"", 1));
    // The big value is expected in quotes, while the 50000 of the test above goes out as a bare
    // number.
    EXPECT_FALSE(money.server.recordLinesWith({R"(\"M\":\"3000000000\")", R"(\"T\":\"VIETTEL\")"}).empty())
        << "the card's value, not 0";
    ASSERT_TRUE(rig().runUntil([] { return FlowRig::dialogShown() && !FlowRig::overlayShown(); }));
    EXPECT_NE(FlowRig::dialogText().find("3,000,000,000VND"), std::string::npos) << FlowRig::dialogText();
    closeDialog();

    auto* history = dynamic_cast<GetListCashOut*>(hub.panel(GetListCashOut::NAME));
    ASSERT_TRUE(history);
    hub.selectTab(1);
    // Waits for the server's own two records before feeding in another list. An answer landing
    // later could change row 0 under the checks.
    ASSERT_TRUE(rig().runUntil([&] { return history->itemList->count() == 2; }));
    // The data field is itself a string of JSON, hence the escaped quotes. The value 2147483648 is
    // 2^31, one more than a signed 32-bit integer can hold.
    history->updateData(R"({"evt":"getListCashOut","data":"[{\"ID\":3000000001,\"Telco\":\"VIETTEL\",)"
                        R"(\"Value\":2147483648,\"Status\":\"Chưa nạp\"}]"})");
    rig().engine.frames(2);
    engine::Node& row = *history->itemList->rowNode(0);
    EXPECT_EQ(text(row, "id"), "3000000001");
    EXPECT_EQ(text(row, "telco"), "VIETTEL  2,147,483,648");
    ASSERT_TRUE(FlowRig::click(row.findChild("Button")->get<engine::Button>()));
    ASSERT_TRUE(FlowRig::click(history->popup->findChild("Box/BtnXoa")->get<engine::Button>()));
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    ASSERT_TRUE(money.waitReceived("\\\"deleteCardByID\\\"", 1));
    EXPECT_FALSE(money.server.recordLinesWith({R"(\"ID\":\"3000000001\")"}).empty());
}

// The order of the steps matters: showing, topping up and deleting come first, so that the search
// at the end covers the logs and files left by all of them.
TEST_F(CashoutTest, TheHistoryListsThePopupShowsThePinAndACardCanBeUsedOrDeletedAndNothingIsLogged) {
    layout_probe::RealFonts fonts(rig().engine);
    STabsScene& hub = openHub(STabType::CASHOUT, 0);
    auto* history = dynamic_cast<GetListCashOut*>(hub.panel(GetListCashOut::NAME));
    ASSERT_TRUE(history);
    hub.selectTab(1);
    ASSERT_TRUE(rig().runUntil([&] { return history->itemList->count() == 2; }));
    rig().engine.frames(2);
    engine::Node& row = *history->itemList->rowNode(0);
    EXPECT_EQ(text(row, "id"), "31");
    EXPECT_EQ(text(row, "telco"), "VIETTEL  100,000");
    EXPECT_EQ(text(row, "timePay"), "2026-12-01 20:14");
    EXPECT_EQ(text(row, "status"), "Chưa nạp");
    // Every column is read whole, none under the row's buttons.
    EXPECT_EQ(layout_probe::collisions(row, {"id", "telco", "timePay", "time", "status"}, {"Button", "btNap"}),
              std::vector<std::string>{});

    // The popup shows the card; its top-up sends the stored card to the card page with its carrier alone.
    ASSERT_TRUE(FlowRig::click(row.findChild("Button")->get<engine::Button>()));
    ASSERT_TRUE(history->popup->activeSelf());
    EXPECT_EQ(text(*history->popup, "Box/telco"), "VIETTEL  100,000");
    EXPECT_EQ(text(*history->popup, "Box/pin"), "PIN-31-424242");
    EXPECT_EQ(text(*history->popup, "Box/serial"), "SER-31-777");
    ASSERT_TRUE(FlowRig::click(history->popup->findChild("Box/BtnNap")->get<engine::Button>()));
    ASSERT_TRUE(rig().runUntil([] { return FlowRig::dialogShown(); }));
    EXPECT_EQ(FlowRig::dialogText(), Strings::instance()->error_payment_card_OK());
    // Stops the test unless exactly one request was made, which also makes the index 0 below
    // valid.
    ASSERT_EQ(money.requests("/card").size(), 1u);
    const std::string query = money.requests("/card")[0];
    EXPECT_NE(query.find(R"("ma":"PIN-31-424242","so":"SER-31-777","nm":"VIETTEL")"), std::string::npos) << query;
    closeDialog();

    // The row's own top-up button does the same without the popup.
    ASSERT_TRUE(FlowRig::click(history->popup->findChild("Box/Close")->get<engine::Button>()));
    EXPECT_FALSE(history->popup->activeSelf());
    ASSERT_TRUE(FlowRig::click(history->itemList->rowNode(1)->findChild("btNap")->get<engine::Button>()));
    // The count includes the popup's earlier request, so this click's request is the second, at
    // index 1.
    ASSERT_TRUE(money.server.waitForHttpRecord([&](const auto&) { return money.requests("/card").size() == 2; }));
    EXPECT_NE(money.requests("/card")[1].find(R"("nm":"MOBIFONE")"), std::string::npos);
    ASSERT_TRUE(rig().runUntil([] { return FlowRig::dialogShown(); }));
    closeDialog();

    // Deleting sends the record's id (not its PIN); the server's confirmation asks for the list again.
    ASSERT_TRUE(FlowRig::click(history->itemList->rowNode(0)->findChild("Button")->get<engine::Button>()));
    ASSERT_TRUE(FlowRig::click(history->popup->findChild("Box/BtnXoa")->get<engine::Button>()));
    EXPECT_EQ(FlowRig::dialogText(), GetListCashOut::CONFIRM_DELETE);
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    // The popup closes on the confirmation itself; the test has not yet waited for the server at
    // this point.
    EXPECT_FALSE(history->popup->activeSelf());
    ASSERT_TRUE(money.waitReceived("\\\"deleteCardByID\\\"", 1));
    EXPECT_FALSE(money.server.recordLinesWith({R"(\"ID\":31)"}).empty());
    // Opening the history made the first list request; the second is the refresh after the
    // deletion.
    ASSERT_TRUE(money.waitReceived("\\\"getListCashOut\\\"", 2));

    // The search: every line logged, the in-memory log and every file the client wrote.
    rig().engine.frames(5);
    // The frames just before let work still pending write its lines, so that they are part of the
    // search.
    std::size_t lines = 0, files = 0;
    for (const auto& line : rig().log.all()) {
        ++lines;
        for (const auto& secret : SECRETS) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    for (const auto& line : MessageLog::instance().debugsList())
        for (const auto& secret : SECRETS) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(rig().cache.path())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // Binary mode keeps the bytes as they are on disk, so a secret is also found in a file
        // that is not text.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream body;
        body << in.rdbuf();
        for (const auto& secret : SECRETS)
            EXPECT_EQ(body.str().find(secret), std::string::npos) << entry.path() << " holds " << secret;
    }
    std::printf(
        "searched %zu log lines, the in-memory log and %zu files of the client under %s for %zu PINs and "
        "serials: none found\n",
        lines, files, rig().cache.path().c_str(), SECRETS.size());
    // An empty log would hold no secret either, so the search counts for something only if there
    // were lines to look through.
    EXPECT_GT(lines, 10u);
}

// Calls the check directly, with no server or fixture. The first case has plenty of gold but VIP 2
// against 3, so the VIP refusal must win. With price 1000 and 500 to keep, 1500 gold leaves
// exactly 500 and passes, while 1400 leaves 400 and is refused. INT_MIN less 1000 would wrap to
// 2147482648 in 32 bits and pass.
TEST(CashoutGoodsTest, TheLocalChecksTakeVipThenGoldInSixtyFourBits) {
    CashoutVatPham::Item item{"Tai nghe", "", 1000, 500, 3, "Gọi %mobile%.", "Giữ %minag% %GOLD%.", "Chỉ VIP "};
    struct Case {
        std::int64_t gold;
        int vip;
        std::string answer;
    };
    const Case cases[] = {
        {1'000'000, 2, "Chỉ VIP 3"},
        {1'500, 3, "Gọi ."},  // no hotline is set: the placeholder goes
        {1'400, 3, "Giữ 500 " + GameApplication::COIN + "."},
        {INT_MIN, 3, "Giữ 500 " + GameApplication::COIN + "."},
    };
    for (const Case& c : cases) EXPECT_EQ(CashoutVatPham::answerFor(item, c.gold, c.vip), c.answer) << c.gold;
    // A price that would wrap a 32-bit difference round into a pass.
    CashoutVatPham::Item dear = item;
    // With gold at INT_MIN + 1, the true difference is -4294967294. In 32 bits it would wrap to 2,
    // which is above the minimum of 0, and the purchase would be let through.
    dear.cost = INT_MAX, dear.minag = 0;
    EXPECT_EQ(CashoutVatPham::answerFor(dear, INT_MIN + 1, 3), "Giữ 0 " + GameApplication::COIN + ".");
}

TEST_F(CashoutTest, TheTransferShowsTheFeeOfTheVipLevelAndSendsTheReceiverAsTyped) {
    // Both lists are filled before the hub opens, because the panel's rows and fee label are
    // checked against them.
    BankTransferGold::valuesList = {1000, 5000};
    BankTransferGold::fees = {5, 3, 2};
    // The VIP level is the index into the fees: 0 gives 5% and 2 gives 2%. Levels 3 and -1 lie
    // outside the three entries and must give a dash, not a read out of bounds.
    const std::pair<int, std::string> fees[] = {{0, "5%"}, {2, "2%"}, {3, "—"}, {-1, "—"}};
    for (const auto& [vip, shown] : fees)
        EXPECT_EQ(BankTransferGold::feeText(vip), Strings::instance()->stabs_bank_fee() + shown) << vip;

    STabsScene& hub = openHub(STabType::BANK, 1);
    auto* bank = dynamic_cast<BankTransferGold*>(hub.panel(BankTransferGold::NAME));
    ASSERT_TRUE(bank);
    rig().engine.frames(2);
    EXPECT_EQ(bank->lb_fee->text(), Strings::instance()->stabs_bank_fee() + "3%") << "the user is VIP 1";
    ASSERT_EQ(bank->content->count(), 2u);
    EXPECT_EQ(text(*bank->content->rowNode(1), "Amount/Text"), "5,000 " + GameApplication::COIN);

    // A receiver but no amount: refused, nothing sent.
    bank->input->setText("0123456");
    ASSERT_TRUE(FlowRig::click(bank->node().findChild("Transfer/confirm")->get<engine::Button>()));
    EXPECT_EQ(FlowRig::dialogText(), Strings::instance()->stabs_bank_error());
    // The refusal has to be gone before the second attempt, or the later wait for a dialog would
    // be met by the old one.
    closeDialog();
    ASSERT_TRUE(FlowRig::click(bank->content->rowNode(1)->findChild("Amount")->get<engine::Button>()));
    EXPECT_EQ(bank->lb_value->text(), "5,000 " + GameApplication::COIN);
    MoneyRig::holdAnswers();
    ASSERT_TRUE(FlowRig::click(bank->node().findChild("Transfer/confirm")->get<engine::Button>()));
    EXPECT_TRUE(FlowRig::overlayShown());
    ASSERT_TRUE(money.waitReceived("10", 1));
    EXPECT_TRUE(FlowRig::overlayShown()) << "until the answer is handled";
    // The message is matched whole, spaces included, so a change in its field order or spacing
    // fails here too.
    EXPECT_FALSE(money.server.recordLinesWith({R"({\"evt\":10, \"AG\":5000, \"Name\":\"0123456\"})"}).empty())
        << "the receiver as typed: 123456 is another account";
    MoneyRig::releaseAnswers();
    ASSERT_TRUE(rig().runUntil([] { return FlowRig::dialogShown(); }));
    EXPECT_EQ(FlowRig::dialogText(), "Đã chuyển " + GameApplication::COIN + ".");
    // These lists are static and outlive the fixture, so the test empties what it filled.
    BankTransferGold::valuesList.clear();
    BankTransferGold::fees.clear();
}

}  // namespace
