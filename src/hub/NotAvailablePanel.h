#pragma once
// The panel of a hub tab whose screen has not landed in this build: it says so plainly, under the tab's name,
// and notes what the hub and the service router asked of it (the router's forwards reach it like any panel).
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "hub/HubPanel.h"

namespace engine {
class Text;
}

class NotAvailablePanel : public HubPanel {
  public:
    static constexpr const char* MESSAGE = "Mục này chưa có trong phiên bản này.";
    static constexpr const char* DETAIL = "Nội dung sẽ có khi màn hình này được cập nhật.";

    static NotAvailablePanel& make(engine::Node& panel, const std::string& name);

    void refreshMail() override { asked.push_back("refreshMail"); }
    void updateViewDeleteReadingMail() override { asked.push_back("updateViewDeleteReadingMail"); }
    void setReceiver(const std::string& receiver) override { asked.push_back("setReceiver " + receiver); }
    void showItems() override { asked.push_back("showItems"); }
    void closeBetDialog() override { asked.push_back("closeBetDialog"); }
    void updateData(const std::string& text) override { asked.push_back("updateData " + text); }
    void updateHistory() override { asked.push_back("updateHistory"); }
    void getLeaderBoard(const std::string& url) override { asked.push_back("getLeaderBoard " + url); }
    void init() override { asked.push_back("init"); }

    // The panel's name ("mail_Inbox"), and what was asked of it, oldest first.
    std::string panelName;
    std::vector<std::string> asked;
};
