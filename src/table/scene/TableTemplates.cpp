/*
 * Builders that each dress a bare root node as one of the table's prefabs: they size the root,
 * give it a picture and, where it takes taps, a button, and hang named children under it.
 * registerAll files them under the path constants of the classes they serve, and has to run before
 * one of those paths is instantiated. Labels start empty, to be filled in on the copy. The child
 * names are a contract, since code elsewhere finds the parts by them, as OtherPlayer::setCards
 * does with "Text".
 */
#include "table/scene/TableTemplates.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"
#include "table/decor/BGControl.h"
#include "table/model/Game.h"
#include "table/scene/InvitePlayerBoxControl.h"
#include "table/seats/SeatTemplates.h"
#include "ui/Build.h"

namespace {

using engine::Node;

void inviteButton(Node& root) {
    root.transform().setSize({96, 96});
    root.add<engine::Image>().setSprite("invite_1");
    root.add<engine::Button>();
}

// A card: its face (the image, which takes the tap), the tint over the face, the star of a starred card and the
// mark of an eaten card ("Image"), all three off.
void card(Node& root) {
    root.transform().setSize({70, 94});
    root.add<engine::Image>().setSprite("card_back");
    root.add<engine::Button>();
    engine::Image& cover =
        ui::image(root, CardView::DARK_COVER, ui::Place::fill(), "card_cover", engine::Colour::clear());
    // The cover spans the whole face, so as a raycast target it would take the tap meant for the
    // root. What is off is the image, not its node: showing it takes setEnabled, and setActive
    // alone would not do.
    cover.setRaycastTarget(false).setEnabled(false);
    // The star's middle is 14 in from the top right corner and its half size is 11, which leaves a
    // margin of 3; the eaten mark keeps the same 3 (13 less 10) in the opposite corner, so both
    // can show at once.
    engine::Image& star =
        ui::image(root, CardView::STAR, {.anchor = {1, 1}, .position = {-14, -14}, .size = {22, 22}}, "star_2");
    star.setRaycastTarget(false).setEnabled(false);
    engine::Image& eaten =
        ui::image(root, "Image", {.anchor = {0, 0}, .position = {13, 13}, .size = {20, 20}}, "card_eaten");
    eaten.setRaycastTarget(false).setEnabled(false);
}

// A face-down stack beside another player's seat; its label "Text" stays empty (the count is not shown).
void cardBackWithNumber(Node& root) {
    // A starting size only: OtherPlayer::setCardTransform sets the stack it is handed to
    // CardView's width and height.
    root.transform().setSize({70, 94});
    root.add<engine::Image>().setSprite("card_back").setRaycastTarget(false);
    engine::Text& count =
        ui::label(root, "Text", {.size = {60, 40}}, "", ui::type::HEADING.withColour(ui::palette::WHITE));
    count.setShadow(engine::Colour(0, 0, 0, 0.8f), {1, 2});
}

void chip(Node& root) {
    root.transform().setSize({40, 40});
    root.add<engine::Image>().setSprite("chip_red").setRaycastTarget(false);
}

void chipBet(Node& root) {
    root.transform().setSize({130, 36});
    ui::image(root, "Image", {.size = {34, 34}}, "chip_amber");
    // The box is centred 17.5 right of the middle and is 95 wide, so it ends at 17.5 + 47.5 = 65,
    // the right edge of the 130 wide root.
    engine::Text& label = ui::label(root, "Text", {.position = {17.5f, 0}, .size = {95, 35}}, "",
                                    ui::type::CAPTION.withColour(ui::palette::GOLD).withSize(18));
    label.setBold(true).setShadow(engine::Colour(0, 0, 0, 0.8f), {1, 1});
}

// The mark over a card the user may take; its child "Image" is the arrow that moves.
void selectCard(Node& root) {
    root.transform().setSize({44, 30});
    // The arrow lies over a card that must still take the tap, so it lets taps through.
    ui::image(root, "Image", ui::Place::fill(), "select_card").setRaycastTarget(false);
}

void playerInviteItem(Node& root) {
    root.transform().setSize({500, 56});
    // Anchored to the top middle of its parent, so a row's place is counted down from the top of
    // the list.
    root.transform().setAnchor({0.5f, 1});
    root.add<engine::Image>().setSprite("invite_row");
    root.add<engine::Button>();
    // The three columns meet without overlapping: measured from the left edge, the name runs from
    // 20 to 240, the VIP text from 240 to 320 and the gold from 320 to 420. Widening one means
    // moving the next.
    ui::label(root, "Name", {.anchor = {0, 0.5f}, .position = {130, 0}, .size = {220, 30}}, "",
              ui::type::BODY.withSize(20).withAlign(engine::TextAlign::Left));
    ui::label(root, "Vip", {.anchor = {0, 0.5f}, .position = {280, 0}, .size = {80, 30}}, "",
              ui::type::CAPTION.withColour(ui::palette::GOLD));
    ui::label(root, "Gold", {.anchor = {0, 0.5f}, .position = {370, 0}, .size = {100, 30}}, "",
              ui::type::CAPTION.withColour(ui::palette::GOLD).withAlign(engine::TextAlign::Right));
}

}  // namespace

void TableTemplates::registerAll() {
    SeatTemplates::registerAll();
    engine::Templates::add(BGControl::INVITE_TEMPLATE, inviteButton);
    engine::Templates::add(GameScene::CARD, card);
    engine::Templates::add(GameScene::CARD_BACK_WITH_NUMBER, cardBackWithNumber);
    engine::Templates::add(GameScene::CHIP, chip);
    engine::Templates::add(GameScene::CHIP_BET, chipBet);
    engine::Templates::add(GameScene::SELECT_CARD, selectCard);
    engine::Templates::add(InvitePlayerBoxControl::ITEM_TEMPLATE, playerInviteItem);
}
