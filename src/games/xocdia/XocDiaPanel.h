#pragma once
// The Xoc Dia betting panel, in the control layer's "GamePanel": the user picks a chip value and bets it on one of the
// six doors, takes the bets back, bets the last hand's bets again, doubles the current ones, asks to be the banker and,
// in the banker's sale, sells or buys a door. It shows each door's total of all seats and the user's own amount, a
// board of the last 40 results with the even and odd counts, and lights the winning doors for 3 s.
//
// Modes: normal; selling (`bancua`, `huybancua`: the re-bet button sells the door, the cancel button cancels the
// sale); buying (`muacua`: the double button buys the door). The table messages switch them. Door bets go out
// only while the table plays (the betting phase); everything else is the server's to allow.
//
// The panel's node is built by XocDiaLayout; the panel binds its children by name when it wakes. The node fills the
// screen, centred as the player layer is, so a seat's place on the player layer is the same point in the panel.
//
// The seats draw their chips through it: the five chip values of the moment (`value`), each kind's chip face, and
// the doors (1..6) with their centres in the panel, where a chip lands.
#include <array>
#include <deque>
#include <optional>
#include <string>

#include "base/Gold.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "games/xocdia/XocDiaSeat.h"

class XocDiaAnim;

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class XocDiaPanel : public engine::Behaviour {
  public:
    static constexpr std::size_t HISTORY = 40;
    static constexpr int LIGHT_SECONDS = 3;
    static constexpr float FRAME_SECONDS = 0.15f;
    static constexpr std::array<float, 5> FRAME_X = {117, 220, 323, 426, 529};
    static constexpr float FRAME_Y = -243;

    // The chip values: 1 %, 2 %, 5 % and 10 % of the user's gold, then the whole gold (the all-in chip).
    std::array<Gold::Amount, 5> value{};
    engine::Ref<XocDiaAnim> xocDiaAnim;
    engine::Ref<engine::Button> btn_huycuoc, btn_datlai, btn_datx2, lamcai;
    std::array<engine::Ref<engine::Button>, 5> btn_cuoc;
    std::array<engine::Ref<engine::Node>, 6> cua;
    engine::Ref<engine::Text> num_chan, num_le;
    std::array<engine::Ref<engine::Image>, HISTORY> img_result;
    std::array<engine::Ref<engine::Node>, 6> img_coin;
    engine::Ref<engine::Node> bovien;
    // Chip faces on the doors, and the history's two cell faces.
    std::array<std::string, 5> img_s = {"xd_chip_0", "xd_chip_1", "xd_chip_2", "xd_chip_3", "xd_chip_4"};
    std::string img_chan = "xd_hist_chan", img_le = "xd_hist_le";

    Gold::Amount currentBet = 0;
    int count_chan = 0, count_le = 0;
    std::deque<std::string> listSpriteResult;
    bool bancua = false, huybancua = false, muacua = false;
    bool isLight = false;
    float time = 0;
    // The banker's sale of this hand is on: the doors take no bets (the server settles the sale from the bets).
    bool saleRunning = false;

    void awake() override;
    void update() override;
    // When the lit doors go dark.
    engine::Due nextDue() const override {
        return isLight ? engine::Due::atTime(time + LIGHT_SECONDS + 1e-4) : engine::Due::never();
    }

    // --- the buttons ------------------------------------------------------------------------------------------
    // A bet of the chosen chip on door 1..6: refused with the notice "Ván chơi chưa bắt đầu!" outside the betting
    // phase, and "Đang trong thời gian bán cửa!" in the banker's sale; never above the user's gold.
    void datcuoc(int pos);
    void huycuoc();
    void datlai();
    void datX2();
    void sendLamcai();
    // The chosen chip 0..4: its frame (or face) and the amount of a door bet.
    void changeBackground(int pos);

    // --- what the table messages drive -------------------------------------------------------------------------
    void xocdia();
    void mobat(int code);
    // The winning doors of a result code light up for 3 s.
    void finish(int code);
    // One more result on the board; the oldest goes past 40.
    void setImgResult(const std::string& code);
    // A door's total of all seats (hidden at 0) and the user's own amount; doors other than "1".."6" change
    // nothing.
    void updateMoneyTotal(const std::string& door, const std::string& gold);
    void updateMoneyUser(const std::string& door, const std::string& gold);
    void thisPlayerUpdate();
    void textTotalMoneyUpdate();
    void sellbet();
    void buybet();
    // The banker button.
    void updateLamCai();
    // The chip values from the user's gold; the chip for `pe` percent of it.
    void getValue();
    Gold::Amount getValue(int pe) const;

    // --- what the seats' chips use -----------------------------------------------------------------------------
    // The centre of a door 1..6 in the panel, and the door's node whose child "xu" holds the chips on it; none for
    // any other door.
    std::optional<engine::Vec2> doorCentre(int door) const;
    engine::Node* doorNode(int door) const;
    // The picture of a chip of kind 0..4 on the doors.
    std::string chipFace(int kind) const;

    int chosenChip() const { return chosen_; }

  private:
    static XocDiaUser* user();
    static void setCaption(const engine::Ref<engine::Button>& button, const std::string& text);
    static void showButton(const engine::Ref<engine::Button>& button, bool on);
    engine::Text* doorLabel(const std::string& door, const char* name) const;
    void notice(const std::string& text) const;

    int chosen_ = 0;
};
