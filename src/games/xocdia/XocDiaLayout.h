#pragma once
// The Xoc Dia betting panel's widgets, under the control layer's "GamePanel" node (which fills the screen,
// centred as the player layer is), in the names the panel binds:
//   cua1 .. cua6       the doors (buttons) with "title", "totalMoney", "userMoney", "light" and "xu" (landed chips)
//   Bowl               the plate (XocDiaAnim) with the coins "xu1" .. "xu4", the lid "bat" and the clock
//                      "demgio" with its seconds "timed"
//   btn_cuoc1 .. 5     the chip buttons with their "text1"; "bovien" the frame round the chosen one
//   btn_huycuoc, btn_datlai, btn_datx2, lamcai   cancel, re-bet, double and banker, each with its "Text"
//   LichSuVanDau       the history board: cells "kq1" .. "kq40", the labels "chan", "le", "num_chan", "num_le"
// Also the chip template "prefabs/XocDia/PFChipXocDia" (a chip picture that lets taps through).
namespace engine {
class Node;
}

class XocDiaLayout {
  public:
    static void build(engine::Node& panel);
    static void registerTemplates();
};
