#pragma once
// The home screen after the sign-in: the user's name, gold, VIP level and avatar, the grid of games, the way to
// top-up, mail, the bank, free gold and the operator's pages, and the social invitations. A tile's click enters
// its game: special ids open their own screens; a table game is chosen on the current server, or the sign-in
// moves to the game's own server. The room list that answers opens the game's lobby.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/IHomeScreen.h"
#include "app/scene/IUpdateUserInfo.h"
#include "app/scene/SuperScene.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class GameListControl;
class DailyBonusNew;
class FBFriends;
class RegFBUserName;
class ShowDailyBonus;
namespace engine {
class Image;
class Node;
class Scrollbar;
class ScrollView;
class Text;
}  // namespace engine

class HomeScene : public SuperScene, public IUpdateUserInfo, public IHomeScreen {
  public:
    // The address found for the last game entry.
    static inline std::string ipByGameId;
    // How a bottom-bar button that cannot act on this platform is drawn: its icon and caption greyed.
    static constexpr engine::Colour BAR_DISABLED_TINT{0.55f, 0.55f, 0.55f, 0.5f};

    bool isHomeScene() const override { return true; }
    static void registerScene();

    void start() override;
    void update() override;

    // IUpdateUserInfo
    void updateInfo() override;
    void updateAvatar() override;
    void showDailyBonus() override { showDailyBonusAnswer(); }
    // The daily bonus is not offered from here: false.
    bool showDailyBonusAnswer();

    // IHomeScreen: the in-game-name dialog, shown while the account has no in-game name.
    bool regFBUserNameOpen() const override;
    void setRegFBUserNameResult(const std::string& text) override;
    void dismissRegFBUserName() override;
    void showChannelChooser(const std::vector<IPConfig>& availableList, int gameID,
                            std::function<void(bool)> onFinish) override;

    // Game entry from a tile.
    void loginToGame(int gameID);
    // The scene a tile opens in place of a game's lobby, or none.
    static const std::string* ownSceneOf(int gameID);
    // A game entry is under way (its waiting overlay is up): another tile's click is ignored meanwhile.
    bool enteringGame() const { return entering_; }

    void checkForChangeName(bool show);
    void getFBRequestIds();
    void checkFBRequest();
    void sendInvitesToServer(const std::string& invites);
    void getRequestData(const std::string& requestId);
    void deleteTheRequest(const std::string& requestId);
    void showInviteFBFriends();
    void exit();
    void gotoRo();
    void checkFBisLoggedIn();
    // The day's gifts over the home screen: the login-gift strip, and the wheel it leads to.
    void showLoginGift();
    void showDailyWheel();

    engine::Ref<engine::Text> username, balance, vip;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::ScrollView> scrollbar;
    engine::Ref<GameListControl> gameListControl;
    engine::Ref<engine::Node> doithuongButton, nganhangButton, topPannel;
    engine::Ref<engine::Node> ChannelChosser;
    engine::Ref<RegFBUserName> regFBUserName;
    engine::Ref<ShowDailyBonus> loginGift;
    engine::Ref<DailyBonusNew> dailyWheel;
    engine::Ref<FBFriends> inviteFriends;
    std::string sprite_channel_vip = "sprite_channel_vip";
    std::string sprite_channel_public = "sprite_channel_public";

  private:
    void buildGrid();
    void bindButtons();

    bool entering_ = false;
};
