/*
 * Turns calls from the scene into events on EventSink, passing cells and unit values on unchanged.
 * It holds no state and tests nothing, so whether an operation is allowed at that moment is
 * decided by the handlers in Manage.
 */
#include "roulette/ClickSystem.h"

#include "app/records/RouletteEventSink.h"

namespace Roulette {

void ClickSystem::PointDown(engine::Node* cell) {
    EventSink::onCellPointDown(cell);
}
void ClickSystem::PointUp(engine::Node* cell) {
    EventSink::onCellPointUp(cell);
}
void ClickSystem::bet(engine::Node* cell) {
    EventSink::onCellClick(cell);
}
void ClickSystem::changeUnitBet(int u) {
    EventSink::onChangeUnitBet(u);
}
void ClickSystem::spin() {
    EventSink::onSendSpin();
}
void ClickSystem::rebetAndspin() {
    EventSink::onRebetAndSpin();
}
void ClickSystem::doubleBet() {
    EventSink::onDoubleBet();
}
void ClickSystem::doubleRebet() {
    EventSink::onDoubleRebet();
}
void ClickSystem::undo() {
    EventSink::onUndo();
}
void ClickSystem::rebet() {
    EventSink::onRebet();
}
void ClickSystem::clear() {
    EventSink::onClear();
}
void ClickSystem::back() {
    EventSink::onExit();
}

// These drive the spin show: Manage answers the first by starting the next camera clip, and the
// other two only count during an answered spin.
void AnimatorEvent::CamDownComplete() {
    EventSink::onCamDown();
}
void AnimatorEvent::CamForwardComplete() {
    EventSink::onCamForward();
}
void AnimatorEvent::CamBackComplete() {
    EventSink::onCamBack();
}

}  // namespace Roulette
