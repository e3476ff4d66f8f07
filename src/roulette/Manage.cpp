/*
 * Runs a round of roulette from events: clicks become bets in the ChipStore, whose onChangeBet
 * events come back to changeBet and move the total on the player panel. sendSpin locks the table
 * and sends the stakes; the answer enters at spin, and camera events then lead to the result show,
 * the totem's moves and finishSpin. The server's reply to that reaches finish, which books the win
 * and resets the table. m_Spinning, answered_, forwardSeen_ and backSeen_ record how far the round
 * has come, and each stage tests them before it acts.
 */
#include "roulette/Manage.h"

#include <memory>

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/records/RouletteEventSink.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "engine/widgets/Animator.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "roulette/Ball.h"
#include "roulette/BetHandle.h"
#include "roulette/ChipStore.h"
#include "roulette/ResultDisplay.h"
#include "roulette/RouletteSends.h"
#include "roulette/Statistic.h"
#include "roulette/TableFrame.h"
#include "roulette/UserInfo.h"
#include "session/ServerClient.h"
#include "session/User.h"

namespace Roulette {

namespace {

// Changes the alpha alone and keeps the colour; a button without an Image on its node is left as
// it is.
void setNormalAlpha(engine::Button& button, float alpha) {
    if (auto* image = button.node().get<engine::Image>()) image->setColour(image->colour().withAlpha(alpha));
}

}  // namespace

void Manage::awake() {
    own(EventSink::onCellClick.add([this](engine::Node* c) { cellClick(c); }));
    own(EventSink::onCellPointDown.add([this](engine::Node* c) { cellDown(c); }));
    own(EventSink::onCellPointUp.add([this](engine::Node* c) { cellUp(c); }));
    own(EventSink::onChangeUnitBet.add([this](int v) { unitChange(v); }));
    own(EventSink::onClear.add([this] { clear(); }));
    own(EventSink::onExit.add([this] { exit(); }));
    own(EventSink::onRebet.add([this] { rebet(); }));
    own(EventSink::onRebetAndSpin.add([this] { rebetAndSpin(); }));
    own(EventSink::onDoubleBet.add([this] { doubleBet(); }));
    own(EventSink::onDoubleRebet.add([this] { doublerebet(); }));
    own(EventSink::onSendSpin.add([this] { sendSpin(); }));
    own(EventSink::onUndo.add([this] { undo(); }));
    // The store does not touch the player panel; its changes of stake reach the panel through this
    // event.
    own(EventSink::onChangeBet.add([this](int a) { changeBet(a); }));
    own(EventSink::onCamDown.add([this] { camDownComplete(); }));
    own(EventSink::onCamForward.add([this] { camForwardComplete(); }));
    own(EventSink::onCamBack.add([this] { camBackComplete(); }));
    own(EventSink::onSpin.add([this](int n, Gold::Id id, Gold::Amount g) { spin(n, id, g); }));
    own(EventSink::onFinish.add([this](Gold::Amount g) { finish(g); }));
    own(EventSink::onAMFinish.add([this](Gold::Amount g) { AMFinish(g); }));
}

void Manage::start() {
    const User& user = GameApplication::user();
    if (Player) {
        Player->setGold(user.ag);
        Player->setUserName(user.name);
    }
    if (chipStore) {
        const auto& values = ChipLadder::values(user.ag);
        // The ladder has to supply at least as many values as unitInfo has entries. They are set
        // before unitChange, which finds the chip to enlarge by its value.
        for (std::size_t i = 0; i < chipStore->unitInfo.size(); ++i) chipStore->unitInfo[i].value = values[i];
        unitChange(chipStore->unitInfo[0].value);
    }
}

// This is the gold on the player panel, not the one in the session user. Without a panel it is 0,
// so a bet with a positive stake is refused.
Gold::Amount Manage::gold() const {
    return Player ? Player->gold() : 0;
}

Gold::Amount Manage::shownGold() const {
    // With 1000 gold and 200 on the board the result is 800; once the answer has come, nothing is
    // taken off. answered_ stays true after a spin until the next request, so m_Spinning has to be
    // tested with it.
    const int onBoard = m_Spinning && answered_ ? 0 : total();
    return Gold::sum(GameApplication::user().ag, -static_cast<Gold::Amount>(onBoard));
}

int Manage::total() const {
    return Player ? Player->totalBet() : 0;
}

// Also covers a missing store, so callers may use chipStore once this is true.
bool Manage::lastSpinExists() const {
    return chipStore && chipStore->o_dict.has_value();
}

void Manage::notEnough() {
    if (SuperScene* scene = SuperScene::instance()) scene->showInfoDialog(NOT_ENOUGH);
}

engine::Node* Manage::numberCell(int n) const {
    return chipStore && chipStore->CellParent ? chipStore->CellParent->findChild(BetHandle::cellName(n)) : nullptr;
}

void Manage::setCellAlpha(int n, float alpha) {
    if (engine::Node* c = numberCell(n))
        if (auto* button = c->get<engine::Button>()) setNormalAlpha(*button, alpha);
}

void Manage::playCamera(const char* clip) {
    if (camera) camera->play(clip);
}

// m_UnitBet still names the old chip during the loop and is set last. Choosing the same chip again
// runs both branches: it goes back to size 1 and grows to 1.2 anew.
void Manage::unitChange(int v) {
    if (chipStore)
        for (UnitInfo& unit : chipStore->unitInfo) {
            if (!unit.selector) continue;
            if (unit.value == m_UnitBet) {
                engine::Tween::cancel(*unit.selector);  // a chip chosen a moment ago stops growing
                unit.selector->transform().setLocalScale({1, 1, 1});
            }
            if (unit.value == v)
                engine::Tween::scale(*unit.selector, {1.2f, 1.2f, 1.2f}, 0.1f).ease(engine::Ease::Linear);
        }
    m_UnitBet = v;
}

// Lights the number cells that the pressed cell covers, not the pressed cell as such; cellUp takes
// the alpha back to 0.
void Manage::cellDown(engine::Node* cell) {
    if (BetHandle* h = cell ? cell->get<BetHandle>() : nullptr)
        for (int n : h->Values) setCellAlpha(n, 0.9f);
}

void Manage::cellUp(engine::Node* cell) {
    if (BetHandle* h = cell ? cell->get<BetHandle>() : nullptr)
        for (int n : h->Values) setCellAlpha(n, 0);
}

void Manage::cellClick(engine::Node* cell) {
    if (m_Spinning || !cell) return;
    if (!m_ReadyForBet) {
        playCamera("TableTop");
        m_ReadyForBet = true;
        return;
    }
    BetHandle* h = cell->get<BetHandle>();
    if (!h || !chipStore) return;
    // The unit is staked on each covered number: 10 on a cell of 18 numbers needs 180. The factors
    // are widened first so that the product is not formed in int.
    if (gold() < static_cast<std::int64_t>(m_UnitBet) * static_cast<std::int64_t>(h->Values.size())) {
        notEnough();
        return;
    }
    chipStore->Add(*cell, m_UnitBet, h->PlaceChipAtCell);
}

void Manage::changeBet(int amount) {
    if (!Player) return;
    // Has to come before updateBet, since a total of 0 is what marks the first bet.
    if (Player->totalBet() == 0) Player->controlButton("BET");
    Player->updateBet(amount, false);
}

void Manage::undo() {
    if (m_Spinning || !chipStore) return;
    // Undoing the only step raises onClear, which leads to clear below.
    chipStore->undo();
}

// Also reached from the store's undo. The buttons depend on whether a saved board exists that
// could be bet again.
void Manage::clear() {
    if (Player) Player->controlButton(lastSpinExists() ? "NEW" : "START");
    if (total() >= 1) {
        // The store's Clear raises no event, so the total is taken down here first.
        changeBet(-total());
        if (chipStore) chipStore->Clear();
    }
}

void Manage::rebet() {
    // Restore replaces the board and reports its full stake as new, so it may only run while
    // nothing is staked.
    if (m_Spinning || total() > 0 || !lastSpinExists()) return;
    if (chipStore->getTotalOld() > static_cast<std::int64_t>(gold())) return notEnough();
    chipStore->Restore();
}

// sendSpin tests the total that rebet raises through onChangeBet, so that event must be handled
// before the second call. When bets are already down, rebet does nothing and those bets are spun.
void Manage::rebetAndSpin() {
    rebet();
    sendSpin();
}

void Manage::doubleBet() {
    if (m_Spinning || total() < 1 || !chipStore) return;
    // Doubling costs the present total once more: with 300 on the board, 300 gold is enough and
    // 299 is not.
    if (total() > gold()) return notEnough();
    chipStore->doubleBet();
}

void Manage::doublerebet() {
    if (m_Spinning || !lastSpinExists()) return;
    // The whole doubled board has to be paid: a saved total of 100 needs 200.
    if (2 * static_cast<std::int64_t>(chipStore->getTotalOld()) > gold()) return notEnough();
    chipStore->doubleRebet();
}

void Manage::sendSpin() {
    if (m_Spinning) return;
    if (total() <= 0 || !chipStore) return notEnough();
    m_Spinning = true;
    // Cleared for each request, so that the camera events and the answer of this spin are accepted
    // once more.
    answered_ = forwardSeen_ = backSeen_ = false;
    if (Player) Player->controlButton("SPIN");
    const NumberStakes stakes = chipStore->getSendString();
    dictBet.clear();
    num.clear();
    ag.clear();
    // Both texts are built in one pass, so that entries at the same place belong together: 15 on 1
    // and 10 on 2 give "1;2;" and "15;10;".
    for (const auto& [number, amount] : stakes) {
        dictBet[number] = amount;
        num += std::to_string(number) + ";";
        ag += std::to_string(amount) + ";";
        if (number == 0) Debug::LogError("kakakak ===> " + num);
    }
    sendService(num, ag);
}

void Manage::sendService(const std::string& numbers, const std::string& amounts) {
    // The amounts go out before the numbers, the reverse of this method's own parameters.
    if (const auto& c = GameApplication::connection()) c->send(RouletteSends::bets, amounts, numbers);
}

// Accepts one answer per request. answered_ is set only after the number has passed the range
// test, and the panel's controls stay off until finish.
void Manage::spin(int number, Gold::Id id, Gold::Amount goldAfter) {
    if (!m_Spinning || answered_) {
        Debug::LogWarning("rl: no spin of this table waits for an answer (spin " + std::to_string(id) + ")");
        return;
    }
    if (number < 0 || number > 36) {
        Debug::LogWarning("rl: " + std::to_string(number) + " is not on the wheel");
        endOffTheWheel(number, id, goldAfter);
        return;
    }
    answered_ = true;
    if (Player) {
        // Back to 0, because finish counts the win up in this text.
        if (Player->winTrans) Player->winTrans->setText(BaseUtils::formatNumber(0));
        Player->ActiveControlPanel(false);
    }
    playCamera("TableDown");
    m_IdMatch = id;
    // Added before the show, which takes the winning number from statistic->getCurrent().
    if (statistic) statistic->Add(number);
    if (Player) Player->setGold(goldAfter);
    if (ball) ball->spin(number);
}

void Manage::endOffTheWheel(int number, Gold::Id id, Gold::Amount goldAfter) {
    // The server has taken the stakes (its gold says so) and waits for the end of this spin before it takes
    // another: the spin ends here, with nothing to show, and the table takes bets where the camera stands.
    m_IdMatch = id;
    finishSpin();
    // ResetGame sets m_ReadyForBet to false, which would spend the next cell click on the camera
    // alone.
    const bool ready = m_ReadyForBet;
    ResetGame();
    m_ReadyForBet = ready;
    if (Player) {
        Player->setGold(goldAfter);
        Player->ActiveControlPanel(true);
    }
    if (SuperScene* scene = SuperScene::instance())
        scene->showInfoDialog(
            fmt::format(OFF_THE_WHEEL, number, BaseUtils::formatNumber(goldAfter), GameApplication::COIN));
}

void Manage::camDownComplete() {
    playCamera("CamForward");
}

// forwardSeen_ lets one CameraBack start per spin, even if the clip's event comes again.
void Manage::camForwardComplete() {
    if (!m_Spinning || !answered_ || forwardSeen_) return;
    forwardSeen_ = true;
    startRoutine(CameraBack(2));
}

engine::Routine Manage::CameraBack(float time) {
    co_await engine::seconds(time);
    playCamera("CamBack");
}

// Counts only after the forward clip of the same spin; backSeen_ keeps the show, and with it the
// finish message, from running twice.
void Manage::camBackComplete() {
    if (!m_Spinning || !forwardSeen_ || backSeen_) return;
    backSeen_ = true;
    displaySpinResult();
}

void Manage::displaySpinResult() {
    if (!statistic || statistic->empty()) return;
    const int n = statistic->getCurrent();
    if (Totem) {
        // Only x and z are taken from the winning cell, so the totem keeps its height. If the cell
        // is not found, the move ends where it began and still calls displayAllCellWin.
        engine::Vec3 at = Totem->transform().localPosition();
        if (engine::Node* c = numberCell(n)) {
            const engine::Vec3 target =
                space ? c->transform().positionIn(*Totem->parent()) : c->transform().worldPosition();
            at.x = target.x;
            at.z = target.z;
        }
        engine::Tween::moveLocal(*Totem, at, 1).onComplete([this] { displayAllCellWin(); });
    }
    showViewResult();
}

// Relies on displaySpinResult having checked that statistic exists and is not empty.
void Manage::showViewResult() {
    const int n = statistic->getCurrent();
    if (resultDisplay) resultDisplay->show(n, TableFrame::wheelPosition(n));
    statistic->display();
    startRoutine(hiddenResult(3));
}

void Manage::displayAllCellWin() {
    const int n = statistic && !statistic->empty() ? statistic->getCurrent() : -1;
    if (engine::Node* c = numberCell(n))
        if (BetHandle* h = c->get<BetHandle>(); h && !h->CellShowIfWin.empty())
            startRoutine(flashButton(h->CellShowIfWin, 1, 0.3f));
    // The wait and the move back take 2 seconds, so the flashing, 6 steps of 0.3 = 1.8 seconds, is
    // over before finishSpin.
    if (Totem) engine::Tween::moveLocal(*Totem, TOTEM_REST, 1).delay(1).onComplete([this] { finishSpin(); });
}

// The buttons are taken by value because the routine outlives the call that started it. From t = 1
// the alpha is 0.5 on odd steps and 0 on even ones, so the last step, 6, leaves them unlit.
engine::Routine Manage::flashButton(std::vector<engine::Ref<engine::Button>> buttons, int t, float time) {
    for (; t < 7; ++t) {
        co_await engine::seconds(time);
        for (auto& b : buttons)
            if (b) setNormalAlpha(*b, t % 2 == 1 ? 0.5f : 0);
    }
}

engine::Routine Manage::hiddenResult(float s) {
    co_await engine::seconds(s);
    if (resultDisplay) resultDisplay->hide();
}

void Manage::finishSpin() {
    Debug::LogError("finish chay vao day a");
    ++finishesSent_;
    if (const auto& c = GameApplication::connection()) c->send(RouletteSends::spinShown, m_IdMatch);
}

void Manage::finish(Gold::Amount win) {
    // A finish answer ends the spin whose answer came; one that comes before it belongs to a spin that ended
    // earlier (off the wheel) and only brings the gold up to date.
    if (!m_Spinning || !answered_) {
        Debug::LogWarning("frl: no spin of this table is waiting for its end");
        if (Player) Player->setGold(shownGold());
        return;
    }
    auto* source = node().get<engine::AudioSource>();
    if (win >= 1) {
        if (Player) {
            // The panel already holds the gold after the stakes: 800 with a win of 360 becomes
            // 1160, which updateRealGold then stores in the session user.
            Player->setGold(Gold::sum(Player->gold(), win));
            // The count-up runs for a second after this method returns, so it holds its own
            // reference and tests it at each step.
            engine::Ref<UserInfo> panel = Player;
            engine::Tween::value(node(), 0, static_cast<float>(win), 1, [panel](float v) {
                if (panel && panel->winTrans)
                    panel->winTrans->setText(BaseUtils::formatNumber(static_cast<Gold::Amount>(v)));
            });
            updateRealGold(Player->gold());
        }
        if (source) source->playOneShot(soundWin);
    } else if (source) {
        source->playOneShot(soundLose);
    }
    ResetGame();
    if (Player) Player->ActiveControlPanel(true);
    Utils::holdPackets(FINISH_PAUSE);
}

// Ends the round for finish and endOffTheWheel alike.
void Manage::ResetGame() {
    m_Spinning = false;
    m_ReadyForBet = false;
    if (chipStore) {
        // Save has to come before Clear, which empties dict; the saved copy is what rebet uses.
        chipStore->Save();
        chipStore->Clear();
    }
    if (Player) {
        // Clear reports no change of stake, so the panel's total is set here.
        Player->updateBet(0, true);
        Player->controlButton("NEW");
    }
}

void Manage::updateRealGold(Gold::Amount val) {
    GameApplication::user().ag = val;
}

// The amount only goes into the notice; the gold shown is worked out from the session user.
void Manage::AMFinish(Gold::Amount amount) {
    if (SuperScene* scene = SuperScene::instance())
        scene->showInfoDialog("Bạn được tặng " + BaseUtils::formatNumber(amount) + " " + GameApplication::COIN);
    // The stakes on the board stay taken off the gold shown.
    if (Player) Player->setGold(shownGold());
}

void Manage::exit() {
    // A previous scene that is unset or has an empty name leads to the home scene.
    const std::string target = SuperScene::previousScene.value_or(GameApplication::HOMESCENE);
    engine::Scenes::load(target.empty() ? GameApplication::HOMESCENE : target);
}

}  // namespace Roulette
