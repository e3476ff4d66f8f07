#pragma once
// The hero board's introduction: the configured page when there is one, else the edition's default page.
#include "lobby/web/WebViewPanel_DieuKhoan.h"

class WebViewPanel_GioiThieuDungSi : public WebViewPanel_DieuKhoan {
  public:
    // The address for an edition, given the configured one.
    static std::string linkFor(GameApp edition, const std::string& configured);
    std::string link() const override;
    std::string title() const override;
};
