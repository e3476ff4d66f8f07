/*
 * Drives the arrange panel's captions, visibility and countdown through references found once in
 * the constructor. A part that was not found stays an empty reference, and the helpers that show,
 * write or read a part test for that, so the rest of the panel keeps working. The countdown state
 * is IS_COUNT_DOWN and TIME_CURRENT: the show and hide calls set it, and the showBinhTime()
 * without an argument spends it frame by frame.
 */
#include "games/maubinh/BinhFunctionComponent.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Text.h"
#include "texts/Strings.h"

namespace {

engine::Ref<engine::Node> part(engine::Node& panel, const char* name) {
    engine::Node* found = panel.findChild(name);
    return found ? engine::Ref<engine::Node>(*found) : engine::Ref<engine::Node>();
}

engine::Text* textOf(const engine::Ref<engine::Node>& go) {
    return go ? go->getInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

// The captions need Strings to be ready; the label and the countdown start blank so that no
// template text shows before the first deal.
BinhFunctionComponent::BinhFunctionComponent(engine::Node& panel) {
    btnSoBai = part(panel, "btnSoBai");
    btnXepBai = part(panel, "btnXepBai");
    btnDoiChi = part(panel, "btnDoiChi");
    textBinh = part(panel, "textBinh");
    binhTime = part(panel, "binhTime");
    pnlBinhTime = part(panel, "pnl_binhTime");
    const Strings& t = *Strings::instance();
    setText(btnSoBai, t.gameplay_binh_sobai());
    setText(btnXepBai, t.gameplay_binh_xepbai());
    setText(btnDoiChi, t.gameplay_binh_doichi());
    setText(textBinh, "");
    setText(binhTime, "");
}

void BinhFunctionComponent::show(const engine::Ref<engine::Node>& go, bool on) {
    if (go) go->setActive(on);
}

void BinhFunctionComponent::showBinhFunc() {
    for (const auto* button : {&btnSoBai, &btnXepBai, &btnDoiChi}) show(*button, true);
    setText(btnSoBai, Strings::instance()->gameplay_binh_sobai());
    show(textBinh, true);
    setTextBinh("");
    show(binhTime, true);
    show(pnlBinhTime, true);
    IS_COUNT_DOWN = true;
}

void BinhFunctionComponent::hideBinhFunc() {
    for (const auto* go : {&btnSoBai, &btnXepBai, &btnDoiChi, &binhTime, &pnlBinhTime}) show(*go, false);
    setTextBinh("");
    // showBinhFunc() does not set the time, so the reset here is what gives the next hand a full
    // 90 s unless showBinhTime(int) sets another value.
    TIME_CURRENT = TIME_MAX;
    IS_COUNT_DOWN = false;
}

void BinhFunctionComponent::showBinhTime(int t) {
    show(binhTime, true);
    show(pnlBinhTime, true);
    IS_COUNT_DOWN = true;
    TIME_CURRENT = static_cast<float>(t);
}

void BinhFunctionComponent::showBinhTime() {
    engine::Text* figure = textOf(binhTime);
    if (!figure) return;
    // The test comes before the subtraction, so the time may step just below zero once. From 0.01
    // a frame of 0.016 s leaves -0.006, which truncates to "0"; the next frame fails the test and
    // blanks the figure. Likewise 12.98 shows as 12.
    if (IS_COUNT_DOWN && TIME_CURRENT >= 0) {
        TIME_CURRENT -= engine::Time::deltaTime();
        figure->setText(std::to_string(static_cast<int>(std::trunc(TIME_CURRENT))));
    } else {
        figure->setText("");
    }
}

void BinhFunctionComponent::setText(const engine::Ref<engine::Node>& go, const std::string& s) {
    if (engine::Text* text = textOf(go)) text->setText(s);
}

// A missing part reads as an empty string, the same as an empty caption.
std::string BinhFunctionComponent::getText(const engine::Ref<engine::Node>& go) {
    engine::Text* text = textOf(go);
    return text ? text->text() : std::string();
}

void BinhFunctionComponent::setTextBinh(const std::string& s) {
    setText(textBinh, s);
}

std::string BinhFunctionComponent::getTextBinh() const {
    return getText(textBinh);
}

// The reference is tested as well as the caption, so a panel without the button never counts as
// still arranging.
bool BinhFunctionComponent::checkSoBaiBtn() const {
    return btnSoBai && getText(btnSoBai) == Strings::instance()->gameplay_binh_sobai();
}
