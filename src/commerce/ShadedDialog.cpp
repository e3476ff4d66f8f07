/*
 * Builds a two-node dialog, with the box a child of the shade so that one removal takes both, and
 * cuts semicolon lists into pieces.
 */
#include "commerce/ShadedDialog.h"

#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "ui/Build.h"

ShadedDialog ShadedDialog::make(engine::Node& parent, const std::string& name, engine::Vec2 size,
                                const std::string& frame) {
    engine::Node& shade = ui::panel(parent, name, ui::Place::fill(), "").node();
    shade.get<engine::Image>()->setColour({0, 0, 0, 0.6f});
    engine::Node& box = ui::panel(shade, "Box", {.anchor = {0.5f, 0.5f}, .size = size}, frame).node();
    return {shade, box};
}

std::vector<std::string> ShadedDialog::split(const std::string& text) {
    std::vector<std::string> pieces;
    // The loop ends only when no separator is left, so the result has at least one piece: "" gives
    // {""} and "a;" gives {"a", ""}.
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(';', start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}
