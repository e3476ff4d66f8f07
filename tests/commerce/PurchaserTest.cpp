// Store purchases against a devserver: a store row buys its product; the store's receipt goes to the server
// behind a "processing" overlay, and only the server's status 0 sets gold and VIP level and reports the purchase
// consumed; a refusal does neither; one receipt is in flight at a time and each answer settles its own; a receipt
// left unconfirmed goes again once at the next sign-in, and a purchase of another product than the one asked for
// is forwarded the same way.
#include <gtest/gtest.h>

#include "MoneyRig.h"
#include "app/DB.h"
#include "app/dialogs/WaitingDialog.h"
#include "commerce/payment/PaymentScene.h"
#include "engine/widgets/Text.h"
#include "ui/ListView.h"

namespace {

using namespace moneytest;

class PurchaserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        money.store->available = true;
        ASSERT_TRUE(money.signIn());
        PaymentManager::card_enable = PaymentManager::iap_ios_enable = true;
        SuperScene::instance()->gotoPaymentScreen();
        ASSERT_TRUE(rig().runUntil([] { return dynamic_cast<PaymentScene*>(SuperScene::instance()) != nullptr; }));
        rig().engine.frames(3);
        scene = dynamic_cast<PaymentScene*>(SuperScene::instance());
        ASSERT_EQ(scene->selectedPaymentOption, &scene->PO_IAP);
    }
    FlowRig& rig() { return money.rig; }
    void buy(std::size_t row) {
        engine::Node* node = scene->paymentItemListView->list().rowNode(row);
        ASSERT_TRUE(node && engine::testing::click(*node));
    }
    std::size_t receipts(const std::string& receipt) const {
        return money.server.recordLinesWith({"iap_ios", receipt}).size();
    }
    bool waitReceipts(const std::string& receipt, std::size_t count) {
        return rig().runUntil([&] { return receipts(receipt) >= count; });
    }
    // Whatever the client sent before now has reached the server once a balance request sent behind it has:
    // the writes keep their order.
    bool flushed() {
        const std::size_t asked = money.received("\\\"uag\\\"").size();
        GameApplication::connection()->sendUAG();
        return money.waitReceived("\\\"uag\\\"", asked + 1);
    }

    MoneyRig money;
    PaymentScene* scene = nullptr;
};

TEST_F(PurchaserTest, OnlyTheServersAcceptanceSetsGoldAndVipAndConsumesThePurchase) {
    // The products of the configuration are the store's consumables.
    EXPECT_EQ(money.store->registered, (std::vector<std::string>{"gold.small", "gold.large"}));
    buy(0);
    EXPECT_TRUE(FlowRig::overlayShown());
    EXPECT_EQ(money.store->bought, (std::vector<std::string>{"gold.small"}));
    money.store->completePurchase("gold.small", "RCPT-ONE");
    EXPECT_TRUE(FlowRig::overlayShown()) << "processing, until the server answers";
    EXPECT_EQ(FlowRig::overlay()->content->text(), "Đang xử lý giao dịch...");
    ASSERT_TRUE(money.waitReceived("\\\"iap_ios\\\"", 1));
    EXPECT_EQ(receipts("RCPT-ONE"), 1u);
    EXPECT_TRUE(money.store->consumed.empty()) << "not before the server says so";
    ASSERT_EQ(Purchaser::instance().pending().size(), 1u);

    // A refusal shows the server's text and changes nothing; the purchase is not reported consumed.
    const int gold = GameApplication::user().ag;
    FlowRig::inject(R"({"evt":"iap_ios","status":1,"msg":"Hóa đơn không hợp lệ","gold":999999,"vip":9})");
    EXPECT_EQ(FlowRig::dialogText(), "Hóa đơn không hợp lệ");
    EXPECT_FALSE(FlowRig::overlayShown());
    EXPECT_EQ(GameApplication::user().ag, gold);
    EXPECT_TRUE(money.store->consumed.empty());
    EXPECT_TRUE(Purchaser::instance().pending().empty()) << "the server has answered for it";

    // The same product again, accepted: gold and VIP level from the answer, the balance shown, and consumed.
    FlowRig::dialog()->dismiss();
    rig().engine.frames(2);
    buy(0);
    money.store->completePurchase("gold.small", "RCPT-TWO");
    ASSERT_TRUE(money.waitReceived("\\\"iap_ios\\\"", 2));
    FlowRig::inject(R"({"evt":"iap_ios","status":0,"msg":"Nạp thành công","gold":9000,"vip":4})");
    EXPECT_EQ(GameApplication::user().ag, 9000);
    EXPECT_EQ(GameApplication::user().vip, 4);
    EXPECT_EQ(money.store->consumed, (std::vector<std::string>{"gold.small"}));
    EXPECT_EQ(scene->node().findChild("UserPanel/Gold")->get<engine::Text>()->text(), "9,000 Gold");
    // No receipt reaches the log.
    for (const char* receipt : {"RCPT-ONE", "RCPT-TWO"}) EXPECT_TRUE(rig().lines(receipt).empty()) << receipt;
}

TEST_F(PurchaserTest, OneReceiptIsInFlightAtATimeAndGoesAgainOnceAtTheNextSignIn) {
    buy(1);
    money.store->completePurchase("gold.large", "RCPT-KEPT");
    ASSERT_TRUE(waitReceipts("RCPT-KEPT", 1));
    // The store delivers a purchase nobody asked for now (left pending from an earlier run): kept, no message,
    // and sent once the receipt in flight has its answer.
    money.store->completePurchase("gold.small", "RCPT-OLD");
    EXPECT_FALSE(FlowRig::dialogShown());
    // Neither is answered: both are kept in protected storage, never in the plain preferences.
    EXPECT_EQ(Purchaser::instance().pending().size(), 2u);
    EXPECT_NE(DB::getInstance().getPendingPurchases().find("RCPT-KEPT"), std::string::npos);
    EXPECT_FALSE(DB::getInstance().prefs().has(DB::K_PendingPurchases));

    // The home scene again, on the same sign-in: nothing goes twice.
    engine::Scenes::load(GameApplication::HOMESCENE);
    rig().engine.frames(2);
    ASSERT_TRUE(flushed());
    EXPECT_EQ(receipts("RCPT-KEPT"), 1u);
    EXPECT_EQ(receipts("RCPT-OLD"), 0u) << "it waits for the answer to the one in flight";

    // A new sign-in sends the one left unanswered again, once, however often the home scene loads after it.
    ASSERT_TRUE(money.signIn());
    ASSERT_TRUE(waitReceipts("RCPT-KEPT", 2));
    engine::Scenes::load(GameApplication::HOMESCENE);
    rig().engine.frames(2);
    ASSERT_TRUE(flushed());
    EXPECT_EQ(receipts("RCPT-KEPT"), 2u);
    EXPECT_EQ(receipts("RCPT-OLD"), 0u);

    // Its answer settles it alone; then the next one goes.
    FlowRig::inject(R"({"evt":"iap_ios","status":0,"msg":"ok","gold":7000,"vip":2})");
    EXPECT_EQ(money.store->consumed, (std::vector<std::string>{"gold.large"}));
    ASSERT_EQ(Purchaser::instance().pending().size(), 1u);
    EXPECT_EQ(Purchaser::instance().pending()[0].receipt, "RCPT-OLD");
    ASSERT_TRUE(waitReceipts("RCPT-OLD", 1));
    FlowRig::inject(R"({"evt":"iap_ios","status":0,"msg":"ok","gold":8000,"vip":2})");
    EXPECT_EQ(money.store->consumed, (std::vector<std::string>{"gold.large", "gold.small"}));
    EXPECT_TRUE(Purchaser::instance().pending().empty());
    // An answer more than there were receipts (a duplicate) settles nothing and consumes nothing.
    FlowRig::inject(R"({"evt":"iap_ios","status":0,"msg":"ok","gold":8000,"vip":2})");
    EXPECT_EQ(money.store->consumed.size(), 2u);
}

// Two receipts whose answers name their product and order: each answer settles its own receipt, whichever is in
// flight, so a late answer to one never drops the other.
TEST_F(PurchaserTest, AnAnswerThatNamesItsOrderSettlesThatReceiptAlone) {
    const std::string large = R"({"orderId":"GPA.1111","productId":"gold.large"})";
    const std::string small = R"({"orderId":"GPA.2222","productId":"gold.small"})";
    buy(1);
    money.store->completePurchase("gold.large", large);
    ASSERT_TRUE(waitReceipts("GPA.1111", 1));
    money.store->completePurchase("gold.small", small);
    ASSERT_EQ(Purchaser::instance().pending().size(), 2u);
    struct Case {
        std::string answer;
        std::vector<std::string> consumed;
        std::vector<std::string> left;  // the receipts still kept
    };
    const Case cases[] = {
        // The small one's answer (it went on an earlier connection, say) while the large one is in flight.
        {R"({"evt":"iap_ios","status":0,"msg":"ok","gold":1,"vip":1,"productId":"gold.small","orderId":"GPA.2222"})",
         {"gold.small"},
         {large}},
        // An answer naming an order nobody keeps: nothing settled.
        {R"({"evt":"iap_ios","status":0,"msg":"ok","gold":1,"vip":1,"productId":"gold.large","orderId":"GPA.9999"})",
         {"gold.small"},
         {large}},
        // A refusal of the large one: settled, not consumed.
        {R"({"evt":"iap_ios","status":1,"msg":"no","gold":1,"vip":1,"productId":"gold.large","orderId":"GPA.1111"})",
         {"gold.small"},
         {}},
    };
    for (const Case& c : cases) {
        FlowRig::inject(c.answer);
        if (FlowRig::dialogShown()) FlowRig::dialog()->dismiss();
        EXPECT_EQ(money.store->consumed, c.consumed) << c.answer;
        std::vector<std::string> left;
        for (const auto& p : Purchaser::instance().pending()) left.push_back(p.receipt);
        EXPECT_EQ(left, c.left) << c.answer;
    }
    EXPECT_EQ(receipts("GPA.2222"), 0u) << "settled before its turn came: never sent again";
}

}  // namespace
