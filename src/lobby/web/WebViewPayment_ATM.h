#pragma once
// The ATM payment page, at the address of the payment configuration.
#include "app/records/PaymentManager.h"
#include "lobby/web/WebViewPanel_DieuKhoan.h"

class WebViewPayment_ATM : public WebViewPanel_DieuKhoan {
  public:
    std::string link() const override { return PaymentManager::url_payment_atm; }
    std::string title() const override;
};
