#pragma once
// The table's chat log: the last rows of MessageLog's chat lines, and of its debug lines when `debugOn` is set,
// oldest first. MessageLog hands it each new line on the main thread; it keeps at most ROWS of them, on a list
// view. Lines are the players' words as the table stored them: they show as text, never as markup.
#include <string>

#include "base/LogView.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/ListView.h"

class ChatLogAdapter : public engine::Behaviour, public LogView {
  public:
    static constexpr const char* CHAT_LOG_ITEM = "prefabs/ChatLogItem";
    static constexpr std::size_t ROWS = 30;

    // The log view filling `area`.
    static ChatLogAdapter& make(engine::Node& area);

    void start() override;
    void onDestroy() override;
    bool debugOn() const override { return debugOn_; }
    void setDebugOn(bool on) { debugOn_ = on; }
    void addItem(const std::string& text) override;
    // A row for every stored line: the chat lines, then the debug lines when `debugOn` is set.
    void initializeContent();

    // The rows, oldest first.
    const std::vector<std::string>& rows() const;

  private:
    engine::Ref<ui::ListOf<std::string>> list_;
    bool debugOn_ = false;
};
