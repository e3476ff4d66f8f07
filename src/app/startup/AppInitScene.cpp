/*
 * Hands the push and attribution services their settings when the scene starts. Nothing here waits
 * for an answer: results and failures come back through callbacks that only write to the log.
 * configure() precedes reportLaunch(), so the launch is reported with key, bundle id and callbacks
 * in place.
 */
#include "app/startup/AppInitScene.h"

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"

void AppInitScene::start() {
    engine::Services& services = engine::Services::current();
    // The editions without a push account of their own start the service with an empty id.
    services.push->init(GameApplication::pushAppId(), GameApplication::pushSenderId(), onNotification);

    engine::InstallAttribution::Callbacks callbacks;
    callbacks.validationSucceeded = [](const std::string& result) { Debug::Log("validation: " + result); };
    callbacks.validationFailed = [](const std::string& error) { Debug::Log("validation failed: " + error); };
    callbacks.conversionData = [](const std::map<std::string, std::string>& data) {
        // Logs only how many values came, not the values.
        Debug::Log("conversion data: " + std::to_string(data.size()) + " values");
    };
    callbacks.conversionFailed = [](const std::string& error) { Debug::Log("conversion data failed: " + error); };
    services.attribution->configure(GameApplication::setting(engine::Settings::ATTRIBUTION_KEY),
                                    GameApplication::bundleID(), false, false, std::move(callbacks));
    services.attribution->reportLaunch();
}

// Static, so start() can pass it as a callback that depends on no scene object.
void AppInitScene::onNotification(const engine::PushNotification& notification) {
    Debug::Log(notification.message);
}
