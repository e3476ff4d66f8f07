/*
 * Creates a chip marker from a template and keeps its picture, label and running total. The amount
 * form of updateValue adds to the total and passes the formatted text to the string form, which
 * picks the picture and lays out the label. The side is read from the marker's position on each
 * update, so setPosition belongs before it.
 */
#include "games/betting/ChipBetControl.h"

#include <utility>

#include "app/Utils.h"
#include "base/Gold.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

ChipBetControl* ChipBetControl::make(const std::string& templateName, engine::Node* parent) {
    engine::Node* made = engine::Templates::instantiate(templateName, parent);
    return made ? &made->add<ChipBetControl>() : nullptr;
}

void ChipBetControl::awake() {
    text = bind<engine::Text>("Text");
    image = bind<engine::Image>("Image");
}

void ChipBetControl::setPosition(float x, float y) {
    engine::Vec3 at = node().transform().localPosition();
    node().transform().setLocalPosition({x, y, at.z});
}

void ChipBetControl::updateValue(const std::string& code, Gold::Amount plusValue) {
    // Only this form changes the total: 100 followed by 50 shows 150, while a plain text such as
    // "Fold" leaves the sum alone.
    totalValue = Gold::sum(totalValue, plusValue);
    updateValue(code, Utils::formatCurrency(totalValue, true));
}

void ChipBetControl::updateValue(const std::string& code, const std::string& value) {
    const bool left = node().transform().localPosition().x >= 0;
    // Half the chip's height, signed towards the label's side: 17.5 or -17.5 at the default 35.
    const float h = (left ? 0.5f : -0.5f) * cheight;
    const std::pair<const char*, std::pair<std::string*, std::string*>> pictures[] = {
        {"Check", {&Check_Left, &Check_Right}}, {"SmallBlind", {&SB_Left, &SB_Right}},
        {"BigBlind", {&BB_Left, &BB_Right}},    {"Call", {&Call_Left, &Call_Right}},
        {"Raise", {&Raise_Left, &Raise_Right}}, {"Fold", {&Fold_Left, &Fold_Right}},
        {"AllIn", {&Allin_Left, &Allin_Right}}};
    for (const auto& [name, sprites] : pictures)
        if (code == name && image) image->setSprite(left ? *sprites.first : *sprites.second);
    if (!text) return;
    text->setText(value);
    // The label's pivot sits on its inner end, so it grows away from the chip.
    text->setAlign(left ? engine::TextAlign::Left : engine::TextAlign::Right);
    text->node().transform().setPivot({left ? 0.0f : 1.0f, 0.5f});
    text->node().transform().setAnchoredPosition({h, 0});
    text->node().transform().setSize({95, cheight});
}

void ChipBetControl::destroy() {
    // Removes the whole node, picture and label included, not just this component.
    node().destroy();
}
