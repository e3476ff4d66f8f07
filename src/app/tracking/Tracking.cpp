/*
 * Builds small JSON messages about what the user does and hands them, with a Socket.IO event name,
 * to one installed emitter. The public senders share a path: check that the user has a name, fill
 * a JSONNode, call send(). The registration message is the exception, going out without a name and
 * leaving the user fields off. Delivery depends on two pieces of shared state, the emitter and
 * GameApplication::checkConnectSocketIO, both set by TrackingChannel; a message built before they
 * are in place is dropped, not queued.
 */
#include "app/tracking/Tracking.h"

#include "app/DB.h"
#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "json/JSONNode.h"
#include "session/User.h"

namespace {

// The static lives inside the function so that it is built on first use, whichever source file
// calls setEmitter first. It stays empty until then, and send() tests for that.
Tracking::Emitter& emitter() {
    static Tracking::Emitter e;
    return e;
}

// The carrier's name comes from the mobile-analytics SDK (the engine's seam).
engine::AnalyticsService* analytics() {
    return engine::Services::current().analytics.get();
}

bool hasName() {
    return !GameApplication::user().name.empty();
}

// Flags travel as the texts "true" and "false", not as JSON booleans.
const char* flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void Tracking::setEmitter(Emitter e) {
    emitter() = std::move(e);
}

// A missing analytics service and an empty carrier name end in the same fallback text, so the
// field is never empty.
std::string Tracking::provider() {
    std::string carrier = analytics() ? analytics()->carrierName() : std::string();
    return carrier.empty() ? "unknonw" : carrier;
}

void Tracking::send(const std::string& event, const JSONNode& message) {
    // Both tests are needed: the emitter stays installed after the channel closes, so only the
    // flag tells that the connection is gone.
    if (!GameApplication::checkConnectSocketIO || !emitter()) return;
    try {
        emitter()(event, message.toChannelText());
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

// Both callers check hasName() first, so the user name added here is not empty.
void Tracking::addUserFields(JSONNode& message) {
    const User& user = GameApplication::user();
    message.add("username", user.name);
    message.add("userid", user.id);
    message.add("logged_in_game_host", user.loginInfo.host);
    message.add("gameid", user.loginInfo.gameID);
    message.add("ag", user.ag);
    message.add("vip", user.vip);
    message.add("ov", user.ov);
    message.add("dm", user.dm);
}

// Called from TrackingChannel::onConnectedIO, so it runs again on each connect event. The outer
// try covers the database and device lookups, which send() cannot catch because they run before
// it.
void Tracking::regInfo() {
    try {
        JSONNode message;
        message.add("disid", DB::getInstance().getStoredDisID());
        message.add("bundle", GameApplication::bundleID());
        message.add("app_version", engine::Device::appVersion());
        message.add("operator", GameApplication::operatorID);
        message.add("did", GameApplication::getUniqueIdentifier());
        message.add("provider", provider());
        message.add("device_OS", GameApplication::getOSDevice());
        message.add("device_OS_version", "frl");
        if (hasName()) addUserFields(message);
        message.add("scene_name", "LOGIN_VIEW");
        send("reginfo", message);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

std::string Tracking::screenName(const std::string& sceneName, bool isTabsScene) {
    // Tested first, so a tab whose name equals a scene constant still keeps its own name. Scene
    // names without a match below also pass through unchanged.
    if (isTabsScene) return sceneName;
    if (sceneName == GameApplication::LOGINSCENE) return "LOGIN_VIEW";
    if (sceneName == GameApplication::HOMESCENE) return "GAMELIST_VIEW";
    if (sceneName == GameApplication::LOBBYSCENE) return "LOBBY";
    if (sceneName == GameApplication::GAMESCENE) return "GAME_VIEW";
    return sceneName;
}

void Tracking::changeScene(const std::string& sceneName, bool isTabsScene) {
    if (!hasName()) return;
    JSONNode message;
    addUserFields(message);
    message.add("provider", provider());
    message.add("operator", GameApplication::operatorID);
    message.add("scene_name", screenName(sceneName, isTabsScene));
    send("changeScene", message);
}

void Tracking::logEventSuggestBanner(int type, const std::string&) {
    if (!hasName()) return;
    static constexpr const char* BANNER_EVENTS[] = {
        "clickButtonShowPayment",  "closeBanner",           "clickButtonIAP",
        "clickButtonSms",          "clickButtonCard",       "clickButonViewAd",
        "clickButtonHaveNothing",  "clickButtonOpenUrl",    "clickButtonOpenShare",
        "clickButtonOpenTransfer", "clickButtonOpenCashout"};
    JSONNode message;
    // Types count from 1, so type 3 reads index 2, "clickButtonIAP". The bound 11 is the length of
    // the table and must change with it. Any other type adds no name, yet the message is still
    // sent.
    if (type >= 1 && type <= 11) message.add("event", BANNER_EVENTS[type - 1]);
    send("event", message);
}

void Tracking::sendLeaveTable(int ag, int dm, int stake) {
    if (!hasName()) return;
    JSONNode message;
    message.add("ag", ag);
    message.add("dm", dm);
    message.add("stake", stake);
    message.add("staketype", 0);
    message.add("event", "leaveTable");
    send("event", message);
}

void Tracking::sendCtable(int tid, int stake) {
    if (!hasName()) return;
    JSONNode message;
    message.add("event", "ctable");
    message.add("tid", tid);
    message.add("stake", stake);
    send("event", message);
}

void Tracking::sendJoinTable(int tid) {
    if (!hasName()) return;
    JSONNode message;
    message.add("event", "joinTable");
    message.add("staketype", 0);
    // The same kind of argument goes out as "tableId" here and as "tid" in sendCtable; the two
    // keys are not interchangeable for the receiver.
    message.add("tableId", tid);
    send("event", message);
}

void Tracking::sendStatePayment(bool card, bool sms, bool iap, bool fromconfig) {
    if (!hasName()) return;
    JSONNode message;
    message.add("card", flag(card));
    message.add("sms", flag(sms));
    message.add("iap", flag(iap));
    message.add("fromconfig", flag(fromconfig));
    message.add("event", "statepayment");
    send("event", message);
}

void Tracking::sendInfoFinish(const JSONNode& finishArray) {
    if (!hasName()) return;
    try {
        // The two arrays run in parallel: position i in both belongs to the same player, so they
        // must be appended to together. With A at level 3, B gone and C at level 1 they become
        // [3,1] and ["A","C"]. Input that is not an array leaves both empty, and the message is
        // still sent.
        JSONNode vips = JSONNode::array();
        JSONNode players = JSONNode::array();
        if (finishArray.isArray()) {
            for (const JSONNode& entry : finishArray.items()) {
                if (!entry.isObject()) continue;
                std::string name = entry.getString("N");
                // Without an installed vipOfSeat hook every entry counts as having no level and is
                // skipped.
                std::optional<int> vip = vipOfSeat ? vipOfSeat(name) : std::nullopt;
                if (!vip) continue;  // the player has left the table: no level to report
                vips.append(*vip);
                players.append(name);
            }
        }
        JSONNode message;
        message.add("vip", std::move(vips));
        message.add("player", std::move(players));
        message.add("event", "finish");
        send("event", message);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}
