#pragma once
// An on-screen view of MessageLog (the table's chat log view). It lives on the main thread; MessageLog calls it
// there only.
#include <string>

#include "base/MessageLog.h"

class LogView {
  public:
    // A view that goes away while registered leaves no view behind: lines are then only stored.
    virtual ~LogView() { MessageLog::instance().removeChatLogAdapter(this); }
    // Whether the view also shows debug lines.
    virtual bool debugOn() const = 0;
    virtual void addItem(const std::string& text) = 0;
};
