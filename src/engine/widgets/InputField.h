#pragma once
// engine::InputField: a one-line text entry. A tap focuses it; typed text is put in NFC form, filtered by the
// content type and cut at the length limit (in characters); Enter, Escape or a tap elsewhere ends the edit and
// calls the end-edit listeners with the text; Enter then calls the submit listeners, and Tab the tab listeners
// (a form moves the focus on). Password mode shows one "*" per character. The text is shown as typed, never read
// as markup.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Listeners.h"
#include "engine/Math.h"

namespace engine {

class InputField : public Component, public PointerHandler, public FocusHandler {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    const std::string& text() const { return text_; }
    void setText(std::string t);  // no listeners run
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p) { changeLook(placeholder_, std::move(p)); }
    bool password() const { return password_; }
    void setPassword(bool on) { changeLook(password_, on); }
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int n);  // 0: no limit
    ContentType contentType() const { return type_; }
    void setContentType(ContentType t) { type_ = t; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    float fontSize() const { return size_; }
    void setFontSize(float s) { changeLook(size_, s); }
    void setTextColour(Colour c) { changeLook(colour_, c); }

    // What the field shows: the text (masked in password mode) or, while empty, the placeholder.
    std::string displayText() const;
    bool focused() const;
    void focus();
    void endEdit();

    Subscription onValueChanged(std::function<void(const std::string&)> f) { return changed_.add(std::move(f)); }
    Subscription onEndEdit(std::function<void(const std::string&)> f) { return ended_.add(std::move(f)); }
    // Enter ended the edit (after the end-edit listeners).
    Subscription onSubmit(std::function<void()> f) { return submitted_.add(std::move(f)); }
    // Tab was pressed while editing; the edit goes on unless a listener moves the focus.
    Subscription onTab(std::function<void()> f) { return tabbed_.add(std::move(f)); }

    bool handlesClick() const override { return true; }
    void click(const PointerData&) override { focus(); }
    bool takesFocus() const override { return interactable_ && activeAndEnabled(); }
    void focusLost() override { ended_(text_); }
    void keyDown(Key k) override;
    void textInput(const std::string& typed) override;

    bool blocksPointer() const override { return true; }
    void draw(DrawContext& ctx) const override;
    // Hidden or disabled while editing: the edit ends.
    void refreshState() override {
        if (!activeAndEnabled()) endEdit();
    }

  private:
    bool accepts(char32_t c, const std::string& sofar) const;

    std::string text_, placeholder_;
    Listeners<const std::string&> changed_, ended_;
    Listeners<> submitted_, tabbed_;
    ContentType type_ = ContentType::Standard;
    Colour colour_ = Colour::black();
    float size_ = 24;
    int limit_ = 0;
    bool password_ = false, interactable_ = true;
};

}  // namespace engine
