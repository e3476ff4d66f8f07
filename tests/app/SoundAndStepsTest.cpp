// The sound player and the timed steps run on the engine: a headless engine on its manual clock.
#include <gtest/gtest.h>

#include "app/SoundManager.h"
#include "app/Utils.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/AudioSource.h"

namespace {

// Adds nothing to the base behaviour; it exists to own routines, so that the test can end them by
// destroying its node.
class Runner : public engine::Behaviour {};

TEST(TimedStepsTest, WaitsThenActsAndStopsWithItsRunner) {
    engine::Engine engine;
    auto& node = engine::Node::create("runner");
    auto& runner = node.add<Runner>();
    std::vector<std::string> done;
    auto mark = [&](std::string what) { return [&done, what] { done.push_back(what); }; };

    // Each wait counts from the step before it, so "first" is due at 0.8 s and "second" at 0.8 +
    // 0.6 = 1.4 s. The advances below stop at 0.75, 0.85, 1.35 and 1.45 s, just before and just
    // after each moment.
    runner.startRoutine(Utils::cr_runDelayed(0.8f, mark("first"), 0.6f, mark("second")));
    // "a" is due at 0.1 s and "b" at 0.3 s; the third wait of 5 s has no action to go with it. The
    // empty lists on the next line must start and end without adding an entry.
    runner.startRoutine(Utils::cr_runDelayed({0.1f, 0.2f, 5.0f}, {mark("a"), mark("b")}));
    runner.startRoutine(Utils::cr_runDelayed(std::vector<float>{}, std::vector<Utils::Executor>{}));
    engine.advance(0.75);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"})) << "extra waits are ignored";
    engine.advance(0.1);
    EXPECT_EQ(done.back(), "first");
    engine.advance(0.5);
    EXPECT_EQ(done.size(), 3u);
    engine.advance(0.1);
    EXPECT_EQ(done.back(), "second");

    // Two ways to end a routine before its time: through its handle, and by destroying the node
    // whose behaviour runs it. Neither action may run in the second that follows, so the count
    // stays at 4.
    auto stopped = runner.startRoutine(Utils::cr_runDelayed(0.5f, mark("never")));
    auto dropped = runner.startRoutine(Utils::cr_runDelayed(0.5f, mark("never either")));
    stopped.stop();
    node.destroy();
    engine.advance(1.0);
    EXPECT_EQ(done.size(), 4u);
    // The handle can still be asked after its runner is gone, and then reports that the routine no
    // longer runs.
    EXPECT_FALSE(dropped.running());
}

class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The switch reads the fixture's own flag through `this`, so a test can turn sound on and
        // off midway. TearDown must clear it, since the static function would otherwise outlive
        // the fixture it points to.
        SoundManager::soundOn = [this] { return sound; };
        sm = &engine::Node::create("SoundManager").add<SoundManager>();
    }
    void TearDown() override { SoundManager::soundOn = nullptr; }
    engine::HeadlessAudio& audio() { return engine.headless()->headlessAudio(); }
    std::vector<std::string> playedClips() {
        std::vector<std::string> out;
        for (const auto& p : audio().played()) out.push_back(p.clip);
        return out;
    }

    // Declared as a member so that it exists before SetUp creates the player's node; `sm` points
    // into that node and does not own the player.
    engine::Engine engine;
    bool sound = true;
    SoundManager* sm = nullptr;
};

TEST_F(SoundManagerTest, TheSwitchSilencesEveryPlay) {
    sound = false;
    for (auto play : {&SoundManager::playButtonClicked, &SoundManager::playNemBom, &SoundManager::playHaiNeAudio,
                      &SoundManager::playListAudio})
        play();
    EXPECT_TRUE(audio().played().empty());
    // An unchanged pitch shows that the switch is checked before anything else happens:
    // playHaiNeAudio, one of the four calls, would otherwise have drawn a random pitch.
    EXPECT_EQ(sm->efxSource->pitch(), 1.0f) << "no random pitch was drawn while off";
    sound = true;
    SoundManager::playShuffle();
    SoundManager::playTangBia();
    EXPECT_EQ(playedClips(), (std::vector<std::string>{"shuffle", "tangbia"}));
}

TEST_F(SoundManagerTest, EffectsCutEachOtherButNotEmotions) {
    // The clips get a length of one second and the test never advances the clock, so a sound that
    // is not cut is still playing when it is checked.
    audio().setClipLength("knock", 1.0);
    audio().setClipLength("nembom", 1.0);
    audio().setClipLength("bet", 1.0);
    SoundManager::playKnock();
    SoundManager::playNemBom();
    EXPECT_TRUE(sm->efxSource->isPlaying());
    EXPECT_EQ(sm->efxSource->clip(), "knock") << "an emotion sound does not cut the effect";
    SoundManager::playBetAudio();
    // A bet and a knock share the effect source, so the later one replaces the earlier, while the
    // emotion sound goes on in its own source.
    EXPECT_EQ(sm->efxSource->clip(), "bet");
    EXPECT_TRUE(sm->emoSource->isPlaying());
}

TEST_F(SoundManagerTest, TheRandomPitchStaysForLaterEffects) {
    SoundManager::playHaiNeAudio();
    float pitch = sm->efxSource->pitch();
    EXPECT_GE(pitch, 0.95f);
    EXPECT_LE(pitch, 1.05f);
    // A button click sets no pitch of its own, so it plays at the one the previous effect drew.
    SoundManager::playButtonClicked();
    EXPECT_EQ(sm->efxSource->pitch(), pitch);
    EXPECT_EQ(sm->efxSource->clip(), "danhbai");
    SoundManager::playListAudio();
    // The phrase is picked at random, so the test can ask only that it is one of these five.
    const std::vector<std::string> phrases = {"thuadicung", "dodi", "mayhabuoi", "chetmayne", "silent"};
    EXPECT_NE(std::find(phrases.begin(), phrases.end(), sm->efxSource->clip()), phrases.end());
}

TEST_F(SoundManagerTest, ALaterPlayerRemovesItselfAndTheFirstStays) {
    auto& second = engine::Node::create("SoundManager2");
    second.add<SoundManager>();
    // The frame gives the second player the chance to find the first one in `instance` and remove
    // its own node.
    engine.frames(1);
    EXPECT_EQ(SoundManager::instance, sm);
    EXPECT_EQ(engine::Node::find("SoundManager2"), nullptr);
}

}  // namespace
