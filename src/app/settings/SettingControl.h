#pragma once
// The settings menu: a sliding list of setting groups built from data (DataSetting::getList), shown and hidden by
// the menu button, and beside it three detail pages: the version, the account and the language choice. The menu
// is the template "prefabs/SettingMenu"; the row, header and divider templates and the three pages are templates
// by path, as the fields below name them.
//
// The scroll view shows the menu or the detail page: the one going slides out to the right (0 to 560 in 0.3 s,
// quadratic ease-in) and the one coming slides in (560 to 0, quadratic ease-out) once it has gone.
#include <string>
#include <vector>

#include "app/settings/DataSetting.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class Node;
class ScrollView;
}  // namespace engine

class SettingControl : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "prefabs/SettingMenu";
    static constexpr int detail_version = 1;
    static constexpr int detail_player_info = 2;
    static constexpr int detail_language = 3;
    static constexpr float SLIDE = 560;
    static constexpr float SLIDE_TIME = 0.3f;

    engine::Ref<engine::Node> settingPanel;
    std::string pfHeader = "prefabs/setting/Header";
    std::string pfRowItem = "prefabs/setting/RowItem";
    std::string pfDivider = "prefabs/setting/Divider";
    engine::Ref<engine::Node> DetailPanel;
    engine::Ref<engine::ScrollView> SettingScrollView;
    engine::Ref<engine::Node> menu;  // the scroll view's content while the menu shows
    engine::Ref<engine::Button> close_btn_sablon, close_btn_kr, close_btn_wp;
    std::string LanguageItem = "prefabs/setting/LanguageItem";
    std::string Version = "prefabs/setting/Version";
    std::string PlayerDetail = "prefabs/setting/PlayerDetail";
    // Every object made for the menu, in the order made.
    std::vector<engine::Ref<engine::Node>> listObjSetting;

    // The menu that started last; none once it is gone.
    static SettingControl* instance();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void createSettingMenu(const std::vector<DataSetting>& groups);
    void addMultiData(const std::vector<DataSetting>& groups);
    void addData(const DataSetting& group);
    void clearData();

    void toggleMenuSetting();
    void showDetailPanel(int option);
    // The detail page's back button.
    void backToMenu();
    // Using a language row.
    static void chooseLanguage(const std::string& code);

  private:
    engine::Node* place(const std::string& path, engine::Node& parent);
    void fillDetail(int option);

    engine::Subscription backClick_;
    std::vector<engine::Subscription> closeClicks_;
    std::vector<engine::Subscription> languageClicks_;
};
