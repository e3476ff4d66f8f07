#pragma once
// Which game server serves a game: the boot configuration's "ip_list" of {"id","ip"} pairs.
#include <optional>
#include <string>
#include <vector>

class JSONNode;

class GetIPConfig {
  public:
    int id = 0;
    std::string ip;

    // The list of the latest boot configuration. Each call replaces the list, so a later configuration can
    // move a game to another address within one run.
    static void Init(const JSONNode& jarr);
    // The address of the first entry for `id`, remembered in `getIp`; none when the list has no entry for it (the
    // caller signs in on the default address then, never on the server of the game looked up before).
    static std::optional<std::string> getIpByGameId(int id);
    // The first entry (a registration signs in there); none when the list is empty.
    static std::optional<GetIPConfig> first();

    static std::vector<GetIPConfig> listIpConfig;  // defined in the .cpp: a vector's members need the whole class
    static inline std::optional<std::string> getIp;
};
