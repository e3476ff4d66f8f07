/*
 * Fills the settings menu from data and swaps it with a detail page inside one scroll view.
 * start() builds the list, puts the menu in the slot that instance() reads and picks the close
 * button for the running edition. showDetailPanel() and backToMenu() mirror each other: one node
 * slides out, and a delayed call of the same length brings in the other. fillDetail() rebuilds the
 * page on each visit, so nothing of the last one may be relied on. Nodes of the list are tracked
 * in listObjSetting; those of the detail page are not, and are found as children of DetailPanel.
 */
#include "app/settings/SettingControl.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/scene/SuperScene.h"
#include "app/settings/RowSettingControl.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace {

// The slot behind instance(). start() overwrites it, and onDestroy() empties it only for the menu
// it still holds.
engine::Ref<SettingControl>& current() {
    static engine::Ref<SettingControl> menu;
    return menu;
}

// The first text at or below the node, in drawing order.
engine::Text* firstText(engine::Node& node) {
    return node.getInChildren<engine::Text>(true);
}

// A missing node and a node without a Text both leave `t` null, so either way the path is logged
// and the rest of the page is still filled.
void setText(engine::Node& page, const char* path, const std::string& text) {
    engine::Node* n = page.findChild(path);
    if (engine::Text* t = n ? n->get<engine::Text>() : nullptr)
        t->setText(text);
    else
        Debug::LogError(std::string("setting page: no text ") + path);
}

// The callback keeps a Ref and tests it at each step, as the node may go while the tween runs. It
// reads y back each time, so only x changes.
void slideX(engine::Node& node, float from, float to, engine::Ease curve) {
    engine::Ref<engine::Node> target = node;
    engine::Tween::value(node, from, to, SettingControl::SLIDE_TIME, [target](float x) {
        if (target) target->transform().setAnchoredPosition({x, target->transform().anchoredPosition().y});
    }).ease(curve);
}

// The flag sprite of a text table: the last part of its flag path.
std::string flagSprite(const Strings& table) {
    std::string_view path = table.flag();
    // For "a/b/c" the last slash is at 3 and substr(4) leaves "c"; a path without a slash is
    // returned whole.
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

SettingControl* SettingControl::instance() {
    return current().get();
}

// The paths must match the node names that the menu template builds, and those nodes must exist
// before this component is added.
void SettingControl::awake() {
    settingPanel = bind<engine::Node>("Panel");
    SettingScrollView = bind<engine::ScrollView>("Panel/Scroll");
    menu = bind<engine::Node>("Panel/Scroll/Menu");
    DetailPanel = bind<engine::Node>("Panel/Scroll/DetailPanel");
    close_btn_sablon = bind<engine::Button>("Panel/CloseSablon");
    close_btn_kr = bind<engine::Button>("Panel/CloseKR");
    close_btn_wp = bind<engine::Button>("Panel/CloseWP");
}

void SettingControl::start() {
    // Only forgets the entries and destroys no node; the clearData() inside createSettingMenu()
    // then finds an empty list.
    listObjSetting.clear();
    createSettingMenu(DataSetting::getList());
    current() = *this;

    // All three are hidden first, so an edition that reaches the default case below shows no close
    // button.
    for (auto* b : {&close_btn_sablon, &close_btn_kr, &close_btn_wp})
        if (*b) (*b)->node().setActive(false);
    engine::Ref<engine::Button>* shown = nullptr;
    switch (GameApplication::gameApp) {
        case GameApp::Sablon:
            shown = &close_btn_sablon;
            break;
        case GameApp::GKR:
        case GameApp::GNX:
            shown = &close_btn_kr;
            break;
        case GameApp::GWispa:
            shown = &close_btn_wp;
            break;
        default:
            break;
    }
    // Two separate tests: `shown` is null when no edition matched, and `*shown` is empty when the
    // button was not bound.
    if (shown && *shown) {
        (*shown)->node().setActive(true);
        closeClicks_.push_back((*shown)->onClick([this] { toggleMenuSetting(); }));
    }

    // These checks only log. The list is already built by now, so a missing part has been skipped
    // before its line appears.
    if (!settingPanel) Debug::LogError("SettingControl settingPanel null");
    if (!engine::Templates::has(pfHeader)) Debug::LogError("SettingControl pfHeader null");
    if (!engine::Templates::has(pfRowItem)) Debug::LogError("SettingControl pfRowItem null");
    if (!engine::Templates::has(pfDivider)) Debug::LogError("SettingControl pfDivider null");
    if (!DetailPanel) Debug::LogError("SettingControl DetailPanel null");
    if (!engine::Templates::has(LanguageItem)) Debug::LogError("SettingControl LanguageItem null");
    if (!engine::Templates::has(Version)) Debug::LogError("SettingControl Version null");
    if (!SettingScrollView) Debug::LogError("SettingControl SettingScrollView null");
}

void SettingControl::onDestroy() {
    // A newer menu may have taken the slot; an older one that goes later must not empty it.
    if (current().get() == this) current().reset();
}

// Makes a node from a template and records it so that clearData() can destroy it later. When
// nothing is made it returns null and records nothing.
engine::Node* SettingControl::place(const std::string& path, engine::Node& parent) {
    engine::Node* made = engine::Templates::instantiate(path, &parent);
    if (made) listObjSetting.emplace_back(*made);
    return made;
}

void SettingControl::createSettingMenu(const std::vector<DataSetting>& groups) {
    addMultiData(groups);
}

// Tests each Ref, since a node may have gone by other means, then empties the list so that a
// second call destroys nothing twice.
void SettingControl::clearData() {
    for (auto& made : listObjSetting)
        if (made) made->destroy();
    listObjSetting.clear();
}

void SettingControl::addMultiData(const std::vector<DataSetting>& groups) {
    clearData();
    for (const DataSetting& group : groups) addData(group);
}

// Adds one group at the end of the menu: the header, then the rows with dividers between them.
// Three rows give header, row, divider, row, divider, row.
void SettingControl::addData(const DataSetting& group) {
    if (!menu) return;
    if (engine::Node* header = place(pfHeader, *menu))
        if (engine::Text* text = firstText(*header)) text->setText(group.header);
    for (std::size_t i = 0; i < group.listData.size(); ++i) {
        if (engine::Node* row = place(pfRowItem, *menu))
            if (auto* control = row->get<RowSettingControl>()) control->setSettingItem(group.listData[i]);
        // Written as i + 1 < size because the size is unsigned. With three rows, i = 0 and i = 1
        // get a divider and i = 2 does not.
        if (i + 1 < group.listData.size()) place(pfDivider, *menu);
    }
}

void SettingControl::toggleMenuSetting() {
    SoundManager::playButtonClicked();
    if (!settingPanel) return;
    if (settingPanel->activeSelf()) {
        settingPanel->setActive(false);
        return;
    }
    settingPanel->setActive(true);
    // Only opening is logged, as the hiding branch has already returned.
    KWOFBEvent::log(KWOFBEvent::LumoSettingClick);
}

// Slides the menu out at once and does the rest after SLIDE_TIME. `option` is captured by value
// because the callback runs after this method has returned.
void SettingControl::showDetailPanel(int option) {
    if (!menu || !DetailPanel || !SettingScrollView) return;
    slideX(*menu, 0, SLIDE, engine::Ease::InQuad);
    // The content changes while the menu is still sliding out; backToMenu() changes it only after
    // its slide.
    SettingScrollView->setContent(*DetailPanel);
    engine::Tween::delayedCall(node(), SLIDE_TIME, [this, option] {
        if (!DetailPanel) return;
        slideX(*DetailPanel, SLIDE, 0, engine::Ease::OutQuad);
        // The old subscription and listeners go first. The back button outlives each page, so
        // without this every visit would add one more backToMenu() call to a single click.
        backClick_.reset();
        engine::Node* back = DetailPanel->findChild("Back");
        engine::Button* button = back ? back->get<engine::Button>() : nullptr;
        if (button) {
            button->removeAllListeners();
            backClick_ = button->onClick([this] { backToMenu(); });
        } else {
            Debug::LogError("button Back NULL");
        }
        fillDetail(option);
    });
}

// Replaces what stands below the back button with the page for `option`. An unknown option leaves
// the back button alone on the page.
void SettingControl::fillDetail(int option) {
    // The first child (the back button) stays; the last page goes, last child first.
    for (std::size_t i = DetailPanel->childCount(); i > 1; --i) DetailPanel->childAt(i - 1).destroy();
    // Drops the subscriptions of the language rows just removed; otherwise the vector would grow
    // with each visit.
    languageClicks_.clear();
    switch (option) {
        case detail_version:
            engine::Templates::instantiate(Version, DetailPanel.get());
            break;
        case detail_player_info:
            if (engine::Node* page = engine::Templates::instantiate(PlayerDetail, DetailPanel.get())) {
                // The page's labels are filled at each visit, so they follow the language in use
                // at that moment.
                const Strings& t = *Strings::instance();
                setText(*page, "LabelFunction", t.common_setting_accinfo_title());
                setText(*page, "LabelAccID", t.common_setting_accinfo_lb_accid());
                setText(*page, "LabelDevID", t.common_setting_accinfo_lb_devid());
                setText(*page, "TextAccID", std::to_string(GameApplication::user().id));
                setText(*page, "TextDevID", GameApplication::getUniqueIdentifier());
            }
            break;
        case detail_language: {
            // `tables`, `codes` and `names` run in parallel: index i means the same language in
            // each, and the loop below counts to 3. A new language needs an entry in all of them
            // and a higher bound.
            const Strings* tables[] = {&Strings::strings_vi(), &Strings::strings_en(), &Strings::strings_th()};
            const char* codes[] = {"VI", "EN", "TH"};
            // The names come from the table in use, so they read in the current language, while
            // each flag comes from its own language's table.
            const Strings& inUse = *Strings::instance();
            const std::string names[] = {inUse.common_language_vn, inUse.common_language_en_AU,
                                         inUse.common_language_th};
            // Rows stand at y = -110, -194 and -278. The place depends on i alone, so a row that
            // could not be made leaves a gap and the others do not move up.
            for (int i = 0; i < 3; ++i) {
                engine::Node* row = engine::Templates::instantiate(LanguageItem, DetailPanel.get());
                if (!row) continue;
                // Lay the rows out top down below the back button.
                row->transform().setAnchoredPosition({0, -110.0f - 84.0f * static_cast<float>(i)});
                if (engine::Node* image = row->findChild("Image"))
                    if (auto* flag = image->get<engine::Image>()) flag->setSprite(flagSprite(*tables[i]));
                setText(*row, "Text", names[i]);
                if (auto* button = row->get<engine::Button>())
                    languageClicks_.push_back(
                        button->onClick([code = std::string(codes[i])] { chooseLanguage(code); }));
            }
            break;
        }
        default:
            break;
    }
}

// The way back: the page slides out, and after SLIDE_TIME the menu slides in and becomes the
// scroll view's content again.
void SettingControl::backToMenu() {
    if (!DetailPanel) return;
    slideX(*DetailPanel, 0, SLIDE, engine::Ease::InQuad);
    engine::Tween::delayedCall(node(), SLIDE_TIME, [this] {
        if (!menu || !SettingScrollView) return;
        slideX(*menu, SLIDE, 0, engine::Ease::OutQuad);
        SettingScrollView->setContent(*menu);
    });
}

// The language changes before the dialog text is asked for. Texts already on screen are not
// touched here; the dialog's action reloads the current scene to build them anew. Without a
// SuperScene the language still changes, but there is neither dialog nor reload.
void SettingControl::chooseLanguage(const std::string& code) {
    Strings::setCurrentLanguage(code);
    if (SuperScene* scene = SuperScene::instance())
        scene->showInfoDialogWithAction(Strings::instance()->common_change_language(),
                                        [] { engine::Scenes::load(engine::Scenes::current()); });
}
