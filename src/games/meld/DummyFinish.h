#pragma once
// The two result panels of a Dummy hand, under the turn panel: the short one (a row per seat with its place
// picture, avatar, name, score and money, the user's place as text, the ready button and a 20 s count-down) and
// the detailed one (a row per seat with the three parts of the score, the laid cards, the cards left in hand and
// the bonus badges). Rows are by view index (0 the user). Each row fills itself from its seat's record of the
// result; the table model's hand end says when.
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/Gold.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "table/cards/CardView.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
class JSONNode;
class Player;

// One seat's line of a hand's result: its money ("M" won or lost, "AG" after the hand), the three parts of its
// score ("MD", "MF", "MB"), the codes of the cards it had laid ("ArrD") and had left in hand ("ArrC"), bounded,
// and its bonuses ("ArrBT" with the amounts of "ArrBM"), each type once with its amounts summed.
struct DummyFinishRecord {
    Gold::Amount change = 0, gold = 0;
    int laidScore = 0, leftScore = 0, bonusScore = 0;
    std::vector<int> laid, left;
    std::vector<std::pair<int, int>> bonuses;

    static DummyFinishRecord read(const JSONNode& entry, std::size_t handCards);
    Gold::Amount score() const;
};

// One row of the short panel.
struct DummyFinishRow {
    engine::Ref<engine::Node> root;
    engine::Ref<engine::Image> ava, imgOrder;
    engine::Ref<engine::Text> name, title, score, wingold;
    int order = -1;  // the place picture shown, 0..3

    void setOrderImg(int order);
    void resetView();
    // The seat's name, avatar, score and money, and the picture of its place (0 the first).
    void fill(const Player& seat, const DummyFinishRecord& record, int place);
};

// One row of the detailed panel; `gos` holds what the hand end placed in it (cards, badges).
struct DummyFullFinishRow {
    engine::Ref<engine::Node> root;
    engine::Ref<engine::Image> imgOrder;
    engine::Ref<engine::Text> name, score, subScore1, subScore2, subScore3, title, title1, title2, result;
    std::vector<engine::Ref<engine::Node>> gos;
    int order = -1;

    void setOrderImg(int order);
    void resetView();
    // Shown, with the seat's name, score, its parts and money, the headings, the place picture, the cards left in
    // hand and the bonus badges. The special finish it shows (bonus type 5, 6 or 7; the last one), or 0.
    int fill(const Player& seat, const DummyFinishRecord& record, int place);
    // The laid cards of `codes` move out of `laid` into the row, in that order, small, on the laid cards' line.
    void takeLaidCards(const std::vector<int>& codes, CardList& laid);
    // A bonus badge of type t (1-based) with its amount, the k-th on the badges' line; false (nothing made) for a
    // type without a picture.
    bool addBadge(int type, int amount, int k);
};

class DummyFinishView : public engine::Behaviour {
  public:
    static constexpr int COUNT_FROM = 20;
    static DummyFinishView& build(engine::Node& parent);

    std::array<DummyFinishRow, 4> views;  // by view index
    engine::Ref<engine::Text> order, CountDownTimer, text_ready, text_detail;
    engine::Ref<engine::Button> Ready, Detail;
    engine::Ref<engine::Image> curtain;
    float startTime = 0;
    int seconds = -1;

    void startCountDown();
    void update() override;
    // At the countdown's next second.
    engine::Due nextDue() const override {
        return seconds < 0 ? engine::Due::never() : engine::Due::atTime(startTime + 1 + 1e-3);
    }
};

class DummyFullFinishView : public engine::Behaviour {
  public:
    // The bonus pictures: type t shows picture t - 1.
    static constexpr std::array<const char*, 7> FINISH_IMAGES = {
        "dummy_type_1", "dummy_type_2", "dummy_type_3", "dummy_type_4", "dummy_type_5", "dummy_type_6", "dummy_type_7"};
    static DummyFullFinishView& build(engine::Node& parent);

    std::array<DummyFullFinishRow, 4> views;
    engine::Ref<engine::Button> Close;
    engine::Ref<engine::Image> curtain;
};
