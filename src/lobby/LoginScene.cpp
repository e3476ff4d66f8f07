#include "lobby/LoginScene.h"

#include "app/GameApplication.h"
#include "app/scene/ShellLook.h"
#include "engine/Node.h"
#include "engine/Scenes.h"

void LoginScene::registerScene() {
    engine::Scenes::add(GameApplication::LOGINSCENE, [] { ShellLook::backdrop("LoginCanvas").add<LoginScene>(); });
}
