/*
 * Drives the player panel: it mirrors name, gold and bet into their texts, skipping those not set,
 * and switches the betting buttons by state. At start it disables betting, wires the settings box
 * and gives the chips their values; a chip click then goes out through EventSink. Stakes come back
 * in through updateBet, which moves gold into the bet.
 */
#include "roulette/UserInfo.h"

#include "app/GameApplication.h"
#include "app/records/RouletteEventSink.h"
#include "base/BaseUtils.h"
#include "base/Gold.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "roulette/Manage.h"
#include "roulette/UnitInfo.h"
#include "session/User.h"
#include "table/seats/SeatAvatar.h"

namespace Roulette {

void UserInfo::setUserName(const std::string& n) {
    _userName = n;
    // The field keeps the raw name; the escaping is for the label, where markup characters in a
    // name would otherwise be read as formatting.
    if (userTrans) userTrans->setText(engine::Markup::escape(n));
}

void UserInfo::setGold(Gold::Amount g) {
    _gold = g;
    if (goldTrans) goldTrans->setText(BaseUtils::formatNumber(g));
}

// With gold 1000 and no bet, a val of 200 leaves gold 800 and bet 200; a negative val moves stakes
// back. A reset ignores val and zeroes the bet without returning gold, so the caller must set the
// gold itself.
void UserInfo::updateBet(int val, bool reset) {
    if (reset) {
        _totalBet = 0;
        if (betTrans) betTrans->setText("0");
        return;
    }
    _totalBet = Gold::clamp(Gold::sum(_totalBet, val));
    setGold(Gold::sum(_gold, -static_cast<Gold::Amount>(val)));
    if (betTrans) betTrans->setText(BaseUtils::formatNumber(_totalBet));
}

void UserInfo::controlButton(const std::string& status) {
    auto show = [](const engine::Ref<engine::Button>& b, bool on) {
        if (b) b->node().setActive(on);
    };
    auto enable = [](const engine::Ref<engine::Button>& b, bool on) {
        if (b) b->setInteractable(on);
    };
    const engine::Ref<engine::Button>* betting[] = {&clearBtn, &undoBtn, &doubleBtn, &spinBtn};
    const engine::Ref<engine::Button>* rebets[] = {&rebetAndSpinBtn, &rebetAndDoubleBtn, &rebetBtn};
    if (status == "START") {
        for (auto* b : rebets) show(*b, false);
        for (auto* b : betting) enable(*b, false);
    } else if (status == "BET") {
        for (auto* b : rebets) show(*b, false);
        // Both calls are needed: NEW leaves these buttons hidden, while START and SPIN leave them
        // disabled.
        for (auto* b : betting) show(*b, true), enable(*b, true);
    } else if (status == "SPIN") {
        for (auto* b : betting) enable(*b, false);
    } else if (status == "NEW") {
        for (auto* b : rebets) show(*b, true);
        for (auto* b : betting) show(*b, false);
    }
}

void UserInfo::updateValueChips() {
    // The ladder follows the user's own gold, not the displayed amount that stakes reduce: 99999
    // makes the third chip 100, 100000 makes it 1000.
    const Gold::Amount ag = GameApplication::user().ag;
    const auto& values = ChipLadder::values(ag);
    const auto& labels = ChipLadder::labels(ag);
    for (std::size_t i = 0; i < bt_chips.size(); ++i) {
        valueChips[i] = values[i];
        if (!bt_chips[i]) continue;
        if (auto* label = bt_chips[i]->node().getInChildren<engine::Text>(true)) label->setText(labels[i]);
        // The handler reads valueChips at click time, so it sends the value of the latest ladder.
        own(bt_chips[i]->onClick([this, i] { EventSink::onChangeUnitBet(valueChips[i]); }));
    }
}

void UserInfo::start() {
    controlButton("START");
    url = GameApplication::user().avatarUrl();
    if (header) {
        if (engine::Node* box = header->findChild("SettingContent")) {
            settingBox = engine::Ref<engine::Node>(*box);
            box->setActive(false);
        }
        if (engine::Node* settings = header->findChild("Settings"))
            if (auto* button = settings->get<engine::Button>()) own(button->onClick([] { EventSink::onExit(); }));
        if (settingBox) {
            if (engine::Node* exit = settingBox->findChild("Exit"))
                if (auto* button = exit->get<engine::Button>()) own(button->onClick([] { EventSink::onExit(); }));
            if (engine::Node* toggle = settingBox->findChild("Toggle"))
                if (auto* t = toggle->get<engine::Toggle>())
                    own(t->onValueChanged([](bool on) { Manage::enableSound = on; }));
        }
    }
    // The chips are live before the avatar arrives, and the avatar is fetched once, from the allowed hosts.
    updateValueChips();
    if (!url.empty() && rawImage) SeatAvatar::load(*this, url, rawImage);
}

}  // namespace Roulette
