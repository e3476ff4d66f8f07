/*
 * Keeps one process-wide table of game ids and server addresses, which Init fills and the two
 * lookups read in list order; until Init has run, both return none.
 */
#include "session/GetIPConfig.h"

#include "base/GoldRead.h"
#include "json/JSONNode.h"

std::vector<GetIPConfig> GetIPConfig::listIpConfig;

void GetIPConfig::Init(const JSONNode& jarr) {
    listIpConfig.clear();
    for (const JSONNode& item : jarr.items()) {
        JSONNode entry = item;  // the typed reads may add absent keys; keep the caller's tree as it is
        listIpConfig.push_back(GetIPConfig{Gold::clamp(Gold::id(entry, "id")), entry.getString("ip")});
    }
}

std::optional<std::string> GetIPConfig::getIpByGameId(int id) {
    for (const auto& entry : listIpConfig) {
        if (entry.id == id) {
            // Only a hit writes getIp, and of two entries with the same id the first one counts.
            getIp = entry.ip;
            return entry.ip;
        }
    }
    return std::nullopt;
}

std::optional<GetIPConfig> GetIPConfig::first() {
    if (listIpConfig.empty()) return std::nullopt;
    return listIpConfig.front();
}
