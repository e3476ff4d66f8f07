/*
 * Makes a button choose the number on its own label as the line count: start() reads the label
 * once and each click goes through choose().
 */
#include "minigames/slots/ControlNumberButton.h"

#include <charconv>

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "minigames/slots/AudioSlot.h"

void ControlNumberButton::start() {
    if (engine::Node* label = node().findChild("Text"))
        if (auto* t = label->get<engine::Text>()) number = t->text();
    if (auto* b = node().get<engine::Button>()) {
        numberButton = engine::Ref<engine::Button>(b);
        own(b->onClick([this] { choose(); }));
    }
}

void ControlNumberButton::choose() {
    int lines = 0;
    // Text that does not start with a number leaves `lines` at 0.
    std::from_chars(number.data(), number.data() + number.size(), lines);
    numberRow = lines;
    showChooseLine(lines);
    if (Lines) Lines->setText(std::to_string(numberRow));
    if (AudioSlot* audio = AudioSlot::audioslot()) audio->audioBetup2();
}
