/*
 * Sets three of the home screen's captions once at start; a label that was not bound is skipped.
 */
#include "lobby/home/HomeSceneTextInit.h"

#include "engine/widgets/Text.h"
#include "texts/Strings.h"

void HomeSceneTextInit::start() {
    const Strings& t = *Strings::instance();
    if (napGold) napGold->setText(t.dialog_common_join_game_dialog_op3());
    if (freeGold) freeGold->setText(t.free_gold());
    if (fanPage) fanPage->setText(t.common_setting_fanpage());
}
