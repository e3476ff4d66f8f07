#pragma once
// A hub panel that shows one web page: the base of every single-page panel (terms, guide, exchange rates, ATM
// payment, hero introduction), each of which gives only its address (`link`).
//
// When the panel first starts (its tab selected) it makes the in-app web view and lays it inside the panel's
// part of the screen: insets from the screen edges in whole pixels, from the edition's content area and the
// panel's margins. This platform has no embedded browser (the view reports itself not available), so the page
// also opens once in the person's web browser, and the panel shows the page's title and a button to open it
// again. Later tab changes only show or hide the view: the page is not asked for again.
#include <memory>
#include <string>

#include "app/Edition.h"
#include "engine/services/WebView.h"
#include "hub/HubPanel.h"
#include "lobby/web/WebPages.h"

class WebViewPanel_DieuKhoan : public HubPanel {
  public:
    static constexpr float SHOW_SECONDS = 0.4f;

    // The edition's content area: top and bottom edges as fractions of the screen height from the bottom,
    // and the extra top margin in canvas units.
    static double contentTop(GameApp edition);
    static double contentBottom(GameApp edition);
    static double panelTop(GameApp edition);
    // The insets of the view on a screen `screenHeight` pixels high whose canvas is `referenceHeight` units high,
    // each cut towards zero.
    static engine::WebViewInsets insets(float screenHeight, float referenceHeight, GameApp edition, float left,
                                        float right, float bottom);

    // The page's address.
    virtual std::string link() const;
    // The page's name on the panel.
    virtual std::string title() const;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    float panelLeft = 30, panelRight = 30, panelBottom = 0;
    std::shared_ptr<engine::WebView> webView;
    engine::WebViewInsets appliedInsets;

  protected:
    WebPages::Face face_;
};
