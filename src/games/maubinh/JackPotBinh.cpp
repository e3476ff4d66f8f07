/*
 * Shows the jackpot amount one character per text slot and the switch's sprite according to
 * isRunJackPot. A press only sends a request; whoever changes the flag must call
 * updateSpriteJackPot afterwards.
 */
#include "games/maubinh/JackPotBinh.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/maubinh/MauBinhSends.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"

void JackPotBinh::awake() {
    for (std::size_t i = 0; i < SLOTS; ++i) number[i] = bind<engine::Text>("Digits/n" + std::to_string(i));
    bt_jackpot = bind<engine::Button>("Switch");
    // The callback uses this widget, so the widget owns the subscription.
    if (bt_jackpot) own(bt_jackpot->onClick([this] { sendJackPot(); }));
    updateSpriteJackPot();
}

void JackPotBinh::sendJackPot() {
    if (const auto& connection = GameApplication::connection()) connection->send(MauBinhSends::jackpotSwitch);
}

void JackPotBinh::updateSpriteJackPot() {
    if (!bt_jackpot) return;
    const std::string& sprite = isRunJackPot ? sp_on : sp_off;
    if (auto* image = bt_jackpot->node().get<engine::Image>()) image->setSprite(sprite);
}

void JackPotBinh::updateMoneyJackpot(std::int64_t gold) {
    const std::string digits = std::to_string(gold);
    const std::size_t len = digits.size();
    // For 1250, slot 9 shows the last character, 0, and slot 6 shows 1, three from the right;
    // slots 0 to 5 lie beyond the four characters and are blanked, which clears a longer earlier
    // amount.
    for (std::size_t slot = 0; slot < SLOTS; ++slot) {
        if (!number[slot]) continue;
        // Slot SLOTS - len + j shows character j.
        const std::size_t fromRight = SLOTS - 1 - slot;
        number[slot]->setText(fromRight < len ? std::string(1, digits[len - 1 - fromRight]) : std::string());
    }
}
