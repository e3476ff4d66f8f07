/*
 * Runs the slot machine from one press to the next. spinsendSever() sends the bet and locks the
 * controls; update() polls static flags for the answer, and spin() charges the stake, builds the
 * strips, starts the reels and books the win. The controls come back only when no request, running
 * reel, show or open pay table holds them. The after-spin cycle, the automatic series and the free
 * spins have their own handles, so that the bonus game can pause them; shorter steps sit in steps_
 * and are dropped together. balance_ is the full amount, while the display may still be counting
 * up to it.
 */
#include "minigames/slots/ControlPlay.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/records/SlotResult.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "minigames/slots/AudioSlot.h"
#include "minigames/slots/BonusControl.h"
#include "minigames/slots/SlotAnimation.h"
#include "minigames/slots/SlotAssets.h"
#include "session/ServerClient.h"
#include "session/User.h"

namespace {

// A win is counted into the display over this time, whatever its size.
constexpr double COUNT_UP_SECONDS = 1.0;

// The cast cuts the fraction off, so 0.0 to 9.999 gives the symbols 0 to 9 and never 10.
int randomSymbol() {
    return static_cast<int>(engine::Random::range(0.0f, 9.999f));
}

void setActive(const engine::Ref<engine::Node>& n, bool on) {
    if (n) n->setActive(on);
}

void setText(const engine::Ref<engine::Node>& parent, const char* child, const std::string& text) {
    if (!parent) return;
    if (engine::Node* n = parent->findChild(child))
        if (auto* t = n->get<engine::Text>()) t->setText(text);
}

void showChild(const engine::Ref<engine::Node>& parent, const char* child, bool on) {
    if (!parent) return;
    if (engine::Node* n = parent->findChild(child)) n->setActive(on);
}

void destroyNode(engine::Ref<engine::Node>& n) {
    if (n) n->destroy();
    n.reset();
}

}  // namespace

void ControlPlay::start() {
    for (const char* side : {"left_number", "right_number"})
        for (int i = 1; i <= 9; ++i)
            if (RnumberButton)
                if (engine::Node* b = RnumberButton->findChild(std::string(side) + "/" + std::to_string(i)))
                    listButtonNumber.emplace_back(b);
    if (engine::Node* stop = node().root().findChild("Bar/bnt_stop")) bntStop_ = NodeRef(stop);
    setPressable(Linesup, false);
    setPressable(Betdown, false);
    if (Lines) Lines->setText(std::to_string(numberRow));
    if (Bet) Bet->setText(std::to_string(bet));

    for (int reel = 1; reel <= 5; ++reel) {
        auto& strip = listCreat[static_cast<std::size_t>(reel - 1)];
        // Entry 0 stays empty, so that entries 1 to 3 are the window's rows by number: row 1
        // stands at height 0 and each next row one ROW_SPACING further.
        strip.resize(4);
        for (int i = 1; i <= 3; ++i)
            if (engine::Node* s = placeSymbol(reel, randomSymbol(), static_cast<float>(i - 1) * SlotRules::ROW_SPACING))
                strip[static_cast<std::size_t>(i)] = NodeRef(s);
    }
    creat(SlotRules::STANDARD_STRIPS);
    hideAllWins();

    // From here on the machine reckons with its own copy of the gold; backtoGameSence() writes it
    // back to the user.
    balance_ = GameApplication::user().ag;
    showBalance(balance_);
}

// --- controls -------------------------------------------------------------------------------------------------

void ControlPlay::spinsendSever() {
    sendSpin(numberRow, bet);
    SlotResult::soduong = 0;
    // An automatic series waits for the answer to this request, not for one that came before it.
    SlotResult::checkAuto = false;
    // The cycle stops before the wins are hidden, or its next step would show a line of the old
    // answer again.
    controlAfterSpin.stop();
    hideAllWins();
    setText(Win, "Text", "0");
    lockControls();
    awaitingAnswer_ = true;
}

void ControlPlay::autoSpin(int count) {
    // Cleared so that resumeAfterBonus() resumes this series; after StopSpin() it would end it
    // instead. The win texts make room for "Text2", where autoSend() writes the spins still to
    // come.
    stopSpin = false;
    showChild(Win, "Text", false);
    showChild(Win, "Text1", false);
    showChild(Win, "Text2", true);
    IEautospin.stop();
    IEautospin = startRoutine(autoSend(count));
}

void ControlPlay::StopSpin() {
    showChild(Win, "Text", true);
    showChild(Win, "Text1", true);
    showChild(Win, "Text2", false);
    IEautospin.stop();
    startSpinTime = engine::Time::deltaTime();
    stopSpin = true;
    showbntSpin();
}

void ControlPlay::down() {
    // A locked spin button starts no hold: it cannot act while a spin is in flight.
    if (!Spin || !Spin->get<engine::Button>() || !Spin->get<engine::Button>()->interactable()) return;
    mousedown = true;
    startSpinTime = engine::Time::deltaTime();
}

void ControlPlay::up() {
    timeMousedown = 0;
    mousedown = false;
}

void ControlPlay::backtoGameSence() {
    bet = 1;
    numberRow = 9;
    // balance_ holds the whole win from the moment the reels start, so leaving in the middle of a
    // count-up still hands back the full amount.
    GameApplication::user().ag = balance_;
    // The machine's balance is its own reckoning: the server's word on the gold follows.
    if (const auto& connection = GameApplication::connection()) connection->sendUAG();
    // Last: the home scene replaces this machine, at once when asked outside a frame.
    engine::Scenes::load(GameApplication::HOMESCENE);
}

// A cycle that is paused for a bonus game is left alone, because resumeAfterBonus() has to find it
// again; only a running one is stopped.
void ControlPlay::showPay() {
    setActive(Pay, true);
    // The table stands over the reels: the winning lines stop cycling under it. What runs on its own time goes
    // on behind it (the reels, the count-up, an automatic series, the bonus and scatter shows and free spins),
    // and the controls stay locked while it is open.
    if (!controlAfterSpin.paused()) controlAfterSpin.stop();
    hideAllWins();
    lockControls();
}

void ControlPlay::hidePay() {
    // Hidden before the release: controlsHeld() looks at whether the table is active, and would
    // keep the controls locked.
    setActive(Pay, false);
    releaseControls();
}

void ControlPlay::toggleAutoChooser() {
    if (numberAuto && numberAuto->activeSelf())
        closeAutoChooser();
    else
        onbntAuto();
}

void ControlPlay::closeAutoChooser() {
    offbntAuto();
    // A long press hid the spin button to offer the chooser: it comes back with the chooser closed.
    showbntSpin();
    releaseControls();
}

// --- per frame ------------------------------------------------------------------------------------------------

void ControlPlay::update() {
    if (SlotResult::checkRun) {
        playOrRefuse();
        SlotResult::checkRun = false;
    }
    if (SlotResult::unreadable) {
        refuse("its symbols could not be read");
        SlotResult::unreadable = false;
    }
    if (endGameMini) {
        resumeAfterBonus();
        endGameMini = false;
    }
    // stopAll() also ends a running count-up, which would leave a half-counted amount on show;
    // showBalance() therefore puts the full balance there. release_ is not among the stopped
    // handles, so controls locked by a spin still come back.
    if (isClick) {
        stopAll();
        hideAllWins();
        showBalance(balance_);
        setPressable(Linesdown, numberRow != 1);
        setPressable(Linesup, numberRow != 9);
        isClick = false;
    }
    if (mousedown) {
        timeMousedown += engine::Time::deltaTime();
        // timeMousedown adds up the frames since the press, and startSpinTime is the length of one
        // frame: at 0.02 seconds a frame the chooser opens after about 1.02 seconds.
        if (timeMousedown - startSpinTime >= 1.0f) {
            mousedown = false;
            timeMousedown = 0;
            setPressable(Spin, false);
            setActive(Spin, false);
            // The hold asks for automatic spins: the chooser of their count takes the spin button's place.
            onbntAuto();
        }
    }
}

void ControlPlay::playOrRefuse() {
    awaitingAnswer_ = false;
    // An empty text means that the answer can be played; otherwise it is the reason, which
    // refuse() logs.
    const std::string why = SlotRules::refusal(SlotResult::resultsMatrix, SlotResult::numberLine, SlotResult::soluong);
    if (why.empty()) {
        spin(automatic);
        return;
    }
    refuse(why);
}

// The stake is taken in spin(), so a refused answer leaves the balance as it was.
void ControlPlay::refuse(const std::string& why) {
    awaitingAnswer_ = false;
    Debug::LogError("slot: answer not played: " + why);
    // The request is answered; reels still running from an earlier answer keep the controls until they stop.
    releaseControls();
}

void ControlPlay::resumeAfterBonus() {
    // Cleared first, since releaseControls() below does nothing while a show holds the controls.
    showing_ = false;
    controlAfterSpin.resume();
    if (stopSpin)
        IEautospin.stop();
    else
        IEautospin.resume();
    IEscatter.resume();
    // The controls come back as after any spin: within the line and bet limits, and not under the pay table.
    releaseControls();
}

// --- the spin ---------------------------------------------------------------------------------------------------

void ControlPlay::spin(bool automaticSpin) {
    // Whatever came before (a request, a refused answer, no request at all), the reels run from here to the
    // release of the controls, and the controls are locked all that time.
    reelsRunning_ = true;
    lockControls();
    // The last win's count-up ends here: the display shows the balance from now on.
    countingUp_.stop();
    // Must come before setItemCreat(): it finds the old symbols by the strip lengths of the last
    // spin, which are still in itemCreat.
    deleteItems();
    arrLineEf = SlotRules::findBonus(SlotResult::resultsMatrix);
    setItemCreat(arrLineEf);
    creat(itemCreat);
    // Must follow creat(), which has just placed this answer's win objects and filled the lists
    // that are walked here.
    hideAllWins();
    startSpinTime = engine::Time::deltaTime();
    // The stake goes off before run() adds the win, so the count-up starts from the balance
    // without the stake.
    downGold(numberRow);
    // Tells ControlRunAfterSpin() that the reels are moving and that it has to wait for them. This
    // and the two checks below are read inside run(), so they are set before it.
    check = true;
    checkBonus = SlotRules::checkBn(SlotResult::resultsMatrix, numberRow);
    checkScatter = SlotRules::checkScat(SlotResult::resultsMatrix);
    run(automaticSpin);
    if (AudioSlot* audio = AudioSlot::audioslot()) audio->audioSpin();
    // Last, because run() finds the symbols by their places in the unshifted strips.
    changeList();
}

// Clears what the last spin left. ldem holds the symbols that rolled out of the window and entries
// 4 to n the filler; entries n + 1 to n + 3 are spared, because changeList() made them the symbols
// now in the window. With n = 10, entries 4 to 10 go and 11 to 13 stay.
void ControlPlay::deleteItems() {
    for (std::size_t c = 0; c < 5; ++c) {
        for (auto& n : ldem[c]) destroyNode(n);
        auto& strip = listCreat[c];
        const int n = itemCreat[c];
        for (int k = 4; k <= n && k < static_cast<int>(strip.size()); ++k)
            destroyNode(strip[static_cast<std::size_t>(k)]);
    }
    for (auto& n : listLine) destroyNode(n);
    for (auto& row : listBorder)
        for (auto& n : row) destroyNode(n);
    for (auto& row : listAnim)
        for (auto& n : row) destroyNode(n);
    listLine.clear(), listBorder.clear(), listAnim.clear();
    for (auto& shown : ListLineshow) destroyNode(shown);
}

void ControlPlay::setItemCreat(const SlotRules::Reels& flags) {
    itemCreat = SlotRules::stripNumbers(flags);
}

// Gives null when the path is empty, the parent is missing or no copy is made; callers test for it
// or store an empty reference.
engine::Node* ControlPlay::place(const std::string& path, engine::Node* parent, float y) {
    if (path.empty() || !parent) return nullptr;
    engine::Node* copy = engine::Templates::instantiate(path, parent);
    if (copy) copy->transform().setAnchoredPosition({0, y});
    return copy;
}

engine::Node* ControlPlay::placeSymbol(int reel, int id, float y) {
    return place(getRectransform(id), getrect(reel), y);
}

void ControlPlay::creat(const SlotRules::Reels& numbers) {
    const auto& m = SlotResult::resultsMatrix;
    for (int reel = 1; reel <= 5; ++reel) {
        // After changeList() a window symbol is held twice, in its row's entry and further up the
        // strip. The loop below therefore destroys an upper entry only if none of entries 1 to 3
        // is the same node.
        auto& strip = listCreat[static_cast<std::size_t>(reel - 1)];
        const int n = numbers[static_cast<std::size_t>(reel - 1)];
        // Symbols left above the window by the strip the scene started with go now.
        for (std::size_t k = 4; k < strip.size(); ++k)
            if (strip[k] && std::none_of(strip.begin() + 1, strip.begin() + 4, [&](auto& w) { return w == strip[k]; }))
                strip[k]->destroy();
        // The strip then reads: 1 to 3 the window as it stands, 4 to n random filler, n + 1 to n +
        // 3 the answer's rows. With n = 10 that is seven filler symbols, the answer in 11 to 13
        // and a size of 14.
        strip.resize(static_cast<std::size_t>(n + 4));
        for (int k = 4; k <= n; ++k)
            strip[static_cast<std::size_t>(k)] =
                NodeRef(placeSymbol(reel, randomSymbol(), static_cast<float>(k - 1) * SlotRules::ROW_SPACING));
        for (int r = 1; r <= 3; ++r)
            strip[static_cast<std::size_t>(n + r)] =
                NodeRef(placeSymbol(reel, m[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(reel - 1)],
                                    static_cast<float>(n + r - 1) * SlotRules::ROW_SPACING));
    }

    // The win objects of this answer, all hidden until the after-spin cycle shows them.
    const std::size_t lines = SlotResult::numberLine.size();
    // The three lists get one entry per winning line, in the order of numberLine. The inner rows
    // have six places so that cells count from 1; place 0 stays empty.
    listLine.assign(lines, {});
    listBorder.assign(lines, std::vector<NodeRef>(6));
    listAnim.assign(lines, std::vector<NodeRef>(6));
    const auto overlays = engine::Templates::under(SlotAssets::LINE_FOLDER);
    for (std::size_t k = 0; k < lines; ++k) {
        const int line = SlotResult::numberLine[k];
        // A line without a count gets 0 and so no borders; the clamp holds a count to the five
        // cells a line has.
        const int matched = k < SlotResult::soluong.size() ? std::clamp(SlotResult::soluong[k], 0, 5) : 0;
        for (const auto& path : overlays) {
            if (path.substr(path.rfind('/') + 1) != std::to_string(line)) continue;
            // Should two overlays carry the same number, the later one replaces the first, which
            // must not stay behind in the scene.
            if (listLine[k]) listLine[k]->destroy();
            engine::Node* overlay = Lline ? engine::Templates::instantiate(path, Lline.get()) : nullptr;
            if (overlay) overlay->transform().setLocalScale({1, 1, 1});
            listLine[k] = NodeRef(overlay);
        }
        getPosMatrix(line, matched);
        for (std::size_t i = 0; i < posMatrix.size(); ++i) {
            const int row = posMatrix[i][0], reel = posMatrix[i][1];
            // Rows and reels count from 1, so a smaller value is no cell and would index before
            // the matrix.
            if (row < 1 || reel < 1) continue;
            const float y = static_cast<float>(row - 1) * SlotRules::ROW_SPACING;
            listBorder[k][i + 1] = NodeRef(place(SlotAssets::BORDER, getrectBorder(reel), y));
            const int id = m[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)];
            engine::Node* anim = place(getRectransform(id), getrectBorder(reel), y);
            if (anim)
                if (auto* a = anim->get<SlotAnimation>()) a->switchOn(true);
            listAnim[k][i + 1] = NodeRef(anim);
        }
    }
    // Their pictures decoded ahead while the reels run, not in the frame that first shows them (a win line's is
    // 1005 x 603, 10 ms to decode).
    std::vector<std::string> sprites;
    for (const NodeRef& line : listLine)
        if (line)
            if (auto* image = line->get<engine::Image>()) sprites.push_back(image->sprite());
    engine::Engine::current().backend().prepareSprites(sprites);
}

void ControlPlay::run(bool automaticSpin) {
    engine::Engine::current().tweens().reserve(1600);
    reelMotion_ = engine::TweenGroup();
    const SlotRules::Reels slow = SlotRules::slowIndexes(arrLineEf);
    // The fifth reel's value serves as the total of slowed reels in the times below.
    const int last = slow[4];
    AudioSlot* audio = AudioSlot::audioslot();
    for (int reel = 1; reel <= 5; ++reel) {
        const std::size_t c = static_cast<std::size_t>(reel - 1);
        const int n = itemCreat[c], s = slow[c];
        const float tc = SlotRules::stopTime(reel);
        // Up to n + 3, so that the old window, the filler and the answer's rows all move, each
        // along its own list of moves.
        for (int j = 1; j <= n + 3; ++j) {
            engine::Node* symbol = listCreat[c][static_cast<std::size_t>(j)].get();
            if (!symbol) continue;
            const auto moves = SlotRules::reelMoves(reel, n, s, j);
            // The moves run one after another at even speed; only the last eases with OutBack,
            // which overshoots a little and settles, as a reel that comes to a halt.
            engine::TweenSequence path;
            for (std::size_t k = 0; k < moves.size(); ++k)
                path.then(engine::Tween::moveLocalY(*symbol, moves[k].to, moves[k].time)
                              .ease(k + 1 == moves.size() ? engine::Ease::OutBack : engine::Ease::Linear));
            reelMotion_ += path;
        }
        // Started through step(), so that stopSteps() also drops a run-up still waiting. With last
        // = 2 and s = 1 it sounds 1.5 seconds after the reel's stop time.
        if (s >= 1 && audio) step(audio->audioRunup(tc + 1.5f * static_cast<float>(last - s), reel));
    }
    // A glow for each flagged reel. It starts 1.5 seconds later per step of s and lasts as much
    // shorter, so s does not change when it ends. For reel 4 with s = 1 and last = 2 it lasts 0.3
    // + 1 + 1.5 = 2.8 seconds.
    for (int reel = 1; reel <= 5; ++reel) {
        const std::size_t c = static_cast<std::size_t>(reel - 1);
        if (!arrLineEf[c]) continue;
        const float s = static_cast<float>(slow[c]);
        step(creatHieuungcot2(reel, SlotRules::stopTime(reel) + 1.5f * s,
                              0.3f * static_cast<float>(5 - reel) + 1 + 1.5f * (static_cast<float>(last) - s)));
    }
    const float d = SlotRules::endTime(last);
    endTime_ = d;
    // Its own handle: nothing but the next spin and the scene's end stops it, so the controls always come back.
    release_.stop();
    release_ = startRoutine(on_offAllButton(d));
    // Booked as the reels start, not when they stop; only the display waits, in countUp().
    upGold(SlotResult::totalWin);
    // Automatic spins get no cycle of winning lines.
    if (!automaticSpin) controlAfterSpin = startRoutine(ControlRunAfterSpin(d));
    if (checkBonus) {
        creatBorderBonus();
        // Paused, not dropped: they go on from where they are once the bonus game is over.
        controlAfterSpin.pause();
        IEautospin.pause();
        IEscatter.pause();
        // on_offAllButton() gives the controls back at d + 1. The show starts just after that, at
        // d + 1.01, so that its lock comes last and holds.
        step(EfBonus(d + 1.01f));
        checkBonus = false;
    }
    if (checkScatter) {
        creatBorderScatter();
        controlAfterSpin.stop();
        IEautospin.stop();
        // Scatters after the first show add ten free spins to what is left. EfScatter() makes
        // count + 1 passes, so countScatter is one less than the spins to come: at 3, four are
        // left, and 13 gives fourteen. A finished series leaves -1, and 9 then gives ten.
        if (scatterStarted_) {
            IEscatter.stop();
            countScatter += 10;
            Debug::LogError(std::to_string(countScatter));
            if (NumberScatter)
                if (auto* t = NumberScatter->get<engine::Text>()) t->setText(std::to_string(countScatter));
            setActive(NumberScatter, true);
        }
        IEscatter = startRoutine(EfScatter(d + 1.01f, countScatter));
        scatterStarted_ = true;
        checkScatter = false;
    }
    // The pause that autoSend() and EfScatter() leave after an answer, one second past the release
    // of the controls at d + 1.
    timeDelayAuto = d + 2;
}

// Makes the answer's symbols the window while they are still rolling in: with n = 10, entry 1
// becomes entry 11. The old ones are kept in ldem, since they are on screen until the reels have
// moved, and deleteItems() destroys them at the next spin.
void ControlPlay::changeList() {
    for (std::size_t c = 0; c < 5; ++c) {
        auto& strip = listCreat[c];
        const std::size_t n = static_cast<std::size_t>(itemCreat[c]);
        for (std::size_t j = 1; j <= 3; ++j) {
            ldem[c][j - 1] = strip[j];
            strip[j] = strip[j + n];
        }
    }
}

// Right after spin() this already gives the answer's symbols, as changeList() has moved them.
// Reels 1 to 5 and rows 1 to 3; anything else gives null.
engine::Node* ControlPlay::windowSymbol(int reel, int row) const {
    if (reel < 1 || reel > 5 || row < 1 || row > 3) return nullptr;
    const auto& strip = listCreat[static_cast<std::size_t>(reel - 1)];
    return static_cast<std::size_t>(row) < strip.size() ? strip[static_cast<std::size_t>(row)].get() : nullptr;
}

// --- balance --------------------------------------------------------------------------------------------------

void ControlPlay::showBalance(Gold::Amount amount) {
    shown_ = amount;
    if (Coin) Coin->setText("$" + Utils::formatNumber(amount));
}

void ControlPlay::downGold(int lines) {
    // The stake is the bet on each line: 9 lines at 5 take 45.
    balance_ = Gold::sum(balance_, -static_cast<std::int64_t>(Gold::product(lines, bet)));
    showBalance(balance_);
}

void ControlPlay::upGold(Gold::Amount win) {
    const Gold::Amount from = balance_;
    balance_ = Gold::sum(balance_, win);
    countingUp_.stop();
    countingUp_ = startRoutine(countUp(from, win));
    // Kept twice: the handle of its own lets the next spin end the count, and steps_ lets
    // stopSteps() drop it with the rest.
    steps_.push_back(countingUp_);
}

engine::Routine ControlPlay::countUp(Gold::Amount from, Gold::Amount win) {
    co_await engine::seconds(4);
    if (win <= 0) co_return;
    // The count follows the time, not the frames, so that any win is counted in one second.
    const double start = engine::Time::timeExact();
    for (double part = 0; part < 1;) {
        co_await engine::nextFrame();
        // Held to 1, so that the last round shows exactly the whole win. With 500 won, a quarter
        // of a second shows 125.
        part = std::min(1.0, (engine::Time::timeExact() - start) / COUNT_UP_SECONDS);
        const auto counted = static_cast<std::int64_t>(static_cast<double>(win) * part);
        setText(Win, "Text", std::to_string(counted));
        showBalance(Gold::sum(from, counted));
    }
}

// --- controls locked and released ------------------------------------------------------------------------------

void ControlPlay::lockControls() {
    // The stop button is not in this list, so an automatic series can be ended while a spin is in
    // flight.
    for (auto* b : {&Betup, &Betdown, &Linesup, &Linesdown, &Spin, &bnt_setting, &bnt_auto}) setPressable(*b, false);
    for (auto& b : listButtonNumber) setPressable(b, false);
    // A count chosen now would send a request while this one is in flight.
    if (numberAuto && numberAuto->activeSelf()) offbntAuto();
    // A hold begun before the lock must not go on to open the chooser.
    mousedown = false;
}

// Each reason ends in its own place: the answer, the end of the reels, the end of a show, the
// closing of the table. One of them is enough to keep the lock.
bool ControlPlay::controlsHeld() const {
    return awaitingAnswer_ || reelsRunning_ || showing_ || (Pay && Pay->activeSelf());
}

// May be called whenever one reason ends, as it does nothing while another remains.
void ControlPlay::releaseControls() {
    if (controlsHeld()) return;
    // Switches on all the buttons it finds, so the limits have to come after it: no more than 9
    // lines, no fewer than 1, and bets from 1 to 50.
    for (auto* b : engine::Node::findAllComponents<engine::Button>(true)) b->setInteractable(true);
    if (numberRow == 9) setPressable(Linesup, false);
    if (numberRow == 1) setPressable(Linesdown, false);
    if (bet == 1) setPressable(Betdown, false);
    if (bet == 50) setPressable(Betup, false);
}

engine::Routine ControlPlay::on_offAllButton(float delay) {
    co_await engine::seconds(delay);
    if (!SlotResult::numberLine.empty())
        if (AudioSlot* audio = AudioSlot::audioslot()) audio->audioWin();
    co_await engine::seconds(1);
    // Cleared before the release, which would otherwise still count the reels as running.
    reelsRunning_ = false;
    releaseControls();
}

// --- timed steps ----------------------------------------------------------------------------------------------

void ControlPlay::step(engine::Routine routine) {
    // Finished steps are dropped here, so that the list does not grow with every spin.
    std::erase_if(steps_, [](const engine::RoutineHandle& h) { return !h.running(); });
    steps_.push_back(startRoutine(std::move(routine)));
}

void ControlPlay::stopSteps() {
    for (auto& h : steps_) h.stop();
    steps_.clear();
}

void ControlPlay::stopAll() {
    stopSteps();
    controlAfterSpin.stop();
    IEautospin.stop();
    IEscatter.stop();
}

engine::Routine ControlPlay::waitForAnswer() {
    while (!SlotResult::checkAuto) {
        Debug::LogError("delay");
        co_await engine::seconds(0.1);
    }
}

engine::Routine ControlPlay::autoSend(int count) {
    // Makes count + 1 passes: a count of 5 sends six requests while "Text2" goes from 5 to 0. The
    // last pass puts the spin button and the win texts back before it sends.
    for (int i = 0; i <= count; ++i) {
        controlAfterSpin.stop();
        if (i == count) {
            showbntSpin();
            setActive(bntStop_, false);
            showChild(Win, "Text", true);
            showChild(Win, "Text1", true);
            showChild(Win, "Text2", false);
        }
        spinsendSever();
        co_await waitForAnswer();
        SlotResult::checkAuto = false;
        setText(Win, "Text2", std::to_string(count - i));
        // timeDelayAuto comes from run(), so the pause follows the length of this answer's reel
        // motion and not a fixed time.
        co_await engine::seconds(timeDelayAuto + 0.4);
    }
}

int ControlPlay::winningLines() const {
    return static_cast<int>(SlotResult::numberLine.size());
}

engine::Routine ControlPlay::ControlRunAfterSpin(float delay) {
    // After a fresh spin the two waits add up to `delay`, the time the reels take; without one a
    // second is enough.
    if (check) {
        check = false;
        co_await engine::seconds(delay - 1);
        co_await engine::seconds(1);
    } else {
        co_await engine::seconds(1);
    }
    // Runs until its handle is stopped. The waits outside the inner loops matter for an answer
    // without winning lines: they are then the only points where the routine gives way to the next
    // frame.
    for (;;) {
        // Shows all the winning lines together for two seconds. Hiding borders and symbols here
        // also clears those of the last line, left on from the round before.
        for (int k = 1; k <= winningLines(); ++k) {
            showLine(k);
            hideBorder(k);
            hideAnimation(k);
        }
        co_await engine::seconds(2);
        for (int k = 1; k <= winningLines(); ++k) hideLine(k);
        co_await engine::seconds(0.1);
        // Then the lines take turns: the line itself for a second, then its borders and moving
        // symbols for another. The last line gets that second from the wait after the loop.
        for (int k = 1; k <= winningLines(); ++k) {
            if (k >= 2) {
                hideLine(k - 1);
                hideBorder(k - 1);
                hideAnimation(k - 1);
            }
            showLine(k);
            co_await engine::seconds(1);
            hideLine(k);
            showBorder(k);
            showAnimation(k);
            if (k < winningLines()) co_await engine::seconds(1);
        }
        co_await engine::seconds(1);
    }
}

void ControlPlay::creatBorderBonus() {
    // The objects are made hidden when the reels start and shown by EfBonus() once they have
    // stopped. Their lists are separate from the lines' lists, so deleteItems() and hideAllWins()
    // do not touch them.
    for (const auto& [row, reel] : SlotRules::bonusCells(SlotResult::resultsMatrix, numberRow)) {
        const float y = static_cast<float>(row - 1) * SlotRules::ROW_SPACING;
        if (engine::Node* b = place(SlotAssets::BORDER, getrectBorder(reel), y)) {
            b->setActive(false);
            listBorderBonus.emplace_back(b);
        }
        if (engine::Node* a = place(getRectransform(SlotRules::BONUS), getrectBorder(reel), y)) {
            if (auto* anim = a->get<SlotAnimation>()) anim->switchOn(true);
            a->setActive(false);
            listAnimBonus.emplace_back(a);
        }
    }
}

void ControlPlay::creatBorderScatter() {
    const auto& m = SlotResult::resultsMatrix;
    // Walks the whole window, since a scatter counts wherever it stands; the bonus cells depend on
    // the number of lines played.
    for (int reel = 1; reel <= 5; ++reel)
        for (int row = 1; row <= 3; ++row) {
            if (m[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)] != SlotRules::SCATTER)
                continue;
            const float y = static_cast<float>(row - 1) * SlotRules::ROW_SPACING;
            if (engine::Node* b = place(SlotAssets::BORDER, getrectBorder(reel), y)) {
                b->setActive(false);
                listBorderScatter.emplace_back(b);
            }
            if (engine::Node* a = place(getRectransform(SlotRules::SCATTER), getrectBorder(reel), y)) {
                if (auto* anim = a->get<SlotAnimation>()) anim->switchOn(true);
                a->setActive(false);
                listAnimScatter.emplace_back(a);
            }
        }
}

namespace {

void showAll(std::vector<engine::Ref<engine::Node>>& list, bool on) {
    for (auto& n : list) setActive(n, on);
}

void destroyAll(std::vector<engine::Ref<engine::Node>>& list) {
    for (auto& n : list) destroyNode(n);
    list.clear();
}

}  // namespace

engine::Routine ControlPlay::EfBonus(float delay) {
    co_await engine::seconds(delay);
    // Stays set until resumeAfterBonus(), so the controls are held through the show and the bonus
    // game after it.
    showing_ = true;
    lockControls();
    showAll(listBorderBonus, true);
    showAll(listAnimBonus, true);
    co_await engine::seconds(3);
    destroyAll(listBorderBonus);
    destroyAll(listAnimBonus);
    showBonusGame();
}

void ControlPlay::showBonusGame() {
    // EfBonus() is itself one of these steps; it has nothing left to do after this call.
    stopSteps();
    controlAfterSpin.pause();
    IEautospin.pause();
    IEscatter.pause();
    // Raised before the node is shown, so that the game's first update already deals a new board.
    BonusControl::checkStart = true;
    setActive(miniGame, true);
}

engine::Routine ControlPlay::EfScatter(float delay, int count) {
    co_await engine::seconds(delay);
    showing_ = true;
    lockControls();
    showAll(listBorderScatter, true);
    showAll(listAnimScatter, true);
    co_await engine::seconds(3);
    destroyAll(listBorderScatter);
    destroyAll(listAnimScatter);
    // From here each free spin locks the controls through its own request and reels.
    showing_ = false;
    for (int i = 0; i <= count; ++i) {
        // Counted down as each spin is sent, so that scatters in its answer add to the spins that
        // really remain.
        --countScatter;
        if (i == count) {
            showbntSpin();
            setActive(NumberScatter, false);
        }
        spinsendSever();
        co_await waitForAnswer();
        SlotResult::checkAuto = false;
        co_await engine::seconds(timeDelayAuto);
    }
}

engine::Routine ControlPlay::creatHieuungcot2(int reel, float delay, float runTime) {
    co_await engine::seconds(delay);
    engine::Node* glow = place(SlotAssets::EFFECT_BONUS, getrect(reel), 0);
    if (glow) {
        // Behind the reel's symbols, which would otherwise be covered by the glow.
        glow->setAsFirstSibling();
        // It goes after its time even when this step is stopped first.
        glow->destroy(runTime);
    }
    if (AudioSlot* audio = AudioSlot::audioslot()) audio->audioSoundEf();
    co_await engine::seconds(runTime);
}

// --- win objects ----------------------------------------------------------------------------------------------

void ControlPlay::getPosMatrix(int line, int m) {
    const auto& cells = transMatrixpos.transPos(line);
    // Takes the first `m` cells of the line: a count of 3 gives the cells on which its first three
    // symbols stand.
    posMatrix.assign(cells.begin(), cells.begin() + std::clamp(m, 0, 5));
}

bool ControlPlay::checkBigWin() const {
    return std::find(SlotResult::soluong.begin(), SlotResult::soluong.end(), 5) != SlotResult::soluong.end();
}

namespace {

template <class List>
void showEntry(List& list, int k, bool on) {
    // Lines count from 1 here and the list from 0. A number outside the list is ignored, so the
    // cycle may ask for lines while the lists are empty.
    if (k >= 1 && static_cast<std::size_t>(k) <= list.size()) setActive(list[static_cast<std::size_t>(k - 1)], on);
}

template <class Grid>
void showRow(Grid& grid, int k, bool on) {
    if (k < 1 || static_cast<std::size_t>(k) > grid.size()) return;
    // The row's unused place 0 and the cells past the match are empty references, which
    // setActive() skips.
    for (auto& n : grid[static_cast<std::size_t>(k - 1)]) setActive(n, on);
}

}  // namespace

void ControlPlay::showLine(int k) {
    showEntry(listLine, k, true);
}
void ControlPlay::hideLine(int k) {
    showEntry(listLine, k, false);
}
void ControlPlay::showBorder(int k) {
    showRow(listBorder, k, true);
}
void ControlPlay::hideBorder(int k) {
    showRow(listBorder, k, false);
}
void ControlPlay::showAnimation(int k) {
    showRow(listAnim, k, true);
}
void ControlPlay::hideAnimation(int k) {
    showRow(listAnim, k, false);
}

void ControlPlay::hideAllWins() {
    // The length of listLine serves for all three lists, because creat() sizes them together and
    // deleteItems() clears them together.
    for (int k = 1; k <= static_cast<int>(listLine.size()); ++k) {
        hideLine(k);
        hideBorder(k);
        hideAnimation(k);
    }
}
