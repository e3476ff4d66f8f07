/*
 * Turns the address service's reply into channel lists per game and tests a balance against them.
 * The constructor parses the "Lip" text into one GameConfig per item; getAvailableChannel then
 * lists a game's channels, and the member checkConditionLogin tests one of them and writes its
 * address into the signed-in user's login record. The static checkConditionLogin works apart from
 * these, on gameips and ServerClient::HOST. The current addresses and the VIP flag are static, so
 * all instances share them.
 */
#include "session/LoadBalancer.h"

#include <algorithm>
#include <stdexcept>

#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/SessionContext.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The search resumes behind the inserted value, so a value that itself contains the token cannot
// loop forever.
std::string replaceValue(std::string text, const std::string& value) {
    const std::string token = "%value%";
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
    return text;
}

}  // namespace

std::vector<std::string> splitChannelPieces(std::string text) {
    if (text.find(';') == std::string::npos) text += ';';
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (auto end = text.find(';'); end != std::string::npos; end = text.find(';', start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // What follows the last ";" counts too, even when empty: "5;10" gives two pieces, "5;10;"
    // three.
    pieces.push_back(text.substr(start));
    return pieces;
}

GameConfig::GameConfig(JSONNode& json) {
    gameid = json.getInt("Gid");
    if (SessionContext::current().debugOn()) Debug::Log(json.toChannelText());
    auto cmin = splitChannelPieces(json.getString("Cmin"));
    auto cmax = splitChannelPieces(json.getString("Cmax"));
    auto ip = splitChannelPieces(json.getString("Ip"));
    auto enable = splitChannelPieces(json.getString("E"));
    auto name = splitChannelPieces(json.getString("N"));
    auto piece = [](const std::vector<std::string>& list, std::size_t i) { return i < list.size() ? list[i] : ""; };
    // A lone Cmin "100" splits into "100" and "", so it makes two channels; with E "1" the second
    // gets an empty enable piece and stays disabled.
    for (std::size_t i = 0; i < cmin.size(); ++i) {
        IPConfig channel;
        channel.minGold = Gold::parse(cmin[i]);
        channel.maxGold = Gold::parse(piece(cmax, i));
        channel.ip = piece(ip, i);
        channel.enable = piece(enable, i) == "1";
        channel.name = Strings::instance()->getLocalString(piece(name, i));
        channel.isVIP = equalsIgnoringCase(channel.name, "vip");
        channels.push_back(channel);
    }
}

LoadBalancer::LoadBalancer(JSONNode& json) {
    default_IP = ServerClient::HOST;
    not_vip = json.getString("Ne");
    not_public = json.getString("Tm");
    auto parsed = JSONNode::parse(json.getString("Lip"));
    if (!parsed || !parsed.node().isArray()) throw std::runtime_error("Lip is not a JSON array");
    for (JSONNode& item : parsed.node().items()) gameConfigs.emplace_back(item);
}

std::vector<IPConfig> LoadBalancer::getAvailableChannel(int gameID) const {
    // Cleared first, so that a game without a match does not keep the addresses of the game asked
    // for before.
    currentVipIP.reset();
    currentPublicIP.reset();
    std::vector<IPConfig> result;
    for (const auto& config : gameConfigs) {
        if (config.gameid != gameID) continue;
        if (config.channels.size() > 1) {
            // Disabled channels stay out of the result but still set the current addresses; the
            // last channel of each kind decides.
            for (const auto& channel : config.channels) {
                if (channel.enable) result.push_back(channel);
                (equalsIgnoringCase(channel.name, "vip") ? currentVipIP : currentPublicIP) = channel.ip;
            }
            return result;
        }
        // A lone channel is returned whatever its enable flag says, and it sets neither current
        // address.
        if (config.channels.size() == 1) return {config.channels.front()};
    }
    return result;
}

bool LoadBalancer::checkConditionLogin(const IPConfig& ipconfig, Gold::Amount balance, Refusal* refusal) const {
    if (balance < ipconfig.minGold) {
        if (refusal) *refusal = {replaceValue(not_vip, BaseUtils::formatNumber(ipconfig.minGold)), true};
        return false;
    }
    // Both limits are inclusive: with 100 and 500, the balances 100 and 500 pass, 99 is refused
    // with not_vip and 501 with not_public.
    if (ipconfig.maxGold < 1 || ipconfig.maxGold >= balance) {
        inVIPChannel = ipconfig.isVIP;
        SessionContext::signedInUser().loginInfo.host = ipconfig.ip;
        return true;
    }
    if (refusal) {
        *refusal = {replaceValue(not_public,
                                 BaseUtils::formatNumber(ipconfig.maxGold) + " " + SessionContext::current().coin()),
                    false};
    }
    return false;
}

bool LoadBalancer::checkConditionLogin(Channel channel, int gameId, Gold::Amount balance) {
    for (JSONNode& entry : gameips) {
        if (entry.getInt("gameid") != gameId) continue;
        // Equality passes on both sides: at a limit of 1000, VIP takes 1000 and up, PUBLIC 1000
        // and down. A refusal leaves HOST unchanged.
        if (channel == Channel::VIP && balance < Gold::amount(entry, "condition_vip")) return false;
        if (channel == Channel::PUBLIC && Gold::amount(entry, "condition_public") < balance) return false;
        ServerClient::HOST = entry.getString(channel == Channel::VIP ? "vip" : "public");
        return true;
    }
    return true;
}
