#pragma once
// The exchange rates of the top-up hub, at the address of the payment configuration.
#include "app/records/PaymentManager.h"
#include "lobby/web/WebViewPanel_DieuKhoan.h"

class WebViewPanel_TyGia : public WebViewPanel_DieuKhoan {
  public:
    std::string link() const override { return PaymentManager::url_exchange_rate; }
    std::string title() const override;
};
