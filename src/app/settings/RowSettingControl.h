#pragma once
// One row of the settings menu on screen, from the row template ("prefabs/setting/RowItem"): its picture
// "Image", its label "Title" and its button (the row itself). An on/off row's picture is its state: a use flips
// it and runs the matching step; the item's `status` stays what it was.
#include <string>

#include "app/settings/SettingItem.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class RowSettingControl : public engine::Behaviour {
  public:
    static constexpr float ICON_HEIGHT = 52;    // an icon of the row's own
    static constexpr float ACTION_HEIGHT = 80;  // the default action picture

    engine::Ref<engine::Image> image;
    std::string sp_yes = "toggle_on";
    std::string sp_no = "toggle_off";
    std::string icon_setting_action = "icon_setting_action";
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> button;
    SettingItem::Type type = SettingItem::Type::action;

    void awake() override;
    void setSettingItem(const SettingItem& item);
    // Whether an on/off row shows its "on" picture.
    bool switchedOn() const;

  private:
    void bindParts();
    engine::Subscription click_;
    bool bound_ = false;
};
