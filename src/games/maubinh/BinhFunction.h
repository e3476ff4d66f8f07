#pragma once
// The component on the arrange panel's root ("Binh/BinhFunction"): skins the panel's three buttons for the edition
// and acts on them.
//   "So Bài" (funcSoBai): while the caption says so, submits the hand as it lies ({"evt":"fsc","Arr":[13 codes]});
//     captioned "Xếp Lại" (after the server's echo), takes the submission back ({"evt":"ufsc"}). The caption
//     changes only with the server's echo, so a second press before it sends the same message again.
//   "Xếp Bài" (funcXepBai): when the hand is fouled (the one foul rule the live label shows), lays it out in the
//     automatic arrangement (BinhAutoArrange::xepbai), which is never fouled; a hand in order stays as it is.
//     Either way the label is refreshed.
//   "Đổi Chi" (funcDoiChi): the middle and back rows change places, each card keeping its column.
// Without a hand the buttons send and change nothing.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "table/rules/Card.h"

namespace engine {
class Node;
}

class GameSceneBinh;

class BinhFunction : public engine::Behaviour {
  public:
    // The hand as last submitted, in hand order.
    std::vector<Card> listC;
    engine::Ref<engine::Node> sobai, doichi, sepbai;
    std::string s1_sablon = "btn_green", s2_sablon = "btn_blue", s3_sablon = "btn_amber", s_wispa = "btn_green";

    void awake() override;
    void start() override;

    void funcSoBai();
    void funcXepBai();
    void funcDoiChi();

  private:
    static GameSceneBinh* table();
};
