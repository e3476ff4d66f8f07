#include "engine/services/Services.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override { Services::reset(); }
    void TearDown() override { Services::reset(); }
};

TEST_F(ServicesTest, SocialStandInAnswersNotAvailableAndRecords) {
    auto& social = *Services::current().social;
    bool initCalled = false;
    // The callback says only that init has finished, not that the network can be used: it runs
    // here while isInitialised() stays false.
    social.init([&] { initCalled = true; });
    EXPECT_TRUE(initCalled);
    EXPECT_FALSE(social.isInitialised());

    std::vector<SocialResult> results;
    auto keep = [&](const SocialResult& r) { results.push_back(r); };
    social.signInWithReadPermissions({"public_profile", "email", "user_friends"}, keep);
    social.graphQuery("/me?fields=id,name", keep);
    social.appRequest("Chơi cùng nhé", {"42"}, "Mời", R"({"from":"7"})", keep);
    social.shareLink("https://ferro.example/", "Ferro", "", keep);
    // Stops the test on a wrong count, since the loop below would pass on an empty vector without
    // checking anything.
    ASSERT_EQ(results.size(), 4u);
    for (const auto& r : results) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, SocialNetwork::NOT_AVAILABLE);
    }
    EXPECT_FALSE(social.isSignedIn());
    EXPECT_EQ(social.accessToken(), "");
    social.logAppEvent("LumoFaLoginClick", 1.0f, {{"username", "an"}});
    social.setAppId("1234");
    EXPECT_EQ(social.appId(), "1234");

    auto& recording = dynamic_cast<RecordingSocialNetwork&>(social);
    // The whole list is compared, so order matters and an extra entry fails. An app request is
    // written with its third argument, the title, ahead of the message, and setAppId and the
    // getters leave no entry.
    EXPECT_EQ(recording.calls,
              (std::vector<std::string>{"init", "signIn public_profile,email,user_friends", "graph /me?fields=id,name",
                                        R"(appRequest Mời: Chơi cùng nhé -> 42 data {"from":"7"})",
                                        "shareLink https://ferro.example/", "event LumoFaLoginClick"}));
    ASSERT_EQ(recording.events.size(), 1u);
    EXPECT_EQ(recording.events[0].valueToSum, 1.0f);
    EXPECT_EQ(recording.events[0].parameters.at("username"), "an");
}

TEST_F(ServicesTest, SocialStandInMadeAvailableSignsInAndAnswersScriptedQueries) {
    auto social = std::make_shared<RecordingSocialNetwork>();
    // Set before init, because init is where it takes effect on isInitialised(): the same call
    // left that false in the test above.
    social->available = true;
    social->graphAnswers["/me/friends"] = R"({"data":[]})";
    Services::current().social = social;
    social->init(nullptr);
    EXPECT_TRUE(social->isInitialised());
    SocialResult signIn, friends, unknown;
    social->signInWithReadPermissions({"public_profile"}, [&](const SocialResult& r) { signIn = r; });
    EXPECT_TRUE(signIn.ok);
    EXPECT_TRUE(social->isSignedIn());
    EXPECT_EQ(social->accessToken(), "stand-in-token");
    social->graphQuery("/me/friends", [&](const SocialResult& r) { friends = r; });
    // A path without a scripted answer fails even when the network is available, so a test has to
    // fill graphAnswers for each query it wants to succeed.
    social->graphQuery("/other", [&](const SocialResult& r) { unknown = r; });
    EXPECT_EQ(friends.body, R"({"data":[]})");
    EXPECT_FALSE(unknown.ok);
    social->signOut();
    EXPECT_FALSE(social->isSignedIn());
    EXPECT_EQ(social->accessToken(), "");
}

TEST_F(ServicesTest, PushAttributionAnalyticsAndErrorReportingStandIns) {
    auto push = std::make_shared<RecordingPushService>();
    Services::current().push = push;
    std::vector<std::string> messages;
    // Nothing takes messages before init, so this one is refused. It is not held back for later
    // either: the list checked below has only the message delivered after init.
    EXPECT_FALSE(push->deliver({"early", {}}));
    push->init("00000000-0000-0000-0000-000000000000", "",
               [&](const PushNotification& n) { messages.push_back(n.message); });
    push->sendTag("userid", "7");
    push->sendTag("vip", "2");
    push->deleteTag("vip");
    EXPECT_TRUE(push->deliver({"Có quà", {{"k", "v"}}}));
    EXPECT_EQ(messages, std::vector<std::string>{"Có quà"});
    // The tags are the current state rather than a history, so "vip", sent and then deleted,
    // leaves no trace.
    EXPECT_EQ(push->tags, (std::map<std::string, std::string>{{"userid", "7"}}));

    auto& attribution = dynamic_cast<RecordingInstallAttribution&>(*Services::current().attribution);
    std::string failure;
    // Only validationFailed is given. The calls below must therefore get by with the other three
    // handlers null.
    attribution.configure("devkey", "club.ferro", false, false,
                          {.validationSucceeded = nullptr,
                           .validationFailed = [&](const std::string& why) { failure = why; },
                           .conversionData = nullptr,
                           .conversionFailed = nullptr});
    attribution.reportLaunch();
    attribution.validatePurchase("gold1", "receipt", "1.99", "USD");
    EXPECT_TRUE(attribution.configured);
    EXPECT_FALSE(attribution.sandbox);
    EXPECT_EQ(attribution.launches, 1);
    EXPECT_EQ(failure, "not available");

    EXPECT_EQ(Services::current().analytics->carrierName(), "");
    Services::current().errorReporting->report("boom");
    EXPECT_EQ(Services::current().errorReporting->persistentObjectName(), RecordingErrorReporting::OBJECT_NAME);
}

TEST_F(ServicesTest, WebViewStandInRecordsAndIsNotAvailable) {
    auto view = Services::current().webViews->create();
    EXPECT_FALSE(view->available());
    view->setLoadOnCreate(false);
    view->setShowWhenLoaded(true);
    view->setToolBar(false);
    view->setSpinner(true);
    view->setInsets({10, 30, 20, 30});
    view->load("https://ferro.example/luatchoi/huongdan.html");
    // No frame is run between these calls and the checks, so visible() has to change at once, and
    // it does so although available() is false.
    view->show(false, 0.4);
    EXPECT_TRUE(view->visible());
    view->hide(false, 0.4);
    EXPECT_FALSE(view->visible());
    auto& factory = dynamic_cast<RecordingWebViewFactory&>(*Services::current().webViews);
    ASSERT_EQ(factory.made.size(), 1u);
    EXPECT_EQ(factory.made[0]->loaded, std::vector<std::string>{"https://ferro.example/luatchoi/huongdan.html"});
    EXPECT_EQ(factory.made[0]->insets.left, 30);
    EXPECT_FALSE(factory.made[0]->toolBar);
}

TEST_F(ServicesTest, StoreStandInFailsUntilMadeAvailable) {
    auto& store = dynamic_cast<RecordingStore&>(*Services::current().store);
    std::vector<std::string> seen;
    // The four handlers write to one list, which lets the checks cover the order between different
    // callbacks as well as their texts.
    Store::Listener listener{
        .initialised = [&] { seen.push_back("initialised"); },
        .initialisationFailed = [&](const std::string& why) { seen.push_back("init failed " + why); },
        .purchased = [&](const std::string& id, const std::string& receipt) { seen.push_back(id + " " + receipt); },
        .purchaseFailed = [&](const std::string& id, const std::string& why) { seen.push_back(id + " failed " + why); },
    };
    store.initialise({"gold_1", "gold_2"}, listener);
    store.buy("gold_1");
    // Starts as true so that the check below passes only if the callback really ran and answered
    // false.
    bool allowed = true;
    store.canMakePayments([&](bool a) { allowed = a; });
    EXPECT_FALSE(allowed);
    EXPECT_FALSE(store.isInitialised());
    EXPECT_TRUE(store.products().empty());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"init failed PurchasingUnavailable", "gold_1 failed PurchasingUnavailable"}));

    seen.clear();
    store.available = true;
    store.initialise({"gold_1", "gold_2"}, listener);
    ASSERT_EQ(store.products().size(), 2u);
    store.buy("gold_2");
    // Plays the store's answer to the purchase. Buying alone reports nothing, or the list below
    // would hold a further entry; confirming the consumption goes to `consumed` and not to the
    // listener.
    store.completePurchase("gold_2", "receipt-text");
    store.confirmConsumed("gold_2");
    EXPECT_EQ(seen, (std::vector<std::string>{"initialised", "gold_2 receipt-text"}));
    EXPECT_EQ(store.consumed, std::vector<std::string>{"gold_2"});
}

}  // namespace
}  // namespace engine
