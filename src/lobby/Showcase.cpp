#include "lobby/Showcase.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "lobby/ShowcaseScene.h"

using namespace engine;

namespace {

constexpr Vec2 CARD{84, 118};

Node& fullScreen(const std::string& name, const std::string& sprite) {
    Node& n = Node::create(name);
    n.transform().setAnchors({0, 0}, {1, 1});
    n.transform().setSizeDelta({0, 0});
    n.add<Image>().setSprite(sprite);
    return n;
}

Node& place(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& n = parent.addChild(name);
    n.transform().setAnchor(anchor);
    n.transform().setAnchoredPosition(position);
    n.transform().setSize(size);
    return n;
}

Text& label(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text,
            float fontSize, Colour colour = Colour::white(), TextAlign align = TextAlign::Centre) {
    Node& n = place(parent, name, anchor, position, size);
    Text& t = n.add<Text>();
    t.setText(text).setSize(fontSize).setAlign(align);
    t.setColour(colour);
    return t;
}

// Face number (ace 1 .. king 13) and suit word, as the table names its card pictures.
std::string cardName(int face, int suit) {
    static const char* words[] = {"", "bich", "tep", "ro", "co"};
    return "a_" + std::to_string(face) + words[suit];
}

void card(Node& parent, const std::string& sprite, Vec2 anchor, Vec2 position, float degrees, float scale = 1) {
    Node& n = place(parent, "Card", anchor, position, CARD);
    n.transform().setLocalEulerAngles({0, 0, degrees});
    n.transform().setLocalScale({scale, scale, 1});
    n.add<Image>().setSprite(sprite);
}

// A hand spread like a fan around a point below its middle.
void fan(Node& parent, const std::vector<std::string>& sprites, Vec2 anchor, Vec2 centre, float spreadDegrees,
         float radius, float baseDegrees = 0, float scale = 1) {
    int n = static_cast<int>(sprites.size());
    // Turned by d degrees, the arm from the fan's pivot to a card is (-R sin d, R cos d).
    auto arm = [radius](float degrees) {
        float rad = degrees * 3.14159265f / 180;
        return Vec2{-std::sin(rad) * radius, std::cos(rad) * radius};
    };
    Vec2 pivot = centre - arm(baseDegrees);
    for (int i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / (n - 1) - 0.5f : 0;
        float deg = baseDegrees - t * spreadDegrees;
        card(parent, sprites[static_cast<std::size_t>(i)], anchor, pivot + arm(deg), deg, scale);
    }
}

void button(Node& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 position,
            const std::string& caption, Colour tint) {
    Node& n = place(parent, name, anchor, position, {210, 64});
    n.add<Image>().setSprite(sprite).setColour(tint);
    n.add<Button>();
    Node& text = n.addChild("Text");
    text.transform().setAnchors({0, 0}, {1, 1});
    text.transform().setSizeDelta({0, 0});
    Text& t = text.add<Text>();
    t.setText(caption).setSize(26).setAlign(TextAlign::Centre).setBold(true);
}

}  // namespace

void Showcase::registerScene() {
    Scenes::add(SCENE, [] {
        build();
        ShowcaseScene::attach();
    });
}

void Showcase::build() {
    Node& table = fullScreen("Showcase", "table_felt");

    label(table, "Title", {0.5f, 1}, {0, -44}, {900, 56}, "Ferro Club", 44, Colour::rgba(250, 226, 160)).setBold(true);
    label(table, "Vietnamese", {0.5f, 1}, {0, -92}, {1100, 36},
          "Chào mừng đến Ferro Club: Tiến Lên, Mậu Binh, Xì Tố, Phỏm. NGƯỜI CHƠI ĐẶT CƯỢC — ẾCH ặ", 24);

    const std::string thai = "ยินดีต้อนรับสู่เฟอร์โรคลับ ที่นี่มีเกมไพ่มากมายให้คุณเล่นกับเพื่อนทุกวัน เล่นดัมมี่ ป๊อกเด้ง และไพ่แคง";
    Node& info = place(table, "InfoPanel", {0, 0.5f}, {250, 40}, {460, 190});
    info.add<Image>().setSprite("panel_info").setColour(Colour::rgba(20, 40, 34, 210));
    // Wrapped to the panel at Thai word positions.
    label(info, "Thai", {0.5f, 0.5f}, {0, 0}, {420, 170}, thai, 24, Colour::white(), TextAlign::Left).setWrap(true);

    // The other players: face-down hands.
    fan(table, std::vector<std::string>(9, "card_back"), {0.5f, 1}, {0, -180}, 30, 420, 180, 0.6f);
    fan(table, std::vector<std::string>(7, "card_back"), {1, 0.5f}, {-110, 60}, 30, 420, 90, 0.6f);

    // The trick on the table.
    card(table, cardName(9, 4), {0.5f, 0.5f}, {-70, 40}, 8);
    card(table, cardName(10, 4), {0.5f, 0.5f}, {0, 50}, -4);
    card(table, cardName(11, 4), {0.5f, 0.5f}, {70, 36}, 6);
    card(table, "card_12", {0.5f, 0.5f}, {140, 48}, -8);

    // The player's own hand.
    std::vector<std::string> hand;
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
    fan(table, hand, {0.5f, 0}, {0, 150}, 40, 900);

    button(table, "PlayButton", "btn_play", {1, 0}, {-150, 130}, "Đánh bài", Colour::rgba(60, 170, 90));
    button(table, "PassButton", "btn_pass", {1, 0}, {-150, 56}, "Bỏ lượt", Colour::rgba(200, 90, 70));
    label(table, "Balance", {0, 1}, {170, -40}, {300, 30}, "<color=#ffd966>1.250.000</color> vàng", 24);
}
