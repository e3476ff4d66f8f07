/*
 * Connects the table model to the scene's widgets: it draws seats and the information line, and
 * turns button taps into requests on the connection. The start step takes the model first, binds
 * the widgets, registers the scene, draws a table already in progress, and reopens packet
 * processing last, so waiting messages meet a finished scene. The G button's state and the taken
 * leave request are kept in the scene itself, apart from the widgets, so both can be asked for
 * even where a button is missing.
 */
#include "table/GameScene.h"

#include "table/cards/CardView.h"

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/settings/GSetting.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SpriteClip.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "table/control/GameSceneControl.h"
#include "table/decor/BGControl.h"
#include "table/model/Game.h"
#include "table/scene/GameNotification.h"
#include "table/scene/GameSceneStart.h"
#include "table/scene/InvitePlayerBoxControl.h"
#include "table/scene/TableScene.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

// The text cut into its characters (UTF-8 code points), for typing it out one at a time.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (unsigned char c : text) {
        // A UTF-8 continuation byte has the form 10xxxxxx and joins the character before it. For
        // the bytes C3 A9, C3 opens an entry and A9 masks to 80 and is appended, giving one
        // character. The empty test keeps back() valid if the text starts with a continuation
        // byte.
        if (out.empty() || (c & 0xC0) != 0x80)
            out.emplace_back(1, static_cast<char>(c));
        else
            out.back().push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace

void GameScene::registerScene() {
    TableScene::registerAll();
}

void GameScene::start() {
    SuperScene::start();
    game = Game::current();
    // Needs the model set already, since the game id is read from it, and must come before the
    // seats are drawn, since it binds the layer their views are created in.
    initializeView();
    Debug::LogWarning("Make a reference to the GameScene");
    GameApplication::setGameScene(this);
    if (game) {
        game->gameScene = *this;
        // A model that already holds a table (the scene built anew over it) is drawn as it stands.
        if (!game->players.empty()) {
            initializeViewOfPlayers();
            game->updateAllPlayersViewPosition(false);
            if (game->hostPlayer()) game->setHostPlayer(game->hostPlayer());
            updateGameConfig(false);
            game->updateReadyStatus();
        }
    }
    if (connection()) connection()->unLockProcessing();
}

// A new table scene may have registered before this one is destroyed, so the registration is
// cleared only if it still names this scene.
void GameScene::onDestroy() {
    // The application and the model must not keep a table scene that is gone.
    if (GameApplication::gameScene() == this) GameApplication::setGameScene(nullptr);
    SuperScene::onDestroy();
}

void GameScene::initializeView() {
    playerLayer = find<engine::Node>("PlayerLayer");
    cardLayer = find<engine::Node>("CardsLayer");
    effectLayer = find<engine::Node>("EffectLayer");
    cardOnHandLayer = find<engine::Node>("CardOnHandLayer");
    textGameInfo = find<engine::Text>("GameInfo");
    buttonLeaveTable = find<engine::Node>("LeaveTable");
    controllerControl = find<GameSceneControl>("ControlLayer");
    textGameName = find<engine::Text>("gameName");

    // The button must be bound before hideGButton, which can only hide the one it holds; the table
    // then opens without it until a ready or start button is asked for.
    if (controllerControl) gButton = controllerControl->btn_start;
    hideGButton();

    // Without a model the connection's game id is used, so the title and the dealer still follow
    // the chosen game.
    const int gameId = game ? game->gameId() : GameApplication::connectionGameId();
    if (textGameName) {
        const GameInfo* info = GameCatalogue::find(gameId);
        // Games whose catalogue entry sets tableFloor show no name label. For the others a missing
        // title leaves the label's text as the scene built it.
        if (info && info->tableFloor)
            textGameName->node().setActive(false);
        else if (auto title = GameSceneStart::titleOf(gameId))
            textGameName->setText(*title);
    }

    // Sablon's leave button shows its icon on a plate that takes the pointer but is not drawn.
    if (buttonLeaveTable) {
        if (auto* plate = buttonLeaveTable->get<engine::Image>()) plate->setColour(engine::Colour(1, 1, 1, 0));
        if (auto* leave = buttonLeaveTable->get<engine::Button>()) own(leave->onClick([this] { leaveTapped(); }));
    }
    // The top bar's gear opens the in-game settings.
    if (engine::Node* gear = engine::Node::find("SettingButton"))
        if (auto* button = gear->get<engine::Button>())
            own(button->onClick([] {
                // The panel is looked up at each tap, so the handler holds no pointer to it and a
                // tap without the panel does nothing.
                if (engine::Node* panel = engine::Node::find("GSetting"))
                    if (auto* setting = panel->get<GSetting>()) setting->showGSetting(true);
            }));
    BGControl* art = controllerControl ? controllerControl->bgControl.get() : nullptr;
    if (art && art->bg_floor && GameApplication::gameApp != GameApp::GNX) art->bg_floor->setActive(false);

    if (GameCatalogue::of(gameId).dealer && playerLayer) {
        if (engine::Node* dealer = playerLayer->findChild("Dealer")) {
            dealer->setActive(true);
            if (auto* clip = dealer->get<engine::SpriteClip>()) clip->stop();
        }
    }

    // The paths are read from the members, so one that a subclass has put there is the one
    // checked. A missing template is only logged here; the methods that instantiate it cope with
    // getting no node.
    for (const std::string* path :
         {&Character, &TransformCard, &TransformCardBackWithNumber, &Chip, &ChipBet, &selectCard})
        if (!engine::Templates::has(*path)) Debug::LogError("GameScene: no template " + *path);

    if (controllerControl) {
        if (controllerControl->gamePanel) controllerControl->gamePanel->setActive(false);
    }
}

void GameScene::initializeViewOfPlayers() {
    if (!game || !playerLayer) return;
    for (const auto& seat : game->players) {
        if (seat->rectTransform) continue;
        engine::Node* view = engine::Templates::instantiate(Character, playerLayer.get());
        // All seats use the same template, so once it cannot be instantiated the remaining seats
        // are not tried.
        if (!view) return;
        seat->setTransform(*view);
        if (auto position = game->getViewPositionOfPlayer(*seat))
            view->transform().setAnchoredPosition(*position);
        else
            view->setActive(false);  // no place at this table for it
        seat->updateView();
        seat->updateAvatar();
    }
}

void GameScene::startDealing() {
    Debug::Log("start dealing");
}

// Flies a temporary card from the card layer's origin to the seat and destroys it on arrival. It
// changes neither the seat nor the model, so the dealt cards themselves must be shown separately.
// A delay of 0.2 with 0.3 seconds of flight ends about 0.5 seconds after the call.
void GameScene::dealFlightTo(const OtherPlayer& seat, float delay, float seconds) {
    engine::Node* flying = cardLayer ? engine::Templates::instantiate(TransformCard, cardLayer.get()) : nullptr;
    if (!flying) return;
    flying->transform().setSize({static_cast<float>(CardView::WIDTH()), static_cast<float>(CardView::HEIGHT())});
    flying->transform().setLocalPosition({0, 0, 0});
    // The flying card is decoration: without its buttons and raycast target it cannot take taps
    // meant for what lies beneath it.
    for (auto* tap : flying->getAll<engine::Button>()) tap->destroy();
    if (auto* face = flying->get<engine::Image>()) face->setRaycastTarget(false);
    engine::Vec2 to = seat.seatPosition();
    // The card place is an offset from the seat: a seat at (100, 50) with its cards at (30, -10)
    // gives a target of (130, 40).
    if (seat.cardTransform) to = to + seat.cardTransform->transform().anchoredPosition();
    // clearCardLayer may destroy the card in mid-flight, so the completion step holds a Ref and
    // tests it before destroying.
    engine::Ref<engine::Node> gone = *flying;
    engine::Tween::moveLocal(*flying, {to.x, to.y, 0}, seconds)
        .ease(engine::Ease::OutQuart)
        .delay(delay)
        .onComplete([gone] {
            if (gone) gone->destroy();
        });
}

void GameScene::updateGameConfig(bool withEffect) {
    if (!textGameInfo || !game) return;
    engine::Text& label = *textGameInfo;
    // Characters still waiting from an earlier typed call are tied to this node; left alone, they
    // would be appended to the new text.
    engine::Tween::cancel(label.node());
    const std::string text = game->gameInfoToString();
    // Each line at the plate's size, or smaller where it is too long to stand beside the gear (9K's, Dummy's one
    // line): a line that wrapped would part an amount from its word.
    label.setWrap(false).setSize(INFO_SIZE).setText(text);
    const float room = label.node().transform().size().x;
    // Measured with wrapping off, the line shrinks by half a unit at a time from 18 to 14, at most
    // eight steps. A line still too wide at 14 keeps that size, and the wrapping turned on again
    // below lets it break.
    for (float size = INFO_SIZE; size > INFO_SMALLEST && label.preferredWidth() > room;) label.setSize(size -= 0.5f);
    label.setWrap(true);
    if (!withEffect) return;
    // The size was fitted to the full text above, so it stays the same while the characters come
    // in.
    label.setText("");
    const auto parts = characters(text);
    engine::Ref<engine::Text> held = label;
    // Character i is due after i x 0.05 seconds, so the first has no delay and the twenty-first
    // comes at one second. Each call appends to what the label shows then, so the text is right
    // only if the calls run in order and nothing else writes to the label meanwhile.
    for (std::size_t i = 0; i < parts.size(); ++i)
        engine::Tween::delayedCall(label.node(), static_cast<float>(i) * TYPE_STEP, [held, part = parts[i]] {
            if (held) held->setText(held->text() + part);
        });
}

// --- the G button ------------------------------------------------------------------------------------------------

void GameScene::setGButton(GButton state, const std::string& sprite, const std::string& caption,
                           void (*action)(GameScene&)) {
    // Recorded before the button is tested, so gButtonState answers correctly at a table without
    // one.
    gState_ = state;
    if (!gButton) return;
    engine::Button& button = *gButton;
    button.node().setActive(true);
    button.setLook(engine::ButtonLook::family(sprite));
    if (engine::Node* text = button.node().findChild("Text"))
        if (auto* label = text->get<engine::Text>()) label->setText(caption);
    // The button is shared by ready and start; without this, a tap after the change to start could
    // also send the earlier ready request.
    button.removeAllListeners();
    gButtonClick_ = button.onClick([this, action] { action(*this); });
}

// The connection is asked for at the tap, not when the button is shown, so a tap without a
// connection sends nothing. Without the background art the default sprite name is used.
void GameScene::showReadyButton() {
    Debug::LogWarning("showReadyButton");
    BGControl* art = controllerControl ? controllerControl->bgControl.get() : nullptr;
    setGButton(GButton::Ready, art ? art->sprite_ready : "sprite_ready",
               Strings::instance()->gameplay_siam_btn_sansang(), [](GameScene& scene) {
                   if (scene.connection()) scene.connection()->sendReadyGame();
               });
}

void GameScene::showStartButton() {
    Debug::LogWarning("showStartButton");
    BGControl* art = controllerControl ? controllerControl->bgControl.get() : nullptr;
    setGButton(GButton::Start, art ? art->sprite_start : "sprite_start",
               Strings::instance()->gameplay_siam_btn_batdau(), [](GameScene& scene) {
                   if (scene.connection()) scene.connection()->sendStartGame();
               });
}

void GameScene::hideGButton() {
    Debug::LogWarning("hideGButton");
    gState_ = GButton::Hidden;
    if (gButton) gButton->node().setActive(false);
}

GameScene::GButton GameScene::gButtonState() const {
    return gState_;
}

// --- leaving ---------------------------------------------------------------------------------------------------------

void GameScene::enableLeaveGameButton(float delay) {
    // Only the latest call counts: a return due in one second is dropped when another call asks
    // for three, and the button then comes back three seconds after that second call.
    leaveReturn_.stop();
    leaveReturn_ = startRoutine(Utils::cr_runDelayed(delay, [this] {
        setLeaveTaken(false);
        if (buttonLeaveTable) buttonLeaveTable->setActive(true);
    }));
}

void GameScene::disableLeaveGameButton() {
    leaveReturn_.stop();
    setLeaveTaken(false);
    if (buttonLeaveTable) buttonLeaveTable->setActive(false);
}

// The event is logged whether or not there was a connection to send on.
void GameScene::send_leaveTable() {
    if (connection()) connection()->sendLeaveTable();
    KWOFBEvent::log(KWOFBEvent::LumoGameBackClick);
}

void GameScene::leaveTapped() {
    // The flag, not just the button's disabled look, stops a second request, so it also holds for
    // a call that does not come from the button.
    if (leaveTaken_) return;
    send_leaveTable();
    setLeaveTaken(true);
}

// The flag and the button's look change together here; set leaveTaken_ nowhere else, or the two
// can disagree.
void GameScene::setLeaveTaken(bool taken) {
    leaveTaken_ = taken;
    if (auto* button = buttonLeaveTable ? buttonLeaveTable->get<engine::Button>() : nullptr)
        button->setInteractable(!taken);
}

// --- cards and effects --------------------------------------------------------------------------------------------

void GameScene::clearCardLayer() {
    if (cardLayer) cardLayer->destroyChildren();
    if (cardOnHandLayer) cardOnHandLayer->destroyChildren();
    clearHands();
}

void GameScene::deleteObject(engine::Node& object) {
    object.destroy();
}

// --- what the shell asks --------------------------------------------------------------------------------------------

void GameScene::showInviteBox(const JSONNode& players) {
    if (controllerControl && controllerControl->inviteBoxControl)
        controllerControl->inviteBoxControl->showPlayers(players);
}

void GameScene::showGameSettingPanel() {
    if (controllerControl) controllerControl->showGameSettingPanel();
}

void GameScene::showNotificationAutoDismiss(const std::string& text) {
    showTableNotice(text);
}

void GameScene::updateThisPlayerVip(int vip, std::int64_t ag) {
    if (!game || !game->thisPlayer) return;
    game->thisPlayer->vip = vip;
    game->thisPlayer->ag = ag;
    game->thisPlayer->updateView();
}

// Returns false when no seat has the name or the seat is not an OtherPlayer, so the caller can
// tell that nothing was cleared.
bool GameScene::clearOtherPlayerHand(const std::string& name) {
    auto seat = game ? game->getPlayer(name) : nullptr;
    auto* other = dynamic_cast<OtherPlayer*>(seat.get());
    if (!other) return false;
    other->clearHand();
    return true;
}

// The result tells the caller whether the table could show the notice; false means that the
// control layer or its notification is missing.
bool GameScene::showTableNotice(const std::string& text) {
    if (!controllerControl || !controllerControl->gameNotification) return false;
    controllerControl->gameNotification->showNotificationAutoDismiss(text);
    return true;
}

std::vector<engine::Rect> GameScene::topBarRects() const {
    std::vector<engine::Rect> out;
    const engine::Node* control = controllerControl ? &controllerControl->node() : nullptr;
    // The widgets may hang under the scene's own node or under the control layer, so both are
    // searched. Absent or hidden ones add no rectangle, so the list can be empty and a position in
    // it does not tell which widget it belongs to.
    for (const engine::Node* under : {static_cast<const engine::Node*>(&node()), control}) {
        if (!under) continue;
        for (const char* name :
             {"GameInfoBG", "LeaveTable", "ChatButton", "SettingButton", "ReplayController/btnReportErr"})
            if (const engine::Node* n = under->findChild(name); n && n->activeInHierarchy())
                out.push_back(n->transform().screenRect());
    }
    return out;
}

// With no table scene registered, the result equals the default handY: a k of 720 gives -252, and
// 800 gives -280.
float GameScene::thisPlayerCardInHandPosY() {
    const float k = engine::Engine::screenSize().y;
    const GameScene* scene = GameApplication::gameScene();
    return scene ? scene->handY(k) : k * -252.0f / 720.0f;
}

float GameScene::handSpan() const {
    return ThisPlayer::HAND_SPAN;
}

float GameScene::lowestHandY(float k) {
    // The bottom edge is at -k / 2, since y counts from the middle of the screen; half the scaled
    // card height and one unit are added. With k 720, a card height of 100 and a scale of 1.2 this
    // is -360 + 60 + 1 = -299.
    return -k / 2 + static_cast<float>(CardView::HEIGHT()) * CardView::thisPlayerScale() / 2 + 1;
}
