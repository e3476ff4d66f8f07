#pragma once
// The lobby of one game, between the home screen and a table: the header with the game's title, the user's gold,
// VIP level and avatar; the stake buttons of the last "ltv" for instant play; the room tabs and the paged tables of
// the chosen room; quick join, create table and join by number; chat, mail and the way back home; and the
// invitations other players send to their tables. Every way to a table ends in the join response, which opens
// the table scene.
//
// The middle of the screen shows the stake buttons (the "quick" tab, at first) or the tables of the room whose tab
// was chosen.
#include <string>
#include <vector>

#include "app/scene/ILobbyScreen.h"
#include "app/scene/IUpdateUserInfo.h"
#include "app/scene/SuperScene.h"
#include "engine/Ref.h"

class ButtonStake;
class JoinTableDialog;
class ListWaiting;
class NewTableOptions;
class RoomListControl;
class RoomListKR;
class RoomListNX;
class RoomListSB;
class RoomListWP;
namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class LobbyScene : public SuperScene, public IUpdateUserInfo, public ILobbyScreen {
  public:
    static constexpr int MAX_STAKE_BUTTONS = 8;
    static constexpr int CASHOUT_FEATURE = 1001;
    static constexpr int BANK_FEATURE = 1112;
    // An invitation shows once the lobby has been up this long.
    static constexpr double INVITE_AFTER = 1.0;
    static constexpr const char* STAKE_PARENT = "Center";

    static void registerScene();

    void start() override;

    // IUpdateUserInfo
    void updateInfo() override;
    void updateAvatar() override;
    void showDailyBonus() override {}

    // ILobbyScreen
    void dismissTablelistWaitingDialog() override;
    void updateRoomSB() override;
    void updateRoomKR() override;
    void updateRoomWP() override;
    void showNewTableOption() override;
    void dismissNewTableOption() override;
    void regShowInviteBox(const std::string& n, std::int64_t ag, const std::string& t, int tid,
                          std::int64_t agu) override;

    void showTableListWaitingDialog();
    void showInviteBox(const std::string& n, std::int64_t ag, const std::string& t, int tid, std::int64_t agu);
    void updateRoom();
    void sendQuickJoin();
    void newTableRequest();
    void showJoinTableDialog();
    void backToHomeScreen();
    void showChatBox();
    void sendQueryEmails();
    // A development aid: the join response a server would send for the table, handed to the session's own
    // handling (nothing calls it).
    void sendjoinTable(int tableid);
    void testNotification(const std::string& content);
    void test();
    void init_sablon();

    // The middle of the screen: the stake buttons, or the tables of a room.
    void showStakes();
    void showTables();
    // A room tab's click: the room's tables, when it may be chosen.
    void chooseRoomTab(int pos);
    bool showingTables() const;

    // The title of the lobby of a game ("Tiến Lên", "Binh", ...); empty for an id it does not know.
    static std::string titleOf(int gameId);
    // The logo of a game's lobby header.
    static std::string logoOf(int gameId);
    // Where stake button i of n stands in "Center".
    static engine::Vec2 stakePosition(int i);

    engine::Ref<engine::Text> username, balance, vip, textquickjoin, textnewtable, textjointable;
    engine::Ref<engine::Image> avatar, gamelogo;
    engine::Ref<RoomListControl> roomListControl;
    engine::Ref<RoomListKR> roomListKR;
    engine::Ref<RoomListSB> roomListSB;
    engine::Ref<RoomListWP> roomListWP;
    engine::Ref<RoomListNX> roomListNX;
    engine::Ref<engine::Node> doithuongButton, nganhangButton, chatButton, rankButton, settingButton, cashButton;
    engine::Ref<NewTableOptions> newTableOption;
    engine::Ref<JoinTableDialog> joinTableDialog;
    engine::Ref<ListWaiting> tableListWaitingDialog;
    std::vector<std::string> stakeLogo;
    std::string s_chat_button = "btn_blue", s_setting_button = "btn_grey", s_rank_button = "btn_amber";

  private:
    void bindButtons();
    void setCaptions();
    void showRoomTabs();
    void layoutFooter();
    engine::Routine inviteLater(std::string n, std::int64_t ag, std::string t, int tid, std::int64_t agu);
};
