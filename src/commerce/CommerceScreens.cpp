/*
 * Registers the top-up scene, then a maker for each hub panel under the NAME its class declares,
 * so renaming a panel means changing that constant and not this list. Last, it installs the
 * resending.
 */
#include "commerce/CommerceScreens.h"

#include "commerce/BankTransferGold.h"
#include "commerce/MoneyPreview.h"
#include "commerce/cashout/CashoutTheCao.h"
#include "commerce/cashout/CashoutVatPham.h"
#include "commerce/cashout/GetListCashOut.h"
#include "commerce/payment/CTPaymentCard.h"
#include "commerce/payment/PaymentSMS.h"
#include "commerce/payment/PaymentScene.h"
#include "commerce/payment/Purchaser.h"
#include "hub/HubPanel.h"

void CommerceScreens::registerAll() {
    PaymentScene::registerScene();
    HubPanel::registerPanel(CTPaymentCard::NAME, HubPanel::makerOf<CTPaymentCard>());
    HubPanel::registerPanel(PaymentSMS::NAME, HubPanel::makerOf<PaymentSMS>());
    HubPanel::registerPanel(BankTransferGold::NAME, HubPanel::makerOf<BankTransferGold>());
    HubPanel::registerPanel(CashoutTheCao::NAME, HubPanel::makerOf<CashoutTheCao>());
    HubPanel::registerPanel(CashoutVatPham::NAME, HubPanel::makerOf<CashoutVatPham>());
    HubPanel::registerPanel(GetListCashOut::NAME, HubPanel::makerOf<GetListCashOut>());
    MoneyPreview::registerScenes();
    // Static, so the subscription is still held after this function returns; calling it again puts
    // a new one in its place.
    static engine::Subscription resend;
    resend = Purchaser::installResend();
}
