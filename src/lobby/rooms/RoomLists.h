#pragma once
// The room pickers of the lobby, one kind per edition: four room tabs (RoomListSB for Sablon, RoomListKR, RoomListWP,
// RoomListNX), the generic list of room rows (RoomListControl) and a room's load bar (RoomLoadView). Choosing a room
// makes it the connection's current room, empties the edition's table view and asks the server for the room
// ("selectR"); the answer leads to the room's table list.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "session/RoomGame.h"
#include "session/TableGame.h"
#include "ui/ListView.h"

class ServerClient;
namespace engine {
class Image;
class Node;
class Slider;
}  // namespace engine

class RoomLists {
  public:
    static constexpr int TABS = 4;
    // A room this full or fuller counts as full (the load bar's whole length).
    static constexpr float FULL_ROOM = 380;

    // The connection the pickers work on: the current scene's, else the application's.
    static std::shared_ptr<ServerClient> connection();
    // The last room that may be chosen: the list's last, or the one before it in Xoc Dia, Binh, Lieng and Xi To.
    static int lastChoosable(int roomCount, int gameId);
    // The free room's gold limit: entry 0 of the last stake ladder x 10, or 100 without a ladder.
    static int freeRoomLimit();
    // The first room with at most 200 players; 0 when none has.
    static int firstOpenRoom(const std::vector<RoomGame>& rooms);
    // The room, made current, the table view on "TableList" emptied through `empty`, then "selectR".
    static void showTables(const RoomGame& room, const std::function<void(std::vector<TableGame>&)>& empty);
};

// The four tabs of Sablon, each with its highlight.
class RoomListSB : public engine::Behaviour {
  public:
    std::array<engine::Ref<engine::Image>, RoomLists::TABS> img_room;

    // The room at `pos`; false (nothing done) past the last room that may be chosen.
    bool choseRoom(int pos);
    // Feeds the paged table screen.
    void getListGamesOfRoom2(const RoomGame& room);
    // Feeds the grid by capacity (nothing calls it).
    void getListGamesOfRoom(const RoomGame& room);
};

// The tabs of GKR and GWispa: each tab's picture from `room1` when chosen, `room2` otherwise (the Xoc Dia sets in
// Xoc Dia).
class RoomListKR : public engine::Behaviour {
  public:
    std::array<engine::Ref<engine::Image>, RoomLists::TABS> img_room;
    std::array<std::string, RoomLists::TABS> room1, room2, room1Xocdia, room2Xocdia;

    virtual bool choseRoom(int pos);
    virtual void getListGamesOfRoom(const RoomGame& room);

  protected:
    virtual bool logs() const { return true; }
};

class RoomListWP : public RoomListKR {
  public:
    void getListGamesOfRoom(const RoomGame& room) override;

  protected:
    bool logs() const override { return false; }
};

// The tabs of GNX: one highlight that slides to the chosen tab.
class RoomListNX : public engine::Behaviour {
  public:
    std::array<engine::Ref<engine::Image>, RoomLists::TABS> img_room;
    std::array<std::string, RoomLists::TABS> room1;
    engine::Ref<engine::Node> img_temp;
    std::array<engine::Vec3, RoomLists::TABS> postion_temp{};

    bool choseRoom(int pos);
    void getListGamesOfRoom(const RoomGame& room);
};

// Rows of rooms with their load; the free room only for a user with little gold. The rooms are a record shown in
// a ui::ListView: a new set binds the rows in view again, reusing their nodes, and the highlight is bound with
// them.
class RoomListControl : public engine::Behaviour {
  public:
    static constexpr engine::Colour color_gold = engine::Colour::rgba(251, 204, 120, 255);
    static constexpr engine::Colour color_red = engine::Colour::rgba(218, 22, 0, 255);
    // A room this loaded or more shows its load bar in red.
    static constexpr float CROWDED = 0.9f;

    // Fills one row: a button with an image, a child "Text" and optionally a "Slider".
    ui::ListView::RowBuilder RoomItem;
    float rowHeight = 70;
    std::string redButtonBg, goldButtonBg;
    GameApp edition;
    ui::ListRecord<RoomGame> rooms;

    RoomListControl();
    void awake() override;
    void start() override;
    // One more row, for the room at `pos` (the next).
    void AddNewItem(const RoomGame& room, int pos);
    void viewEffectSelectRoomButton(int pos);
    void rowClicked(const RoomGame& room, int pos);
    void getListGamesOfRoom(const RoomGame& room);
    int getMinGold() const { return RoomLists::freeRoomLimit(); }
    ui::ListView* list() const { return list_.get(); }

  private:
    void showRow(engine::Node& row, const RoomGame& room, std::size_t index) const;
    engine::Ref<ui::ListView> list_;
    int selected_ = -1;  // none highlighted yet: the rows keep their template's picture
};

// A room's load, filled from 0 in 0.8 s.
class RoomLoadView : public engine::Behaviour {
  public:
    static constexpr float START = 0.04f;
    static constexpr float FILL_TIME = 0.8f;

    int roomID = 0;
    engine::Ref<engine::Slider> slider;

    void start() override;
    // The bar's length for a room of `curPlay` players.
    static float loadOf(int curPlay);
};
