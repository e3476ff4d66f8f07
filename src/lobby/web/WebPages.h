#pragma once
// What the web-page panels share: the hosts of the operator's pages (deployment settings), absolute addresses,
// the one way a page leaves the client, and the face a page panel shows on a platform without an embedded
// browser (the page's title, where it went, and a button to open it again).
//
// Settings: `rules_host` (the rules pages), `help_host` (the terms and the guide) and `hero_intro_host` (the
// hero board's introduction); each defaults to `web_host`.
#include <functional>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class WebPages {
  public:
    static constexpr const char* RULES_HOST = "rules_host";
    static constexpr const char* HELP_HOST = "help_host";
    static constexpr const char* HERO_INTRO_HOST = "hero_intro_host";
    static constexpr const char* OPEN_AGAIN = "Mở lại trang";
    static constexpr const char* OPENED = "Trang đã mở trong trình duyệt của bạn.";
    static constexpr const char* NO_ADDRESS = "Trang này chưa có địa chỉ.";
    static constexpr const char* REFUSED = "Địa chỉ trang không hợp lệ.";
    static constexpr const char* NO_BROWSER = "Không mở được trình duyệt để xem trang này.";

    // Registers the hub's page panels: news, rules, terms, guide, exchange rates, ATM payment, hero introduction.
    static void registerPanels();

    // The host setting, else the web-service host.
    static std::string host(const char* key);
    // host + path, with "http://" in front when the host names no scheme.
    static std::string absolute(const std::string& host, const std::string& path);
    // A page address opens in the person's web browser: only http and https addresses, and an empty one opens
    // nothing. False when nothing was opened.
    static bool open(const std::string& url);

    // The face of a page panel: a title, a status line and the open-again button, on `parent`.
    struct Face {
        engine::Ref<engine::Text> title, status;
        engine::Ref<engine::Button> again;
        // Opens `url` and says how it went.
        void show(const std::string& pageTitle, const std::string& url) const;
    };
    static Face face(engine::Node& parent, std::function<void()> openAgain);
};
