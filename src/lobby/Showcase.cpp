/*
 * Draws a still card table from literal positions, names and amounts; nothing comes from a running
 * game. build() goes from the felt upwards: captions and text panel, the other seats, the trick
 * and the pot, then the user's hand, buttons and balance. The order matters where nodes overlap,
 * as later ones are drawn over earlier ones. The registered scene attaches ShowcaseScene after
 * build(), so the play button exists when that behaviour looks for it.
 */
#include "lobby/Showcase.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "lobby/ShowcaseScene.h"
#include "ui/Build.h"

using engine::Colour;
using engine::Node;
using engine::Vec2;

namespace {

// Card size at scale 1. The other players' hands use 0.6, which makes their cards about 50 by 71.
constexpr Vec2 CARD{84, 118};

// Face number (ace 1 .. king 13) and suit word, as the table names its card pictures.
std::string cardName(int face, int suit) {
    // Suits count from 1, so index 0 is a filler, and suit has to stay within 1 to 4. cardName(9,
    // 4) gives "a_9co".
    static const char* words[] = {"", "bich", "tep", "ro", "co"};
    return "a_" + std::to_string(face) + words[suit];
}

void card(Node& parent, const std::string& sprite, Vec2 anchor, Vec2 position, float degrees, float scale = 1) {
    ui::image(parent, "Card",
              {.anchor = anchor, .position = position, .size = CARD, .degrees = degrees, .scale = scale}, sprite);
}

// A hand spread like a fan around a point below its middle.
void fan(Node& parent, const std::vector<std::string>& sprites, Vec2 anchor, Vec2 centre, float spreadDegrees,
         float radius, float baseDegrees = 0, float scale = 1) {
    // The arc is asked for as many places as there are sprites, so one index serves both lists
    // below.
    auto places = ui::arc(static_cast<int>(sprites.size()), centre, spreadDegrees, radius, baseDegrees);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        card(parent, sprites[i], anchor, places[i].position, places[i].degrees, scale);
}

// A player's seat: the picture in its ring, the name and gold on a plate beside it (or above, for the user).
Node& seat(Node& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 plateOffset, const std::string& player,
           const std::string& gold) {
    // The seat is as large as its ring, 112; the picture of 96 sits in the middle and leaves 8 on
    // each side.
    Node& s = ui::node(parent, name, {.anchor = anchor, .position = at, .size = {112, 112}});
    ui::image(s, "Avatar", {.size = {96, 96}}, "avatar_default");
    ui::image(s, "Frame", {.size = {112, 112}}, "avatar_frame");
    // The offset counts from the seat's centre. {-146, 0} puts the plate on the left: half of 170
    // and half of 112 make 141, so 5 stay free. {0, 88} puts it above, with 2 free after 30 and
    // 56.
    Node& plate = ui::image(s, "Info", {.position = plateOffset, .size = {170, 60}}, "seat_plate").node();
    ui::label(plate, "Name", {.position = {0, 13}, .size = {156, 26}}, player,
              ui::type::CAPTION.withColour(ui::palette::CREAM));
    ui::label(plate, "ag", {.position = {0, -14}, .size = {156, 26}}, gold,
              ui::type::CAPTION.withColour(ui::palette::GOLD));
    // Handed back so the caller can hang further marks on the seat, such as the timer ring, the
    // host icon or an emotion.
    return s;
}

}  // namespace

void Showcase::registerScene() {
    engine::Scenes::add(SCENE, [] {
        build();
        ShowcaseScene::attach();
    });
}

void Showcase::build() {
    Node& table = ui::screen("Showcase", "table_felt");

    ui::label(table, "Title", {.anchor = {0.5f, 1}, .position = {0, -44}, .size = {900, 56}}, "Ferro Club",
              ui::type::DISPLAY);
    ui::label(table, "Vietnamese", {.anchor = {0.5f, 1}, .position = {0, -92}, .size = {1100, 36}},
              "Chào mừng đến Ferro Club: Tiến Lên, Mậu Binh, Xì Tố, Phỏm. NGƯỜI CHƠI ĐẶT CƯỢC — ẾCH ặ");

    // Thai is written without spaces between words, so a line break at blanks alone would leave
    // pieces far too long for the panel.
    const std::string thai = "ยินดีต้อนรับสู่เฟอร์โรคลับ ที่นี่มีเกมไพ่มากมายให้คุณเล่นกับเพื่อนทุกวัน เล่นดัมมี่ ป๊อกเด้ง และไพ่แคง";
    Node& info =
        ui::panel(table, "InfoPanel", {.anchor = {0, 0.5f}, .position = {250, 40}, .size = {460, 190}}, "panel_info")
            .node();
    // Wrapped to the panel at Thai word positions.
    ui::label(info, "Thai", {.size = {420, 170}}, thai, ui::type::BODY.withAlign(engine::TextAlign::Left).wrapped());

    // The other players: face-down hands, the one on the top to play (its timer running), the one on the right
    // pleased with itself.
    fan(table, std::vector<std::string>(9, "card_back"), {0.5f, 1}, {0, -180}, 30, 420, 180, 0.6f);
    // The base angle turns a whole fan: 180 points the top hand down into the table, 90 lays this
    // one along the right edge, and the user's hand keeps 0.
    fan(table, std::vector<std::string>(7, "card_back"), {1, 0.5f}, {-110, 90}, 30, 420, 90, 0.6f);
    Node& top = seat(table, "SeatTop", {0.5f, 1}, {-215, -164}, {-146, 0}, "Minh Anh", "$ 820,000");
    engine::Image& ring = ui::image(top, "Circle", {.size = {120, 120}}, "timer_ring", Colour::rgba(0, 255, 0));
    // A fill of 0.62 covers about 223 of the 360 degrees. Nothing changes it afterwards, so the
    // timer stands still.
    ring.setFillMethod(engine::FillMethod::Radial).setFillAmount(0.62f);
    ui::image(top, "hosticon", {.position = {-38, 40}, .size = {36, 36}}, "host_icon");
    Node& right = seat(table, "SeatRight", {1, 0.5f}, {-105, -130}, {-146, 0}, "สมชาย", "$ 1,540,000");
    ui::image(right, "emo", {.position = {-78, 24}, .size = {72, 72}}, "emo_2_1");

    // The trick on the table, and the pot beside it.
    card(table, cardName(9, 4), {0.5f, 0.5f}, {-70, 40}, 8);
    card(table, cardName(10, 4), {0.5f, 0.5f}, {0, 50}, -4);
    card(table, cardName(11, 4), {0.5f, 0.5f}, {70, 36}, 6);
    // This picture is named directly, because cardName() can only make names that begin with "a_".
    card(table, "card_12", {0.5f, 0.5f}, {140, 48}, -8);
    Node& pot = ui::node(table, "Pot", {.anchor = {0.5f, 0.5f}, .position = {250, 20}, .size = {120, 80}});
    // Two small stacks, listed from the bottom up so that a higher chip covers the one below: the
    // left one climbs from -8 to 8 in steps of 8, the right one from -10 to -2.
    const std::vector<std::pair<std::string, Vec2>> chips = {{"chip_red", {-30, -8}},
                                                             {"chip_blue", {-26, 0}},
                                                             {"chip_amber", {-28, 8}},
                                                             {"chip_green", {24, -10}},
                                                             {"chip_black", {28, -2}}};
    for (const auto& [sprite, at] : chips) ui::image(pot, "Chip", {.position = at, .size = {56, 56}}, sprite);

    // The player's own hand and seat.
    std::vector<std::string> hand;
    // Thirteen cards in the rank order of Tiến Lên, where the ace and then the two stand above the
    // king. Hence face 1 and both faces 2 come after 13.
    for (auto [face, suit] : std::vector<std::pair<int, int>>{{3, 1},
                                                              {4, 3},
                                                              {5, 4},
                                                              {6, 2},
                                                              {7, 1},
                                                              {8, 3},
                                                              {10, 2},
                                                              {11, 4},
                                                              {12, 1},
                                                              {13, 3},
                                                              {1, 4},
                                                              {2, 1},
                                                              {2, 4}})
        hand.push_back(cardName(face, suit));
    // A radius of 900 instead of 420 bends this hand less than the small fans, so the full-size
    // cards form a flatter row.
    fan(table, hand, {0.5f, 0}, {0, 150}, 40, 900);
    // The plate goes above this seat because the centre is only 100 from the left edge; at -146 it
    // would lie mostly off the screen.
    seat(table, "SeatSelf", {0, 0}, {100, 82}, {0, 88}, "Bạn", "$ 1,250,000");

    ui::button(table, "PlayButton", {.anchor = {1, 0}, .position = {-150, 130}, .size = {210, 64}}, "btn_green",
               "Đánh bài");
    ui::button(table, "PassButton", {.anchor = {1, 0}, .position = {-150, 56}, .size = {210, 64}}, "btn_red",
               "Bỏ lượt");
    Node& balance = ui::node(table, "BalanceBox", {.anchor = {0, 1}, .position = {170, -40}, .size = {300, 30}});
    ui::image(balance, "Coin", {.anchor = {0, 0.5f}, .position = {16, 0}, .size = {32, 32}}, "icon_gold");
    // The colour tag is read as markup and covers the amount only; the word after it keeps the
    // label's own colour.
    ui::label(balance, "Balance", {.position = {24, 0}, .size = {252, 30}}, "<color=#e8bd52>1.250.000</color> vàng",
              ui::type::BODY.withAlign(engine::TextAlign::Left));
}
