#pragma once
// The Dummy turn panel (the control layer's "DummyFunction"): discard, draw, lay, send, sort and knock, a
// confirm/cancel pair and a guide text. It decides nothing about the rules: the table model works out what the
// user may do and calls showDummyFuntionsOnTurn with six flags; the panel shows those buttons, binds them, guards
// the discard and hands the user's choice to the model's sends. Every bound action works on the flags of the call
// that bound it, so Cancel brings back that call's buttons.
//
// The two result panels of a hand end hang under the panel too (DummyFinish.h).
#include <functional>
#include <map>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class DummyFinishView;
class DummyFullFinishView;

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class DummyFunction : public engine::Behaviour {
  public:
    static constexpr const char* NODE = "DummyFunction";
    // The panel in the control layer, with its buttons, guide text and result panels.
    static DummyFunction& build(engine::Node& control);

    engine::Ref<engine::Button> btnHabai, btnDanhbai, btnXepbai, btnGuibai, btnBocbai, btnUNgay, btnConfirm, btnCancel;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Image> imginfo;
    engine::Ref<DummyFinishView> finishViewControl;
    engine::Ref<DummyFullFinishView> fullFinishViewControl;
    // The panel's own backdrop over the table at a hand end.
    engine::Ref<engine::Image> image;

    void showDummyFuntionsOnTurn(bool danh, bool gui, bool boc, bool ha, bool xep, bool ungay);
    void hideDummyOnTurnFuntions(bool onFinish);
    // The hand's result goes: both result panels with their curtains, and the backdrop over the table.
    void closeResult();
    void showGuideText(const std::string& msg);
    void hideGuideText();
    // The confirm face: Confirm (doing `onConfirm`) and Cancel; draw, discard, lay and send hidden.
    void showComfirmButtons(std::function<void()> onConfirm);
    // Binds the actions of the last call's buttons again, their looks left as they are: the user's seat takes
    // every listener off the four turn buttons whenever the seats are set up (a seat joining mid-turn).
    void bindActions();

    // What the panel's last call offered.
    struct Offer {
        bool danh = false, gui = false, boc = false, ha = false, xep = false, ungay = false;
    };
    const Offer& offer() const { return offer_; }
    bool shown(const engine::Ref<engine::Button>& button) const;

  private:
    void bind(engine::Button& button, const std::string& caption, std::function<void()> action);
    void discardGuard();
    void cancel();
    void restore();

    Offer offer_;
    // One action per button: rebinding replaces the one before.
    std::map<const engine::Button*, engine::Subscription> bindings_;
};
