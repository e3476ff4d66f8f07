#pragma once
// Opening an address outside the client. The stand-in records what it was asked; the desktop opener hands the
// address to xdg-open as one argument (no shell), for runs on a real desktop.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // The caller has checked the address; false when it could not be handed over.
    virtual bool open(const std::string& url) = 0;
};

class RecordingUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class DesktopUrlOpener : public UrlOpener {
  public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program(std::move(program)) {}
    // Starts the program and does not wait for it; a thread of its own reaps it.
    bool open(const std::string& url) override;

  private:
    std::string program;
};

}  // namespace engine
