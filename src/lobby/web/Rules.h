#pragma once
// The rules list of the help hub: the ten games with a rules page, in a list; choosing one opens its page (in
// the web view, and on this platform in the person's browser), hides the list and shows the back button, which
// shows the list again. The list asks no server for anything: it is the news panel with its own fixed list in
// place of the news site's.
#include <string>
#include <vector>

#include "lobby/web/News.h"
#include "lobby/web/RuleItem.h"

class Rules : public News {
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

    // Rebuilds the list of games.
    void getNews() override;
    // Opens the page of entry i; back shows the list again.
    void openRule(std::size_t i);

    std::vector<RuleItem> entries;
};
