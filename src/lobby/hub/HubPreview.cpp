/*
 * Registers a preview scene for each tab kind. Opening one fills in the made-up user, writes the
 * wanted tab into TabRequest's static fields and then runs the hub scene's own builder, so the
 * request has to be set before the build.
 */
#include "lobby/hub/HubPreview.h"

#include <cctype>

#include "app/GameApplication.h"
#include "app/records/PaymentManager.h"
#include "app/records/TabRequest.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "session/ServerClient.h"
#include "session/User.h"

// A made-up user on a connection that never connects (and that the watchdog leaves alone).
void HubPreview::signIn() {
    User& user = GameApplication::user();
    user.id = 1001;
    user.name = "lananh";
    user.ag = 1'250'000;
    user.vip = 3;
    user.loginInfo.name = "lananh";
    // A connection that already exists is kept, so a second preview reuses the first one's.
    if (!GameApplication::connection()) {
        auto connection = ServerClient::create();
        connection->setOnConnecting(true);
        connection->gameId = 8005;
        GameApplication::setConnection(connection);
    }
    PaymentManager::card_enable = true;
    PaymentManager::sms_enable = true;
    PaymentManager::exchange_rate_enable = true;
}

namespace {

void add(const std::string& name, STabType type, int position) {
    engine::Scenes::add(name, [type, position] {
        HubPreview::signIn();
        TabRequest::tabsType = type;
        TabRequest::currentTabPos = position;
        // The hub's builder is looked up when the preview opens, so the order of registration does
        // not matter.
        if (auto build = engine::Scenes::builder(GameApplication::STABSSCENE)) build();
    });
}

}  // namespace

void HubPreview::registerScenes() {
    // Relies on the kinds being numbered from 0 to CHATROOM without gaps.
    for (int i = 0; i <= static_cast<int>(STabType::CHATROOM); ++i) {
        auto type = static_cast<STabType>(i);
        std::string name = TabRequest::nameOf(type);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        add("preview-hub-" + name, type, 0);
    }
    add("preview-hub-help-terms", STabType::HELP, 1);
}
