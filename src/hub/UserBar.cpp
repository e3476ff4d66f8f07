/*
 * Looks up the widgets that show the user on a screen, and fills the avatar from the User that
 * GameApplication holds, which serves as the cache of the downloaded picture from one screen to
 * the next.
 */
#include "hub/UserBar.h"

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "engine/Behaviour.h"
#include "engine/services/SpriteImage.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "session/User.h"

UserBar UserBar::bind(const engine::Behaviour& screen, const std::string& bar, const std::string& nameChild) {
    UserBar bound;
    bound.name = screen.bind<engine::Text>(bar + "/" + nameChild);
    bound.balance = screen.bind<engine::Text>(bar + "/Balance");
    bound.vip = screen.bind<engine::Text>(bar + "/Vip/Text");
    bound.avatar = screen.bind<engine::Image>(bar + "/Avatar");
    return bound;
}

void UserBar::showAvatar(SuperScene& scene, engine::Image* avatar) {
    User& user = GameApplication::user();
    if (user.avatarSprite()) {
        if (avatar) avatar->setSprite(user.avatarSprite()->name);
        return;
    }
    if (user.avatarUrl().empty()) return;
    // The callback captures nothing and asks for the user again when it runs, so it depends on no
    // local of this call.
    scene.loadImage(user.avatarUrl(), avatar, [](std::shared_ptr<const engine::SpriteImage> sprite) {
        GameApplication::user().setAvatarSprite(std::const_pointer_cast<engine::SpriteImage>(sprite));
    });
}
