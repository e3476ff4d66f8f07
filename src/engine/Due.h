#pragma once
// engine::Due: when something next needs a frame while the screen is still. A still window sleeps until the
// earliest thing due (engine::FramePacer), so each waiting piece says when it next has work: at the next fixed
// step (work polled once a step, the safe answer of whatever cannot tell), at a moment of game time
// (Time::timeExact: scaled and stopped with it) or of real time (Time::unscaledTimeExact), either in any frame
// from then or in the first fixed step from then (work done in fixedUpdate), or never (only input or a wake from
// another thread, engine::MainThread::wake, brings work to it). What says when it is due has nothing to do before
// then: the wait may pass its steps and frames by unrun (game time, real time and the tweens go on meanwhile),
// so work that counts the steps or sums the frames' times says the next step instead.
//
//     engine::Due Toast::nextDue() const { return engine::Due::atRealTime(shownAt_ + SECONDS); }
#include <algorithm>
#include <limits>

namespace engine {

struct Due {
    static constexpr double NEVER = std::numeric_limits<double>::infinity();

    bool nextStep = false;
    // A frame from then.
    double gameTime = NEVER;
    double realTime = NEVER;
    // The first fixed step from then.
    double stepGameTime = NEVER;
    double stepRealTime = NEVER;

    static Due never() { return {}; }
    static Due step() { return {true}; }
    static Due atTime(double gameTime) { return {false, gameTime}; }
    static Due atRealTime(double realTime) { return {false, NEVER, realTime}; }
    static Due stepAtTime(double gameTime) { return {false, NEVER, NEVER, gameTime}; }
    static Due stepAtRealTime(double realTime) { return {false, NEVER, NEVER, NEVER, realTime}; }

    bool none() const {
        return !nextStep && gameTime == NEVER && realTime == NEVER && stepGameTime == NEVER && stepRealTime == NEVER;
    }
    // This and the other, whichever comes first.
    Due& orAt(const Due& other) {
        nextStep = nextStep || other.nextStep;
        gameTime = std::min(gameTime, other.gameTime);
        realTime = std::min(realTime, other.realTime);
        stepGameTime = std::min(stepGameTime, other.stepGameTime);
        stepRealTime = std::min(stepRealTime, other.stepRealTime);
        return *this;
    }
};

}  // namespace engine
