#pragma once
// Server choice by the user's balance over VIP and public channels. Nothing in this build starts it: the scene
// base's entry to it has no caller. Kept whole so that a build which enables it has the same rules.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "json/JSONNode.h"

class IPConfig {
  public:
    Gold::Amount minGold = 0;
    Gold::Amount maxGold = 0;  // below 1: no upper limit
    std::string ip;
    bool enable = false;
    std::string name;
    bool isVIP = false;
};

class GameConfig {
  public:
    int gameid = 0;
    std::vector<IPConfig> channels;

    // From {"Gid", "Cmin", "Cmax", "Ip", "E", "N"}: the texts are ";"-separated, one channel per piece of "Cmin".
    explicit GameConfig(JSONNode& json);
};

class LoadBalancer {
  public:
    enum class Channel { VIP = 0, PUBLIC = 1 };

    // What the sign-in should tell the user when a channel refuses the balance.
    struct Refusal {
        std::string message;
        bool offerTopUp = false;  // the positive button opens the top-up screen
    };

    std::string default_IP;
    std::string not_vip;
    std::string not_public;
    std::vector<GameConfig> gameConfigs;

    static inline std::shared_ptr<LoadBalancer> instance;
    static inline bool inVIPChannel = false;
    static inline std::optional<std::string> currentVipIP;
    static inline std::optional<std::string> currentPublicIP;
    static inline int previousHostID = -1;
    // Per-game balance limits by channel; filled by nothing in this build.
    static inline std::vector<JSONNode> gameips;

    // From the reply of the by-user address service. Throws std::runtime_error when "Lip" is not a JSON array.
    explicit LoadBalancer(JSONNode& json);

    std::vector<IPConfig> getAvailableChannel(int gameID) const;
    // Whether `balance` may use the channel; on success the login record's host becomes the channel's address.
    // `refusal` receives what to show otherwise.
    bool checkConditionLogin(const IPConfig& ipconfig, Gold::Amount balance, Refusal* refusal) const;
    // By channel: false when the balance does not fit the game's limit for it; otherwise the default host
    // becomes the game's address for the channel (true as well when the game has no entry).
    static bool checkConditionLogin(Channel channel, int gameId, Gold::Amount balance);
};

// Splits at ";"; a text without ";" gets one first, so a single value yields it and an empty piece.
std::vector<std::string> splitChannelPieces(std::string text);
