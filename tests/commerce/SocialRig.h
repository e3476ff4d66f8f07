#pragma once
// The chat and mail screens against devserver: the user "lananh" (VIP 3) signed in on a real connection to a
// devserver that plays tests/commerce/scenarios/social.json (chat lines relayed, mail lists answered), and the
// service messages the client sent, as the server received them.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <memory>
#include <string>
#include <vector>

#include "app/session/FlowRig.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "hub/STabsScene.h"

namespace socialtest {

using namespace flowtest;

inline std::string scenarioFile() {
    return std::string(FERRO_SOURCE_DIR) + "/tests/commerce/scenarios/social.json";
}

class SocialRig {
  public:
    test_support::DevServer server;
    FlowRig rig{&server};
    std::shared_ptr<ServerClient> client;

    // Another scenario, and the web host's fixture set, for the screens that need them.
    explicit SocialRig(const std::string& scenario = scenarioFile(), const std::string& fixtures = {})
        : server(scenario, fixtures) {
        GameApplication::user().loginInfo = LoginInfo{"lananh", "secret-pw", 502, "127.0.0.1", 8005};
        client = ServerClient::create();
        client->gameId = 8005;
        GameApplication::setConnection(client);
        GameApplication::user().updateData(1001, 250000, "lananh", 0);
        GameApplication::user().vip = 3;
        client->login(GameApplication::user().loginInfo, 0);
    }

    // Opens the hub; the first time, once the sign-in answer has been handled there.
    STabsScene& open(STabType type, int position) {
        TabRequest::tabsType = type;
        TabRequest::currentTabPos = position;
        rig.open(GameApplication::STABSSCENE);
        auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
        if (!hub) throw std::runtime_error("the tab hub did not open");
        if (!rig.runUntil([] { return GameApplication::user().id == 77; }))
            throw std::runtime_error("no sign-in answer");
        return *hub;
    }

    // Every service message of that evt the server received, oldest first, as compact JSON: texts quoted,
    // numbers bare, as they travelled.
    std::vector<std::string> sent(const std::string& evt) const {
        std::vector<std::string> out;
        for (const auto& line : server.recordLines()) {
            rapidjson::Document d;
            d.Parse(line.c_str());
            if (d.HasParseError() || !d.IsObject() || !d.HasMember("json") || !d["json"].IsObject()) continue;
            const auto& json = d["json"];
            if (!json.HasMember("evt")) continue;
            const auto& e = json["evt"];
            const std::string got = e.IsString() ? e.GetString() : e.IsInt() ? std::to_string(e.GetInt()) : "";
            if (got != evt) continue;
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            json.Accept(writer);
            out.emplace_back(buffer.GetString());
        }
        return out;
    }
    // Waits until the server has received n such messages (true) or the time is up.
    bool waitSent(const std::string& evt, std::size_t n) {
        return rig.runUntil([&] { return sent(evt).size() >= n; });
    }

    std::size_t toasts(const std::string& text) const { return rig.lines("Toast: " + text).size(); }

    static void type(engine::Ref<engine::InputField> field, const std::string& text) {
        field->setText("");
        engine::testing::typeText(field->node(), text, false);
    }
};

}  // namespace socialtest
