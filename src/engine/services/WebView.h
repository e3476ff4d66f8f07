#pragma once
// The in-app web view: a browser placed over the screen inside insets, with a loading spinner, loading an address,
// shown and hidden. This platform has no embedded browser: the stand-in records what it is asked and reports
// itself not available; it never loads anything.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WebViewInsets {
    int top = 0, left = 0, bottom = 0, right = 0;
};

class WebView {
  public:
    virtual ~WebView() = default;
    virtual bool available() const = 0;
    virtual void setInsets(const WebViewInsets& insets) = 0;
    virtual void setLoadOnCreate(bool on) = 0;
    virtual void setShowWhenLoaded(bool on) = 0;
    virtual void setToolBar(bool on) = 0;
    virtual void setSpinner(bool on) = 0;
    virtual void load(const std::string& url) = 0;
    virtual void show(bool fade, double seconds) = 0;
    virtual void hide(bool fade, double seconds) = 0;
    virtual bool visible() const = 0;
};

class RecordingWebView : public WebView {
  public:
    bool available() const override { return false; }
    void setInsets(const WebViewInsets& value) override { insets = value; }
    void setLoadOnCreate(bool on) override { loadOnCreate = on; }
    void setShowWhenLoaded(bool on) override { showWhenLoaded = on; }
    void setToolBar(bool on) override { toolBar = on; }
    void setSpinner(bool on) override { spinner = on; }
    void load(const std::string& url) override { loaded.push_back(url); }
    void show(bool, double) override { shown = true; }
    void hide(bool, double) override { shown = false; }
    bool visible() const override { return shown; }

    WebViewInsets insets;
    bool loadOnCreate = true;
    bool showWhenLoaded = false;
    bool toolBar = true;
    bool spinner = false;
    bool shown = false;
    std::vector<std::string> loaded;
};

// Makes the views; the stand-in keeps every view it made for tests to look at.
class WebViewFactory {
  public:
    virtual ~WebViewFactory() = default;
    virtual std::shared_ptr<WebView> create() = 0;
};

class RecordingWebViewFactory : public WebViewFactory {
  public:
    std::shared_ptr<WebView> create() override {
        auto view = std::make_shared<RecordingWebView>();
        made.push_back(view);
        return view;
    }
    std::vector<std::shared_ptr<RecordingWebView>> made;
};

}  // namespace engine
