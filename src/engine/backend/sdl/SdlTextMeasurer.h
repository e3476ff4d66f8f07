#pragma once
// Text widths from the real fonts, in screen units. Widths are asked for every run of every label each frame, so
// they are kept by text, size and weight.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Backend.h"
#include "engine/backend/sdl/LineBreaker.h"

namespace engine {

class FontSet;

class SdlTextMeasurer final : public TextMeasurer {
  public:
    explicit SdlTextMeasurer(FontSet& fonts) : fonts_(fonts) {}

    float width(std::string_view utf8, float fontSize, bool bold = false) const override;
    // After blanks and between Thai words (libthai's dictionary).
    std::vector<std::size_t> lineBreaks(std::string_view utf8) const override { return breaker_.breakPositions(utf8); }
    // Lines of at most maxWidth units, broken after spaces and between Thai words.
    std::vector<std::string> wrapLines(std::string_view utf8, float fontSize, bool bold, float maxWidth) const;
    const LineBreaker& lineBreaker() const { return breaker_; }

  private:
    FontSet& fonts_;
    LineBreaker breaker_;
    ApproximateTextMeasurer approximate_;
    mutable std::unordered_map<std::string, float> widths_;
};

}  // namespace engine
