#pragma once
// The news panel of the tab hub ("news"), and the base of the rules list: a list of pages, one of which opens
// over the list with a back button that shows the list again. The page opens in the in-app web view laid over
// the panel inside insets worked out from the screen; where the platform has none (this one), it opens in the
// person's browser through WebPages::open and the panel shows the page's face. Leaving the tab hides the web
// view; coming back while a page is open shows it again.
//
// `getNews` fills the list: the news panel from the edition's news address (a JSON array of {"id", "title",
// "time", "link"}, shown in the order received), the rules list from its fixed pages.
#include <memory>
#include <string>

#include "app/Edition.h"
#include "base/Gold.h"
#include "engine/Ref.h"
#include "engine/services/WebView.h"
#include "hub/HubPanel.h"
#include "lobby/web/WebPages.h"
#include "ui/ListView.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class JSONNode;

// One news entry.
struct NewsItem {
    Gold::Id id = 0;
    std::string title, time;
    // The page: "http://" in front when the link names no scheme; an empty link stays empty (it opens nothing).
    std::string link;

    NewsItem() = default;
    explicit NewsItem(JSONNode& entry);
    static std::string withScheme(std::string link);
    // Writes "title" and "time" into a row.
    void setView(engine::Node& row) const;
};

class News : public HubPanel {
  public:
    static constexpr const char* NAME = "news";

    // Where the web view sits, in pixels from the screen's edges: below the hub's title and tabs, right of the
    // back button. Each is truncated to a whole pixel.
    struct Layout {
        double contentTop, contentBottom, panelTop;
        double backButtonWidth = 115, panelLeft = 30, panelRight = 30, panelBottom = 0;
        static Layout of(GameApp edition);
    };
    static engine::WebViewInsets insets(const Layout& layout, float designWidth, float screenWidth, float screenHeight);

    static News& make(engine::Node& panel);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    // Fills the list.
    virtual void getNews();
    // Opens a page over the list; back shows the list again.
    void openPage(const std::string& title, const std::string& link);
    void back();
    // The page open now (empty: the list shows).
    const std::string& openLink() const { return openLink_; }

    std::shared_ptr<engine::WebView> webView;
    engine::Ref<engine::Node> ListView, Content, ScrollBar, pageView;
    engine::Ref<engine::Button> backButton;
    // The news panel's rows.
    engine::Ref<ui::ListOf<NewsItem>> items;

  protected:
    // The page part over the list: its face and the back button, made once.
    void buildPage(engine::Node& panel);
    void init();

  private:
    WebPages::Face face_;
    std::string openTitle_, openLink_;
};
