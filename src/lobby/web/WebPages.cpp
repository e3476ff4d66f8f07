/*
 * Ties hub panel names to the code that makes each panel, builds page addresses from the host
 * settings, and sends a page to the person's browser. An address goes from host() through
 * absolute() to open(), and a Face turns the outcome into a status text. Nothing is cached here:
 * the settings are read again on every host() call, and a Face holds only references to the
 * widgets face() made.
 */
#include "lobby/web/WebPages.h"

#include "app/GameApplication.h"
#include "app/WebPageHosts.h"
#include "base/Debug.h"
#include "base/Redaction.h"
#include "engine/Node.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "hub/HubPanel.h"
#include "lobby/web/News.h"
#include "lobby/web/Rules.h"
#include "lobby/web/WebViewPanel_DieuKhoan.h"
#include "lobby/web/WebViewPanel_GioiThieuDungSi.h"
#include "lobby/web/WebViewPanel_HuongDan.h"
#include "lobby/web/WebViewPanel_TyGia.h"
#include "lobby/web/WebViewPayment_ATM.h"
#include "ui/Build.h"

namespace {

// The maker adds a T to the node it is given and returns it as the hub's panel, so T must derive
// from HubPanel.
template <class T>
HubPanel::Maker pagePanel() {
    return [](engine::Node& panel) -> HubPanel& { return panel.add<T>(); };
}

// Searching back from position 0 can match only at the very front, so a scheme further along, as
// in a query, does not count.
bool hasScheme(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

void WebPages::registerPanels() {
    HubPanel::registerPanel("rules", [](engine::Node& panel) -> HubPanel& { return Rules::make(panel); });
    HubPanel::registerPanel(News::NAME, [](engine::Node& panel) -> HubPanel& { return News::make(panel); });
    HubPanel::registerPanel("dieukhoan", pagePanel<WebViewPanel_DieuKhoan>());
    HubPanel::registerPanel("huongdan", pagePanel<WebViewPanel_HuongDan>());
    HubPanel::registerPanel("payment_Rate", pagePanel<WebViewPanel_TyGia>());
    HubPanel::registerPanel("payment_ATM", pagePanel<WebViewPayment_ATM>());
    HubPanel::registerPanel("heroIntro", pagePanel<WebViewPanel_GioiThieuDungSi>());
}

// An empty value counts as not configured, so the result is empty only when the general web host
// is empty too.
std::string WebPages::host(const char* key) {
    std::string configured = GameApplication::setting(key);
    return configured.empty() ? GameApplication::setting(engine::Settings::WEB_HOST) : configured;
}

std::string WebPages::absolute(const std::string& host, const std::string& path) {
    std::string address = host + path;
    return hasScheme(address) ? address : "http://" + address;
}

bool WebPages::open(const std::string& url) {
    if (url.empty()) return false;
    if (!engine::Device::isWebAddress(url)) {
        Debug::LogWarning("web page refused (not http or https): " + Redaction::address(url));
        return false;
    }
    // The order matters: an address that allows() turns down is not handed to the device. Both
    // failures return the same false, so show() has to ask about the host again to choose its
    // message.
    return WebPageHosts::allows(url) && engine::Device::openUrl(url);
}

// The labels stay empty until show() fills them. The button keeps `openAgain`, so whatever it
// captures must live as long as the button can be pressed.
WebPages::Face WebPages::face(engine::Node& parent, std::function<void()> openAgain) {
    engine::Node& box =
        ui::panel(parent, "PageFace", {.anchor = {0.5f, 0.5f}, .position = {0, 10}, .size = {820, 300}}, "panel_info")
            .node();
    Face f;
    f.title = &ui::label(box, "PageTitle", {.anchor = {0.5f, 1}, .position = {0, -56}, .size = {760, 44}}, "",
                         ui::type::TITLE.withColour(ui::palette::GOLD));
    f.status = &ui::label(box, "PageStatus", {.anchor = {0.5f, 0.5f}, .position = {0, 8}, .size = {760, 64}}, "",
                          ui::type::BODY.wrapped());
    f.again = &ui::button(box, "OpenAgain", {.anchor = {0.5f, 0}, .position = {0, 62}, .size = {260, 64}}, "btn_green",
                          OPEN_AGAIN, std::move(openAgain));
    return f;
}

// Each widget is tested on its own, so the page is still opened when a label or the button is
// missing.
void WebPages::Face::show(const std::string& pageTitle, const std::string& url) const {
    if (title) title->setText(engine::Markup::escape(pageTitle));
    const bool opened = open(url);
    // A good address that did not open is the browser's failure, not the address's.
    const char* said = opened                           ? OPENED
                       : url.empty()                    ? NO_ADDRESS
                       : !WebPageHosts::isPageHost(url) ? REFUSED
                                                        : NO_BROWSER;
    if (status) status->setText(said);
    // After a failed attempt the button stays disabled until another show() succeeds.
    if (again) again->setInteractable(opened);
}
