#pragma once
// The Sam table scene (game id 8012): the Tien Len scene with the declaration panel (the control layer's
// "SamFunction", its buttons "Sam" to ask to declare and "KSam" to decline), which the scene makes with its view.
// The panel is hidden when the scene is set up and opens 2 s after each deal starts; it closes when the user
// answers, when the server reports the user's answer ("asam") and when the declaration phase ends ("sdc"). The
// answers:
//   {"evt":"asam", "N":<the user's seat name>, "sam":2}   ask to declare       ("sam" 1: decline)
// ("sam" is the text "2" or "1", which the channel's writer puts bare.) The name is the user's seat as the
// server named it at the table; the server knows whose connection speaks.
#include "engine/Ref.h"
#include "games/shedding/SheddingScene.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class GameSceneSam : public SheddingScene {
  public:
    static constexpr const char* PANEL = "SamFunction";

    void start() override;
    void initializeView() override;
    void startDealing() override;

    void showBaoSam();
    void hideBaoSam();
    void send_BaoSam();
    void send_KhongSam();

    engine::Ref<engine::Node> rtf_BaoSam;
    engine::Ref<engine::Button> btn_BaoSam, btn_KhongSam;

  protected:
    void handCardTapped(CardView& card) override;

  private:
    void sendAnswer(const char* sam);
    // The button sends its answer, with the message sound, and the panel closes at once.
    void bindAnswer(const engine::Ref<engine::Button>& button, void (GameSceneSam::*send)(), const char* logLine);
};
