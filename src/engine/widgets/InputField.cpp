/*
 * Edits a single line of UTF-8 text at its end only: typed text is appended, Backspace removes the
 * last code point, and there is no cursor. Typing runs through normalising, filtering and the
 * limit before the change listeners hear of it, while setText() skips the filter and the
 * listeners. Whether the field is being edited is not stored here; the engine's input holds the
 * focus and is asked each time.
 */
#include "engine/widgets/InputField.h"

#include <utf8cpp/utf8.h>
#include <utf8proc.h>

#include <cstdlib>

#include "engine/Draw.h"
#include "engine/Engine.h"

namespace engine {

namespace {
std::string nfc(const std::string& s) {
    // utf8proc_NFC reads up to the terminating zero and returns a malloc'd buffer that the caller
    // owns, hence the copy and std::free.
    utf8proc_uint8_t* out = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(s.c_str()));
    if (!out) return {};  // not valid UTF-8: nothing of it is taken
    std::string r(reinterpret_cast<char*>(out));
    std::free(out);
    return r;
}

std::size_t codePoints(const std::string& s) {
    return utf8::unchecked::distance(s.begin(), s.end());
}

// The first n characters of valid UTF-8.
std::string firstChars(const std::string& s, std::size_t n) {
    auto it = s.begin();
    for (std::size_t i = 0; i < n && it != s.end(); ++i) utf8::unchecked::next(it);
    return std::string(s.begin(), it);
}
}  // namespace

void InputField::setText(std::string t) {
    // The unchecked UTF-8 steps elsewhere rely on text_ being valid, so bad bytes are replaced
    // before it is stored.
    if (!utf8::is_valid(t.begin(), t.end())) t = utf8::replace_invalid(t);
    changeLook(text_, limit_ > 0 ? firstChars(t, static_cast<std::size_t>(limit_)) : std::move(t));
}

void InputField::setCharacterLimit(int n) {
    // A negative limit becomes 0, which means no limit. Setting the text again cuts what is
    // already there to the new limit.
    limit_ = std::max(0, n);
    setText(text_);
}

std::string InputField::displayText() const {
    if (text_.empty()) return placeholder_;
    if (password_) return std::string(codePoints(text_), '*');
    return text_;
}

bool InputField::focused() const {
    // With no engine running the answer is no, and endEdit() then does nothing.
    Engine* e = Engine::currentOrNull();
    return e && e->input().focus() == this;
}

void InputField::focus() {
    if (interactable_ && activeAndEnabled()) Engine::current().input().setFocus(this);
}

void InputField::endEdit() {
    // The check keeps this field from taking the focus away from another one.
    if (focused()) Engine::current().input().setFocus(nullptr);
}

bool InputField::accepts(char32_t c, const std::string& sofar) const {
    if (c < 0x20 || c == 0x7F) return false;  // no control characters in a one-line field
    switch (type_) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && sofar.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && sofar.empty()) ||
                   (c == '.' && sofar.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

void InputField::textInput(const std::string& typed) {
    if (!interactable_ || !utf8::is_valid(typed.begin(), typed.end())) return;
    // A combining mark typed after a letter composes with it, so the end of the old text may change too: keep
    // the common start and filter the rest as newly typed.
    std::string candidate = nfc(text_ + typed);
    std::size_t keep = 0;
    // Compares whole code points, so keep cannot fall inside a multi-byte character. If the text
    // is "ae" and a combining acute accent is typed, the candidate is "aé": "a" is kept and "é"
    // goes through the filter as new.
    for (auto a = text_.begin(), b = candidate.begin(); a != text_.end() && b != candidate.end();) {
        auto na = a, nb = b;
        if (utf8::unchecked::next(na) != utf8::unchecked::next(nb)) break;
        a = na, b = nb;
        keep = static_cast<std::size_t>(a - text_.begin());
    }
    std::string next = candidate.substr(0, keep);
    std::string added = candidate.substr(keep);
    std::size_t count = codePoints(next);
    for (auto it = added.begin(); it != added.end();) {
        auto from = it;
        char32_t c = utf8::unchecked::next(it);
        // Only accepted characters count: with a limit of 5 and 4 characters kept, one more is
        // taken and the rest is dropped.
        if (limit_ > 0 && count >= static_cast<std::size_t>(limit_)) break;
        // The filter sees what has been accepted so far, so "1.2.3" pasted into an empty decimal
        // field becomes "1.23". The iterator has already moved on, so a refused character is just
        // skipped.
        if (!accepts(c, next)) continue;
        next.append(from, it);
        ++count;
    }
    // Input that was refused entirely runs no listeners.
    if (next == text_) return;
    text_ = std::move(next);
    noteLookChange();
    changed_(text_);
}

void InputField::keyDown(Key k) {
    switch (k) {
        case Key::Backspace:
            if (!text_.empty() && interactable_) {
                auto end = text_.end();
                // Steps back to the first byte of the last code point, so a two-byte "é" goes as a
                // whole. Stepping back needs a non-empty text.
                utf8::unchecked::prior(end);
                text_.erase(end, text_.end());
                noteLookChange();
                changed_(text_);
            }
            break;
        case Key::Enter:
            // The focus is given up first, so a submit listener that focuses a field again is not
            // undone.
            endEdit();
            submitted_();
            break;
        case Key::Tab:
            tabbed_();
            break;
        case Key::Escape:
        case Key::Back:
            endEdit();
            break;
        default:
            break;
    }
}

void InputField::draw(DrawContext& ctx) const {
    std::string shown = displayText();
    if (shown.empty()) return;
    // The placeholder shows in the text colour at half its alpha.
    Colour c = text_.empty() ? colour_.withAlpha(colour_.a * 0.5f) : colour_;
    Rect box = ctx.rect();
    float lineH = ctx.measurer.lineHeight(size_);
    DrawItem& item = ctx.add(DrawItem::Kind::Text);
    // The line is centred vertically: a box 40 high with a line height of 24 starts it 8 down.
    item.rect = {box.x, box.y + (box.h - lineH) * 0.5f, ctx.measurer.width(shown, size_), lineH};
    item.colour = c.withAlpha(c.a * ctx.alpha);
    item.text = shown;
    item.fontSize = size_;
}

}  // namespace engine
