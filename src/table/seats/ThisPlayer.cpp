#include "table/seats/ThisPlayer.h"

#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"

void ThisPlayer::setOnPlayingPosition() {
    auto g = game();
    if (!g) return;
    if (auto position = g->getViewPositionOfPlayer(*this)) updatePostion(*position, false);
}

void ThisPlayer::countDownReady(float seconds) {
    if (viewControl) viewControl->startCountDown(seconds);
}
