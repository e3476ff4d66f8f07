#pragma once
// The guide of the help hub (present only while card, SMS or ATM top-up is on).
#include "lobby/web/WebViewPanel_DieuKhoan.h"

class WebViewPanel_HuongDan : public WebViewPanel_DieuKhoan {
  public:
    static constexpr const char* PATH = "/luatchoi/huongdan.html";
    std::string link() const override { return WebPages::absolute(WebPages::host(WebPages::HELP_HOST), PATH); }
    std::string title() const override;
};
