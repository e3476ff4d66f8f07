/*
 * Runs a pick game on one board at a time, driven by static flags that update() polls. checkStart
 * deals a board under the cover, a click on the cover slides it away, and checkClick marks a pick,
 * which handlePick() scores and reveals. showCoin() then deals the next board; after the third
 * pick showNote() shows the total, tells the server and raises ControlPlay::endGameMini so that
 * the machine goes on. The routines overlap, so their waits belong together: a pick's count-up
 * takes about 2.5 seconds, the next board comes after 4.
 */
#include "minigames/slots/BonusControl.h"

#include <charconv>

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "minigames/MiniGameSends.h"
#include "minigames/slots/ControlPlay.h"
#include "minigames/slots/SlotAnimation.h"
#include "minigames/slots/SlotAssets.h"
#include "minigames/slots/leafFly.h"
#include "session/ServerClient.h"

namespace {

// The cover at the back is the board's backdrop: its title and button show only while it is in front.
void coverInFront(engine::Node& cover, bool front) {
    if (front)
        cover.setAsLastSibling();
    else
        cover.setAsFirstSibling();
    for (const auto& child : cover.children()) child->setActive(front);
}

void setButtonClickable(engine::Node* item, bool on) {
    if (!item) return;
    if (engine::Node* b = item->findChild("Button"))
        if (auto* widget = b->get<engine::Button>()) widget->setInteractable(on);
}

bool isPicked(engine::Node& item) {
    auto* fly = item.get<leafFly>();
    return fly && fly->picked();
}

}  // namespace

void BonusControl::awake() {
    minigame = engine::Ref<engine::Node>(&node());
    if (engine::Node* n = node().findChild("area")) area = engine::Ref<engine::Node>(n);
    if (engine::Node* n = node().findChild("panel")) {
        panel = engine::Ref<engine::Node>(n);
        // Kept because opening the cover moves the panel; creatRandom() puts it back here for each
        // board.
        posPanelStart = n->transform().anchoredPosition();
        if (engine::Node* tab = n->findChild("bnt_tab"))
            if (auto* b = tab->get<engine::Button>()) own(b->onClick([this] { eventTab(); }));
    }
    if (engine::Node* n = node().findChild("pnl_endGame")) pnl_endGame = engine::Ref<engine::Node>(n);
    if (engine::Node* n = node().findChild("diemcong")) diemcong = engine::Ref<engine::Text>(n->get<engine::Text>());
    if (engine::Node* n = node().findChild("bnt_back"))
        if (auto* b = n->get<engine::Button>()) own(b->onClick([this] { back(); }));
    for (const auto& path : engine::Templates::under(SlotAssets::BONUS_FOLDER)) bo.push_back(path);
}

void BonusControl::update() {
    if (checkStart) startGame();
    if (checkClick) handlePick();
    // Moved on to 4 at once, so that the third pick starts the banner only once; startGame() sets
    // the count back to 0.
    if (count == 3) {
        startRoutine(showNote());
        count = 4;
    }
}

void BonusControl::destroyBoard() {
    for (auto& item : listBo)
        if (item) item->destroy();
    listBo.clear();
}

void BonusControl::startGame() {
    destroyBoard();
    creatRandom();
    checkStart = false;
    // dealtFor_ must go back with the counts: after a game left at its first pick it could still
    // be 1, and the new game's first pick would get no next board.
    count = count2 = dealtFor_ = 0;
    if (engine::Node* note = node().findChild("note")) note->setActive(false);
    if (diemcong) diemcong->setText("0");
    if (panel)
        if (engine::Node* tab = panel->findChild("bnt_tab"))
            if (auto* b = tab->get<engine::Button>()) b->setInteractable(true);
}

void BonusControl::setCoverLabel(const std::string& text) {
    if (!panel) return;
    if (engine::Node* label = panel->findChild("bnt_tab/Text"))
        if (auto* t = label->get<engine::Text>()) t->setText(text);
}

std::string BonusControl::coverLabel() const {
    engine::Node* label = panel ? panel->findChild("bnt_tab/Text") : nullptr;
    auto* t = label ? label->get<engine::Text>() : nullptr;
    return t ? t->text() : std::string();
}

std::string BonusControl::points() const {
    return diemcong ? diemcong->text() : std::string();
}

void BonusControl::creatRandom() {
    if (bo.empty() || !area) return;
    const std::size_t kinds = std::min<std::size_t>(bo.size(), 3);
    auto make = [&](float x, float y) {
        const auto index = static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(kinds)));
        engine::Node* item = engine::Templates::instantiate(bo[index], area.get());
        if (!item) return;
        item->transform().setLocalPosition({x, y, 0});
        item->transform().setLocalScale({1, 1, 0});
        listBo.emplace_back(item);
    };
    float x = -650;
    // Six columns at x -650, -350 and so on up to 850; columns 1, 3 and 5 get a second item 100 to
    // the right and 300 higher, which makes nine.
    for (int column = 1; column <= 6; ++column, x += 300) {
        const float h = static_cast<float>(engine::Random::range(-250, 100));
        make(x, h);
        if (column % 2 == 1) make(x + 100, h + 300);
    }
    // Each board comes with the cover closed over it; for the boards after the first, showCoin()
    // sends it to the back again at once.
    if (panel) {
        panel->transform().setAnchoredPosition(posPanelStart);
        coverInFront(*panel, true);
    }
    setCoverLabel("Click to play game!!");
}

// The button goes off before the slide, so that a second click cannot start it again; startGame()
// turns it on.
void BonusControl::eventTab() {
    if (panel)
        if (engine::Node* tab = panel->findChild("bnt_tab"))
            if (auto* b = tab->get<engine::Button>()) b->setInteractable(false);
    startRoutine(IeventTab());
}

engine::Routine BonusControl::IeventTab() {
    if (panel) engine::Tween::moveLocalY(*panel, 300, 1);
    // As long as the slide, so the cover drops behind the board only when it has moved up.
    co_await engine::seconds(1);
    if (panel) coverInFront(*panel, false);
}

void BonusControl::handlePick() {
    ++count;
    ++count2;
    startRoutine(upDiem(count2));
    // Pick 2 takes listDiem[1], 20 points; the clamp keeps the index inside the three values.
    const int pick = std::clamp(count, 1, 3);
    for (auto& ref : listBo) {
        engine::Node* item = ref.get();
        if (!item) continue;
        const int r = engine::Random::range(1, 10);
        engine::Node* label = item->findChild("Text");
        auto* text = label ? label->get<engine::Text>() : nullptr;
        if (isPicked(*item)) {
            if (text) text->setText("+" + std::to_string(listDiem[static_cast<std::size_t>(pick - 1)]));
        } else {
            if (text) text->setText("+" + std::to_string(randomDiem(r)));
            engine::Tween::alpha(*item, 0.7f, 0.5f);
            startRoutine(showCoin(ref));
        }
    }
    checkClick = false;
}

int BonusControl::randomDiem(int random) {
    // 7 gives 70; a number outside 1 to 9 gives 0.
    return random >= 1 && random <= 9 ? 10 * random : 0;
}

engine::Routine BonusControl::upDiem(int luot) {
    int shown = 0;
    if (diemcong) {
        // Starts from the number on show, so the total builds up over the picks: 10, then 30, then
        // 60. Text that is no number counts as 0.
        const std::string& s = diemcong->text();
        std::from_chars(s.data(), s.data() + s.size(), shown);
    }
    co_await engine::seconds(1);
    const int n = listDiem[static_cast<std::size_t>(std::clamp(luot, 1, 3) - 1)];
    for (int i = 0; i < n; ++i) {
        // The steps share 1.5 seconds: 20 points go up one by one, every 0.075 seconds.
        co_await engine::seconds(1.5 / n);
        ++shown;
        if (diemcong) diemcong->setText(std::to_string(shown));
    }
}

// One of these runs for each item not picked, eight on a full board. Each reveals its own item,
// then all reach the deal after 4 seconds; dealtFor_ lets the first through and turns the others
// away, or each would deal a board.
engine::Routine BonusControl::showCoin(engine::Ref<engine::Node> item) {
    co_await engine::seconds(1);
    if (item)
        if (engine::Node* label = item->findChild("Text")) label->setActive(true);
    if (count2 == 3) co_return;
    const int pick = count2;
    co_await engine::seconds(3);
    // The first reveal of this pick to get here deals the next board.
    if (pick != count2 || dealtFor_ == pick) co_return;
    dealtFor_ = pick;
    destroyBoard();
    creatRandom();
    if (panel) coverInFront(*panel, false);
}

engine::Routine BonusControl::showNote() {
    // Gives the last count-up time to finish, so that points() has the full total below.
    co_await engine::seconds(4);
    Debug::LogError("thong bao");
    if (panel) {
        coverInFront(*panel, true);
        panel->transform().setAnchoredPosition({0, 300});
        engine::Tween::moveLocalY(*panel, 0, 1).delay(0.1f);
    }
    setCoverLabel("You win!!!     " + points());
    co_await engine::seconds(1);
    co_await engine::seconds(3);
    sendFinish();
    for (auto& item : listBo)
        if (item) item->destroy();
    ControlPlay::endGameMini = true;
    node().setActive(false);
}

void BonusControl::back() {
    // Stopped first, so that no waiting showCoin() or showNote() acts on the closed game.
    stopAllRoutines();
    destroyBoard();
    ControlPlay::endGameMini = true;
    node().setActive(false);
}

void BonusControl::sendFinish() {
    if (const auto& connection = GameApplication::connection()) connection->send(MiniGameSends::slotBonusDone);
}

engine::Routine BonusControl::endGame() {
    if (pnl_endGame) pnl_endGame->setActive(true);
    co_await engine::seconds(0.5);
    for (auto& item : listBo)
        if (item)
            if (auto* anim = item->getInChildren<SlotAnimation>(true)) anim->switchOn(true);
    for (auto& item : dem)
        if (item) engine::Tween::alpha(*item, 0.5f, 0.5f);
}

engine::Routine BonusControl::on_offItem() {
    for (auto& item : listBo) {
        engine::Node* b = item ? item->findChild("Button") : nullptr;
        auto* widget = b ? b->get<engine::Button>() : nullptr;
        // Only buttons clickable now are noted, so that those already off stay off after the 2
        // seconds.
        if (widget && widget->interactable()) {
            dem.push_back(item);
            widget->setInteractable(false);
        }
    }
    co_await engine::seconds(2);
    for (auto& item : dem) setButtonClickable(item.get(), true);
    dem.clear();
}
