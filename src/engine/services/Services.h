#pragma once
// The outside services the client talks to through seams. Each starts as its stand-in (recording, and answering
// "not available" where this platform has nothing real); the program or a test puts others in place.
#include <memory>

#include "engine/services/AnalyticsService.h"
#include "engine/services/ErrorReporting.h"
#include "engine/services/InstallAttribution.h"
#include "engine/services/PushService.h"
#include "engine/services/SmsComposer.h"
#include "engine/services/SocialNetwork.h"
#include "engine/services/Store.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/WebView.h"

namespace engine {

struct Services {
    std::shared_ptr<SocialNetwork> social = std::make_shared<RecordingSocialNetwork>();
    std::shared_ptr<PushService> push = std::make_shared<RecordingPushService>();
    std::shared_ptr<InstallAttribution> attribution = std::make_shared<RecordingInstallAttribution>();
    std::shared_ptr<AnalyticsService> analytics = std::make_shared<StandInAnalyticsService>();
    std::shared_ptr<ErrorReporting> errorReporting = std::make_shared<RecordingErrorReporting>();
    std::shared_ptr<WebViewFactory> webViews = std::make_shared<RecordingWebViewFactory>();
    std::shared_ptr<Store> store = std::make_shared<RecordingStore>();
    std::shared_ptr<SmsComposer> sms = std::make_shared<RecordingSmsComposer>();
    std::shared_ptr<UrlOpener> urlOpener = std::make_shared<RecordingUrlOpener>();

    // Main thread.
    static Services& current();
    // Every seam back to a fresh stand-in.
    static void reset();
};

}  // namespace engine
