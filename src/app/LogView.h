#pragma once
// An on-screen view of MessageLog (the table's chat log view). It lives on the main thread; MessageLog calls it
// there only.
#include <string>

class LogView {
  public:
    virtual ~LogView() = default;
    // Whether the view also shows debug lines.
    virtual bool debugOn() const = 0;
    virtual void addItem(const std::string& text) = 0;
};
