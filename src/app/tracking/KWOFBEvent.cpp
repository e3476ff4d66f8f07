/*
 * Assembles social-network app events and their parameters, and also builds small JSON messages.
 * The default parameters are gathered afresh from the application's state at each call, and
 * LogAppEvent passes an event on only when a network exists and is initialised; otherwise the
 * event is dropped, not queued.
 */
#include "app/tracking/KWOFBEvent.h"

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/User.h"

namespace {
engine::SocialNetwork* network() {
    return engine::Services::current().social.get();
}
}  // namespace

KWOFBEvent::Parameters KWOFBEvent::defaultParams() {
    Parameters p;
    p["fbid"] = network() ? network()->appId() : std::string();
    p["ref"] = GameApplication::referrer();
    p["ver"] = engine::Device::appVersion();
    if (!(inSignInOrHomeScene && inSignInOrHomeScene())) {
        if (GameApplication::connection()) p["game"] = getgamename(GameApplication::connectionGameId());
        p["vip"] = std::to_string(GameApplication::user().vip);
    }
    return p;
}

void KWOFBEvent::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                             const Parameters& parameters) {
    if (!network() || !network()->isInitialised()) return;
    network()->logAppEvent(logEvent, valueToSum, engine::SocialParameters(parameters.begin(), parameters.end()));
}

std::string KWOFBEvent::getgamename(int gid) {
    const GameInfo* info = GameCatalogue::find(gid);
    // A game that is not in the catalogue, or has no tracking name, is reported by its number: an
    // unlisted gid 7 gives "7".
    return info && !info->trackingName.empty() ? std::string(info->trackingName) : std::to_string(gid);
}

std::string KWOFBEvent::build(const std::string& evname, float sum, const JSONNode* jarr) {
    JSONNode message;
    // "IOS_Login" goes out as "M_Login"; other names pass unchanged.
    message.add("ev", Utils::replaceAll(evname, "IOS_", "M_"));
    message.add("sum", sum);
    // With a null jarr the key is left out altogether.
    if (jarr) message.add("jarr", *jarr);
    return message.toChannelText();
}

JSONNode KWOFBEvent::buildParam(const std::string& pname, const std::string& value) {
    JSONNode param;
    param.add("param", pname);
    param.add("value", value);
    return param;
}
