#pragma once
// The table scene's controller: finds the layers and widgets of the scene by name, registers itself as the
// application's table scene, and offers what every game uses: seat views, the typed information line, the ready
// and start button (the G button), the leave button, card clean-up, the invitation box and the table notice.
// One subclass per game; GameSceneStart attaches the one of the connection's game id (scene/GameSceneStart.h),
// and the scene's nodes come from TableScene (scene/TableScene.h).
//
// Its start step registers it (GameApplication::gameScene, Game::gameScene) and reopens packet processing of its
// connection, so the table messages that waited since the join answer come through, one per fixed step.
#include <memory>
#include <string>
#include <vector>

#include "app/scene/SuperScene.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class Game;
class GameSceneControl;
class JSONNode;

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class GameScene : public SuperScene {
  public:
    // The six templates the scene uses.
    static constexpr const char* CHARACTER = "prefabs/Character";
    static constexpr const char* CARD = "prefabs/Card";
    static constexpr const char* CARD_BACK_WITH_NUMBER = "prefabs/CardBackWithNumber";
    static constexpr const char* CHIP = "prefabs/ChipImage";
    static constexpr const char* CHIP_BET = "prefabs/ChipBet";
    static constexpr const char* SELECT_CARD = "prefabs/tala/selectCard";
    // One character of the information line per this many seconds when it is typed.
    static constexpr float TYPE_STEP = 0.05f;

    enum class GButton { Hidden, Ready, Start };

    bool isTableScene() const override { return true; }
    // Registers the table scene under the edition's name, with its templates (TableScene::registerAll).
    static void registerScene();
    void start() override;
    void onDestroy() override;

    virtual void initializeView();
    // A view for every seat that has none.
    virtual void initializeViewOfPlayers();
    virtual void startDealing();

    // The information line's text size, and the smallest a long line is drawn at.
    static constexpr float INFO_SIZE = 18, INFO_SMALLEST = 14;
    // The information line from Game::gameInfoToString: at once, or typed a character at a time.
    void updateGameConfig(bool withEffect);

    void showReadyButton();
    void showStartButton();
    void hideGButton();
    GButton gButtonState() const;

    // The leave button shows again after `delay` seconds (if it is still there); disabling hides it at once and
    // drops a return still pending (a table snapshot's, when a hand starts within its second).
    void enableLeaveGameButton(float delay);
    void disableLeaveGameButton();
    // The leave request, as the table asks to go (a game's own request in place of the protocol's). The table is
    // left when the server's answer arrives.
    virtual void send_leaveTable();
    // A tap on the leave button: the request, and the button shows at once that it was taken (its disabled look;
    // another tap asks nothing more) until the answer takes the user away. The server may keep the user to the
    // hand's end; a request it did not carry out lapses when a hand starts, when the button is hidden for a hand
    // or comes back after its delay, and the button takes taps again.
    void leaveTapped();
    bool leaveTaken() const { return leaveTaken_; }
    void leaveRequestLapses() { setLeaveTaken(false); }

    // The card layers empty, and the hands a game's scene keeps beside them go too (clearHands).
    void clearCardLayer();
    void deleteObject(engine::Node& object);

    // What a game's scene brings to the shared cards and seats; the common table has none of it.
    // The user's hand cards may be dragged into a new order now.
    virtual bool handCardsMovable() const { return false; }
    // The user dragged the hand into a new order.
    virtual void handRearranged() {}
    // A card of the user's hand was selected or deselected.
    virtual void handSelectionChanged() {}
    // What changed at the table, for a panel the game keeps in the control layer's "GamePanel": the seats (one
    // came, went or was readied), the whole table (its records, or a hand's snapshot), or the user's gold.
    enum class TableChange { Seats, Table, UserGold };
    virtual void tableChanged(TableChange change) {}

    // What the shell asks of a table scene.
    void showInviteBox(const JSONNode& players) override;
    void showGameSettingPanel() override;
    void showNotificationAutoDismiss(const std::string& text) override;
    void updateThisPlayerVip(int vip, std::int64_t ag) override;
    bool clearOtherPlayerHand(const std::string& name) override;

    // Where the table's top bar stands on screen: the leave button, the information plate, the chat and settings
    // buttons, the report button while it shows. What a seat shows keeps clear of it.
    std::vector<engine::Rect> topBarRects() const;

    // The y of the user's hand: (screen height x 1280 / screen width) x -252 / 720, or the scene's own (handY).
    static float thisPlayerCardInHandPosY();
    // The lowest y that keeps the user's hand whole on the screen.
    static float lowestHandY(float k);
    // How wide the user's hand may spread, and where it stands (k: the screen's height in layout units): a game
    // whose turn buttons stand beside the hand keeps it clear of them.
    virtual float handSpan() const;
    virtual float handY(float k) const { return k * -252.0f / 720.0f; }

    std::string Character = CHARACTER;
    std::string TransformCard = CARD;
    std::string TransformCardBackWithNumber = CARD_BACK_WITH_NUMBER;
    std::string Chip = CHIP;
    std::string ChipBet = CHIP_BET;
    std::string selectCard = SELECT_CARD;

    std::shared_ptr<Game> game;
    engine::Ref<engine::Node> playerLayer, cardLayer, effectLayer, cardOnHandLayer;
    engine::Ref<engine::Text> textGameInfo, textGameName;
    engine::Ref<engine::Button> gButton;
    engine::Ref<engine::Node> buttonLeaveTable;
    engine::Ref<engine::Node> buttonInvite;
    engine::Ref<GameSceneControl> controllerControl;

  protected:
    // A server notice shows in the table notice, which dismisses itself.
    bool showTableNotice(const std::string& text) override;
    // The scene is a Dummy scene (its hand sits lower).
    virtual bool isDummyScene() const { return false; }
    // The seats' hand views that live outside the card layers.
    virtual void clearHands() {}

  private:
    void setGButton(GButton state, const std::string& sprite, const std::string& caption, void (*action)(GameScene&));

    GButton gState_ = GButton::Hidden;
    engine::Subscription gButtonClick_;
    void setLeaveTaken(bool taken);

    // The leave button's pending return: a hand that starts meanwhile keeps it hidden.
    engine::RoutineHandle leaveReturn_;
    bool leaveTaken_ = false;
};
