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
#include "lobby/hub/HubPanel.h"

namespace {

template <class T>
HubPanel::Maker panelOf() {
    return [](engine::Node& panel) -> HubPanel& { return T::make(panel); };
}

}  // namespace

void CommerceScreens::registerAll() {
    PaymentScene::registerScene();
    HubPanel::registerPanel(CTPaymentCard::NAME, panelOf<CTPaymentCard>());
    HubPanel::registerPanel(PaymentSMS::NAME, panelOf<PaymentSMS>());
    HubPanel::registerPanel(BankTransferGold::NAME, panelOf<BankTransferGold>());
    HubPanel::registerPanel(CashoutTheCao::NAME, panelOf<CashoutTheCao>());
    HubPanel::registerPanel(CashoutVatPham::NAME, panelOf<CashoutVatPham>());
    HubPanel::registerPanel(GetListCashOut::NAME, panelOf<GetListCashOut>());
    MoneyPreview::registerScenes();
    static engine::Subscription resend;
    resend = Purchaser::installResend();
}
