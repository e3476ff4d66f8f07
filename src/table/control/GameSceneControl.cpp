/*
 * Looks up the control layer's widgets by name and runs the exchange that changes the table's
 * stake. A press on the stake button passes the local checks and requests the options;
 * showGameSettingPanel then slides the panel in. Slider moves turn into an option index and store
 * that option's stake in newStake, which the confirm button sends. The slider position and the
 * stake are tied together by settingStep and TableGame::tableOptionList, so the list must be
 * filled before the panel opens.
 */
#include "table/control/GameSceneControl.h"

#include <cmath>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/TableGame.h"
#include "table/TableSends.h"
#include "table/decor/BGControl.h"
#include "table/model/Game.h"
#include "table/scene/GameNotification.h"
#include "table/scene/InvitePlayerBoxControl.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

// What the setting button says when the stake cannot change now.
constexpr const char* NOT_HOST = "Bạn phải là chủ bàn mới chỉnh sửa được mức cược bàn chơi.";
constexpr const char* NOT_WAITING = "Mức cược bàn chỉ được thay đổi khi ván bài chưa bắt đầu.";

// Empty when either the node or the component on it is missing, so callers can skip the wiring
// with one test.
template <class T>
engine::Ref<T> component(engine::Node& root, std::string_view path) {
    engine::Node* n = root.findChild(path);
    T* c = n ? n->get<T>() : nullptr;
    return c ? engine::Ref<T>(c) : engine::Ref<T>();
}

}  // namespace

// Fields are bound before the subscriptions below, because the slider's subscription tests its
// field. The subscriptions are handed to own, as their callbacks capture this.
void GameSceneControl::awake() {
    engine::Node& root = node();
    gameNotification = bind<GameNotification>("GameNotification");
    bgControl = find<BGControl>("BGControl");
    inviteBoxControl = bind<InvitePlayerBoxControl>("InviteBox");
    btn_start = bind<engine::Button>("btn_start");
    gameSettingPanel = bind<engine::Node>("GameSettingPanel");
    gameSettingValue = bind<engine::Text>("GameSettingPanel/Value");
    gameSettingSlider = bind<engine::Slider>("GameSettingPanel/Slider");
    // The panels that other parts of the client fill; a table scene without one of them goes on without it.
    for (auto [field, path] : {std::pair{&gamePanel, "GamePanel"}, std::pair{&chatPanel, "ChatPanel"},
                               std::pair{&PlayerOption, "PlayerOption"}, std::pair{&flyEmo, "FlyEmo"},
                               std::pair{&topControler, "TopControler"}, std::pair{&jackpot, "Jackpot"}})
        *field = root.findChild(path);

    if (auto stake = find<engine::Button>(STAKE_BUTTON)) own(stake->onClick([this] { sendShowGameSettingPanel(); }));
    if (gameSettingSlider) own(gameSettingSlider->onValueChanged([this](float v) { updateGameSettingSliderValue(v); }));
    if (auto confirmButton = component<engine::Button>(root, "GameSettingPanel/Confirm"))
        own(confirmButton->onClick([this] { newTableSettingRequest(); }));
    if (auto closeButton = component<engine::Button>(root, "GameSettingPanel/Close"))
        own(closeButton->onClick([this] { hideGameSettingPanel(); }));
}

// An unknown game id finds no catalogue row and hides the jackpot, just as a row without one does.
void GameSceneControl::start() {
    const GameInfo* info = GameCatalogue::find(GameApplication::connectionGameId());
    if (jackpot) jackpot->setActive(info && info->jackpot);
}

// --- the stake panel -------------------------------------------------------------------------------------------------

void GameSceneControl::sendShowGameSettingPanel() {
    SoundManager::playButtonClicked();
    auto game = Game::current();
    SuperScene* scene = SuperScene::instance();
    if (!game || !scene) return;
    // The user's seat is tested first: with no user and no host, two null pointers would compare
    // equal and pass as host.
    if (!game->thisPlayer || game->hostPlayer() != game->thisPlayer) {
        scene->showInfoDialog(NOT_HOST);
        return;
    }
    if (game->state() != Game::State::WAITING) {
        scene->showInfoDialog(NOT_WAITING);
        return;
    }
    // Only the request goes out here. The loading dialog stays up until showGameSettingPanel
    // dismisses it.
    if (const auto& connection = GameApplication::connection()) connection->send(TableSends::stakeOptions);
    scene->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
}

// The distance between neighbouring options on a slider from 0 to 1: five options give 0.25, so
// option 3 stands at 0.75. The test for more than one option also prevents a division by zero.
float GameSceneControl::settingStep() const {
    const std::size_t n = TableGame::tableOptionList.size();
    return n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
}

void GameSceneControl::showSettingStake(int value) {
    if (gameSettingValue) gameSettingValue->setText("$" + Utils::formatNumber(value));
}

void GameSceneControl::showGameSettingPanel() {
    Debug::Log("showGameSettingPanel");
    if (SuperScene* scene = SuperScene::instance()) scene->dismissWaittingDialog();
    auto game = Game::current();
    const int stake = game ? game->stake : 0;
    // Each opening starts from the table's stake, so a confirm without a move asks for no change.
    newStake = stake;
    // A slide still running is cancelled first, or opening during a close would leave two moves
    // pulling the panel to different places.
    if (gameSettingPanel) {
        engine::Tween::cancel(*gameSettingPanel);
        engine::Tween::moveLocalX(*gameSettingPanel, PANEL_SHOWN_X, PANEL_SLIDE_SECONDS);
    }
    showSettingStake(stake);
    const auto& options = TableGame::tableOptionList;
    // Stays 0 when the table's stake is not among the options: the knob then rests on the first
    // option while the label and newStake keep the table's stake. With duplicate stakes the first
    // match is taken.
    float value = 0;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].stakevalue == stake) {
            value = settingStep() * static_cast<float>(i);
            break;
        }
    if (gameSettingSlider) {
        gameSettingSlider->setValue(value, false);
        // One option or none: there is nothing to choose between.
        gameSettingSlider->setInteractable(options.size() > 1);
    }
}

// Rounds to the nearest option, then puts the knob exactly on it. With five options, 0.6 / 0.25 +
// 0.5 is 2.9, so option 2 is chosen and the knob moves to 0.5.
void GameSceneControl::updateGameSettingSliderValue(float value) {
    const auto& options = TableGame::tableOptionList;
    const float step = settingStep();
    // A zero step gives index 0: a lone option is chosen, while an empty list fails the range
    // check below and leaves newStake as it was.
    const auto i = step > 0 ? static_cast<std::size_t>(std::floor(value / step + 0.5f)) : 0;
    if (i >= options.size()) {
        Debug::LogWarning("table setting: no stake option at slider " + std::to_string(value));
        return;
    }
    newStake = options[i].stakevalue;
    showSettingStake(newStake);
    if (gameSettingSlider) gameSettingSlider->setValue(step * static_cast<float>(i), false);
}

void GameSceneControl::newTableSettingRequest() {
    // Catches the 0 that newStake holds before the panel has opened, or after it opened without a
    // game.
    if (newStake < 1) {
        Debug::LogWarning("table setting: no stake below 1 is asked for");
        return;
    }
    // The gold asked for is ten times the stake, so a stake of 500 asks for 5000. The game adds
    // its own options to the message before it is sent.
    JSONNode message = TableSends::setting(newStake, Gold::product(newStake, SETTING_GOLD_FACTOR));
    if (auto game = Game::current()) game->addSettingOptions(message);
    if (const auto& connection = GameApplication::connection()) connection->sendAs(TableSends::setting, message);
}

// newStake is left alone; the next opening sets it again, so a choice that was closed without
// confirming is forgotten.
void GameSceneControl::hideGameSettingPanel() {
    if (!gameSettingPanel) return;
    engine::Tween::cancel(*gameSettingPanel);
    engine::Tween::moveLocalX(*gameSettingPanel, PANEL_HIDDEN_X, PANEL_SLIDE_SECONDS);
}

// Judged by position, not by a flag: the dividing point is halfway, at -940. A sliding panel
// therefore changes its answer in mid-slide, and one standing exactly at the midpoint counts as
// hidden.
bool GameSceneControl::gameSettingPanelShown() const {
    return gameSettingPanel && gameSettingPanel->transform().localPosition().x > (PANEL_SHOWN_X + PANEL_HIDDEN_X) / 2;
}
