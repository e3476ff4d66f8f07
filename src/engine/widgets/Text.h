#pragma once
// engine::Text: a label. With rich text on (the default) it reads colour markup; text from outside the client
// goes through Markup::escape first. Lines break at "\n" and, with wrapping on, at the node's width; the
// measured width comes from the backend's text measurer.
//
// Two effects, each switched on and off on its own: a vertical gradient over each line (a title, a win amount),
// which takes the place of the widget's colour (runs with a markup colour keep theirs), and a drop shadow.
// The widget's alpha and the node's fade both.
//
//     title.setGradient(engine::Colour::rgba(255, 236, 150), engine::Colour::rgba(230, 150, 20));
//     title.setShadow(engine::Colour(0, 0, 0, 0.6f), {2, 3});
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Markup.h"

namespace engine {

class TextMeasurer;

enum class VerticalAlign { Top, Middle, Bottom };

struct TextGradient {
    bool enabled = false;
    Colour top = Colour::white(), bottom = Colour::white();
};

struct TextShadow {
    bool enabled = false;
    Colour colour{0, 0, 0, 0.6f};
    Vec2 offset{2, 2};  // screen units, x to the right, y downwards
};

class Text : public Graphic {
  public:
    Text() { raycastTarget_ = false; }  // labels let the pointer through to the widget behind them

    // Every label holds at most DEFAULT_MAX_CHARS characters unless its own limit says otherwise: a text of
    // megabytes from outside (a chat line, a notice) would take as many megabytes of pictures to draw.
    static constexpr std::size_t DEFAULT_MAX_CHARS = 2000;

    const std::string& text() const { return text_; }
    // Past the label's character limit the text is cut at a character's edge, "…" shown after it, with one log
    // line.
    Text& setText(std::string t);
    std::size_t maxChars() const { return maxChars_; }
    Text& setMaxChars(std::size_t n);
    // Lines shown at most (after wrapping); 0: all.
    std::size_t maxLines() const { return maxLines_; }
    Text& setMaxLines(std::size_t n) {
        changeLook(maxLines_, n);
        return *this;
    }
    float size() const { return size_; }
    Text& setSize(float s) {
        changeLook(size_, s);
        return *this;
    }
    TextAlign align() const { return align_; }
    Text& setAlign(TextAlign a) {
        changeLook(align_, a);
        return *this;
    }
    VerticalAlign verticalAlign() const { return valign_; }
    Text& setVerticalAlign(VerticalAlign v) {
        changeLook(valign_, v);
        return *this;
    }
    bool bold() const { return bold_; }
    Text& setBold(bool b) {
        changeLook(bold_, b);
        return *this;
    }
    // Wrapping breaks lines to the node's width at the measurer's break positions.
    bool wrap() const { return wrap_; }
    Text& setWrap(bool on) {
        changeLook(wrap_, on);
        return *this;
    }
    bool richText() const { return rich_; }
    Text& setRichText(bool on) {
        changeLook(rich_, on);
        return *this;
    }

    // Sets the colours and switches the gradient on.
    Text& setGradient(Colour top, Colour bottom) {
        setGradientEnabled(true);
        changeLook(gradient_.top, top);
        changeLook(gradient_.bottom, bottom);
        return *this;
    }
    Text& setGradientEnabled(bool on) {
        changeLook(gradient_.enabled, on);
        return *this;
    }
    const TextGradient& gradient() const { return gradient_; }
    // Sets the colour and offset and switches the shadow on.
    Text& setShadow(Colour colour, Vec2 offset = {2, 2}) {
        setShadowEnabled(true);
        changeLook(shadow_.colour, colour);
        changeLook(shadow_.offset, offset);
        return *this;
    }
    Text& setShadowEnabled(bool on) {
        changeLook(shadow_.enabled, on);
        return *this;
    }
    const TextShadow& shadow() const { return shadow_; }

    // The text as a reader sees it (markup removed when rich text is on).
    std::string plainText() const;
    // Width of the widest line and height of all lines, in screen units.
    float preferredWidth() const;
    float preferredHeight() const;

    void draw(DrawContext& ctx) const override;

  private:
    // The text's lines and their widths as last laid out, kept while what they depend on stays the same: a label
    // is drawn every frame and its text rarely changes, and parsing the markup and measuring the runs again cost
    // more than the rest of drawing it. A measurer gives the same widths for as long as it lives.
    struct Layout {
        std::uint64_t text = 0;  // the textVersion_ laid out; 0: none yet
        const TextMeasurer* measurer = nullptr;
        float size = 0, wrapWidth = 0;
        bool bold = false, rich = false;
        std::size_t maxLines = 0;
        std::vector<std::vector<TextRun>> lines;
        std::vector<std::vector<float>> runWidths;  // by line, by run
        std::vector<float> lineWidths;
    };
    const Layout& layout(const TextMeasurer& m) const;

    std::string text_;
    std::uint64_t textVersion_ = 1;
    mutable Layout layout_;
    std::size_t maxChars_ = DEFAULT_MAX_CHARS;
    std::size_t maxLines_ = 0;
    float size_ = 24;
    TextAlign align_ = TextAlign::Left;
    VerticalAlign valign_ = VerticalAlign::Middle;
    bool bold_ = false;
    bool rich_ = true;
    bool wrap_ = false;
    TextGradient gradient_;
    TextShadow shadow_;
};

}  // namespace engine
