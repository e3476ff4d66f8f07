#include "table/scene/TableTemplates.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "table/GameScene.h"
#include "table/control/ChipBetControl.h"
#include "table/decor/BGControl.h"
#include "table/model/Game.h"
#include "table/scene/InvitePlayerBoxControl.h"
#include "table/seats/CharacterScript.h"
#include "ui/Build.h"

namespace {

using engine::Node;

// A seat: the picture in its ring with the timer round it, the host's crown and the ready mark on its shoulders,
// the VIP level under it, and the plate with name and gold below; the chat bubble and emoticon over it.
void character(Node& root) {
    root.transform().setSize({Game::PLAYER_VIEW_WIDTH, Game::PLAYER_VIEW_HEIGHT});
    engine::Image& ring = ui::image(root, "Circle", {.position = {0, 26}, .size = {126, 126}}, "timer_ring");
    ring.setFillMethod(engine::FillMethod::Radial);
    ring.node().setActive(false);
    ui::image(root, "Avatar", {.position = {0, 26}, .size = {96, 96}}, "avatar_default");
    ui::image(root, "Frame", {.position = {0, 26}, .size = {112, 112}}, "avatar_frame");
    ui::image(root, "hosticon", {.position = {-42, 72}, .size = {36, 36}}, "host_icon").node().setActive(false);
    ui::image(root, "ReadyMark", {.position = {44, 66}, .size = {36, 36}}, "ready_mark").node().setActive(false);
    engine::Image& badge = ui::image(root, "vip", {.position = {0, -26}, .size = {64, 22}}, "vip_badge");
    ui::label(badge.node(), "Text", {.size = {60, 20}}, "",
              ui::type::CAPTION.withSize(14).withColour(ui::palette::GOLD))
        .setBold(true);
    badge.node().setActive(false);
    engine::Image& plate = ui::image(root, "Info", {.position = {0, -58}, .size = {156, 52}}, "seat_plate");
    ui::label(plate.node(), "Name", {.position = {0, 11}, .size = {140, 22}}, "",
              ui::type::CAPTION.withColour(ui::palette::CREAM).withSize(17));
    ui::label(plate.node(), "ag", {.position = {0, -12}, .size = {140, 22}}, "",
              ui::type::CAPTION.withColour(ui::palette::GOLD).withSize(17));
    engine::Image& bubble =
        ui::image(root, "ChatBubble", {.position = {0, CharacterScript::BUBBLE_Y}, .size = {220, 68}}, "chat_bubble");
    ui::label(bubble.node(), "Text", {.position = {0, 4}, .size = {196, 50}}, "",
              ui::type::CAPTION.withColour(engine::Colour::rgba(0x14, 0x24, 0x1e)).withSize(16));
    bubble.node().setActive(false);
    ui::image(root, "emo", {.position = {0, 26}, .size = {72, 72}}, "emo_1_0").node().setActive(false);
    root.add<CharacterScript>();
}

void inviteButton(Node& root) {
    root.transform().setSize({96, 96});
    root.add<engine::Image>().setSprite("invite_1");
    root.add<engine::Button>();
}

void card(Node& root) {
    root.transform().setSize({70, 94});
    root.add<engine::Image>().setSprite("card_back").setRaycastTarget(false);
}

void cardBackWithNumber(Node& root) {
    card(root);
    engine::Text& count =
        ui::label(root, "Number", {.size = {60, 40}}, "", ui::type::HEADING.withColour(ui::palette::WHITE));
    count.setShadow(engine::Colour(0, 0, 0, 0.8f), {1, 2});
}

void chip(Node& root) {
    root.transform().setSize({40, 40});
    root.add<engine::Image>().setSprite("chip_red").setRaycastTarget(false);
}

void chipBet(Node& root) {
    root.transform().setSize({130, 36});
    ui::image(root, "Image", {.size = {34, 34}}, "chip_amber");
    engine::Text& label = ui::label(root, "Text", {.position = {17.5f, 0}, .size = {95, 35}}, "",
                                    ui::type::CAPTION.withColour(ui::palette::GOLD).withSize(18));
    label.setBold(true).setShadow(engine::Colour(0, 0, 0, 0.8f), {1, 1});
    root.add<ChipBetControl>();
}

void selectCard(Node& root) {
    root.transform().setSize({44, 30});
    root.add<engine::Image>().setSprite("select_card").setRaycastTarget(false);
}

void playerInviteItem(Node& root) {
    root.transform().setSize({500, 56});
    root.transform().setAnchor({0.5f, 1});
    root.add<engine::Image>().setSprite("invite_row");
    root.add<engine::Button>();
    ui::label(root, "Name", {.anchor = {0, 0.5f}, .position = {130, 0}, .size = {220, 30}}, "",
              ui::type::BODY.withSize(20).withAlign(engine::TextAlign::Left));
    ui::label(root, "Vip", {.anchor = {0, 0.5f}, .position = {280, 0}, .size = {80, 30}}, "",
              ui::type::CAPTION.withColour(ui::palette::GOLD));
    ui::label(root, "Gold", {.anchor = {0, 0.5f}, .position = {370, 0}, .size = {100, 30}}, "",
              ui::type::CAPTION.withColour(ui::palette::GOLD).withAlign(engine::TextAlign::Right));
}

}  // namespace

void TableTemplates::registerAll() {
    engine::Templates::add(GameScene::CHARACTER, character);
    engine::Templates::add(BGControl::INVITE_TEMPLATE, inviteButton);
    engine::Templates::add(GameScene::CARD, card);
    engine::Templates::add(GameScene::CARD_BACK_WITH_NUMBER, cardBackWithNumber);
    engine::Templates::add(GameScene::CHIP, chip);
    engine::Templates::add(GameScene::CHIP_BET, chipBet);
    engine::Templates::add(GameScene::SELECT_CARD, selectCard);
    engine::Templates::add(InvitePlayerBoxControl::ITEM_TEMPLATE, playerInviteItem);
}
