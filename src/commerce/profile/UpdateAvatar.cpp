/*
 * Builds the user card of a profile panel and keeps its picture, name and gold in step with the
 * current user. The card is found again by its node name, "UserCard", so a panel can have it
 * refreshed without holding a reference. The title, VIP stars and progress bar get components of
 * their own and are not touched by refresh.
 */
#include "commerce/profile/UpdateAvatar.h"

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "hub/TabTable.h"
#include "hub/UserBar.h"
#include "session/User.h"
#include "table/seats/widgets/ExpView.h"
#include "table/seats/widgets/NameTitle.h"
#include "table/seats/widgets/VipView.h"
#include "ui/Build.h"

namespace {

// A missing holder, or one without a Text, is passed over silently.
void setText(engine::Node* holder, const std::string& text) {
    if (holder)
        if (auto* t = holder->get<engine::Text>()) t->setText(text);
}

}  // namespace

UpdateAvatar& UpdateAvatar::make(engine::Node& panel) {
    engine::Node& card =
        ui::panel(panel, "UserCard", {.anchor = {0, 0.5f}, .position = {190, -10}, .size = {340, 470}}, "profile_card")
            .node();
    engine::Node& title = ui::node(card, "Title", {.anchor = {0.5f, 1}, .position = {0, -36}, .size = {300, 40}});
    ui::label(title, "Text", ui::Place::fill(), "", ui::type::HEADING.withColour(ui::palette::GOLD));
    // This name is static, shared by every NameTitle, and is set first so that the component added
    // next finds it in place.
    NameTitle::name = TabTable::titleOf(STabType::PERSONAL, GameApplication::gameApp);
    title.add<NameTitle>();
    ui::image(card, "Frame", {.anchor = {0.5f, 1}, .position = {0, -150}, .size = {150, 150}}, "avatar_frame");
    // Centred on the frame: 128 inside 150 leaves a rim of 11 units on each side.
    ui::image(card, "Avatar", {.anchor = {0.5f, 1}, .position = {0, -150}, .size = {128, 128}}, "avatar_default")
        .setRound(true);
    ui::label(card, "Name", {.anchor = {0.5f, 1}, .position = {0, -250}, .size = {310, 36}}, "", ui::type::HEADING);
    ui::label(card, "Gold", {.anchor = {0.5f, 1}, .position = {0, -292}, .size = {310, 32}}, "",
              ui::type::BODY.withColour(ui::palette::GOLD));
    engine::Node& vip = ui::node(card, "Vip", {.anchor = {0.5f, 1}, .position = {0, -340}, .size = {220, 40}});
    // Five stars centred on the middle one: i = 0 to 4 gives x = -88, -44, 0, 44, 88, with 6 units
    // between stars 38 wide.
    for (int i = 0; i < 5; ++i)
        ui::image(vip, "Star " + std::to_string(i),
                  {.anchor = {0.5f, 0.5f}, .position = {(i - 2) * 44.0f, 0}, .size = {38, 38}}, "star_0");
    vip.add<VipView>();
    ui::label(card, "ExpCaption", {.anchor = {0.5f, 1}, .position = {0, -385}, .size = {300, 24}}, "Tiến độ VIP",
              ui::type::CAPTION);
    engine::Slider& exp = ui::slider(card, "Exp", {.anchor = {0.5f, 1}, .position = {0, -415}, .size = {260, 18}});
    // The slider only displays progress; the user cannot drag it.
    exp.setInteractable(false);
    exp.node().add<ExpView>();
    auto& self = card.add<UpdateAvatar>();
    // These lookups go by the node names given above, so a renamed node must be renamed here too.
    self.avatar = card.findChild("Avatar")->get<engine::Image>();
    self.name = card.findChild("Name");
    self.gold = card.findChild("Gold");
    return self;
}

void UpdateAvatar::start() {
    refresh();
}

void UpdateAvatar::refresh() {
    const User& user = GameApplication::user();
    // Without a scene the picture stays as it is, while the name and gold are still updated.
    if (SuperScene* scene = SuperScene::instance()) UserBar::showAvatar(*scene, avatar.get());
    // Escaped so that markup characters in a display name appear as typed instead of being read as
    // formatting.
    setText(name.get(), engine::Markup::escape(user.displayName()));
    setText(gold.get(), BaseUtils::formatNumber(user.ag) + " Gold");
}

void UpdateAvatar::refreshIn(engine::Node& panel) {
    // Does nothing for a panel that has no card.
    if (engine::Node* card = panel.findChild("UserCard"))
        if (auto* user = card->get<UpdateAvatar>()) user->refresh();
}
