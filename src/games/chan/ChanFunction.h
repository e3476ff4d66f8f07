#pragma once
// The Chan action panel in the control layer ("ChanFunction", the scene's own): the six turn buttons (draw, eat,
// discard, pass, chíu, cancel chíu) and the table messages they send, the card of the user's hand the user has chosen,
// the chíu offer waiting for an answer, the dealing area and the win declaration's panel, dialog and buttons.
//
// Panel types (showChanFuntionsOnTurn): 0 no button, 1 draw and eat, 2 discard, 3 eat and pass, 4 chíu and cancel
// chíu; any other type shows none. A watching user never sees a button. The panel node itself is shown by the
// Chan steps and never hidden: only its buttons are. No button hides anything itself: the server's next message
// decides what shows. Sends, on the table channel:
//   draw {"evt":"bc"}   eat {"evt":"ac", "C":code}   discard {"evt":"dc", "C":code}   pass {"evt":"np"}
//   chíu: the held "cc" offer as it came (then forgotten)   cancel chíu {"evt":"ccc"}
// Eat without a chosen card shows a notice and sends nothing; discard without one does nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "json/JSONNode.h"

class CardChanView;

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class ChanFunction : public engine::Behaviour {
  public:
    static constexpr const char* NO_CARD_NOTICE = "Hãy chọn một cây bài trên bộ bài của bạn.";

    engine::Ref<engine::Node> dealingPanel;
    engine::Ref<engine::Button> btnBoc, btnAn, btnDanh, btnDuoi, btnChiu, btnHuyChiu;
    engine::Ref<engine::Node> xuongu_panel, xuongu_dialog, cuoc_content;
    // The template of one win-pattern item: a button with a child "Name" holding its text.
    std::string pfCuocUItem;
    engine::Ref<engine::Button> btntdxuong, btnxuong;
    engine::Ref<engine::Text> tvcuoc;
    // The chíu offer the chíu button answers: the "cc" message itself.
    std::optional<JSONNode> chiuObject;
    // The presses of the declaration's items and buttons, for the showing now.
    std::vector<engine::Subscription> declarationClicks;
    // The card of the user's hand the user has chosen, which the buttons act on.
    std::weak_ptr<CardChanView> chosen;

    void awake() override;
    void start() override;

    void showChanFuntionsOnTurn(int type);
    void hideTaLaOnTurnFuntions(bool onFinish);
    // The chosen card of the user's hand, or none.
    static std::shared_ptr<CardChanView> selectedCard();
    // Whether a button of the panel is shown now.
    static bool shown(const engine::Ref<engine::Button>& button);

    // The button actions.
    void boc();
    void an();
    void danh();
    void duoi();
    void chiu();
    void huyChiu();

    // The panel of the table scene now, or none.
    static ChanFunction* current();

  private:
    std::vector<engine::Subscription> clicks_;
};
