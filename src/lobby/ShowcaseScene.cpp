/*
 * Shows or hides a pulsing label at each click of the play button. attach() puts the behaviour on
 * a node of its own, start() builds the hidden label and wires the button, and while the label
 * shows, pulse() keeps itself going from the end of its own tween.
 */
#include "lobby/ShowcaseScene.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {
constexpr float PULSE_SCALE = 1.15f;
constexpr float PULSE_SECONDS = 0.45f;
}  // namespace

ShowcaseScene& ShowcaseScene::attach() {
    Node& root = Node::create("ShowcaseScene");
    // Stretched over the whole parent, so the label's anchor of 0.5 means the middle of the
    // screen.
    root.transform().setAnchors({0, 0}, {1, 1});
    root.transform().setSizeDelta({0, 0});
    return root.add<ShowcaseScene>();
}

void ShowcaseScene::start() {
    // Between the trick and the player's hand.
    Node& label = node().addChild(PLAYED_NODE);
    label.transform().setAnchor({0.5f, 0.5f});
    label.transform().setAnchoredPosition({0, -80});
    label.transform().setSize({420, 64});
    Text& text = label.add<Text>();
    text.setText(PLAYED_TEXT).setSize(44).setAlign(TextAlign::Centre).setBold(true);
    text.setColour(Colour::rgba(255, 217, 102));
    label.setActive(false);
    label_ = label;

    if (auto play = find<Button>("PlayButton")) own(play->onClick([this] { togglePlayed(); }));
}

bool ShowcaseScene::played() const {
    return label_ && label_->activeSelf();
}

void ShowcaseScene::togglePlayed() {
    if (!label_) return;
    Node& label = *label_;
    // The running pulse is ended before the label is flipped. The scale is then put back, as the
    // tween may have stopped anywhere between 1 and 1.15.
    Tween::cancel(label);
    label.transform().setLocalScale({1, 1, 1});
    label.setActive(!label.activeSelf());
    if (label.activeSelf()) pulse(true);
}

void ShowcaseScene::pulse(bool grow) {
    if (!label_) return;
    float to = grow ? PULSE_SCALE : 1.0f;
    // Each end starts the opposite direction. Growing and shrinking take 0.45 s each, so a full
    // beat lasts 0.9 s.
    Tween::scale(*label_, {to, to, 1}, PULSE_SECONDS).ease(Ease::InOutSine).onComplete([this, grow] { pulse(!grow); });
}
