// A frame whose scene has not changed since the last walk draws that walk's list again without walking the tree;
// every setter that changes what is drawn is seen at the next frame.
#include "engine/SceneChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Billboard.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"
#include "support/FreshWalk.h"

namespace engine {
namespace {

// Counts the walks that reach its node.
struct WalkCounter : Component {
    // Mutable because draw is const. The counter rises for walks made by walkNow as well as for
    // the engine's own, so tests read it with that in mind.
    mutable int walks = 0;
    void draw(DrawContext&) const override { ++walks; }
};

// A panel with a picture, a label, a text field, a billboard and a clipped child: one of each drawing widget.
struct Scene {
    // Plain pointers that own nothing: the nodes belong to the engine. Cases that destroy a node
    // or component leave the matching pointers dangling, so they are not applied twice.
    Node* panel;
    Image* image;
    Node* labelNode;
    Text* label;
    InputField* field;
    Billboard* marker;
    Node* clipped;
    Image* inside;
    WalkCounter* counter;
};

// Builds the scene in the engine that is alive at the call, so callers create their Engine first.
// The widgets have different places and sizes, to make a change to one of them show in the list.
Scene still() {
    Node& panel = Node::create("Panel");
    panel.transform().setSize({600, 400});
    Image& image = panel.add<Image>();
    image.setSprite("panel_bg");
    // Sits on the panel, outside any decoration, so a walk of the whole scene reaches it while a
    // walk of one decoration below the panel does not.
    WalkCounter& counter = panel.add<WalkCounter>();
    Node& labelNode = panel.addChild("Label");
    labelNode.transform().setSize({280, 40});
    Text& label = labelNode.add<Text>();
    // The colour tag and the line break are there for the setters tested later: turning rich text
    // off or allowing one line would change nothing in a plain single-line label.
    label.setText("Bàn <color=#ff0000>12</color>\nCược 5.000");
    Node& fieldNode = panel.addChild("Field");
    fieldNode.transform().setSize({200, 40});
    fieldNode.transform().setAnchoredPosition({0, -80});
    InputField& field = fieldNode.add<InputField>();
    field.setPlaceholder("Tên đăng nhập");
    Node& markerNode = panel.addChild("Marker");
    markerNode.transform().setSize({30, 30});
    markerNode.transform().setAnchoredPosition({200, 100});
    Billboard& marker = markerNode.add<Billboard>();
    marker.setSprite("ball");
    Node& clipped = panel.addChild("Viewport");
    clipped.transform().setSize({100, 100});
    clipped.transform().setAnchoredPosition({-200, 100});
    clipped.add<RectMask>();
    Node& wide = clipped.addChild("Wide");
    // Four times as wide as the 100-unit viewport around it, so the mask really cuts the picture.
    wide.transform().setSize({400, 50});
    Image& inside = wide.add<Image>();
    inside.setColour(Colour::rgba(0, 255, 0));
    // Filled in by position, in the order the fields are declared. Several share a type, so
    // swapping two Node or two Image fields in the struct would still compile and mix them up.
    return {&panel, &image, &labelNode, &label, &field, &marker, &clipped, &inside, &counter};
}

// What walking the scene now gives.
DrawList walkNow(Engine& engine) {
    return fresh_walk::of(engine);
}

TEST(SceneChangesTest, AStillSceneIsWalkedOnceAndItsListDrawnAgain) {
    Engine engine;
    Scene scene = still();
    engine.frames(1);
    ASSERT_EQ(scene.counter->walks, 1);
    // A copy, so that it can be compared with the engine's list after later frames.
    const DrawList first = engine.lastDrawList();
    for (int i = 0; i < 20; ++i) engine.frames(1);
    EXPECT_EQ(scene.counter->walks, 1);
    // 21 frames have run but one was presented: a still scene skips the present as well as the
    // walk.
    EXPECT_EQ(engine.headless()->framesPresented(), 1u);
    EXPECT_EQ(engine.lastDrawList(), first);

    // A change is walked once, then the new list is drawn again.
    scene.label->setText("Bàn 13");
    engine.frames(1);
    EXPECT_EQ(scene.counter->walks, 2);
    EXPECT_EQ(engine.headless()->framesPresented(), 2u);
    EXPECT_NE(engine.lastDrawList().findText("Bàn 13"), nullptr);
    for (int i = 0; i < 5; ++i) engine.frames(1);
    EXPECT_EQ(scene.counter->walks, 2);
    // Comes after the counter checks because this call walks the scene itself.
    EXPECT_EQ(walkNow(engine), engine.lastDrawList());
}

TEST(SceneChangesTest, EverySetterThatChangesThePictureIsSeenAtTheNextFrame) {
    struct Case {
        const char* setter;
        std::function<void(Engine&, Scene&)> apply;
        // False where a repeat makes a real change: adding another node, turning further, typing
        // again, or passing through an intermediate value first. It is also false where the first
        // run destroyed the target.
        bool again = true;  // applied a second time it sets what is already there
    };
    // The return type is spelled out because a lambda otherwise drops the reference and returns by
    // value, and the setters would not reach the label's own transform.
    auto tf = [](Scene& s) -> Transform& { return s.labelNode->transform(); };
    const Case cases[] = {
        // Nodes.
        {"Node::setActive", [](Engine&, Scene& s) { s.labelNode->setActive(false); }},
        {"Node::setAlpha", [](Engine&, Scene& s) { s.panel->setAlpha(0.5f); }},
        {"Node::setAmbient", [](Engine&, Scene& s) { s.labelNode->setAmbient(true); }},
        {"Node::addChild", [](Engine&, Scene& s) { s.panel->addChild("Badge").add<Image>(); }, false},
        {"Node::create", [](Engine&, Scene&) { Node::create("Toast").add<Image>(); }, false},
        {"Node::setParent", [](Engine&, Scene& s) { s.labelNode->setParent(nullptr); }},
        {"Node::setSiblingIndex", [](Engine&, Scene& s) { s.labelNode->setAsLastSibling(); }},
        {"Node::destroy", [](Engine&, Scene& s) { s.clipped->destroy(); }, false},
        {"Node::add", [](Engine&, Scene& s) { s.clipped->add<Image>(); }, false},
        {"Component::setEnabled", [](Engine&, Scene& s) { s.image->setEnabled(false); }},
        {"Component::destroy", [](Engine&, Scene& s) { s.image->destroy(); }, false},
        // Transforms.
        {"Transform::setAnchoredPosition", [&](Engine&, Scene& s) { tf(s).setAnchoredPosition({10, 5}); }},
        {"Transform::setLocalPosition", [&](Engine&, Scene& s) { tf(s).setLocalPosition({-30, 20, 0}); }},
        {"Transform::setLocalX", [&](Engine&, Scene& s) { tf(s).setLocalX(44); }},
        {"Transform::setLocalY", [&](Engine&, Scene& s) { tf(s).setLocalY(-44); }},
        {"Transform::setLocalEulerAngles", [&](Engine&, Scene& s) { tf(s).setLocalEulerAngles({0, 0, 30}); }},
        {"Transform::setLocalRotation",
         [&](Engine&, Scene& s) { tf(s).setLocalRotation(Quat::axisAngle({0, 0, 1}, 45)); }},
        {"Transform::setLocalScale", [&](Engine&, Scene& s) { tf(s).setLocalScale({2, 2, 1}); }},
        {"Transform::setSizeDelta", [&](Engine&, Scene& s) { tf(s).setSizeDelta({320, 60}); }},
        {"Transform::setSize", [&](Engine&, Scene& s) { tf(s).setSize({100, 60}); }},
        {"Transform::setPivot", [&](Engine&, Scene& s) { tf(s).setPivot({0, 1}); }},
        {"Transform::setAnchors", [&](Engine&, Scene& s) { tf(s).setAnchors({0, 0}, {1, 0}); }},
        {"Transform::setAnchor", [&](Engine&, Scene& s) { tf(s).setAnchor({1, 1}); }},
        {"Transform::setWorldPosition", [&](Engine&, Scene& s) { tf(s).setWorldPosition({100, 100, 0}); }},
        {"Transform::setWorldRotation",
         [&](Engine&, Scene& s) { tf(s).setWorldRotation(Quat::axisAngle({0, 0, 1}, 90)); }},
        {"Transform::rotateAround",
         [&](Engine&, Scene& s) { tf(s).rotateAround({0, 0, 0}, {0, 0, 1}, 15); }, false},
        {"parent's size", [](Engine&, Scene& s) { s.panel->transform().setSize({500, 400}); }},
        // Pictures.
        {"Graphic::setColour", [](Engine&, Scene& s) { s.image->setColour(Colour::rgba(200, 0, 0)); }},
        {"Graphic::setAlpha", [](Engine&, Scene& s) { s.image->setAlpha(0.25f); }},
        {"Image::setSprite", [](Engine&, Scene& s) { s.image->setSprite("panel_bg_on"); }},
        {"Image::setFillAmount", [](Engine&, Scene& s) { s.image->setFillAmount(0.5f); }},
        {"Image::setFillMethod", [](Engine&, Scene& s) { s.image->setFillMethod(FillMethod::Radial); }},
        {"Image::setRound", [](Engine&, Scene& s) { s.image->setRound(true); }},
        {"Billboard sprite", [](Engine&, Scene& s) { s.marker->setSprite("ball_gold"); }},
        {"clipped child", [](Engine&, Scene& s) { s.inside->setColour(Colour::rgba(0, 0, 255)); }},
        // Labels.
        {"Text::setText", [](Engine&, Scene& s) { s.label->setText("Bàn 13"); }},
        {"Text::setMaxChars", [](Engine&, Scene& s) { s.label->setMaxChars(4); }},
        {"Text::setMaxLines", [](Engine&, Scene& s) { s.label->setMaxLines(1); }},
        {"Text::setSize", [](Engine&, Scene& s) { s.label->setSize(30); }},
        {"Text::setAlign", [](Engine&, Scene& s) { s.label->setAlign(TextAlign::Right); }},
        {"Text::setVerticalAlign", [](Engine&, Scene& s) { s.label->setVerticalAlign(VerticalAlign::Top); }},
        {"Text::setBold", [](Engine&, Scene& s) { s.label->setBold(true); }},
        {"Text::setWrap",
         [](Engine&, Scene& s) {
             // The label's own lines are short, so a long sentence is set as well to give wrapping
             // something to break. On the repeat both setters find their values in place.
             s.label->setWrap(true);
             s.label->setText("Một dòng chữ dài hơn nhiều so với nhãn, phải xuống dòng");
         }},
        {"Text::setRichText", [](Engine&, Scene& s) { s.label->setRichText(false); }},
        {"Text::setGradient",
         [](Engine&, Scene& s) { s.label->setGradient(Colour::rgba(255, 236, 150), Colour::rgba(230, 150, 20)); }},
        {"Text::setGradient colours",
         [](Engine& e, Scene& s) {
             // Turns the gradient on and has it drawn first, so the last call changes colours
             // alone. The list kept from before has no gradient and would differ anyway; a missed
             // colour change shows up in the comparison with a fresh walk. A repeat would go back
             // through white, hence the false.
             s.label->setGradient(Colour::white(), Colour::white());
             e.frames(1);
             s.label->setGradient(Colour::rgba(1, 2, 3), Colour::rgba(4, 5, 6));
         },
         false},
        {"Text::setGradientEnabled", [](Engine&, Scene& s) { s.label->setGradientEnabled(true); }},
        {"Text::setShadow", [](Engine&, Scene& s) { s.label->setShadow(Colour::black(), {3, 3}); }},
        {"Text::setShadow colour and offset",
         [](Engine& e, Scene& s) {
             // Same pattern as the gradient: the shadow is already drawn at {3, 3}, so the second
             // call tests a new colour and offset on a shadow that is on.
             s.label->setShadow(Colour::black(), {3, 3});
             e.frames(1);
             s.label->setShadow(Colour::rgba(9, 9, 9), {1, 4});
         },
         false},
        {"Text::setShadowEnabled", [](Engine&, Scene& s) { s.label->setShadowEnabled(true); }},
        // Text fields.
        {"InputField::setText", [](Engine&, Scene& s) { s.field->setText("minh"); }},
        {"InputField::setPlaceholder", [](Engine&, Scene& s) { s.field->setPlaceholder("Mật khẩu"); }},
        {"InputField::setPassword",
         [](Engine& e, Scene& s) {
             // An empty field has no characters to hide, so text is set and drawn before the
             // switch. Repeating all three steps, frame included, must count no change.
             s.field->setText("minh");
             e.frames(1);
             s.field->setPassword(true);
         }},
        {"InputField::setFontSize", [](Engine&, Scene& s) { s.field->setFontSize(30); }},
        {"InputField::setTextColour", [](Engine&, Scene& s) { s.field->setTextColour(Colour::rgba(9, 9, 9)); }},
        {"InputField::setCharacterLimit",
         [](Engine& e, Scene& s) {
             // The text is drawn at its full four characters before the limit comes. On the
             // repeat, setText gets the four characters with a limit of 2 in force, and even that
             // must not count as a change.
             s.field->setText("minh");
             e.frames(1);
             s.field->setCharacterLimit(2);
         }},
        {"typed text", [](Engine&, Scene& s) { s.field->textInput("a"); }, false},
        {"Backspace",
         [](Engine& e, Scene& s) {
             // Backspace needs a character to delete. A repeat would put the full text back and
             // delete again, two real changes, hence the false.
             s.field->setText("minh");
             e.frames(1);
             s.field->keyDown(Key::Backspace);
         },
         false},
        // The window.
        {"window shape", [](Engine& e, Scene&) { e.headless()->setWindowPixels({1280, 960}); }},
    };
    for (const auto& c : cases) {
        // A new engine and scene for each case, so no case starts from what another one changed.
        Engine engine;
        Scene scene = still();
        // The first frame walks the scene and the second reuses the list, so the change arrives
        // while a kept list is in use.
        engine.frames(2);
        const DrawList before = engine.lastDrawList();

        c.apply(engine, scene);
        engine.frames(1);
        const DrawList after = engine.lastDrawList();
        // Three separate demands: the picture differs from the old one, it equals what a full walk
        // gives now, and the backend was handed that same list. A setter that goes unnoticed
        // leaves the old list in place and fails the first.
        EXPECT_NE(after, before) << c.setter << ": the change is not drawn";
        EXPECT_EQ(after, walkNow(engine)) << c.setter;
        EXPECT_EQ(engine.headless()->lastDrawList(), after) << c.setter;

        if (!c.again) continue;
        // Read just before the repeat, so the count covers nothing but the second application. A
        // setter has to compare with the current value to pass: setting the alpha to 0.25 again
        // must leave the count alone.
        const std::uint64_t count = SceneChanges::count();
        c.apply(engine, scene);
        EXPECT_EQ(SceneChanges::count(), count) << c.setter << ": setting what is there counts as a change";
    }
}

// A backend that asks for a repaint when told to (an uncovered window), drawing headlessly.
class RepaintingBackend : public Backend {
  public:
    bool repaint = false;
    // Does the actual work; the overrides below pass their calls on to it. It is public so that a
    // test can read how many frames were presented and what the last list was.
    HeadlessBackend inner;
    Vec2 windowPixels() const override { return inner.windowPixels(); }
    void pollEvents(std::vector<InputEvent>& out) override { inner.pollEvents(out); }
    void present(const DrawList& list) override { inner.present(list); }
    const TextMeasurer& textMeasurer() const override { return inner.textMeasurer(); }
    AudioSink& audio() override { return inner.audio(); }
    void addBundle(std::shared_ptr<ContentBundle> b) override { inner.addBundle(std::move(b)); }
    void removeBundle(const std::string& name) override { inner.removeBundle(name); }
    ImageDecoder imageDecoder() override { return inner.imageDecoder(); }
    // Reads the flag and clears it in one go, so one request gives one repaint. If it stayed set,
    // the frame after the repaint would present again.
    bool takeRepaint() override { return std::exchange(repaint, false); }
};

TEST(SceneChangesTest, ARepaintPresentsTheKeptListWithoutAWalk) {
    auto owned = std::make_unique<RepaintingBackend>();
    // Taken before the pointer is moved into the engine. The move hands over ownership but leaves
    // the object where it is, so the reference holds while the engine keeps the backend.
    RepaintingBackend& backend = *owned;
    Engine engine(std::move(owned));
    Scene scene = still();
    engine.frames(1);
    engine.frames(1);
    ASSERT_EQ(backend.inner.framesPresented(), 1u);
    const DrawList shown = engine.lastDrawList();

    backend.repaint = true;
    engine.frames(1);
    EXPECT_EQ(backend.inner.framesPresented(), 2u);
    // The frame counts as changed because something was presented, although the scene is the same
    // and the walk count stays at 1.
    EXPECT_TRUE(engine.frameChanged());
    EXPECT_EQ(backend.inner.lastDrawList(), shown);
    EXPECT_EQ(scene.counter->walks, 1);
    engine.frames(1);
    EXPECT_EQ(backend.inner.framesPresented(), 2u);
}

// An ambient decoration changed between its showings is held as it was shown; with nothing changing after it,
// its new look still comes at its next showing, and the list on screen is then what a walk gives.
TEST(SceneChangesTest, AHeldDecorationIsShownAtItsNextShowingThoughNothingElseChanges) {
    Engine engine;
    // Decorations get a new showing every 0.1 s of engine time, so a single frame after the first
    // showing is too early for the next.
    engine.setAmbientStep(0.1);
    Scene scene = still();
    Node& glow = scene.panel->addChild("Glow");
    glow.setAmbient(true);
    glow.transform().setSize({80, 80});
    glow.add<Image>().setSprite("glow");
    engine.frames(1);
    ASSERT_EQ(engine.headless()->framesPresented(), 1u);

    glow.transform().setLocalEulerAngles({0, 0, 20});
    engine.frames(1);
    EXPECT_EQ(engine.headless()->framesPresented(), 1u) << "shown before its step";
    engine.advance(0.2);
    // Exactly one more present, although 0.2 s covers more than one step: after the turn has been
    // shown, later showings have nothing new.
    EXPECT_EQ(engine.headless()->framesPresented(), 2u);
    EXPECT_EQ(engine.lastDrawList(), walkNow(engine));
    // Read after walkNow, which raised the counter itself; the ten frames below must add nothing
    // to it.
    const int walks = scene.counter->walks;
    for (int i = 0; i < 10; ++i) engine.frames(1);
    EXPECT_EQ(scene.counter->walks, walks) << "once shown as walked, the list is kept";
    EXPECT_EQ(engine.headless()->framesPresented(), 2u);
}

// Decorations that change only their own look (AmbientChange) are walked again alone, each laid in its place in
// the list on screen, one that grew or shrank moving those after it: the list is what a whole walk gives, and
// nothing else in the scene is walked. A change outside them, or one that names no decoration, walks it all.
TEST(SceneChangesTest, DecorationsThatChangeOnlyThemselvesAreWalkedAloneInTheirPlaces) {
    Engine engine;
    Scene scene = still();
    // A decoration walked alone has to start with what its ancestors pass down. The panel's alpha
    // of 0.8 applies to both decorations, and the viewport's clip to the first as well, so losing
    // either would show against a full walk.
    scene.panel->setAlpha(0.8f);
    // One under the clip with a label of its own (its runs grow and shrink), one drawn after everything else.
    Node& rays = scene.clipped->addChild("Rays");
    rays.setAmbient(true);
    rays.transform().setSize({120, 120});
    rays.add<Image>().setSprite("rays");
    Node& tagNode = rays.addChild("Tag");
    tagNode.transform().setSize({100, 30});
    Text& tag = tagNode.add<Text>();
    tag.setText("VIP");
    Node& ring = scene.panel->addChild("Ring");
    ring.setAmbient(true);
    ring.transform().setSize({90, 90});
    ring.transform().setAnchoredPosition({150, -120});
    Image& fill = ring.add<Image>();
    fill.setSprite("ring");
    fill.setFillMethod(FillMethod::Radial).setFillAmount(0.1f);
    engine.frames(1);
    // Baselines taken after the first frame, which had to walk everything once.
    const int walks = scene.counter->walks;
    const std::uint64_t whole = engine.wholeWalks();

    const std::function<void(int)> changes[] = {
        [&](int i) {
            // Changes made while this object lives are put down to the named decoration. It needs
            // a name: an unnamed temporary would be gone before the setters run.
            AmbientChange change(rays);
            rays.transform().setLocalEulerAngles({0, 0, 7.0f * i});
            tag.setText(i % 2 ? "V<color=#ff0000>I</color>P" : "VIP");
        },
        [&](int i) {
            AmbientChange change(ring);
            // Runs from 0.15 in round 1 to 0.4 in round 6, a new value each time, so no round
            // repeats the one before.
            fill.setFillAmount(0.1f + 0.05f * i);
        },
        [&](int i) {
            AmbientChange change(tagNode);  // below a decoration: that decoration is walked again
            tagNode.transform().setLocalScale({1 + 0.1f * i, 1, 1});
        },
    };
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        // The first change is made every round, the second in odd rounds and the third in even
        // ones. Round 1 changes two separate decorations; round 2 changes one decoration twice,
        // since the tag lies below the rays.
        for (std::size_t k = 0; k < std::size(changes); ++k)
            if ((i + k) % 2 == 0 || k == 0) changes[k](i);
        engine.frames(1);
        EXPECT_TRUE(engine.frameChanged());
        EXPECT_EQ(engine.lastDrawList(), walkNow(engine));
    }
    // Each check above walked the scene once itself.
    EXPECT_EQ(scene.counter->walks, walks + 6) << "the rest of the scene is not walked";
    // The walks made by walkNow raise the scene's counter but not this one, so it shows that the
    // engine itself made no whole walk.
    EXPECT_EQ(engine.wholeWalks(), whole);
    // Counts frames, not decorations: three rounds changed two decorations and three changed one,
    // which would make 9, yet six rounds give 6.
    EXPECT_EQ(engine.decorationWalks(), 6u);

    // Anything else changed as well: the whole scene is walked.
    {
        // The braces end this object before the label is changed below; otherwise the label's
        // change would be put down to the ring.
        AmbientChange change(ring);
        fill.setFillAmount(0.9f);
    }
    scene.label->setText("Bàn 14");
    engine.frames(1);
    // One whole walk takes in both the ring and the label.
    EXPECT_EQ(engine.wholeWalks(), whole + 1);
    EXPECT_EQ(engine.lastDrawList(), walkNow(engine));
    // A change said to be a decoration's on a node that is none: walked whole too.
    {
        // Neither the label's node nor the panel above it is ambient, so there is no decoration to
        // walk alone.
        AmbientChange change(*scene.labelNode);
        scene.label->setText("Bàn 15");
    }
    engine.frames(1);
    EXPECT_EQ(engine.wholeWalks(), whole + 2);
    EXPECT_EQ(engine.lastDrawList(), walkNow(engine));
    // Still 6: the two frames walked whole add nothing here, even though the ring changed in the
    // first of them.
    EXPECT_EQ(engine.decorationWalks(), 6u);
}

}  // namespace
}  // namespace engine
