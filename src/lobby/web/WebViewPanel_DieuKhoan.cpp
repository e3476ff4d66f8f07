/*
 * Lays a web page over a hub panel, and gives the panels derived from it their titles and, for the
 * hero introduction, the address. awake() builds the face; start() then makes the web view, sets
 * its insets, loads the page if its host is accepted, and turns to the face when the view is not
 * available. Both reach the page through the virtual link() and title(), so a derived panel
 * changes the page without repeating these steps.
 */
#include "lobby/web/WebViewPanel_DieuKhoan.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/WebPageHosts.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/services/Services.h"
#include "lobby/web/WebViewPanel_GioiThieuDungSi.h"
#include "lobby/web/WebViewPanel_HuongDan.h"
#include "lobby/web/WebViewPanel_TyGia.h"
#include "lobby/web/WebViewPayment_ATM.h"

namespace {

constexpr const char* TERMS_PATH = "/luatchoi/dieukhoan.html";

int towardsZero(double v) {
    return static_cast<int>(v);
}

}  // namespace

double WebViewPanel_DieuKhoan::contentTop(GameApp edition) {
    return edition == GameApp::Sablon ? 0.98 : 0.85;
}

double WebViewPanel_DieuKhoan::contentBottom(GameApp edition) {
    return edition == GameApp::Sablon ? 0.02 : 0.05;
}

double WebViewPanel_DieuKhoan::panelTop(GameApp edition) {
    return edition == GameApp::Sablon ? 180.0 : 30.0;
}

engine::WebViewInsets WebViewPanel_DieuKhoan::insets(float H, float R, GameApp edition, float left, float right,
                                                     float bottom) {
    // In double, from decimal constants: 1080 x (0.15 + 30/720) is 207, which the float 0.85f makes 206.99.
    const double h = H, r = R > 0 ? R : 720;
    engine::WebViewInsets in;
    // contentTop() is measured from the bottom edge, so 1 minus it is the share above the content.
    // For Sablon at 1080 pixels and 720 units: 1080 x (0.02 + 180/720) = 291.6, cut to 291.
    in.top = towardsZero(h * (1.0 - contentTop(edition) + panelTop(edition) / r));
    in.bottom = towardsZero(h * (contentBottom(edition) + double(bottom) / r));
    // The sides scale by the height as well, since a canvas unit is the same number of pixels both
    // ways: 30 units at 1080 over 720 make 45 pixels.
    in.left = towardsZero(h * double(left) / r);
    in.right = towardsZero(h * double(right) / r);
    return in;
}

std::string WebViewPanel_DieuKhoan::link() const {
    return WebPages::absolute(WebPages::host(WebPages::HELP_HOST), TERMS_PATH);
}

std::string WebViewPanel_DieuKhoan::title() const {
    return "Điều khoản sử dụng";
}

void WebViewPanel_DieuKhoan::awake() {
    // The title and address are asked for at each press, not stored, so a press uses their current
    // values. The callback holds `this`, so the panel must outlive the button.
    face_ = WebPages::face(node(), [this] { face_.show(title(), link()); });
}

void WebViewPanel_DieuKhoan::start() {
    // The canvas is 1280 units wide and as high as the screen's shape makes it: its height is the reference
    // that turns canvas units into a share of the screen height.
    const float H = engine::Engine::current().backend().windowPixels().y;
    const float R = engine::Engine::screenSize().y;
    webView = engine::Services::current().webViews->create();
    webView->setLoadOnCreate(false);
    webView->setShowWhenLoaded(true);
    webView->setToolBar(false);
    appliedInsets = insets(H, R, GameApplication::gameApp, panelLeft, panelRight, panelBottom);
    Debug::Log(fmt::format("topmargin : {}", appliedInsets.top));
    Debug::Log(fmt::format("bottommargin : {}", appliedInsets.bottom));
    Debug::Log(fmt::format("leftmargin : {}", appliedInsets.left));
    Debug::Log(fmt::format("rightmargin : {}", appliedInsets.right));
    webView->setInsets(appliedInsets);
    webView->setSpinner(true);
    const std::string url = link();
    // A host that is not accepted loads nothing in the view; the face, when shown, then gives the
    // reason in its status line.
    if (WebPageHosts::isPageHost(url)) webView->load(url);
    // This opens the browser at once, without waiting for a press of the button.
    if (!webView->available()) face_.show(title(), url);
}

void WebViewPanel_DieuKhoan::onEnable() {
    // The view exists only once start() has run, so enabling the panel before that does nothing.
    if (webView) webView->show(false, SHOW_SECONDS);
}

void WebViewPanel_DieuKhoan::onDisable() {
    if (webView) webView->hide(false, SHOW_SECONDS);
}

std::string WebViewPanel_HuongDan::title() const {
    return "Hướng dẫn";
}

std::string WebViewPanel_TyGia::title() const {
    return "Tỷ giá";
}

std::string WebViewPayment_ATM::title() const {
    return "Nạp qua ATM";
}

std::string WebViewPanel_GioiThieuDungSi::linkFor(GameApp edition, const std::string& configured) {
    // A configured address is returned unchanged, without absolute(), so it must already carry its
    // scheme.
    if (!configured.empty()) return configured;
    const bool own = edition == GameApp::Sablon || edition == GameApp::GKR;
    return WebPages::absolute(WebPages::host(WebPages::HERO_INTRO_HOST),
                              own ? "/gioithieudungsi.html" : "/gioithieuvuabai.html");
}

std::string WebViewPanel_GioiThieuDungSi::link() const {
    return linkFor(GameApplication::gameApp, GameApplication::boot.url_dungsi_gioithieu);
}

std::string WebViewPanel_GioiThieuDungSi::title() const {
    return GameApplication::gameApp == GameApp::GWispa ? "Giới thiệu Vua bài" : "Giới thiệu Dũng sĩ";
}
