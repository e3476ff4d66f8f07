#pragma once
// What the money-screen tests share: the session-flow rig signed in through the login form against a devserver
// playing tests/commerce/scenarios/money.json (its service answers, payment configuration, card page and shop
// catalogues), the card template pointed at that card page, and a store and SMS composer that record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/records/PaymentManager.h"
#include "app/session/FlowRig.h"
#include "commerce/payment/Purchaser.h"
#include "engine/services/Services.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Markup.h"
#include "lobby/login/LoginScene.h"
#include "support/DevServer.h"

namespace moneytest {

using namespace flowtest;

inline std::string scenario() {
    return std::string(FERRO_SOURCE_DIR) + "/tests/commerce/scenarios/money.json";
}

class MoneyRig {
  public:
    MoneyRig() {
        engine::Services::current().store = store;
        engine::Services::current().sms = sms;
        Purchaser::instance().reset();
    }
    ~MoneyRig() {
        Purchaser::instance().reset();
        PaymentManager::url_payment_card.clear();
        PaymentManager::sms_enable = PaymentManager::iap_ios_enable = PaymentManager::card_enable = false;
        GameApplication::boot.url_paymentconfig.clear();
    }

    // Signs in through the login form and waits for the home scene.
    bool signIn() {
        rig.open(GameApplication::LOGINSCENE);
        auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
        if (!login || !rig.runUntil([] { return !FlowRig::overlayShown(); })) return false;
        engine::testing::typeText(login->text_acc->node(), "lananh", false);
        engine::testing::typeText(login->text_pass->node(), "secret-pw", false);
        OperatorGame::games = {8005};
        if (!FlowRig::click(*FlowRig::button("LoginPanel/LoginButton"))) return false;
        if (!rig.runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); })) {
            for (const auto& line : rig.log.all()) std::fprintf(stderr, "%s\n", line.c_str());
            return false;
        }
        PaymentManager::url_payment_card = server.webHost() + "/card?u=%name%&ma=%pin%&so=%serial%&nm=%type%";
        GameApplication::boot.url_paymentconfig = server.webHost() + "/payment/config";
        return true;
    }

    // The web host's record lines of requests to `path`.
    std::vector<std::string> requests(const std::string& path) const {
        std::vector<std::string> found;
        for (const auto& line : server.httpRecordLines())
            if (line.find("\"" + path) != std::string::npos) found.push_back(line);
        return found;
    }
    // The service messages of that evt the game server received.
    std::vector<std::string> received(const std::string& evt) const {
        return server.recordLinesWith({"\\\"evt\\\":" + evt});
    }
    // Runs frames (the client handles what comes back meanwhile) until the server has received `count` of them.
    bool waitReceived(const std::string& evt, std::size_t count) {
        return rig.runUntil([&] { return received(evt).size() >= count; });
    }
    // The server's answers wait in the connection's queue, none handed over, until released: what the screen
    // shows while a request is out holds however soon the answer comes.
    static void holdAnswers() { GameApplication::connection()->lockProcessing(); }
    static void releaseAnswers() { GameApplication::connection()->unLockProcessing(); }
    // Answers of the server that have reached the client and been handled.
    bool settle(const std::function<bool()>& done) { return rig.runUntil(done); }

    test_support::DevServer server{scenario()};
    FlowRig rig{&server};
    std::shared_ptr<engine::RecordingStore> store = std::make_shared<engine::RecordingStore>();
    std::shared_ptr<engine::RecordingSmsComposer> sms = std::make_shared<engine::RecordingSmsComposer>();
};

}  // namespace moneytest
