/*
 * Turns two sliders running from 0 to 1 into a stake and a player count, and sends them as a
 * request for a new table. awake() ties the sliders to updateSliderValue and updateCapacity, which
 * map a position to an entry of optionsList or songuoichois and repaint the panel. The stake is
 * looked up again from the slider when newTable() runs, while the count is kept in selectedCap.
 * setValues() only stores the options, so it belongs before show(), which redraws the texts once
 * start() has run.
 */
#include "lobby/rooms/NewTableOptions.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/dialogs/DialogInfo.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "protocol/ParamUtil.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/TableGame.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace {

// A toggle that is not bound counts as off, so its parameter is still sent, as 0.
int on(const engine::Ref<engine::Toggle>& toggle) {
    return toggle && toggle->isOn() ? 1 : 0;
}

}  // namespace

NewTableOptions::NewTableOptions() : edition(GameApplication::gameApp) {}

std::vector<int> NewTableOptions::playerCounts(int game) {
    const GameInfo* info = GameCatalogue::find(game);
    std::vector<int> counts;
    // Counts run from 2 up to the game's seats, or up to 4 for a game the catalogue does not know:
    // 6 seats give 2, 3, 4, 5, 6.
    for (int n = 2; n <= (info ? info->seats : 4); ++n) counts.push_back(n);
    return counts;
}

TableOptions NewTableOptions::ownOptions() const {
    const GameInfo* info = GameCatalogue::find(gameId);
    return info ? info->tableOptions : TableOptions::None;
}

void NewTableOptions::awake() {
    if (slider) own(slider->onValueChanged([this](float v) { updateSliderValue(v); }));
    if (capacitySlider) own(capacitySlider->onValueChanged([this](float v) { updateCapacity(v); }));
    if (newTableBtn) own(newTableBtn->onClick([this] { newTable(); }));
}

void NewTableOptions::start() {
    started_ = true;
    const Strings& t = *Strings::instance();
    // show() may have run first and filled the counts for the connection's game; they are kept
    // then.
    if (songuoichois.empty()) songuoichois = playerCounts(gameId);
    if (slider) slider->setValue(0);
    // The right end stands for the largest count. The change reaches updateCapacity through the
    // callback set in awake(), where the index is clamped to the last entry.
    if (capacitySlider) capacitySlider->setValue(1);
    if (title) title->setText(t.common_tableoptions_title());
    if (createNewTableText) createNewTableText->setText(t.common_tableoptions_create_button_text());
    if (stakeText) stakeText->setText(t.common_tableoptions_stake_text());
    if (chanFunctions) chanFunctions->setActive(ownOptions() == TableOptions::Chan);
    if (xitoFunctions) xitoFunctions->setActive(ownOptions() == TableOptions::XiTo);
    if (text_taoban) text_taoban->setText(t.common_tableoptions_title());
    if (text_songuoichoi) text_songuoichoi->setText(t.common_tableoptions_create_button_sonnguoichoi());
    // A slider that starts where it already stood reports no change: the first stake is shown all the same.
    if (slider) updateSliderValue(slider->value());
}

void NewTableOptions::show() {
    node().setActive(true);
    for (auto& toggle : toogleGroup)
        if (toggle) toggle->setIsOn(false, false);
    if (auto c = GameApplication::connection()) gameId = c->gameId;
    songuoichois = playerCounts(gameId);
    if (banlance)
        banlance->setText(Strings::instance()->lobby_newtable_account_balance() + "$" +
                          BaseUtils::formatNumber(GameApplication::user().ag));
    // Shown again: the sliders stay where the user left them, the texts follow the new options.
    if (started_) {
        if (slider) updateSliderValue(slider->value());
        if (capacitySlider) updateCapacity(capacitySlider->value());
    }
}

void NewTableOptions::dismiss() {
    SoundManager::playButtonClicked();
    node().setActive(false);
}

const TableOptionItem* NewTableOptions::getCurrentOption(float value) {
    const int n = static_cast<int>(optionsList.size());
    // Without options the result is null and both step fields keep their earlier values, so each
    // caller has to test the pointer. Otherwise it points into optionsList and goes stale once
    // setValues() replaces the list.
    if (n == 0) return nullptr;
    increasePercent = 1.0f / static_cast<float>(n);
    if (songuoichois.size() > 1) increaseCapPercent = 1.0f / static_cast<float>(songuoichois.size() - 1);
    // Each of the n options owns an equal slice of the slider. With 8 options the step is 0.125,
    // so 0.3 gives trunc(2.4) = 2, the third option; the far end, 1, gives 8 and is clamped to 7.
    int index = static_cast<int>(std::trunc(value / increasePercent));
    index = std::clamp(index, 0, n - 1);
    return &optionsList[static_cast<std::size_t>(index)];
}

const TableOptionItem* NewTableOptions::getCurrentOption() {
    return getCurrentOption(slider ? slider->value() : 0);
}

void NewTableOptions::updateSliderValue(float value) {
    const TableOptionItem* option = getCurrentOption(value);
    if (!option) return;
    if (stakeValues) stakeValues->setText(BaseUtils::formatCurrency(option->stakevalue, true));
    const bool sablon = edition == GameApp::Sablon;
    engine::Colour text = option->ennable
                              ? (sablon ? engine::Colour::rgba(255, 255, 0) : engine::Colour::rgba(251, 255, 0))
                              : (sablon ? engine::Colour::rgba(165, 165, 165) : engine::Colour::white());
    // The button is only recoloured for a refused stake, not disabled: newTable() needs the click
    // to explain the refusal.
    engine::Colour plate = option->ennable
                               ? engine::Colour::white()
                               : (sablon ? engine::Colour::rgba(255, 255, 255, 45) : engine::Colour::black());
    if (stakeValues) stakeValues->setColour(text);
    if (newTableBtn)
        if (auto* image = newTableBtn->node().get<engine::Image>()) image->setColour(plate);
    // Set again at each update, so moving the stake slider replaces a choice the user made by
    // hand: a stake of 1000 switches the guide on, 2000 switches it off.
    if (tg_hgdan) tg_hgdan->setIsOn(option->stakevalue < GUIDE_BELOW);
}

void NewTableOptions::updateCapacity(float value) {
    const int m = static_cast<int>(songuoichois.size());
    if (m == 0) return;
    // The slider is cut into m equal slices, but its knob is then put on one of m evenly spread
    // stops from 0 to 1. With the counts 2, 3, 4 a value of 0.4 gives trunc(1.2) = 1, so 3
    // players, and the knob moves to 1 / 2 = 0.5. A single count has no second stop, and m - 1
    // would be a division by zero.
    int index = static_cast<int>(std::trunc(value / (1.0f / static_cast<float>(m))));
    index = std::clamp(index, 0, m - 1);
    selectedCap = songuoichois[static_cast<std::size_t>(index)];
    if (capacitySlider && m > 1) capacitySlider->setValue(static_cast<float>(index) / static_cast<float>(m - 1), false);
    if (tvSelectedCap) tvSelectedCap->setText(std::to_string(selectedCap));
}

void NewTableOptions::plus() {
    // Called for its side effect: it brings increasePercent up to date with the number of options.
    // If there have been no options yet the step is still 0 and the slider stays put.
    getCurrentOption();
    if (slider && increasePercent > 0) slider->setValue(std::clamp(slider->value() + increasePercent, 0.0f, 1.0f));
}

void NewTableOptions::minus() {
    getCurrentOption();
    if (slider && increasePercent > 0) slider->setValue(std::clamp(slider->value() - increasePercent, 0.0f, 1.0f));
}

void NewTableOptions::plusCapacity() {
    // The step is the distance between two stops, 1 / (m - 1), not the width of a slice, 1 / m.
    // Stop i lies at i / (m - 1), which is inside slice i, so one step changes the count by one:
    // with three counts, 0 goes to 0.5, and trunc(1.5) = 1 is the second count.
    if (songuoichois.size() > 1) increaseCapPercent = 1.0f / static_cast<float>(songuoichois.size() - 1);
    if (capacitySlider && increaseCapPercent > 0)
        capacitySlider->setValue(std::clamp(capacitySlider->value() + increaseCapPercent, 0.0f, 1.0f));
}

void NewTableOptions::minusCapacity() {
    if (songuoichois.size() > 1) increaseCapPercent = 1.0f / static_cast<float>(songuoichois.size() - 1);
    if (!capacitySlider || increaseCapPercent <= 0) return;
    Debug::Log(fmt::format("cvalue truoc==> {}", capacitySlider->value()));
    capacitySlider->setValue(std::clamp(capacitySlider->value() - increaseCapPercent, 0.0f, 1.0f));
    Debug::Log(fmt::format("cvalue sau==> {}", capacitySlider->value()));
}

std::vector<game::io::protocol::Param> NewTableOptions::extraParams() const {
    std::vector<game::io::protocol::Param> params;
    if (ownOptions() == TableOptions::Chan) {
        params.push_back(ParamUtil::intParam("Type", on(tg_ga)));
        params.push_back(ParamUtil::intParam("Guide", on(tg_hgdan)));
        params.push_back(ParamUtil::intParam("Fail", on(tg_denlang)));
    } else if (ownOptions() == TableOptions::XiTo) {
        // Xi To reuses the name "Type" with other values than Chan, 3 or 0, taken from tg_xito_cbt
        // alone. Games with neither set of options send an empty list.
        params.push_back(ParamUtil::intParam("Type", on(tg_xito_cbt) ? 3 : 0));
    }
    return params;
}

void NewTableOptions::newTable() {
    SoundManager::playButtonClicked();
    const TableOptionItem* option = getCurrentOption();
    if (!option) return;
    SuperScene* scene = SuperScene::instance();
    // A refused stake ends here in every case; without a scene to show the message it ends
    // silently.
    if (!option->ennable) {
        if (!scene) return;
        DialogInfo info = DialogInfo::OneChoiceDialog();
        info.content = Strings::instance()->dialog_common_tableoptions_error_not_enough_gold();
        info.positiveText = Strings::instance()->dialog_common_ok();
        scene->showDialog(info);
        return;
    }
    // The scene's own connection comes first, the application's is the fallback, the same order as
    // RoomLists::connection().
    const auto& connection = scene && scene->connection() ? scene->connection() : GameApplication::connection();
    if (!connection) return;
    connection->sendCreateGame(option->stakevalue, selectedCap, extraParams());
    if (scene) scene->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
}

void NewTableOptions::setTestValues() {
    optionsList = {{100, true, false},  {200, true, true},   {500, true, false},    {1000, true, false},
                   {2000, true, false}, {5000, true, false}, {10000, false, false}, {20000, false, false}};
}
