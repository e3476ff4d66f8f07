#pragma once
// What the football and lottery panel tests share: devserver with the bets scenario and the demo's web
// documents, a user signed in on a real connection to it, the tab hub opened on a kind and tab, the device in
// UTC+7, and readers of devserver's records (the web requests, the channel texts received).
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/session/FlowRig.h"
#include "engine/Time.h"
#include "engine/widgets/Text.h"
#include "hub/STabsScene.h"
#include "support/DevServer.h"
#include "ui/ListView.h"

namespace bettest {

inline std::string scenario(const std::string& name) {
    return std::string(FERRO_SOURCE_DIR) + "/tests/minigames/scenarios/" + name;
}

class BetRig : public ::testing::Test {
  protected:
    explicit BetRig(const std::string& scenarioName = "bets.json")
        : server(scenario(scenarioName), "demo"), rig(&server) {}

    void SetUp() override {
        engine::Time::setTimeZoneOffsetMinutes(7 * 60);
        GameApplication::user().updateData(1001, 250000, "lananh", 0);
        GameApplication::user().loginInfo = LoginInfo{"lananh", "secret-pw", 502, "127.0.0.1", 8005};
        client = ServerClient::create();
        GameApplication::setConnection(client);
        client->login(GameApplication::user().loginInfo, 0);
    }
    void TearDown() override { engine::Time::setTimeZoneOffsetMinutes(std::nullopt); }

    STabsScene& open(STabType type, int position) {
        TabRequest::tabsType = type;
        TabRequest::currentTabPos = position;
        rig.open(GameApplication::STABSSCENE);
        auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
        if (!hub) throw std::runtime_error("the tab hub did not open");
        return *hub;
    }

    template <class Panel>
    static Panel& panelOf(STabsScene& hub) {
        auto* p = dynamic_cast<Panel*>(hub.panel(Panel::NAME));
        if (!p) throw std::runtime_error(std::string("no panel ") + Panel::NAME);
        return *p;
    }

    // The web requests devserver answered, as "path?k=v&k=v" in the order they came.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& line : server.httpRecordLines()) {
            rapidjson::Document d;
            d.Parse(line.c_str());
            if (d.HasParseError() || !d.IsObject() || !d.HasMember("path")) continue;
            std::string r = d["path"].GetString();
            if (d.HasMember("query") && d["query"].IsObject()) {
                char sep = '?';
                for (auto& m : d["query"].GetObject()) {
                    r += sep + std::string(m.name.GetString()) + "=" + m.value.GetString();
                    sep = '&';
                }
            }
            out.push_back(r);
        }
        return out;
    }
    std::size_t requestsTo(const std::string& pathAndQuery) const {
        std::size_t n = 0;
        for (const auto& r : requests()) n += r == pathAndQuery;
        return n;
    }

    // The service-channel texts devserver received whose message is of this evt, exactly as they came.
    std::vector<std::string> received(const std::string& evt) const {
        std::vector<std::string> out;
        for (const auto& line : server.recordLines()) {
            rapidjson::Document d;
            d.Parse(line.c_str());
            if (d.HasParseError() || !d.IsObject() || !d.HasMember("json") || !d.HasMember("fields")) continue;
            const auto& json = d["json"];
            const auto& fields = d["fields"];
            if (!json.IsObject() || !json.HasMember("evt") || !json["evt"].IsString() || json["evt"].GetString() != evt)
                continue;
            if (fields.IsObject() && fields.HasMember("servicedata") && fields["servicedata"].IsString())
                out.push_back(fields["servicedata"].GetString());
        }
        return out;
    }

    static std::string text(engine::Node& row, const std::string& path) {
        engine::Node* n = row.findChild(path);
        if (!n) return "<no " + path + ">";
        if (auto* t = n->get<engine::Text>()) return t->text();
        engine::Node* inner = n->findChild("Text");
        auto* t = inner ? inner->get<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    static bool shown(engine::Node& row, const std::string& path) {
        engine::Node* n = row.findChild(path);
        return n && n->activeSelf();
    }
    // Row i of a list, once the list has bound it.
    engine::Node& row(ui::ListView& list, std::size_t i) {
        rig.engine.frames(1);
        engine::Node* n = list.rowNode(i);
        if (!n) throw std::runtime_error("row " + std::to_string(i) + " is not bound");
        return *n;
    }

    test_support::DevServer server;
    flowtest::FlowRig rig;
    std::shared_ptr<ServerClient> client;
};

}  // namespace bettest
