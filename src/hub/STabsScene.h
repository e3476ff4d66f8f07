#pragma once
// The tab hub: one scene that hosts the secondary screens behind a row of tab buttons: lottery, gold bank, mail,
// feedback, top-up, leaderboards, the hero board, news, help, the profile, cash-out, football bets and the chat
// rooms. Which of the fourteen hubs it builds, and on which tab it opens, the caller writes into tabsType and
// currentTabPos before the scene loads (SuperScene::gotoStabsScene); every selection writes currentTabPos.
//
// The hub builds the tab row from the tab table (TabTable), switches the content panels (HubPanel: each made by
// the screen it belongs to, or a not-available panel until that screen lands), starts the load a tab needs, and
// passes on the service router's answers (mail, chat, cash-out, football and lottery) to its panels.
#include <string>
#include <vector>

#include "app/records/TabRequest.h"
#include "app/scene/ITabsScreen.h"
#include "app/scene/SuperScene.h"
#include "engine/Ref.h"
#include "hub/TabTable.h"

class HubPanel;

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class STabsScene : public SuperScene, public ITabsScreen {
  public:
    using STabType = ::STabType;
    // The caller's request and the selected tab, kept across scenes.
    static inline STabType& tabsType = TabRequest::tabsType;
    static inline int& currentTabPos = TabRequest::currentTabPos;

    static constexpr const char* TAB_TEMPLATE = "prefabs/stabsButton";
    // A tab button's size and caption, and what a row of more than five becomes in this edition.
    static constexpr engine::Vec2 TAB_SIZE{210, 66};
    static constexpr float TAB_CAPTION = 26;
    static constexpr engine::Vec2 TAB_SIZE_MANY{170, 70};
    static constexpr float TAB_CAPTION_MANY = 30;
    // The room a caption leaves on each side of its tab.
    static constexpr float TAB_CAPTION_MARGIN = 10;

    static void registerScene();
    // The title of a hub kind in this edition.
    static std::string tabTitle(STabType type);

    void start() override;

    void selectTab(int pos);
    void changeToComposeMailTab(const std::string& receiver);
    void backToHome();
    void showIAPItems();

    // What the service router forwards.
    void refreshMail() override;
    void refreshChat(int type) override;
    void updateListMailWhenGetGoldOK() override;
    void closeDialogDatcuocbongda() override;
    void updateListCarshOut(const std::string& text) override;
    void updateBetHistory() override;
    void userChanged() override;

    // The hub as built.
    const HubLayout& layout() const { return layout_; }
    const std::vector<engine::Ref<engine::Button>>& tabButtons() const { return btnList; }
    const std::vector<engine::Ref<engine::Node>>& tabPanels() const { return rtList; }
    // The content panel of that name (none when the scene has no such panel).
    HubPanel* panel(const std::string& name) const;
    // The panel of the selected tab; none when no tab is selected.
    engine::Node* selectedPanel() const;

    std::string bg_btn_active = "bg_btn_active";
    std::string bg_btn_normal = "bg_btn_normal";
    engine::Ref<engine::Node> stabsBtnsParent, stabsContentsParent;
    std::vector<engine::Ref<engine::Button>> btnList;
    std::vector<engine::Ref<engine::Node>> rtList;

  private:
    void init();
    engine::Button& createButton(const std::string& caption);
    void bindBtnsWithContents(const std::vector<engine::Ref<engine::Button>>& buttons,
                              const std::vector<engine::Ref<engine::Node>>& panels);
    void loadTab(int pos);
    void leaderBoardLoad(const std::string& url);
    // A scene object by name, when the scene has it.
    engine::Node* object(const std::string& name) const;

    HubLayout layout_;
    int selected_ = -1;
};
