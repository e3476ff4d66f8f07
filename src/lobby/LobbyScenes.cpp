/*
 * Runs the registration steps of the shell, the lobby and the tables in one call. It opens no
 * scene itself; it makes them known so that they can be loaded by name later.
 */
#include "lobby/LobbyScenes.h"

#include "app/settings/SettingTemplates.h"
#include "app/startup/StartScene.h"
#include "games/shedding/SheddingGames.h"
#include "lobby/Gallery.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyScene.h"
#include "lobby/LoginScene.h"
#include "lobby/PaymentScene.h"
#include "lobby/STabsScene.h"
#include "lobby/ShellPreview.h"
#include "lobby/Showcase.h"
#include "table/scene/TableScene.h"
#ifdef FERRO_DEV_TOOLS
#include "app/devtools/DevToolsScene.h"
#include "table/dev/TableDevTools.h"
#endif

void LobbyScenes::registerAll() {
    StartScene::registerShell();
    SettingTemplates::registerAll();
    LoginScene::registerScene();
    HomeScene::registerScene();
    LobbyScene::registerScene();
    STabsScene::registerScene();
    PaymentScene::registerScene();
    TableScene::registerAll();
    // The games whose tables are built, before the table core installs them (TableGames::install).
    SheddingGames::registerAll();
    Showcase::registerScene();
    Gallery::registerScene();
    ShellPreview::registerScenes();
#ifdef FERRO_DEV_TOOLS
    // These two are compiled in only when FERRO_DEV_TOOLS is defined, like their headers above;
    // the gallery, the showcase and the shell previews are registered regardless.
    DevToolsScene::registerScene();
    TableDevTools::registerAll();
#endif
}
