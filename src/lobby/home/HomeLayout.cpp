// The home screen's layout: the top bar with the user and the top-up button, the leaderboard banner at the left,
// the grid of games and the bottom bar of the club's screens.
#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/HorizontalLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "hub/ScreenChrome.h"
#include "lobby/home/GameListControl.h"
#include "lobby/home/HomeScene.h"
#include "lobby/home/HomeSceneTextInit.h"
#include "texts/Strings.h"
#include "ui/Build.h"

using engine::TextAlign;

namespace {

// Indexed by the catalogue's gridLogo; 9K and Dummy have their own pictures at the end.
const std::vector<std::string> LOGOS = {"logo_xoso",  "logo_binh",     "logo_bongda", "logo_chan", "logo_lieng",
                                        "logo_poker", "logo_roulette", "logo_samloc", "logo_tala", "logo_tienlen",
                                        "logo_xito",  "logo_xocdia",   "logo_bank",   "logo_9k",   "logo_dummy"};

engine::Node& gameTile(engine::Node& container) {
    engine::Node& item = container.addChild("Game");
    item.add<engine::Image>().setRaycastTarget(true);
    item.add<engine::Button>();
    ui::label(item, "Text", {.anchor = {0.5f, 0}, .position = {0, 12}, .size = {150, 28}}, "",
              ui::type::BODY.withSize(20).withColour(ui::palette::CREAM));
    // The logo stands above its name.
    ui::image(item, "Shadow", {.anchor = {0.5f, 0}, .position = {0, 30}, .size = {120, 14}}, "tile_shadow")
        .node()
        .setAsFirstSibling();
    return item;
}

// An icon over its caption, on the bottom bar.
engine::Button& barButton(engine::Node& bar, const std::string& name, float x, const std::string& icon,
                          const std::string& caption, engine::Text** label = nullptr) {
    engine::Button& button = ScreenChrome::textLink(bar, name, {.position = {x, 0}, .size = {150, 86}}, "",
                                                    ui::type::CAPTION.withColour(ui::palette::CREAM).withSize(17));
    engine::Node* text = button.node().findChild("Text");
    text->transform().setAnchors({0.5f, 0}, {0.5f, 0});
    text->transform().setSize({150, 24});
    text->transform().setAnchoredPosition({0, 16});
    text->get<engine::Text>()->setText(caption);
    if (label) *label = text->get<engine::Text>();
    engine::Image& picture =
        ui::image(button.node(), "Icon", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {52, 52}}, icon);
    // The icon shows the button's state: pressed, hovered, and greyed where it cannot act here.
    engine::ButtonLook look;
    look.disabledTint = HomeScene::BAR_DISABLED_TINT;
    button.setTarget(&picture);
    button.setLook(look);
    return button;
}

}  // namespace

void HomeScene::registerScene() {
    engine::Scenes::add(GameApplication::HOMESCENE, [] {
        const Strings& t = *Strings::instance();
        engine::Node& root = ScreenChrome::root("HomeCanvas", "home_bg");
        auto& captions = root.add<HomeSceneTextInit>();

        engine::Node& top =
            ui::image(root, "TopBar", {.anchor = {0.5f, 1}, .position = {0, -48}, .size = {1280, 96}}, "home_topbar")
                .node();
        // The user's picture is square: it shows as the circle inside its round frame. It opens the profile.
        ui::image(top, "Avatar", {.anchor = {0, 0.5f}, .position = {62, 0}, .size = {66, 66}}, "avatar_default")
            .setRound(true)
            .node()
            .add<engine::Button>();
        ui::image(top, "Frame", {.anchor = {0, 0.5f}, .position = {62, 0}, .size = {76, 76}}, "avatar_frame");
        ui::label(top, "UserName", {.anchor = {0, 0.5f}, .position = {230, 16}, .size = {220, 30}}, "",
                  ui::type::BODY.withAlign(TextAlign::Left).withSize(22));
        ui::image(top, "GoldIcon", {.anchor = {0, 0.5f}, .position = {134, -18}, .size = {24, 24}}, "icon_gold");
        ui::label(top, "Balance", {.anchor = {0, 0.5f}, .position = {258, -18}, .size = {210, 28}}, "",
                  ui::type::BODY.withAlign(TextAlign::Left).withColour(ui::palette::GOLD).withSize(20));
        engine::Node& vip =
            ui::image(top, "Vip", {.anchor = {0, 0.5f}, .position = {400, 16}, .size = {76, 30}}, "badge_vip").node();
        ui::label(vip, "Text", ui::Place::fill(), "", ui::type::CAPTION.withColour(ui::palette::WHITE).withSize(16));
        ui::image(top, "Logo", {.anchor = {0.5f, 0.5f}, .position = {0, -10}, .size = {230, 125}}, "logo_ferro");
        engine::Button& pay =
            ui::button(top, "NapGold", {.anchor = {1, 0.5f}, .position = {-230, 0}, .size = {190, 58}}, "btn_amber", "",
                       {}, ui::type::BUTTON.withSize(22));
        if (engine::Node* text = pay.node().findChild("Text")) {
            captions.napGold = text->get<engine::Text>();
            text->transform().setAnchoredPosition({18, 0});
        }
        ui::image(pay.node(), "Icon", {.anchor = {0, 0.5f}, .position = {34, 0}, .size = {34, 34}}, "icon_gold");
        // The day's gifts: the login-gift strip, and the wheel from it.
        ScreenChrome::imageButton(top, "Daily", {.anchor = {1, 0.5f}, .position = {-380, 0}, .size = {64, 64}},
                                  "icon_daily");

        // The leaderboard banner.
        engine::Node& banner =
            ui::panel(root, "TopPannel", {.anchor = {0, 0.5f}, .position = {176, 0}, .size = {300, 440}}, "home_banner")
                .node();
        ui::label(banner, "Title", {.anchor = {0.5f, 1}, .position = {0, -44}, .size = {270, 40}}, "Đua top",
                  ui::type::TITLE.withColour(ui::palette::GOLD).withSize(30));
        ui::label(banner, "Caption", {.anchor = {0.5f, 1}, .position = {0, -84}, .size = {260, 30}},
                  "Bảng vàng cao thủ", ui::type::BODY.withSize(20));
        ui::button(banner, "Button", {.anchor = {0.5f, 0}, .position = {0, 52}, .size = {230, 58}}, "btn_green",
                   "Xem bảng", {}, ui::type::BUTTON.withSize(22));
        ui::button(banner, "Hero", {.anchor = {0.5f, 0}, .position = {0, 122}, .size = {230, 58}}, "btn_amber",
                   "Dũng sĩ", {}, ui::type::BUTTON.withSize(22));

        // The games, in two rows that scroll sideways when they do not fit.
        engine::Node& scroll =
            ui::node(root, "GameScroll", {.anchor = {0.5f, 0.5f}, .position = {166, 6}, .size = {930, 366}});
        auto& view = scroll.add<engine::ScrollView>();
        view.setAxis(engine::ScrollView::Axis::Horizontal);
        auto& grid = scroll.add<GameListControl>();
        grid.rectTransform = &view.content();
        grid.gamelogo = LOGOS;
        grid.pfGameItem = gameTile;

        engine::Node& bottom =
            ui::image(root, "BottomBar", {.anchor = {0.5f, 0}, .position = {0, 46}, .size = {1280, 92}},
                      "home_bottombar")
                .node();
        // The buttons stand side by side from the centre; one an edition hides leaves no gap.
        engine::Node& row = ui::node(bottom, "Row", {.size = {0, 86}});
        auto& line = row.add<engine::HorizontalLayout>();
        line.stretchHeight = false;
        line.spacing = 14;
        engine::Text* label = nullptr;
        barButton(row, "FreeGold", 0, "icon_gift", "", &label);
        captions.freeGold = label;
        barButton(row, "Mail", 0, "icon_mail", "Hộp thư");
        barButton(row, "Bank", 0, "icon_bank", "Ngân hàng");
        barButton(row, "News", 0, "icon_news", "Tin tức");
        barButton(row, "Cashout", 0, "icon_cashout", "Đổi thưởng").node().setActive(false);
        barButton(row, "Fanpage", 0, "icon_fanpage", "", &label);
        captions.fanPage = label;
        barButton(row, "Group", 0, "icon_group", "Nhóm", &label);
        captions.group = label;
        barButton(row, "Exit", 0, "icon_exit", "Thoát");

        // The load balancer's channel chooser, hidden until asked for.
        engine::Node& chooser = ui::panel(root, "ChannelChosser", {.size = {820, 360}}, "dialog_frame").node();
        ui::label(chooser, "Title", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {600, 40}}, "Chọn kênh",
                  ui::type::HEADING.withColour(ui::palette::GOLD));
        ui::node(ui::node(chooser, "ScrollView", {.position = {0, -20}, .size = {760, 240}}), "Content",
                 ui::Place::fill());
        chooser.setActive(false);

        ScreenChrome::settingsMenu(root);
        root.add<HomeScene>();
        // Over the game grid, between the logo's ribbon and the first row of tiles, clear of the leaderboard banner.
        ScreenChrome::noticeBar(root, {166, -142}, 900);
        (void)t;
    });
}
