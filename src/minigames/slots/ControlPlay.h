#pragma once
// The reel controller of the slot machine. A spin request locks the controls; when the server's answer is stored
// (SlotResult, checkRun) the controller builds one strip of symbols per reel, ending on the server's grid, and
// runs them down so that each reel stops exactly there; reels after the second one showing a bonus symbol run
// longer. It keeps the machine's balance, counts wins into its display, runs automatic and free spins, shows the
// winning lines after each spin, opens the bonus game on a bonus win and resumes from where it stopped after it.
//
// Timed steps: the after-spin cycle, the automatic spins and the free spins have handles of their own, so that
// the bonus game can pause them and they go on afterwards from the step they were in; every other step (count-up,
// button release, the shows, reel highlights, run-ups) is stopped with them on a line change or the pay table.
#include <array>
#include <vector>

#include "base/Gold.h"
#include "engine/Routine.h"
#include "engine/TweenGroup.h"
#include "minigames/slots/ColorLine.h"
#include "minigames/slots/Item.h"
#include "minigames/slots/ReeloraScene.h"
#include "minigames/slots/SlotRules.h"
#include "minigames/slots/TransMatrixPos.h"

class ControlPlay : public ReeloraScene {
  public:
    static inline bool endGameMini = false;
    static inline bool checkBonus = false;

    void start() override;
    void update() override;

    // Controls bound to the screen.
    void spinsendSever();
    void autoSpin(int count);
    void StopSpin();
    void down();
    void up();
    void backtoGameSence();
    void showPay();
    void hidePay();
    // The AUTO button opens the chooser of a series' count and closes it again; closed without a choice, the
    // spin button is back.
    void toggleAutoChooser();
    void closeAutoChooser();

    // The spin, step by step.
    void spin(bool automatic);
    void deleteItems();
    void setItemCreat(const SlotRules::Reels& flags);
    void creat(const SlotRules::Reels& numbers);
    void run(bool automatic);
    void changeList();
    void downGold(int lines);
    void upGold(Gold::Amount win);

    // Win objects of winning line k (1..N).
    void showLine(int k);
    void hideLine(int k);
    void showBorder(int k);
    void hideBorder(int k);
    void showAnimation(int k);
    void hideAnimation(int k);
    void hideAllWins();
    void getPosMatrix(int line, int m);
    bool checkBigWin() const;

    // The machine's balance (what a spin costs and a win adds) and what its display shows while counting up.
    Gold::Amount balance() const { return balance_; }
    Gold::Amount shownGold() const { return shown_; }
    // Every reel tween of the last spin: the tests and benchmarks wait on it.
    const engine::TweenGroup& reelMotion() const { return reelMotion_; }
    // The symbol at rest in the window of reel 1..5, row 1..3 (after the last spin's hand-over).
    engine::Node* windowSymbol(int reel, int row) const;
    const SlotRules::Reels& strips() const { return itemCreat; }
    float spinEndTime() const { return endTime_; }
    bool cycleRunning() const { return controlAfterSpin.running(); }
    bool cyclePaused() const { return controlAfterSpin.paused(); }
    bool autoRunning() const { return IEautospin.running(); }
    bool freeSpinsRunning() const { return IEscatter.running(); }
    bool awaitingAnswer() const { return awaitingAnswer_; }
    // A spin is in flight (requested, or its reels running until the controls' release), a bonus or scatter show
    // runs, or the pay table is open: the controls stay locked.
    bool controlsHeld() const;

    int timeControl = SlotRules::TIME_CONTROL;
    bool stopSpin = false;
    bool automatic = false;  // nothing sets it: the after-spin cycle always starts
    bool check = true;
    bool checkScatter = false;
    int countScatter = 1;
    float startSpinTime = 0;
    bool mousedown = false;
    float timeMousedown = 0;
    float timeDelayAuto = 0;
    SlotRules::Reels itemCreat = SlotRules::STANDARD_STRIPS;
    SlotRules::Reels arrLineEf{};
    std::vector<engine::Ref<engine::Node>> listButtonNumber;
    TransMatrixPos transMatrixpos;
    ColorLine color;
    Item item;
    std::vector<std::array<int, 2>> posMatrix;

  private:
    using NodeRef = engine::Ref<engine::Node>;

    engine::Routine ControlRunAfterSpin(float delay);
    engine::Routine autoSend(int count);
    engine::Routine waitForAnswer();
    engine::Routine countUp(Gold::Amount from, Gold::Amount win);
    engine::Routine on_offAllButton(float delay);
    engine::Routine EfBonus(float delay);
    engine::Routine EfScatter(float delay, int count);
    engine::Routine creatHieuungcot2(int reel, float delay, float runTime);
    void showBonusGame();
    void creatBorderBonus();
    void creatBorderScatter();
    // A copy of the template at `path` in `parent` at height `y`.
    static engine::Node* place(const std::string& path, engine::Node* parent, float y);
    engine::Node* placeSymbol(int reel, int id, float y);
    void lockControls();
    void releaseControls();
    void showBalance(Gold::Amount amount);
    void stopSteps();  // every timed step but the three with handles of their own
    void stopAll();
    void step(engine::Routine routine);
    void resumeAfterBonus();
    void playOrRefuse();
    void refuse(const std::string& why);
    int winningLines() const;

    Gold::Amount balance_ = 0, shown_ = 0;
    float endTime_ = 0;
    // [reel][strip index 1..n + 3]; [reel][0] unused.
    std::array<std::vector<NodeRef>, 5> listCreat;
    std::array<std::array<NodeRef, 3>, 5> ldem{};
    std::vector<NodeRef> listLine;
    std::vector<std::vector<NodeRef>> listBorder, listAnim;
    std::vector<NodeRef> listBorderBonus, listAnimBonus, listBorderScatter, listAnimScatter;
    engine::TweenGroup reelMotion_;
    engine::RoutineHandle controlAfterSpin, IEautospin, IEscatter;
    bool awaitingAnswer_ = false;
    bool reelsRunning_ = false;  // from a spin's start to the release of the controls
    bool showing_ = false;       // a bonus or scatter show, until the bonus game or the free spins take over
    engine::RoutineHandle release_;
    NodeRef bntStop_;              // the stop button of an automatic series
    bool scatterStarted_ = false;  // a free-spin series was started in this scene (it stays so)
    std::vector<engine::RoutineHandle> steps_;
    engine::RoutineHandle countingUp_;
};
