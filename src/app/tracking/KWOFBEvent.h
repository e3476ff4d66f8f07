#pragma once
// Social-network app events: fixed names, the value 1 and the default parameters, logged only while the SDK (the
// engine's social seam) is initialised. Main thread.
#include <functional>
#include <map>
#include <optional>
#include <string>

class JSONNode;

class KWOFBEvent {
  public:
    using Parameters = std::map<std::string, std::string>;

    // Each name's value is the name itself.
#define FERRO_FB_EVENT(name) static constexpr const char* name = #name;
    FERRO_FB_EVENT(LumoAppLaunch)
    FERRO_FB_EVENT(LumoSigninClick)
    FERRO_FB_EVENT(LumoSigninFail)
    FERRO_FB_EVENT(LumoRegLoginClick)
    FERRO_FB_EVENT(LumoRegLoginFalse)
    FERRO_FB_EVENT(LumoFaLoginClick)
    FERRO_FB_EVENT(LumoFaLoginFail)
    FERRO_FB_EVENT(LumoHallOpenSuccess)
    FERRO_FB_EVENT(LumoGameClick)
    FERRO_FB_EVENT(LumoGameLoadSuccess)
    FERRO_FB_EVENT(LumoPurchaseClick)
    FERRO_FB_EVENT(LumoPurchaseCardConfirm)
    FERRO_FB_EVENT(LumoPurchaseCardSuccess)
    FERRO_FB_EVENT(LumoPurchaseSMSClick)
    FERRO_FB_EVENT(LumoPurchaseSMSBlock)
    FERRO_FB_EVENT(LumoPurchaseIAPClick)
    FERRO_FB_EVENT(LumoPurchaseIAPBlock)
    FERRO_FB_EVENT(LumoPurchaseRateClick)
    FERRO_FB_EVENT(LumoCashOutClick)
    FERRO_FB_EVENT(LumoCashOutBlock)
    FERRO_FB_EVENT(LumoCashOutConfirm)
    FERRO_FB_EVENT(LumoCashOutSuccess)
    FERRO_FB_EVENT(LumoCashOutFail)
    FERRO_FB_EVENT(LumoCashOutReview)
    FERRO_FB_EVENT(LumoBankClick)
    FERRO_FB_EVENT(LumoEventClick)
    FERRO_FB_EVENT(LumoSettingClick)
    FERRO_FB_EVENT(LumoFanPageClick)
    FERRO_FB_EVENT(LumoFreeGoldClick)
    FERRO_FB_EVENT(LumoEmailClick)
    FERRO_FB_EVENT(LumoThanbaiClick)
    FERRO_FB_EVENT(LumoFeedbackClick)
    FERRO_FB_EVENT(LumoRuleClick)
    FERRO_FB_EVENT(LumoGameChatClick)
    FERRO_FB_EVENT(LumoGameRoomClick)
    FERRO_FB_EVENT(LumoGameCreatetableClick)
    FERRO_FB_EVENT(LumoGameCreatetableConfirm)
    FERRO_FB_EVENT(LumoGameCreatetableSuccess)
    FERRO_FB_EVENT(LumoGamePlaynowCLick)
    FERRO_FB_EVENT(LumoGamePlaynowSuccess)
    FERRO_FB_EVENT(LumoGameBackClick)
    FERRO_FB_EVENT(LumoGameTableClick)
    FERRO_FB_EVENT(LumoGameTableFail)
    FERRO_FB_EVENT(LumoGameTableSuccess)
    FERRO_FB_EVENT(LumoPlayReadyClick)
    FERRO_FB_EVENT(LumoPlayStart)
    FERRO_FB_EVENT(LumoPlayFinish)
    FERRO_FB_EVENT(LumoPlayBackClick)
    FERRO_FB_EVENT(LumoJoinTableSuccess)
    FERRO_FB_EVENT(LumoJoinTableFailed)
#undef FERRO_FB_EVENT

    // True while the current scene is the sign-in or the home scene (or derived from them): the scene base class
    // answers it. No answer counts as another scene.
    static inline std::function<bool()> inSignInOrHomeScene;

    // "fbid", "ref", "ver", and outside the sign-in and home scenes "game" (with a connection) and "vip".
    static Parameters defaultParams();
    static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum, const Parameters& parameters);
    // The usual call: the value 1 and the default parameters.
    static void log(const std::string& logEvent) {
        LogAppEvent(logEvent, 1.0f, defaultParams());
    }
    static std::string getgamename(int gid);
    static std::string build(const std::string& evname, float sum, const JSONNode* jarr);
    static JSONNode buildParam(const std::string& pname, const std::string& value);
};
