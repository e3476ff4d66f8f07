/*
 * Builds the node trees of the seat view, its chat bubble and line, and the thrown item, and
 * registers each builder under its template path. A builder receives a root node, sizes it and
 * adds children and scripts. In the seat view, sibling order is drawing order, so the sequence of
 * the helper calls decides what covers what. Child names serve as lookup keys, so renaming a node
 * means changing the code that finds it by that name.
 */
#include "table/seats/SeatTemplates.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SpriteClip.h"
#include "engine/widgets/Text.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/Player.h"
#include "table/seats/widgets/PlayersChatAutoDismiss.h"
#include "table/seats/widgets/PlayersItemChatAutoDismiss.h"
#include "ui/Build.h"

namespace {

using engine::Node;

constexpr engine::Colour INK = engine::Colour::rgba(0x14, 0x24, 0x1e);
constexpr engine::Colour SILVER = engine::Colour::rgba(0xe4, 0xe8, 0xee);
constexpr engine::Colour GOLD_TOP = engine::Colour::rgba(0xff, 0xec, 0x96);
constexpr engine::Colour GOLD_BOTTOM = engine::Colour::rgba(0xe6, 0x96, 0x14);
// The picture's centre in the seat view: the plate below takes the rest.
constexpr float PICTURE_Y = 14;

// Takes the image out of tap detection, so a tap on decoration falls through to what lies beneath,
// in the seat view the root's button. The same image is returned so that calls can be chained.
engine::Image& quiet(engine::Image& image) {
    image.setRaycastTarget(false);
    return image;
}

void vipLight(Node& root) {
    engine::Image& light =
        quiet(ui::image(root, "vipbg", {.position = {0, PICTURE_Y}, .size = {150, 150}}, "seat_halo"));
    light.setColour(CharacterScript::PLAIN_TINT);
    // The three decorations are children of the light: they move with it and vanish when it is
    // hidden, whatever their own state.
    quiet(ui::image(light.node(), "bg", {.size = {200, 200}}, "seat_rays")).node().setActive(false);
    quiet(ui::image(light.node(), "bg1", {.size = {160, 160}}, "seat_glow")).node().setActive(false);
    quiet(ui::image(light.node(), "bg2", {.size = {176, 176}}, "seat_sparkles")).node().setActive(false);
}

// The ring and the framed picture are placed by filling the panel, so they follow its size. The
// curtain hangs on the root instead and keeps its own 96 x 96.
void picture(Node& root) {
    Node& panel =
        ui::node(root, "Panel", {.position = {0, PICTURE_Y}, .size = {Player::PANEL_NORMAL, Player::PANEL_NORMAL}});
    engine::Image& ring = quiet(ui::image(panel, "Circle", ui::Place::fill(14), "timer_ring"));
    // With a fill amount of 0 the ring is active but draws nothing until an amount is set.
    ring.setFillMethod(engine::FillMethod::Radial).setFillAmount(0);
    Node& inner = ui::node(panel, "Panel", ui::Place::fill(22));
    ui::image(inner, "Avatar", ui::Place::fill(8), "avatar_default").setRound(true);
    quiet(ui::image(inner, "Frame", ui::Place::fill(), "avatar_frame"));
    // The curtain is active from the start and hidden only by its zero alpha, so a colour change
    // is enough to show it.
    quiet(ui::image(root, "Curtain", {.position = {0, PICTURE_Y}, .size = {96, 96}}, "seat_curtain",
                    engine::Colour(0, 0, 0, 0)));
}

// Children are placed from the plate's centre. The plate is 52 high and reaches from -26 to 26;
// the name's row takes 0 to 22 and the gold's -23 to -1, so the two don't touch.
void plate(Node& root) {
    engine::Image& plate =
        quiet(ui::image(root, "NameBG", {.position = {0, Player::INFO_NORMAL_Y}, .size = {176, 52}}, "seat_plate"));
    // A name longer than the plate shows what fits on its one row.
    ui::label(plate.node(), "Name", {.position = {0, 11}, .size = {160, 22}}, "",
              ui::type::CAPTION.withColour(ui::palette::CREAM).withSize(17))
        .setWrap(true)
        .setMaxLines(1);
    ui::label(plate.node(), "ag", {.position = {0, -12}, .size = {180, 22}}, "",
              ui::type::CAPTION.withColour(ui::palette::GOLD).withSize(17));
    quiet(ui::image(plate.node(), "hosticon", {.position = {-66, -12}, .size = {22, 22}}, "host_icon"))
        .node()
        .setActive(false);
    // At 34 and 22 high, the badge spans 23 to 45 and so straddles the plate's top edge at 26.
    engine::Image& badge =
        quiet(ui::image(plate.node(), "Image", {.position = {0, 34}, .size = {64, 22}}, "vip_badge"));
    ui::label(badge.node(), "Caption", {.position = {-9, 0}, .size = {30, 20}}, "VIP",
              ui::type::CAPTION.withSize(12).withColour(ui::palette::DIM))
        .setBold(true);
    ui::label(badge.node(), "vip", {.position = {15, 0}, .size = {24, 20}}, "",
              ui::type::CAPTION.withSize(14).withColour(ui::palette::GOLD))
        .setBold(true);
}

// Everything built here starts inactive and is switched on when the game calls for it.
void marks(Node& root) {
    engine::Text& status =
        ui::label(root, "BoLuot", {.position = {0, PICTURE_Y}, .size = {150, 40}}, "", ui::type::HEADING.withSize(26));
    status.setShadow(engine::Colour(0, 0, 0, 0.5f), {1, 2});
    status.node().setActive(false);
    quiet(ui::image(root, "emo", {.position = {0, PICTURE_Y}, .size = {84, 84}}, "emo_1_0")).node().setActive(false);
    // The cards lie 40 apart and are 56 wide, so before turning they overlap by 16, the second
    // over the first; the opposite turns spread them like a fan.
    for (auto [name, x, turn] : {std::tuple{"Card1", -20.0f, 8.0f}, std::tuple{"Card2", 20.0f, -8.0f}}) {
        engine::Image& card =
            quiet(ui::image(root, name, {.position = {x, PICTURE_Y}, .size = {56, 75}, .degrees = turn}, "card_back"));
        card.node().setActive(false);
    }
    engine::Image& badge = quiet(
        ui::image(root, "WinnerImage", {.position = {0, CharacterScript::BADGE_Y}, .size = {200, 56}}, "winner_badge"));
    ui::label(badge.node(), "Text", {.size = {160, 40}}, "", ui::type::HEADING.withSize(22).withColour(INK));
    badge.node().setActive(false);
    quiet(ui::image(root, "win_mark", {.position = {0, PICTURE_Y}, .size = {128, 128}}, "win_mark"))
        .node()
        .setActive(false);
    // Starts below the seat, at the same offset from which Player::finishBinh lets the label rise.
    engine::Text& winning = ui::label(root, "Winning", {.position = {0, -Player::GOLD_LABEL_OFFSET}, .size = {260, 34}},
                                      "", ui::type::HEADING.withSize(27).withColour(SILVER));
    // The gradient's colours are set once here but left off, so the label is plain silver until a
    // gain enables them.
    winning.setGradient(GOLD_TOP, GOLD_BOTTOM).setGradientEnabled(false);
    winning.setShadow(engine::Colour(0, 0, 0, 0.75f), {1, 2});
    winning.node().setActive(false);
}

void character(Node& root) {
    root.transform().setSize({Game::PLAYER_VIEW_WIDTH, Game::PLAYER_VIEW_HEIGHT});
    // The whole seat takes the tap that opens the seat menu.
    root.add<engine::Image>().setColour(engine::Colour::clear());
    root.add<engine::Button>();
    vipLight(root);
    picture(root);
    marks(root);
    // Built after the marks, the plate covers the hole cards and the win mark where they meet. The
    // loop below then lifts four nodes in turn, each to the very front, so its list reads from
    // back to front and "Winning" ends on top.
    plate(root);
    // The status text, the emoticon and the badge stand over the plate's top.
    for (const char* over : {"BoLuot", "emo", "WinnerImage", "Winning"})
        if (Node* n = root.findChild(over)) n->setAsLastSibling();
    // Added last, so the script joins a tree that is already complete.
    root.add<CharacterScript>();
}

void chatBubble(Node& root) {
    root.transform().setSize({PlayersChatAutoDismiss::WIDTH, 60});
    // The seat's chat place is where the tail points: the bubble grows upward from it.
    root.transform().setPivot({0.5f, 0});
    quiet(root.add<engine::Image>().setSprite("chat_bubble"));
    root.add<PlayersChatAutoDismiss>();
}

void chatLine(Node& root) {
    // The line is narrower than the bubble by one padding on each side; both widths come from the
    // same constants and change together.
    root.transform().setSize({PlayersChatAutoDismiss::WIDTH - 2 * PlayersChatAutoDismiss::PADDING, 22});
    ui::label(root, "Text", ui::Place::fill(), "", ui::type::CAPTION.withColour(INK).withSize(17));
    root.add<PlayersItemChatAutoDismiss>();
}

void flyingItem(Node& root) {
    root.transform().setSize({64, 64});
    quiet(root.add<engine::Image>().setSprite("emofly_0"));
    root.add<engine::SpriteClip>();
}

}  // namespace

// Only the builder functions are handed over here; a template path has no builder from this code
// until this has run.
void SeatTemplates::registerAll() {
    engine::Templates::add(CharacterScript::TEMPLATE, character);
    engine::Templates::add(PlayersChatAutoDismiss::TEMPLATE, chatBubble);
    engine::Templates::add(PlayersChatAutoDismiss::ITEM_TEMPLATE, chatLine);
    engine::Templates::add(CharacterScript::FLY_EMO_TEMPLATE, flyingItem);
}
