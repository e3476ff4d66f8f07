/*
 * Calls one static registration function after another, with no condition besides the build flag.
 * CommercePanels and CommerceScreens show the pattern: they hand over panel makers under names,
 * and a maker needs a panel node before it can build anything. A new screen therefore needs both
 * its include and its call here. The developer tools have their includes and their calls under the
 * same FERRO_DEV_TOOLS condition, and the two blocks must change together, or the calls would name
 * undeclared classes.
 */
#include "client/ClientScenes.h"

#include "app/settings/SettingTemplates.h"
#include "app/startup/StartScene.h"
#include "commerce/CommercePanels.h"
#include "commerce/CommerceScreens.h"
#include "commerce/chat/ChatPanel.h"
#include "commerce/mail/orvane/MailSceneControl.h"
#include "games/Games.h"
#include "hub/HubPreview.h"
#include "hub/STabsScene.h"
#include "lobby/CommunityPreview.h"
#include "lobby/Gallery.h"
#include "lobby/ShellPreview.h"
#include "lobby/Showcase.h"
#include "lobby/home/HomeScene.h"
#include "lobby/login/LoginScene.h"
#include "lobby/logs/ReplayPreview.h"
#include "lobby/logs/ReplayScene.h"
#include "lobby/rooms/LobbyScene.h"
#include "lobby/web/WebPages.h"
#include "minigames/BetPreview.h"
#include "minigames/MiniGamePanels.h"
#include "minigames/slots/SlotsGameScene.h"
#include "roulette/RouletteScene.h"
#include "table/scene/TableScene.h"
#ifdef FERRO_DEV_TOOLS
#include "app/devtools/DevToolsScene.h"
#include "lobby/devscenes/TestScene.h"
#include "table/dev/TableDevTools.h"
#endif

void ClientScenes::registerAll() {
    StartScene::registerShell();
    SettingTemplates::registerAll();
    LoginScene::registerScene();
    HomeScene::registerScene();
    LobbyScene::registerScene();
    // The hub and the panels the screens give it, by their names.
    WebPages::registerPanels();
    MiniGamePanels::registerAll();
    // Commerce registers in two places: the chat, inbox and compose panels here, the money panels
    // in CommerceScreens::registerAll below.
    CommercePanels::registerAll();
    STabsScene::registerScene();
    ReplayScene::registerScene();
    CommerceScreens::registerAll();
    CommunityPreview::registerScenes();
    SlotsGameScene::registerScene();
    Roulette::RouletteScene::registerScene();
    TableScene::registerAll();
    ChatPanel::registerAll();
    MailSceneControl::registerScene();
    // The games whose tables are built, before the table core installs them (TableGames::install).
    Games::registerAll();
    Showcase::registerScene();
    Gallery::registerScene();
    ShellPreview::registerScenes();
    HubPreview::registerScenes();
    BetPreview::registerScenes();
    ReplayPreview::registerScenes();
#ifdef FERRO_DEV_TOOLS
    DevToolsScene::registerScene();
    TableDevTools::registerAll();
    TestScene::registerScene();
#endif
}
