// The top-up screen from the operator's payment configuration, against a devserver: the ways of paying the
// switches turn on, the carrier tabs, the rows of each way and carrier with their coin piles, the promotion
// badge and the back button; then the card form's top-up through the card page and its reply codes, and the SMS
// rows' confirmation and composer.
#include <gtest/gtest.h>

#include <optional>

#include "LayoutProbe.h"
#include "MoneyRig.h"
#include "app/records/ScreenState.h"
#include "commerce/payment/CardTopUp.h"
#include "commerce/payment/PaymentScene.h"
#include "commerce/payment/SmsTopUp.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "ui/ListView.h"

namespace {

using namespace moneytest;

class PaymentSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(money.signIn()); }

    // Opens the top-up screen from the home scene as its button does.
    PaymentScene& openPayment() {
        SuperScene::instance()->gotoPaymentScreen();
        EXPECT_TRUE(rig().runUntil([] { return dynamic_cast<PaymentScene*>(SuperScene::instance()) != nullptr; }));
        auto* scene = dynamic_cast<PaymentScene*>(SuperScene::instance());
        if (!scene) throw std::runtime_error("the top-up screen did not open");
        rig().engine.frames(3);
        return *scene;
    }
    FlowRig& rig() { return money.rig; }

    // What the list's row i shows: cost, value1, value2 (empty when hidden) and the coin picture.
    struct Row {
        std::string cost, value1, value2, coin;
        float value1Y = 0;
    };
    static Row row(PaymentScene& scene, std::size_t i) {
        ui::ListView& list = scene.paymentItemListView->list();
        engine::Node* node = list.rowNode(i);
        if (!node) return {};
        auto textOf = [&](const char* path) {
            engine::Node* n = node->findChild(path);
            return n && n->activeSelf() ? n->get<engine::Text>()->text() : std::string();
        };
        return {textOf("Price/Cost"), textOf("Value1"), textOf("Value2"),
                node->findChild("IconGold")->get<engine::Image>()->sprite(),
                node->findChild("Value1")->transform().anchoredPosition().y};
    }
    static std::size_t rows(PaymentScene& scene) { return scene.paymentItemListView->list().count(); }

    static void type(engine::InputField* field, const std::string& text) { field->setText(text); }

    MoneyRig money;
};

TEST_F(PaymentSceneTest, TheScreenShowsTheWaysCarriersAndRowsOfTheConfiguration) {
    money.store->available = true;
    PaymentManager::card_enable = PaymentManager::sms_enable = PaymentManager::iap_ios_enable = true;
    PaymentManager::discount = true;
    PaymentScene& scene = openPayment();
    EXPECT_EQ(SuperScene::previousScene, GameApplication::HOMESCENE);

    // All three ways are on; the first of them (the store) is chosen, without carrier tabs.
    for (PaymentOption* option : scene.paymentOptions()) EXPECT_TRUE(option->shown()) << option->type;
    EXPECT_EQ(scene.selectedPaymentOption, &scene.PO_IAP);
    EXPECT_FALSE(scene.providerOptionView->activeSelf());
    EXPECT_FALSE(scene.cardInputView->activeSelf());
    ASSERT_EQ(rows(scene), 2u);
    EXPECT_EQ(row(scene, 0).cost, "0.99 USD");
    EXPECT_EQ(row(scene, 0).value1, "100.000");
    EXPECT_EQ(row(scene, 0).value2, "+10%");
    // A row without its bonus text shows one line, 20 units lower.
    EXPECT_EQ(row(scene, 1).value2, "");
    EXPECT_FLOAT_EQ(row(scene, 0).value1Y - row(scene, 1).value1Y, 20);
    // The promotion badge stands on the card option while the promotion runs.
    EXPECT_TRUE(scene.PO_Card.button->node().findChild("KhuyenMai/goText")->activeSelf());

    // The card way: its form, its carrier tabs, the first carrier's eight rows; rows past the five coin piles use
    // the last one; the list starts lower to make room for the form.
    ASSERT_TRUE(FlowRig::click(scene.PO_Card.button));
    EXPECT_TRUE(scene.cardInputView->activeSelf());
    EXPECT_TRUE(scene.providerOptionView->activeSelf());
    ASSERT_EQ(rows(scene), 8u);
    rig().engine.frames(1);
    const std::vector<std::string> coins = {"coin_1", "coin_2", "coin_3", "coin_4", "coin_5", "coin_5"};
    for (std::size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(row(scene, i).coin, coins[i]) << i;
    EXPECT_EQ(row(scene, 1).cost, "20K");
    const engine::Transform& list = scene.paymentItemListView->node().transform();
    EXPECT_FLOAT_EQ(list.anchoredPosition().y + list.sizeDelta().y / 2, PaymentScene::LIST_TOP_WITH_FORM);

    // The second carrier; the carrier stays when the way changes. The SMS item whose short number has letters is
    // not offered.
    ASSERT_TRUE(FlowRig::click(scene.providers[1].button));
    EXPECT_EQ(scene.PO_Card.selectedProviderName, "MOBIFONE");
    EXPECT_EQ(rows(scene), 1u);
    ASSERT_TRUE(FlowRig::click(scene.PO_SMS.button));
    EXPECT_EQ(scene.selectedProviderIndex, 1);
    EXPECT_FALSE(scene.cardInputView->activeSelf());
    EXPECT_FLOAT_EQ(list.anchoredPosition().y + list.sizeDelta().y / 2, PaymentScene::LIST_TOP);
    ASSERT_EQ(rows(scene), 1u);
    EXPECT_EQ(row(scene, 0).cost, "15.000đ");

    // Back goes to the scene it came from and asks for the balance.
    const std::size_t asked = money.received("\\\"uag\\\"").size();
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("BackButton")));
    ASSERT_TRUE(rig().runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); }));
    EXPECT_TRUE(money.waitReceived("\\\"uag\\\"", asked + 1));
    EXPECT_EQ(SuperScene::previousScene, GameApplication::PAYMENTSCENE);
    PaymentManager::discount = false;
}

TEST_F(PaymentSceneTest, ATenDigitBalanceAndTheVipLevelStandClearOfEachOtherAndOfTheName) {
    layout_probe::RealFonts fonts(rig().engine);
    GameApplication::user().ag = 1'234'567'890;
    GameApplication::user().vip = 10;
    GameApplication::user().setInGameName("nguyenhoangthanhlong_1990");
    PaymentScene& scene = openPayment();
    rig().engine.frames(1);
    engine::Node* panel = scene.node().findChild("UserPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->findChild("Gold")->get<engine::Text>()->text(), "1,234,567,890 Gold");
    EXPECT_EQ(panel->findChild("Vip")->get<engine::Text>()->text(), "VIP 10");
    EXPECT_EQ(layout_probe::collisions(*panel, {"Name", "Gold", "Vip"}, {"Avatar"}), std::vector<std::string>{});
    GameApplication::user().setInGameName("");
}

TEST_F(PaymentSceneTest, WithTheStoreSwitchedOffOrNotRunningNoStoreRowIsListedAndTheFirstWayOnOpens) {
    struct Case {
        bool card, sms, iap, storeRuns;
        PaymentOption PaymentScene::*opened;  // none: no way is on
        bool storeShown;
    };
    // The cases without a store come first: a store that started stays up for the run.
    const Case cases[] = {
        // Switched on, but no store started here: no row that could only spin.
        {true, true, true, false, &PaymentScene::PO_SMS, false},
        {false, true, true, false, &PaymentScene::PO_SMS, false},
        {true, true, false, true, &PaymentScene::PO_SMS, false},
        {true, false, false, true, &PaymentScene::PO_Card, false},
        {false, false, true, true, nullptr, false},  // the store alone is not offered
        {false, true, true, true, &PaymentScene::PO_IAP, true},
        {true, true, true, true, &PaymentScene::PO_IAP, true},
    };
    // How far below the top of the options' column the first way offered stands, in the first case.
    std::optional<float> firstWayAt;
    for (const Case& c : cases) {
        PaymentManager::card_enable = c.card, PaymentManager::sms_enable = c.sms,
        PaymentManager::iap_ios_enable = c.iap;
        money.store->available = c.storeRuns;
        PaymentScene& scene = openPayment();
        rig().engine.frames(1);
        EXPECT_EQ(scene.PO_IAP.shown(), c.storeShown) << c.card << c.sms << c.iap;
        // The ways offered stand from the top of their column, 104 apart: a way not offered leaves no gap.
        const float column = scene.node().findChild("Options")->transform().screenRect().y;
        std::vector<float> tops;
        for (PaymentOption* option : scene.paymentOptions())
            if (option->shown()) tops.push_back(option->button->node().transform().screenRect().y - column);
        if (!tops.empty() && !firstWayAt) firstWayAt = tops[0];
        for (std::size_t i = 0; i < tops.size(); ++i)
            EXPECT_FLOAT_EQ(tops[i], *firstWayAt + 104.0f * static_cast<float>(i)) << c.card << c.sms << c.iap << i;
        EXPECT_EQ(scene.PO_IAP.jsondata.size(), c.storeShown ? 2u : 0u) << "no store rows while it is off";
        if (!c.storeShown && scene.selectedPaymentOption) {
            EXPECT_NE(scene.selectedPaymentOption->type, "IAP");
            EXPECT_NE(rows(scene), 0u) << "the way that opens shows its own rows";
        }
        EXPECT_EQ(scene.selectedPaymentOption, c.opened ? &(scene.*c.opened) : nullptr) << c.card << c.sms << c.iap;
        SuperScene::previousScene = GameApplication::HOMESCENE;
        engine::Scenes::load(GameApplication::HOMESCENE);
        rig().engine.frames(2);
    }
}

TEST_F(PaymentSceneTest, TheCardFormChecksItsFieldsSendsTheCardWholeAndShowsEachReply) {
    PaymentManager::card_enable = true;
    const Strings& t = *Strings::instance();
    struct Case {
        std::string pin, serial;
        std::string dialog;
        bool requested, success;
    };
    const Case cases[] = {
        {"", "", t.dialog_alert_payment_miss_pin(), false, false},  // the PIN is checked first
        {"123", "", t.dialog_alert_payment_miss_serial(), false, false},
        {"12&type=x#", "S00", t.error_payment_card_OK(), true, true},
        {"1 2", "S1", t.error_payment_card_OK(), true, true},  // any other card: "0"
        {"9", "S2", t.error_payment_card_wrong_info(), true, false},
        {"9", "S3", t.error_payment_card_has_been_used(), true, false},
        {"9", "S9", t.error_payment_card_banned_account(), true, false},
        {"9", "S05", t.error_payment_card_invalid(), true, false},
        {"9", "SM1", t.error_payment_card_invalid(), true, false},
        {"9", "SX", t.error_payment_card_cant_do_request(), true, false},
    };
    PaymentScene& scene = openPayment();
    ASSERT_TRUE(FlowRig::click(scene.PO_Card.button));
    for (const Case& c : cases) {
        if (FlowRig::dialogShown()) FlowRig::dialog()->dismiss();
        rig().engine.frames(2);
        const std::size_t cards = money.requests("/card").size();
        const std::size_t asked = money.received("\\\"uag\\\"").size();
        type(scene.input_card_code.get(), c.pin);
        type(scene.input_card_seri.get(), c.serial);
        ASSERT_TRUE(FlowRig::click(*FlowRig::button("CardForm/BtnNap")))
            << c.pin << "|" << c.serial << " dialog " << FlowRig::dialogShown() << " overlay "
            << FlowRig::overlayShown() << " active " << FlowRig::button("CardForm/BtnNap")->node().activeInHierarchy();
        // Every press asks for the balance first; a success asks once more.
        ASSERT_TRUE(rig().runUntil([] { return FlowRig::dialogShown(); })) << c.serial;
        EXPECT_EQ(FlowRig::dialogText(), c.dialog) << c.pin << " " << c.serial;
        EXPECT_TRUE(money.waitReceived("\\\"uag\\\"", asked + 1 + (c.success ? 1 : 0))) << c.serial;
        if (!c.requested) {
            EXPECT_EQ(money.requests("/card").size(), cards) << c.pin << " " << c.serial;
            continue;
        }
        ASSERT_TRUE(
            money.server.waitForHttpRecord([&](const auto&) { return money.requests("/card").size() > cards; }));
        const std::string query = money.requests("/card").back();
        // The card arrives as one value each: a PIN holding "&" and "#" is not cut into parameters.
        const std::string pin = c.pin == "12&type=x#" ? "12&type=x#" : c.pin;
        EXPECT_NE(query.find("\"ma\":\"" + pin + "\""), std::string::npos) << query;
        EXPECT_NE(query.find("\"so\":\"" + c.serial + "\""), std::string::npos) << query;
        EXPECT_NE(query.find("\"nm\":\"VIETTEL\""), std::string::npos) << query;
        EXPECT_NE(query.find("\"u\":\"lananh\""), std::string::npos) << query;
        EXPECT_EQ(query.find("\"type\""), std::string::npos) << "no parameter of the PIN's own: " << query;
    }
    // No log line carries a PIN or serial typed into the form.
    for (const char* secret : {"12&type=x#", "12%26type%3Dx%23", "S00", "S05", "SM1"})
        EXPECT_TRUE(rig().lines(secret).empty()) << secret;
}

TEST_F(PaymentSceneTest, AnSmsRowConfirmsThenOpensTheComposerWithTheBodyEncodedWhole) {
    PaymentManager::sms_enable = true;
    PaymentScene& scene = openPayment();
    ASSERT_EQ(scene.selectedPaymentOption, &scene.PO_SMS);
    ASSERT_TRUE(FlowRig::click(scene.providers[1].button));
    ASSERT_EQ(rows(scene), 1u);
    rig().engine.frames(1);
    engine::Node* first = scene.paymentItemListView->list().rowNode(0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(engine::testing::click(*first));
    ASSERT_TRUE(FlowRig::dialogShown());
    EXPECT_EQ(FlowRig::dialogText(), engine::Markup::escape("Bạn có muốn mua 12.600 Gold với giá 15.000đ ?\nsoạn: "
                                                            "NAP lananh & #1 -> 8798"));
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    EXPECT_EQ(money.sms->composed, (std::vector<std::string>{"sms:8798?body=NAP%20lananh%20%26%20%231"}));
    EXPECT_EQ(rig().appEvents().back(), "fb_mobile_purchase");
    // This machine has no composer: OK says what to send from a phone.
    ASSERT_TRUE(FlowRig::dialogShown()) << "the press of OK shows what happens next";
    EXPECT_EQ(FlowRig::dialogText(), engine::Markup::escape("Máy này không mở được tin nhắn SMS. Hãy gửi từ điện "
                                                            "thoại của bạn:\nNAP lananh & #1\nđến số 8798"));
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    rig().engine.frames(1);
    // A phone's composer opens, and that is all.
    money.sms->available = true;
    ASSERT_TRUE(engine::testing::click(*scene.paymentItemListView->list().rowNode(0)));
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    EXPECT_EQ(money.sms->composed.size(), 2u);
    EXPECT_FALSE(FlowRig::dialogShown());

    // Cancel asks for the balance instead.
    const std::size_t asked = money.received("\\\"uag\\\"").size();
    ASSERT_TRUE(engine::testing::click(*scene.paymentItemListView->list().rowNode(0)));
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->negative));
    EXPECT_TRUE(money.waitReceived("\\\"uag\\\"", asked + 1));
    EXPECT_EQ(money.sms->composed.size(), 2u);
}

TEST(SmsTopUpTest, OnlyDigitsWithALeadingPlusAreAShortNumber) {
    const std::pair<std::string, bool> cases[] = {{"8798", true},   {"+8798", true},       {"", false},
                                                  {"+", false},     {"87a98", false},      {"87 98", false},
                                                  {"8+798", false}, {"8798&body=x", false}};
    for (const auto& [add, valid] : cases) EXPECT_EQ(SmsTopUp::validNumber(add), valid) << add;
}

TEST(CardTopUpTest, TheAddressCarriesEachValueEncodedAndTheRepliesReadByEdition) {
    EXPECT_EQ(CardTopUp::address("https://h/c?u=%name%&p=%pin%&s=%serial%&t=%type%", "an toàn",
                                 {"1&t=x#", "%pin%", "VIETTEL"}),
              "https://h/c?u=an%20to%C3%A0n&p=1%26t%3Dx%23&s=%25pin%25&t=VIETTEL");
    const Strings& t = *Strings::instance();
    struct Case {
        std::string reply;
        GameApp edition;
        std::string message;
        bool success;
    };
    const Case cases[] = {
        {"0", GameApp::Sablon, t.error_payment_card_OK(), true},
        {"00", GameApp::Sablon, t.error_payment_card_OK(), true},
        {"05abc", GameApp::Sablon, t.error_payment_card_invalid(), false},
        {"-1", GameApp::Sablon, t.error_payment_card_invalid(), false},
        {"ab", GameApp::Sablon, t.error_payment_card_cant_do_request(), false},
        {"", GameApp::Sablon, t.error_payment_card_cant_do_request(), false},
        {"3", GameApp::GWispa, t.error_payment_card_has_been_used(), false},
        {"00", GameApp::GKR, t.error_payment_card_OK(), true},
        {"0", GameApp::GKR, t.error_payment_card_invalid(), false},
        {"-1", GameApp::GKR, t.error_payment_card_banned_account(), false},
        {"2", GameApp::GKR, t.error_payment_card_wrong_info(), false},
        {"0", GameApp::Orvane, "", false},
    };
    for (const Case& c : cases) {
        auto reading = CardTopUp::readForPanel(c.reply, c.edition);
        EXPECT_EQ(reading.message, c.message) << c.reply << " " << static_cast<int>(c.edition);
        EXPECT_EQ(reading.success, c.success) << c.reply << " " << static_cast<int>(c.edition);
    }
}

}  // namespace
