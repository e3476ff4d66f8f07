#include "lobby/LobbyScenes.h"

#include "app/startup/StartScene.h"
#include "lobby/Gallery.h"
#include "lobby/LoginScene.h"
#include "lobby/ShellPreview.h"
#include "lobby/Showcase.h"
#include "table/scene/TableScene.h"
#ifdef FERRO_DEV_TOOLS
#include "table/dev/TableDevTools.h"
#endif

void LobbyScenes::registerAll() {
    StartScene::registerShell();
    LoginScene::registerScene();
    Showcase::registerScene();
    Gallery::registerScene();
    ShellPreview::registerScenes();
    TableScene::registerAll();
#ifdef FERRO_DEV_TOOLS
    TableDevTools::registerAll();
#endif
}
