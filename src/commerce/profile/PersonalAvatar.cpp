/*
 * Shows a grid of pictures to choose an avatar from and sends the chosen number to the server.
 * make builds the panel and sets up how cells are built and filled; start then pushes the choices,
 * so make has to come first. A press sends the number, and userChanged redraws the grid and the
 * avatar block, which moves the selection mark.
 */
#include "commerce/profile/PersonalAvatar.h"

#include "app/Edition.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "commerce/CommerceSends.h"
#include "commerce/profile/UpdateAvatar.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "ui/Build.h"

namespace {

constexpr float CELL = 104;

void buildCell(engine::Node& cell) {
    ui::image(cell, "Back", ui::Place::fill(), "avatar_cell");
    ui::image(cell, "Picture", ui::Place::fill(10), RowPictures::STAND_IN);
    ui::image(cell, "Selected", ui::Place::fill(), "avatar_cell_selected");
    cell.add<engine::Button>();
}

}  // namespace

PersonalAvatar& PersonalAvatar::make(engine::Node& panel) {
    auto& self = panel.add<PersonalAvatar>();
    UpdateAvatar::make(panel);
    engine::Node& box =
        ui::panel(panel, "GridBox", {.anchor = {1, 0.5f}, .position = {-410, -10}, .size = {780, 470}}, "profile_form")
            .node();
    ui::label(box, "GridTitle", {.anchor = {0.5f, 1}, .position = {0, -36}, .size = {700, 40}}, "Chọn ảnh đại diện",
              ui::type::TITLE.withColour(ui::palette::GOLD));
    engine::Node& grid = ui::node(box, "gridView", {.anchor = {0.5f, 0.5f}, .position = {0, -28}, .size = {740, 380}});
    auto& list = grid.add<ui::ListOf<Choice>>();
    list.setLanes(6).setRowSize({CELL, CELL}).setSpacing(16, 16);
    list.setRowBuilder([&self, &list](engine::Node& cell) {
        buildCell(cell);
        self.own(cell.get<engine::Button>()->onClick([&list, &cell] {
            SoundManager::playButtonClicked();
            // The choice is looked up at the press, because the cell is built before a value is
            // bound to it; a cell without one does nothing.
            if (const Choice* choice = list.valueOf(cell)) choose(choice->number);
        }));
    });
    list.setRowBinder([&self](engine::Node& cell, const Choice& choice) {
        // The callback refreshes the grid when a picture arrives later, so that the cells are
        // bound again and can show it.
        if (auto* picture = cell.findChild("Picture")->get<engine::Image>())
            picture->setSprite(
                self.pictures_.spriteFor(self, choice.address, [&self](const std::string&, const std::string&) {
                    if (self.gridView) self.gridView->refresh();
                }));
        // The empty check keeps a user without an avatar address from marking a choice whose
        // address is empty too.
        const std::string& inUse = GameApplication::user().avatarUrl();
        cell.findChild("Selected")->setActive(!inUse.empty() && inUse == choice.address);
    });
    self.gridView = &list;
    return self;
}

void PersonalAvatar::start() {
    const User& user = GameApplication::user();
    // The social picture goes in first, under number 0; the built-in ones count from 1 to AVATARS,
    // so the numbers never collide. In editions other than the three named below, the grid holds
    // the social picture at most.
    if (std::string social = Utils::socialAvatarOf(user.tinyURL); !social.empty()) addItem(social, 0);
    const GameApp edition = GameApplication::gameApp;
    if (edition == GameApp::Sablon || edition == GameApp::GKR || edition == GameApp::GWispa)
        for (int n = 1; n <= AVATARS; ++n) addItem(Utils::buildAvatar(n), n);
}

void PersonalAvatar::addItem(const std::string& address, int number) {
    // A choice added before make has set gridView is dropped.
    if (gridView) gridView->push({address, number});
}

void PersonalAvatar::choose(int number) {
    const auto& connection = GameApplication::connection();
    if (!connection) return;
    // The number alone is sent, not the picture's address. Without a connection the method has
    // already returned, so inChangingAvatar does not change.
    connection->send(CommerceSends::changeAvatar, number);
    // The picture is the user's only once the server says so (the answer reads this number).
    GameApplication::inChangingAvatar = number;
}

void PersonalAvatar::userChanged() {
    // Binding compares each choice with the user's current address, so a refresh is enough to move
    // the mark.
    if (gridView) gridView->refresh();
    UpdateAvatar::refreshIn(node());
}
