#pragma once
// Lines of a text widget: markup runs split at "\n" and, when a width is given, wrapped at the measurer's line
// break positions (blanks at the end of a wrapped line are dropped). A word longer than the width stands on a
// line of its own.
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/widgets/Markup.h"

namespace engine {

struct TextStyle {
    float size = 24;
    bool bold = false;
    bool rich = true;
};

using TextLine = std::vector<TextRun>;

std::vector<TextLine> layoutText(const std::string& text, const TextStyle& style, float wrapWidth,
                                 const TextMeasurer& measurer);
float runWidth(const TextRun& run, const TextStyle& style, const TextMeasurer& measurer);
float lineWidth(const TextLine& line, const TextStyle& style, const TextMeasurer& measurer);

}  // namespace engine
