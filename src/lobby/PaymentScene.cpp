/*
 * Lays out the top-up screen node by node and then drives it. The factory makes the title, a
 * button for each way of paying and an empty promotion label, and adds the controller last.
 * start() finds these nodes again by path, so the names in the factory and the paths it binds have
 * to match. Leaving goes through backToHome(), which chooses the next scene from previousScene.
 */
#include "lobby/PaymentScene.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/records/PaymentManager.h"
#include "app/records/ScreenState.h"
#include "app/tracking/Tracking.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"

void PaymentScene::registerScene() {
    engine::Scenes::add(GameApplication::PAYMENTSCENE, [] {
        engine::Node& root = ScreenChrome::root("PaymentCanvas");
        ScreenChrome::title(root, "Nạp Gold");
        const Strings& t = *Strings::instance();
        engine::Node& ways = ui::node(root, "Ways", {.anchor = {0.5f, 0.5f}, .position = {0, 40}, .size = {1000, 120}});
        const std::pair<const char*, std::string> entries[] = {{"Card", t.gameplay_payment_card()},
                                                               {"Sms", t.gameplay_payment_sms()},
                                                               {"Atm", t.gameplay_payment_atm()},
                                                               {"Iap", t.gameplay_payment_iap()}};
        // Centres fall at -360, -120, 120 and 360: buttons 220 wide at steps of 240 leave gaps of
        // 20 and keep the row centred.
        float x = -360;
        for (const auto& [name, caption] : entries) {
            ui::button(ways, name, {.position = {x, 0}, .size = {220, 90}}, "btn_blue", caption);
            x += 240;
        }
        ui::label(root, "Promotion", {.anchor = {0.5f, 0.5f}, .position = {0, -90}, .size = {1000, 80}}, "",
                  ui::type::BODY.withColour(ui::palette::GOLD).wrapped());
        root.add<PaymentScene>();
    });
}

void PaymentScene::start() {
    SuperScene::start();
    if (!ScreenChrome::signedIn()) return;
    user_ = ScreenChrome::backAndUser(*this, [this] { backToHome(); });
    // The configuration names the ways that are on; without one every way shows.
    JSONParseResult parsed = JSONNode::parse(ScreenState::paymentRawData);
    JSONNode* config = parsed && parsed.node().isObject() ? &parsed.node() : nullptr;
    for (const char* way : {"Card", "Sms", "Atm", "Iap"}) {
        std::string key(way);
        // The node is "Card" while the configuration key is "card". The cast to unsigned char is
        // needed because tolower is undefined for negative values.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A way is hidden only when its key is there and reads as false; a missing key leaves its
        // button on.
        if (auto node = bind<engine::Node>(std::string("Ways/") + way))
            node->setActive(!config || !config->has(key) || config->getBool(key));
    }
    // A message of five bytes or fewer counts as no promotion and empties the label. Longer text
    // is escaped, so markup characters in it show as they are.
    if (auto promotion = bind<engine::Text>("Promotion"))
        promotion->setText(PaymentManager::kmMessage.size() > 5 ? engine::Markup::escape(PaymentManager::kmMessage)
                                                                : "");
    updateInfo();
}

void PaymentScene::updateInfo() {
    user_.show(GameApplication::user());
}

void PaymentScene::backToHome() {
    SoundManager::playButtonClicked();
    if (const auto& c = connection()) c->sendUAG();
    const std::string self = GameApplication::PAYMENTSCENE;
    // A previousScene that names this screen would only load it again, so home takes its place, as
    // it does when none is recorded.
    std::string target = previousScene && *previousScene != self ? *previousScene : GameApplication::HOMESCENE;
    engine::Scenes::load(target);
    Tracking::changeScene(previousScene.value_or(""), false);
    previousScene = self;
}
