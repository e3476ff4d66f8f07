#include "lobby/LobbyScenes.h"

#include "lobby/Gallery.h"
#include "lobby/Showcase.h"

void LobbyScenes::registerAll() {
    Showcase::registerScene();
    Gallery::registerScene();
}
