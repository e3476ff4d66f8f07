/*
 * Shows and changes the stored sound switch, slides the panel and offers a reconnection through
 * the login scene. awake finds the switch picture that start and toogleSound then draw on; without
 * that picture the setting is still stored.
 */
#include "app/settings/GSetting.h"

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/dialogs/DialogInfo.h"
#include "app/scene/SuperScene.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"

void GSetting::awake() {
    sound_img = bind<engine::Image>("Sound/Image");
}

void GSetting::start() {
    if (sound_img) sound_img->setSprite(DB::getInstance().getSettingSoundOn() ? scheck_yes : scheck_no);
    // Only this application replaces the background; the others keep the one from the prefab.
    if (GameApplication::gameApp == GameApp::GWispa)
        if (auto* background = node().get<engine::Image>()) background->setSprite(bg_wispa);
}

void GSetting::toogleSound() {
    // Read once before the write, so picture and stored value turn together: from on, the picture
    // becomes scheck_no and 0 is stored.
    const bool wasOn = DB::getInstance().getSettingSoundOn();
    if (sound_img) sound_img->setSprite(wasOn ? scheck_no : scheck_yes);
    // Every sound reads the stored switch when it plays, so this takes effect at once.
    DB::getInstance().storeSettingSoundOn(wasOn ? 0 : 1);
}

void GSetting::showGSetting(bool show) {
    engine::Tween::moveLocalX(node(), show ? SHOWN_X : HIDDEN_X, SLIDE_TIME);
}

void GSetting::forcedLogout() {
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    DialogInfo info = DialogInfo::OKCancelDialog();
    info.content = "Bạn có chắc chắn muốn kết nối lại không? Chỉ dùng trong trường hợp mạng không ổn định.";
    info.positiveText = "Kết nối lại";
    info.negativeText = "Hủy bỏ";
    // Captures nothing, so the answer does not need this panel to exist still. The tracker and the
    // game are dropped before the login scene is loaded, so that scene starts without the old
    // table.
    info.ePositive = [] {
        if (engine::Node* tracker = engine::Node::find(SuperScene::TRACKER_OBJECT)) tracker->destroy();
        GameApplication::setGame(nullptr);
        engine::Scenes::load(GameApplication::LOGINSCENE);
    };
    scene->showDialog(info);
}
