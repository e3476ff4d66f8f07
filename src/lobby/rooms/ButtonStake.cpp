/*
 * Builds the stake button as a template and runs its click. An instance binds its parts in
 * awake(), and setData() then gives it a stake, a player count and a picture; the stake kept there
 * is what joinTable() checks against the user's gold and sends to the server. A click without a
 * current scene or a connection sends nothing.
 */
#include "lobby/rooms/ButtonStake.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "lobby/LobbySends.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"

void ButtonStake::registerTemplate() {
    // Built at the size it is shown at: a text's size does not follow its node's scale.
    engine::Templates::add(TEMPLATE, [](engine::Node& root) {
        ui::Place{.size = {260, 211}}.applyTo(root);
        root.add<engine::Image>().setSprite("stake_0").setRaycastTarget(true);
        root.add<engine::Button>();
        ui::label(root, "Stake", {.anchor = {0.5f, 0}, .position = {0, 82}, .size = {236, 50}}, "",
                  ui::type::DISPLAY.withSize(40).withColour(ui::palette::WHITE));
        ui::image(root, "PlayersIcon", {.anchor = {0.5f, 0}, .position = {-30, 23}, .size = {22, 22}}, "icon_person");
        ui::label(root, "Players", {.anchor = {0.5f, 0}, .position = {34, 23}, .size = {100, 30}}, "",
                  ui::type::BODY.withSize(20).withAlign(engine::TextAlign::Left).withColour(ui::palette::CREAM));
        // Added last, so the button and the "Stake" and "Players" labels that awake() looks for
        // are already there.
        root.add<ButtonStake>();
    });
}

void ButtonStake::awake() {
    button = node().get<engine::Button>();
    s_stake = bind<engine::Text>("Stake");
    s_ccus = bind<engine::Text>("Players");
    if (button) own(button->onClick([this] { joinTable(); }));
}

// Has to run before a click counts for anything: stake is 0 until then. It can be called again to
// refresh the same button.
void ButtonStake::setData(int value, int ccus, const std::string& picture) {
    if (s_stake) s_stake->setText(BaseUtils::formatCurrency(value, true));
    if (s_ccus) s_ccus->setText(std::to_string(ccus));
    if (auto* image = node().get<engine::Image>()) image->setSprite(picture);
    stake = value;
}

void ButtonStake::joinTable() {
    SoundManager::playButtonClicked();
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    // Ten stakes in 64 bits: a stake near the top of the range does not wrap round to a small number.
    if (static_cast<long long>(GameApplication::user().ag) < 10LL * stake) {
        // With a stake of 500 the limit is 5000: 4999 gold ends here with the message, while
        // exactly 5000 goes on.
        scene->showInfoDialog(NOT_ENOUGH_GOLD);
        return;
    }
    // The scene's own connection comes first; the application's is used when the scene has none.
    const auto& connection = scene->connection() ? scene->connection() : GameApplication::connection();
    if (!connection) return;
    connection->send(LobbySends::playAtStake, stake);
    scene->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
}
