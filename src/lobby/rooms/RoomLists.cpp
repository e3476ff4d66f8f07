/*
 * Turns a click on a room tab or row into a room request. The tab pickers check the position
 * against lastChoosable(), while the rows of RoomListControl check the user's gold instead. They
 * all end in RoomLists::showTables(), which works on state shared through the connection: its
 * current room and its table list. The editions differ mainly in how they mark the choice and in
 * which view type is emptied. RoomLoadView only reads the room list, to animate a bar.
 */
#include "lobby/rooms/RoomLists.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "lobby/tables/PagedTableScreen.h"
#include "lobby/tables/TableLists.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace {

// The table view of type T on the scene object "TableList", when there is one.
template <class T>
T* tableView() {
    engine::Node* list = engine::Node::find(ITableListView::OBJECT_NAME);
    return list ? list->get<T>() : nullptr;
}

template <class T>
std::function<void(std::vector<TableGame>&)> emptyWith(void (T::*feed)(std::vector<TableGame>&)) {
    // The view is looked up when the function is called, not when it is made. If the scene has no
    // view of type T nothing is emptied, and showTables() still sends its request.
    return [feed](std::vector<TableGame>& empty) {
        if (T* view = tableView<T>()) (view->*feed)(empty);
    };
}

}  // namespace

// --- shared --------------------------------------------------------------------------------------------------

std::shared_ptr<ServerClient> RoomLists::connection() {
    SuperScene* scene = SuperScene::instance();
    return scene && scene->connection() ? scene->connection() : GameApplication::connection();
}

int RoomLists::lastChoosable(int roomCount, int gameId) {
    const GameInfo* info = GameCatalogue::find(gameId);
    const bool oneLess = info && info->roomsKeepTwo;
    // With 4 rooms the last position is 3, or 2 in a game that has roomsKeepTwo. An empty list
    // gives a negative result, which makes the pickers refuse every position.
    return roomCount - (oneLess ? 2 : 1);
}

int RoomLists::freeRoomLimit() {
    return RoomGame::visibleList.empty() ? 100 : RoomGame::visibleList[0] * 10;
}

// The result 0 also stands for an empty list, so check the size before using it as an index.
int RoomLists::firstOpenRoom(const std::vector<RoomGame>& rooms) {
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].curPlay <= 200) return static_cast<int>(i);
    return 0;
}

void RoomLists::showTables(const RoomGame& room, const std::function<void(std::vector<TableGame>&)>& empty) {
    auto c = connection();
    if (!c) return;
    // The order matters: the room becomes current and the old tables go before the view is fed, so
    // that it gets an empty list and not the previous room's tables. The request goes last, when
    // all is ready for its answer.
    c->currentRoom = room;
    c->tableList.clear();
    if (empty) empty(c->tableList);
    c->sendSelectR(room);
}

namespace {

// The room at `pos` of the connection, when `pos` may be chosen.
const RoomGame* choosable(int pos) {
    auto c = RoomLists::connection();
    if (!c) return nullptr;
    const int last = RoomLists::lastChoosable(static_cast<int>(c->roomList.size()), c->gameId);
    if (pos < 0 || pos > last) return nullptr;
    // The pointer leads into the connection's own room list. Use it at once, or copy the room,
    // before anything can replace that list.
    return &c->roomList[static_cast<std::size_t>(pos)];
}

}  // namespace

// --- Sablon --------------------------------------------------------------------------------------------------

bool RoomListSB::choseRoom(int pos) {
    SoundManager::playButtonClicked();
    const RoomGame* room = choosable(pos);
    if (!room) return false;
    // Reached only for an accepted position; a refused one plays the sound but leaves the
    // highlight where it was.
    for (int k = 0; k < RoomLists::TABS; ++k)
        if (img_room[k]) img_room[k]->node().setActive(k == pos);
    getListGamesOfRoom2(*room);
    return true;
}

void RoomListSB::getListGamesOfRoom2(const RoomGame& room) {
    // The copy keeps the room independent of the connection's list, which `room` may refer into.
    RoomLists::showTables(RoomGame(room), emptyWith<ScreenList>(&ScreenList::revListTable));
}

void RoomListSB::getListGamesOfRoom(const RoomGame& room) {
    RoomLists::showTables(RoomGame(room), emptyWith<TableListSB>(&TableListSB::addTable));
}

// --- GKR and GWispa ------------------------------------------------------------------------------------------

bool RoomListKR::choseRoom(int pos) {
    if (logs()) Debug::LogError("choseRoom " + std::to_string(pos));
    SoundManager::playButtonClicked();
    auto c = RoomLists::connection();
    if (!c) return false;
    // The same limit as in choosable(), written out here because the refusal is logged with its
    // numbers and the game decides the picture set below.
    const int last = RoomLists::lastChoosable(static_cast<int>(c->roomList.size()), c->gameId);
    if (pos < 0 || pos > last) {
        if (logs()) {
            Debug::LogError("index " + std::to_string(pos));
            Debug::LogError("size " + std::to_string(last));
        }
        return false;
    }
    const bool xocdia = GameCatalogue::of(c->gameId).bowlArt;
    for (int k = 0; k < RoomLists::TABS; ++k) {
        if (!img_room[k]) continue;
        const auto& chosen = xocdia ? room1Xocdia : room1;
        const auto& other = xocdia ? room2Xocdia : room2;
        img_room[k]->setSprite(k == pos ? chosen[k] : other[k]);
    }
    RoomGame room = c->roomList[static_cast<std::size_t>(pos)];
    // A virtual call: RoomListWP inherits the whole choice and replaces only the view that is
    // emptied.
    getListGamesOfRoom(room);
    return true;
}

void RoomListKR::getListGamesOfRoom(const RoomGame& room) {
    Debug::LogError("getListGamesOfRoom");
    RoomLists::showTables(room, emptyWith<TableList>(&TableList::addTable));
}

void RoomListWP::getListGamesOfRoom(const RoomGame& room) {
    RoomLists::showTables(room, emptyWith<ScreenListWP>(&ScreenListWP::revListTable));
}

// --- GNX -----------------------------------------------------------------------------------------------------

bool RoomListNX::choseRoom(int pos) {
    // Written again at each call, so positions assigned from elsewhere do not last. Only x is
    // used, for the slide of the highlight: position 2 moves it to 333.
    postion_temp = {engine::Vec3{75, 4, 0}, engine::Vec3{203, 4, 0}, engine::Vec3{333, 4, 0}, engine::Vec3{462, 4, 0}};
    const Strings& t = *Strings::instance();
    // The captions are set before the position is checked, so even a refused choice labels the
    // tabs.
    const std::string captions[] = {t.lobby_room1(), t.lobby_room2(), t.lobby_room3(), t.lobby_room4()};
    for (int k = 0; k < RoomLists::TABS; ++k)
        if (img_room[k])
            if (engine::Node* text = img_room[k]->node().findChild("Text"))
                if (auto* label = text->get<engine::Text>()) label->setText(captions[k]);
    SoundManager::playButtonClicked();
    const RoomGame* room = choosable(pos);
    if (!room) return false;
    if (img_temp) engine::Tween::moveLocalX(*img_temp, postion_temp[static_cast<std::size_t>(pos)].x, 0.2f);
    getListGamesOfRoom(*room);
    return true;
}

void RoomListNX::getListGamesOfRoom(const RoomGame& room) {
    RoomLists::showTables(RoomGame(room), emptyWith<ScreenListNX>(&ScreenListNX::revListTable));
}

// --- the generic rows ----------------------------------------------------------------------------------------

RoomListControl::RoomListControl() : edition(GameApplication::gameApp) {}

void RoomListControl::awake() {
    auto& list = node().add<ui::ListView>();
    // RoomItem is read when a row is built, not here, so it can still be assigned after awake().
    list.setRowSize({0, rowHeight}).setRowsStartAsBuilt().setRowBuilder([this](engine::Node& row) {
        if (RoomItem) RoomItem(row);
    });
    // A copy: the click may bring a new set of rooms.
    list.setRowClick([this](std::size_t i) {
        if (i < rooms.size()) rowClicked(RoomGame(rooms[i]), static_cast<int>(i));
    });
    own(ui::show<RoomGame>(rooms, list,
                           [this](engine::Node& row, const RoomGame& room, std::size_t i) { showRow(row, room, i); }));
    // Kept for the other methods, which test it because they may be called before awake().
    list_ = list;
}

void RoomListControl::start() {
    // The layout's placeholders go; the list's own rows stay. Gathered first: outside a frame a node goes at once.
    std::vector<engine::Node*> placeholders;
    // The list's content is a child of this same node. Without this comparison it would be
    // destroyed along with the placeholders, so awake() has to have set list_ first.
    for (const auto& child : node().children())
        if (!list_ || child.get() != &list_->content()) placeholders.push_back(child.get());
    for (engine::Node* child : placeholders) child->destroy();
}

void RoomListControl::AddNewItem(const RoomGame& room, int) {
    // rowHeight may have changed since awake(), so the size is passed on again before the row is
    // added. The position argument is ignored: the room goes at the end.
    if (list_) list_->setRowSize({0, rowHeight});
    rooms.push(room);
}

void RoomListControl::showRow(engine::Node& row, const RoomGame& room, std::size_t index) const {
    if (engine::Node* text = row.findChild("Text"))
        if (auto* label = text->get<engine::Text>()) {
            // Escaped so that characters in a room's name that look like markup are shown as plain
            // text.
            label->setText(engine::Markup::escape(Strings::instance()->getLocalString(room.name)));
            if (selected_ >= 0 && edition == GameApp::Sablon)
                label->setColour(static_cast<int>(index) == selected_ ? color_red : color_gold);
        }
    if (selected_ >= 0)
        if (auto* image = row.get<engine::Image>())
            image->setSprite(static_cast<int>(index) == selected_ ? goldButtonBg : redButtonBg);
    if (engine::Node* bar = row.findChild("Slider"))
        if (auto* slider = bar->get<engine::Slider>()) {
            // Loads run from 0 to 1. The bar turns red from 342 players, as 342 / 380 = 0.9; 341
            // stays just below.
            slider->setValue(RoomLoadView::loadOf(room.curPlay), false);
            if (slider->value() >= CROWDED)
                if (engine::Node* fill = bar->findChild("Fill Area/Fill"))
                    if (auto* image = fill->get<engine::Image>()) image->setColour(color_red);
        }
}

void RoomListControl::viewEffectSelectRoomButton(int pos) {
    Debug::Log("viewEffectSelectRoomButton " + std::to_string(pos) + " clicked");
    // The highlight belongs to a position, not to a room: after a new set of rooms the same row
    // number is marked. The refresh lets showRow() repaint the rows from selected_.
    selected_ = pos;
    if (list_) list_->refresh();
}

void RoomListControl::rowClicked(const RoomGame& room, int pos) {
    SoundManager::playButtonClicked();
    viewEffectSelectRoomButton(pos);
    // The free room is refused only above the limit. If the stake ladder starts at 50 the limit is
    // 500: a user with 500 gets in, one with 501 sees the message. The highlight has already moved
    // to the row by then.
    if (room.isFree && GameApplication::user().ag > getMinGold()) {
        if (SuperScene* scene = SuperScene::instance())
            scene->showInfoDialog(Utils::replaceAll(Strings::instance()->lobby_message_cant_join_free_room(),
                                                    "%value1%", BaseUtils::formatCurrency(getMinGold())));
        return;
    }
    getListGamesOfRoom(room);
}

void RoomListControl::getListGamesOfRoom(const RoomGame& room) {
    RoomLists::showTables(room, emptyWith<TableListControl>(&TableListControl::updateListItem));
}

// --- the load bar --------------------------------------------------------------------------------------------

float RoomLoadView::loadOf(int curPlay) {
    // 95 players give 0.25; 380 or more fill the bar.
    return curPlay > RoomLists::FULL_ROOM ? 1.0f : static_cast<float>(curPlay) / RoomLists::FULL_ROOM;
}

void RoomLoadView::start() {
    if (!slider) return;
    slider->setValue(START, false);
    // Without a connection, or with a roomID outside the list, the bar ends at this small stub.
    // roomID is read only here, so set it before start(); later changes in the room's load do not
    // move the bar.
    float target = START;
    auto c = RoomLists::connection();
    if (c && roomID >= 0 && static_cast<std::size_t>(roomID) < c->roomList.size())
        target = loadOf(c->roomList[static_cast<std::size_t>(roomID)].curPlay);
    // The function holds its own reference to the slider and tests it at each step, since the
    // slider may be gone before the animation ends.
    engine::Tween::value(node(), 0, target, FILL_TIME, [bar = slider](float v) {
        if (bar) bar->setValue(v, false);
    });
}
