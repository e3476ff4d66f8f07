#pragma once
// The sample mail of edition Orvane's mail scene: local data only, nothing from or to the server.
#include <string>
#include <vector>

struct OVMail {
    OVMail(std::string from, std::string content, std::string date, int money, bool isReaded)
        : from(std::move(from)), content(std::move(content)), date(std::move(date)), money(money), isReaded(isReaded) {}

    // The sender of system mail.
    static constexpr const char* SYSTEM = "system";

    std::string from;
    std::string content;
    std::string date;
    int money;
    bool isReaded;

    static std::vector<OVMail> getSampleListMail();
    static std::vector<OVMail> getSystemMail(const std::vector<OVMail>& list);
    static std::vector<OVMail> getPlayerMail(const std::vector<OVMail>& list);
};
