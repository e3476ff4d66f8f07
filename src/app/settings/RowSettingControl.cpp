/*
 * Draws one settings row from a SettingItem and connects its button. The state of a switch is kept
 * only in its picture, which each click reads, turns and follows with the item's action.
 */
#include "app/settings/RowSettingControl.h"

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

void RowSettingControl::awake() {
    bindParts();
}

// A row is filled while the menu is hidden, before its awake step runs.
void RowSettingControl::bindParts() {
    // Both awake and setSettingItem come here, in either order; the second call finds the parts
    // bound and changes nothing.
    if (bound_) return;
    bound_ = true;
    image = bind<engine::Image>("Image");
    title = bind<engine::Text>("Title");
    button = node().get<engine::Button>();
}

bool RowSettingControl::switchedOn() const {
    // The picture's name is the state, so sp_yes and sp_no must differ, or a switch could never
    // read as off.
    return image && image->sprite() == sp_yes;
}

void RowSettingControl::setSettingItem(const SettingItem& item) {
    bindParts();
    if (title) title->setText(item.title);
    type = item.type;
    if (!button) return;
    // A row can be filled again; without this the former item's action would run as well.
    button->removeAllListeners();
    if (item.type == SettingItem::Type::onoff) {
        if (image) image->setSprite(item.status ? sp_yes : sp_no);
        // The actions are copied into the listener, so the item need not outlive this call. The
        // row itself is captured by pointer.
        click_ = button->onClick([this, on = item.exe_on, off = item.exe_off] {
            if (!image) return;
            if (switchedOn()) {
                image->setSprite(sp_no);
                if (off) off();
                Debug::Log("NOOOOOOOOOOO");
            } else {
                image->setSprite(sp_yes);
                if (on) on();
                Debug::Log("YESSSSSSSSSS");
            }
        });
        return;
    }
    if (image) {
        // Only the height depends on the kind of picture; the width is read first and kept.
        engine::Vec2 size = image->node().transform().size();
        if (!item.sprite.empty()) {
            image->setSprite(item.sprite);
            image->node().transform().setSize({size.x, ICON_HEIGHT});
        } else {
            image->setSprite(icon_setting_action);
            image->node().transform().setSize({size.x, ACTION_HEIGHT});
        }
    }
    click_ = button->onClick([action = item.exeAction] {
        Debug::Log("CLICKKKKKKKKKK");
        if (action) action();
    });
}
