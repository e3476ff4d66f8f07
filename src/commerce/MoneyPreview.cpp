/*
 * Feeds fixed data to the money screens so that they can be shown without a server. Setup code
 * writes the static payment records; the fill callbacks find the running hub through
 * SuperScene::instance(), pick or make a panel by name and push rows into it. The hub lookup is a
 * checked cast, so a fill does nothing when another scene is up.
 */
#include "commerce/MoneyPreview.h"

#include "app/GameApplication.h"
#include "app/records/PaymentManager.h"
#include "app/records/ScreenState.h"
#include "app/records/TabRequest.h"
#include "app/scene/SuperScene.h"
#include "commerce/BankTransferGold.h"
#include "commerce/cashout/CashoutVatPham.h"
#include "commerce/cashout/GetListCashOut.h"
#include "commerce/payment/PaymentScene.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "hub/HubPanel.h"
#include "hub/HubPreview.h"
#include "hub/STabsScene.h"

namespace {

// Entries with a bonus in "plus" or "p" stand beside entries where it is empty, and one operator
// with six card values beside two with a single one.
constexpr const char* DEMO_CONFIGURATION = R"({
 "iap_items": [{"itemid": "gold.small", "USD": "0.99 USD", "oldChip": "100.000", "plus": "+10%"},
               {"itemid": "gold.large", "USD": "9.99 USD", "oldChip": "1.200.000", "plus": ""}],
 "sms_items": [{"op": "VIETTEL", "items": [{"cost": "10.000đ", "old": "8.000", "p": "", "new": "8.000 Gold",
                                          "content": "FERRO NAP %user%", "add": "8798"}]}],
 "card_items": [{"op": "VIETTEL", "items": [
   {"cost": "10.000đ", "old": "10.000", "p": ""}, {"cost": "20.000đ", "old": "20.000", "p": "+5%"},
   {"cost": "50.000đ", "old": "50.000", "p": "+10%"}, {"cost": "100.000đ", "old": "100.000", "p": "+10%"},
   {"cost": "200.000đ", "old": "200.000", "p": "+15%"}, {"cost": "500.000đ", "old": "500.000", "p": "+20%"}]},
  {"op": "MOBIFONE", "items": [{"cost": "50.000đ", "old": "50.000", "p": ""}]},
  {"op": "VINAPHONE", "items": [{"cost": "20.000đ", "old": "20.000", "p": ""}]}]})";

// The value of "data" is itself JSON text inside a JSON string, hence the escaped quotes: a reader
// has to parse twice. Row 31 has an empty TimePay and row 32 a filled one, so both states of a
// card appear.
constexpr const char* DEMO_HISTORY =
    R"({"evt":"getListCashOut","data":"[{\"ID\":31,\"Telco\":\"VIETTEL\",\"Value\":100000,\"TimeCash\":\"2026-12-01 20:14\",\"TimePay\":\"\",\"Status\":\"Chưa nạp\",\"Serial\":\"10009876543\",\"CardID\":\"712345678901\"},{\"ID\":32,\"Telco\":\"MOBIFONE\",\"Value\":50000,\"TimeCash\":\"2026-12-08 09:30\",\"TimePay\":\"2026-12-08 09:41\",\"Status\":\"Đã nạp\",\"Serial\":\"20001234567\",\"CardID\":\"823456789012\"}]"})";

// Null when there is no scene or the current one is not the hub, so callers test it first.
STabsScene* hub() {
    return dynamic_cast<STabsScene*>(SuperScene::instance());
}

// The first callback writes static fields only and so needs no scene; fill, empty by default, is
// what touches the built hub.
void addHub(const std::string& name, STabType type, int position, std::function<void()> fill = {}) {
    HubPreview::add(
        name, type, position,
        [] {
            PaymentManager::kmMessage = "Khuyến mãi 50% cho thẻ cào đến hết Chủ nhật";
            BankTransferGold::valuesList = {10'000, 50'000, 100'000, 500'000, 1'000'000};
            BankTransferGold::fees = {5, 4, 3, 2};
        },
        std::move(fill));
}

}  // namespace

void MoneyPreview::preparePayment() {
    PaymentManager::card_enable = PaymentManager::sms_enable = PaymentManager::iap_ios_enable = true;
    PaymentManager::discount = true;
    PaymentManager::kmMessage = "Khuyến mãi 50% cho thẻ cào đến hết Chủ nhật";
    ScreenState::paymentRawData = DEMO_CONFIGURATION;
}

// Does nothing unless the top-up scene is the current one.
void MoneyPreview::chooseCard() {
    if (auto* scene = dynamic_cast<PaymentScene*>(SuperScene::instance())) scene->selectPaymentOptions(scene->PO_Card);
}

void MoneyPreview::registerScenes() {
    addHub("preview-hub-payment-card", STabType::PAYMENT, 0);
    addHub("preview-hub-bank-transfer", STabType::BANK, 1);
    addHub("preview-hub-cashout-history", STabType::CASHOUT, 1, [] {
        STabsScene* scene = hub();
        auto* history = scene ? dynamic_cast<GetListCashOut*>(scene->panel(GetListCashOut::NAME)) : nullptr;
        if (!history) return;
        scene->selectTab(1);             // the shop always opens on its first tab
        scene->dismissWaittingDialog();  // no server answers the request of the tab
        // The rows must be in before itemList is read below; an empty list opens no popup.
        history->updateData(DEMO_HISTORY);
        if (!history->itemList->data().empty()) history->showPopup(history->itemList->data()[0]);
    });
    // The same rows with no card open over them: every column, the status beside the buttons.
    addHub("preview-hub-cashout-history-rows", STabType::CASHOUT, 1, [] {
        STabsScene* scene = hub();
        auto* history = scene ? dynamic_cast<GetListCashOut*>(scene->panel(GetListCashOut::NAME)) : nullptr;
        if (!history) return;
        scene->selectTab(1);
        scene->dismissWaittingDialog();
        history->updateData(DEMO_HISTORY);
    });
    addHub("preview-cashout-goods", STabType::CASHOUT, 0, [] {
        STabsScene* scene = hub();
        if (!scene || !scene->stabsContentsParent) return;
        // The goods panel is added beside the tabs' own panels, so those are hidden by hand to
        // keep them from showing with it; null entries are skipped.
        for (const auto& panel : scene->tabPanels())
            if (panel) panel->setActive(false);
        HubPanel& made = HubPanel::make(*scene->stabsContentsParent, CashoutVatPham::NAME);
        // The cast is to a reference, so it throws std::bad_cast if the maker registered under
        // this name builds another type.
        auto& goods = dynamic_cast<CashoutVatPham&>(made);
        goods.addItem({"Tai nghe không dây", "", 1'000'000, 500'000, 0, "", "", ""});
        goods.addItem({"Điện thoại", "", 9'000'000, 100'000, 3, "", "", ""});
        goods.addItem({"Áo thun Ferro Club", "", 200'000, 0, 0, "", "", ""});
        made.node().setActive(true);
    });
}
