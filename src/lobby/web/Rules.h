#pragma once
// The rules list of the help hub: the ten games with a rules page, in a list; choosing one opens its page (in
// the web view, and on this platform in the person's browser), hides the list and shows the back button, which
// shows the list again. The list asks no server for anything.
//
// The members are those of the news panel it takes after: the web view, the row template `NewsItem` (a button
// with a child text "title"), the rows' container `ListView`, the list area `Content` and its `ScrollBar`, and
// `back`.
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/services/WebView.h"
#include "lobby/hub/HubPanel.h"
#include "lobby/web/RuleItem.h"
#include "lobby/web/WebPages.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class Rules : public HubPanel {
  public:
    static constexpr const char* ROW_TEMPLATE = "prefabs/NewsItem";
    struct Page {
        const char* title;
        const char* path;
    };
    // The rules pages on the rules host, in display order.
    static const std::vector<Page>& pages();

    static Rules& make(engine::Node& panel);
    // The ten entries, on the configured rules host.
    static std::vector<RuleItem> items();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    // Rebuilds the list of games.
    void getNews();
    // Opens the page of entry i; back shows the list again.
    void openRule(std::size_t i);
    void back();
    // The title of the page open now.
    std::string openTitle() const;

    std::shared_ptr<engine::WebView> webView;
    engine::Ref<engine::Node> ListView, Content, ScrollBar, pageView;
    engine::Ref<engine::Button> backButton;
    std::vector<RuleItem> entries;

  private:
    WebPages::Face face_;
    std::string openLink_;
};
