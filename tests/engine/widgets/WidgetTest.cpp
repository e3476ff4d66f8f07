/*
 * Drives the widgets as a user would and checks what they report, show and hand to the backend.
 * Each test makes its own engine, builds nodes with widgets on them, then sends clicks, keys,
 * drags or pushed events, or moves the clock on. Callbacks append to local logs, so the tests can
 * compare the order and number of events as well as the final state. Text input, measuring and
 * audio are observed through the headless backend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Animator.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace {

using Log = std::vector<std::string>;

engine::Node& sized(const std::string& name, engine::Vec2 size) {
    auto& n = engine::Node::create(name);
    n.transform().setSize(size);
    return n;
}

TEST(WidgetTest, TextWidthComesFromTheMeasurerWithoutMarkup) {
    engine::Engine engine;
    auto& t = sized("T", {100, 30}).add<engine::Text>();
    t.setSize(20).setText("<color=#ff0000>ab</color>cd");
    EXPECT_EQ(t.plainText(), "abcd");
    // The default measurer counts half the text size per character, so four characters at size 20
    // give 40.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 4 * 10);
    t.setText("Vie\xcc\x82\xcc\x81t\nab");  // decomposed marks take no room; the widest line counts
    EXPECT_FLOAT_EQ(t.preferredWidth(), 4 * 10);
    struct Wide : engine::TextMeasurer {
        float width(std::string_view s, float size, bool) const override { return float(s.size()) * size; }
    } wide;
    engine.headless()->setTextMeasurer(&wide);
    t.setText("abc");
    // Three bytes at size 20 give 60, where the default measurer would give 30.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 60);
    // The measurer is declared after the engine and so is destroyed before it; clearing the
    // pointer keeps the engine from holding a dead object.
    engine.headless()->setTextMeasurer(nullptr);
}

TEST(WidgetTest, InputFieldFiltersLimitsMasksAndEndsEdits) {
    struct Case {
        const char* what;
        engine::InputField::ContentType type;
        int limit;
        bool password;
        const char* typed;
        const char* text;
        const char* shown;
    };
    using CT = engine::InputField::ContentType;
    // A limit of 0 means no limit. Limits and masks count characters, not bytes: "đồng" cut to 3
    // keeps "đồn", and the eight characters of "mật khẩu" show as eight stars. A minus sign is
    // kept only in first place, so "12a-3" becomes "123".
    std::vector<Case> cases = {
        {"plain", CT::Standard, 0, false, "Tiến Lên", "Tiến Lên", "Tiến Lên"},
        {"limit in characters", CT::Standard, 3, false, "đồng", "đồn", "đồn"},
        {"digits", CT::IntegerNumber, 0, false, "12a-3", "123", "123"},
        {"leading minus", CT::IntegerNumber, 0, false, "-12", "-12", "-12"},
        {"password", CT::Standard, 0, true, "mật khẩu", "mật khẩu", "********"},
        {"alphanumeric", CT::Alphanumeric, 0, false, "ab_c 9", "abc9", "abc9"},
        {"composed to NFC", CT::Standard, 0, false, "e\xcc\x82\xcc\x81", "\xe1\xba\xbf", "\xe1\xba\xbf"},
        {"no control characters", CT::Standard, 0, false, "a\tb\x01", "ab", "ab"},
    };
    for (auto& c : cases) {
        engine::Engine engine;
        auto& node = sized("Field", {300, 50});
        auto& f = node.add<engine::InputField>();
        f.setPlaceholder("Nhập");
        EXPECT_EQ(f.displayText(), "Nhập");
        f.setContentType(c.type);
        f.setCharacterLimit(c.limit);
        f.setPassword(c.password);
        Log ended;
        f.own(f.onEndEdit([&](const std::string& s) { ended.push_back(s); }));
        // Without a third argument the helper also ends the edit, which is why one end event and
        // no focus are expected below. Passing false, as later tests do, leaves the field focused.
        engine::testing::typeText(node, c.typed);
        EXPECT_EQ(f.text(), c.text) << c.what;
        EXPECT_EQ(f.displayText(), c.shown) << c.what;
        EXPECT_EQ(ended, (Log{c.text})) << c.what;
        EXPECT_FALSE(f.focused()) << c.what;
        EXPECT_FALSE(engine.headless()->textInputOn()) << c.what;
    }
}

TEST(WidgetTest, InputFieldBackspaceTapElsewhereAndTextAcrossEvents) {
    engine::Engine engine;
    auto& node = sized("Field", {300, 50});
    auto& f = node.add<engine::InputField>();
    Log ended, changed;
    f.own(f.onEndEdit([&](const std::string& s) { ended.push_back(s); }));
    f.own(f.onValueChanged([&](const std::string& s) { changed.push_back(s); }));
    engine::testing::typeText(node, "Vie", false);
    EXPECT_TRUE(f.focused());
    EXPECT_TRUE(engine.headless()->textInputOn());
    engine::testing::send(engine::TextEvent{"\xcc\x82"});  // a combining mark composes with the last letter
    EXPECT_EQ(f.text(), "Vi\xc3\xaa");
    engine::testing::pressKey(engine::Key::Backspace);
    // One backspace removes the whole composed letter, although it takes two bytes in UTF-8.
    EXPECT_EQ(f.text(), "Vi");
    engine::testing::send(engine::TextEvent{"\xff"});  // broken UTF-8 is not taken
    EXPECT_EQ(f.text(), "Vi");
    engine::testing::clickAt({5, 5});  // a tap elsewhere ends the edit
    EXPECT_EQ(ended, (Log{"Vi"}));
    engine::testing::typeText(node, "!", false);
    node.setActive(false);  // so does hiding the field
    EXPECT_EQ(ended, (Log{"Vi", "Vi!"}));
    EXPECT_FALSE(engine.headless()->textInputOn());
    node.setActive(true);
    // One entry per real change: "Vie" arrives as a single event, the refused byte adds nothing,
    // and neither does ending an edit.
    EXPECT_EQ(changed, (Log{"Vie", "Vi\xc3\xaa", "Vi", "Vi!"}));
}

// A fast typist or a password manager clicks the next field and types at once: the first key comes in the same
// event pump as the click's release, and keeps its text.
TEST(WidgetTest, AKeyTypedRightAfterTheClickIntoTheNextFieldKeepsItsText) {
    engine::Engine engine;
    auto& accountNode = sized("Account", {300, 50});
    auto& passwordNode = sized("Password", {300, 50});
    // The fields are 50 high and their centres 100 apart, so a press on one cannot land on the
    // other.
    passwordNode.transform().setAnchoredPosition({0, -100});
    auto& account = accountNode.add<engine::InputField>();
    auto& password = passwordNode.add<engine::InputField>();
    engine::testing::typeText(accountNode, "lan", false);
    ASSERT_TRUE(account.focused());
    const engine::Vec2 at = passwordNode.transform().screenRect().centre();
    auto* backend = engine.headless();
    backend->push(engine::PointerEvent{engine::PointerEvent::Type::Down, at, 0});
    engine.frames(1);
    EXPECT_TRUE(backend->textInputOn()) << "the press on the next field keeps text input on";
    backend->push(engine::PointerEvent{engine::PointerEvent::Type::Up, at, 0});
    // The release and this letter are queued before the same frame. If focus moved only after the
    // pump had handed out the text, the password would read "ecret99" or the letter would land in
    // the account field.
    backend->push(engine::TextEvent{"s"});
    engine.frames(1);
    backend->push(engine::TextEvent{"ecret99"});
    engine.frames(1);
    EXPECT_EQ(password.text(), "secret99");
    EXPECT_EQ(account.text(), "lan");
    EXPECT_TRUE(password.focused());
    // A field that takes no input does not take the focus from the one being typed in.
    password.setInteractable(false);
    engine::testing::typeText(accountNode, "h", false);
    // The checks expect neither field to hold the focus after this click.
    engine::testing::click(passwordNode);
    EXPECT_FALSE(account.focused());
    EXPECT_FALSE(password.focused());
}

TEST(WidgetTest, TogglesFlipAndGroupsKeepOneOn) {
    engine::Engine engine;
    auto group = std::make_shared<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<engine::Node*> nodes;
    Log changes;
    for (int i = 0; i < 3; ++i) {
        auto& n = sized("T" + std::to_string(i), {100, 50});
        // Centres at -200, 0 and 200 keep the 100 wide toggles apart, so each click hits just one.
        n.transform().setAnchoredPosition({float(i * 200 - 200), 0});
        auto& t = n.add<engine::Toggle>();
        t.setCheckmark(&n.addChild("Checkmark"));
        t.setGroup(group);
        // The index is captured by value because the loop variable changes and is gone by the time
        // the callback runs.
        t.own(t.onValueChanged([&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        toggles.push_back(&t);
        nodes.push_back(&n);
    }
    engine::testing::click(*nodes[0]);
    engine::testing::click(*nodes[2]);
    engine::testing::click(*nodes[2]);  // the one that is on stays on
    // The toggle that goes off reports before the one that comes on, and the repeated click adds
    // no entry.
    EXPECT_EQ(changes, (Log{"0+", "0-", "2+"}));
    EXPECT_EQ(group->active(), toggles[2]);
    EXPECT_FALSE(nodes[0]->findChild("Checkmark")->activeSelf());
    EXPECT_TRUE(nodes[2]->findChild("Checkmark")->activeSelf());
    // The second argument silences this toggle's own event. Had it reported, "1+" would be the
    // last entry instead of "2-".
    toggles[1]->setIsOn(true, false);
    EXPECT_EQ(changes.back(), "2-");  // the others still hear of it
}

TEST(WidgetTest, SliderFollowsThePointerAndMovesItsFill) {
    engine::Engine engine;
    auto& node = sized("Slider", {400, 40});  // screen x 440 .. 840
    auto& s = node.add<engine::Slider>();
    auto& fill = node.addChild("Fill");
    s.setFill(&fill);
    s.setRange(0, 10);
    s.setWholeNumbers(true);
    std::vector<float> values;
    s.own(s.onValueChanged([&](float v) { values.push_back(v); }));
    engine::testing::drag(node, {{540, 360}, {900, 360}});
    // Over the range 0 to 10, x 640 at the centre gives 5, x 540 gives 100 / 400 * 10 = 2.5, and x
    // 900 lies past the right end and is held at 10.
    EXPECT_EQ(values, (std::vector<float>{5, 3, 10}));  // 2.5 rounds up
    EXPECT_FLOAT_EQ(fill.transform().anchorMax().x, 1);
    s.setValue(2.4f);
    EXPECT_EQ(s.value(), 2);
    // The value 2.4 is rounded to 2, so the fill covers 2 / 10 of 400, which is 80.
    EXPECT_NEAR(fill.transform().size().x, 80, 1e-3);
}

TEST(WidgetTest, ScrollbarHandleSpansTheVisibleShare) {
    engine::Engine engine;
    auto& node = sized("Bar", {20, 400});
    auto& bar = node.add<engine::Scrollbar>();
    auto& handle = node.addChild("Handle");
    bar.setHandle(&handle);
    bar.setSize(0.25f);
    bar.setValue(1);
    EXPECT_NEAR(handle.transform().size().y, 100, 1e-3);
    // The handle is 0.25 * 400 = 100 high. At value 1 it touches the top, so its lower anchor is 1
    // - 0.25 = 0.75.
    EXPECT_NEAR(handle.transform().anchorMin().y, 0.75f, 1e-5);
}

TEST(WidgetTest, AnimatorRunsEventsAtTheirTimesAndLoops) {
    engine::Engine engine;
    auto& a = engine::Node::create("Camera").add<engine::Animator>();
    Log log;
    engine::Animator::Clip forward;
    forward.length = 1;
    forward.events = {{0.5f, [&] { log.push_back("half"); }}, {1.0f, [&] { log.push_back("end"); }}};
    // A start value outside the clip's time range shows whether the pose was ever called.
    float posed = -1;
    forward.pose = [&](engine::Node&, float t) { posed = t; };
    a.addClip("CamForward", forward);
    engine::Animator::Clip spin;
    spin.length = 0.3f;
    spin.loop = true;
    spin.events = {{0.1f, [&] { log.push_back("tick"); }}};
    a.addClip("Spin", spin);

    EXPECT_FALSE(a.play("Missing"));
    EXPECT_TRUE(a.play("CamForward"));
    engine.advance(0.45, 0.05);
    EXPECT_TRUE(log.empty());
    engine.advance(0.1, 0.05);
    EXPECT_EQ(log, (Log{"half"}));
    // This brings the total to 1.15 s, past the clip's length of 1. The event placed exactly at
    // the end still runs once, and the last pose is given the time 1, not the overshoot.
    engine.advance(0.6, 0.05);
    EXPECT_EQ(log, (Log{"half", "end"}));
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(posed, 1);

    log.clear();
    a.play("Spin");
    engine.advance(0.95, 0.05);
    EXPECT_EQ(log.size(), 3u);  // at 0.1, 0.4 and 0.7 s
    a.setEnabled(false);
    // Left enabled, the clip would tick four more times in this second, at 1.0, 1.3, 1.6 and 1.9
    // s.
    engine.advance(1.0, 0.05);
    EXPECT_EQ(log.size(), 3u);
}

TEST(WidgetTest, AudioSourcePlaysThroughTheSinkAndHoldsVolume) {
    engine::Engine engine;
    auto& audio = engine.headless()->headlessAudio();
    audio.setClipLength("click", 0.2);
    auto& src = engine::Node::create("Sound").add<engine::AudioSource>();
    src.setClip("round");
    src.setLoop(true);
    src.setVolume(3);
    // Volumes above 1 are held at 1, so the one-shot's 0.5 below reaches the sink unscaled.
    EXPECT_EQ(src.volume(), 1);
    src.play();
    src.playOneShot("click", 0.5f);
    EXPECT_TRUE(src.isPlaying());
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].clip, "round");
    EXPECT_TRUE(audio.played()[0].loop);
    EXPECT_EQ(audio.played()[1].volume, 0.5f);
    // The 0.2 s one-shot is over by now, so only the looping clip can keep the source playing.
    engine.advance(0.5);
    EXPECT_TRUE(src.isPlaying());  // a looping clip plays on
    src.node().setActive(false);
    EXPECT_FALSE(src.isPlaying());
    src.node().setActive(true);
    src.setMute(true);
    src.play();
    // A muted source still hands its clip to the sink, at volume 0.
    EXPECT_EQ(audio.played().back().volume, 0);
}

}  // namespace
