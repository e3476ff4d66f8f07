#pragma once
// The least tab hub, until the tab hub is built: it opens on the tab and position requested before it loads
// (TabRequest), shows which they are and what the service channel has delivered for the tab (mail, chat), and
// goes back to the screen it was opened from.
#include <string>

#include "app/records/TabRequest.h"
#include "app/scene/ITabsScreen.h"
#include "app/scene/SuperScene.h"

namespace engine {
class Text;
}

class STabsScene : public SuperScene, public ITabsScreen {
  public:
    static void registerScene();
    // The tab's title as the hub shows it.
    static std::string tabTitle(STabType type);

    void start() override;
    void refreshMail() override { showContent(); }
    void refreshChat(int) override { showContent(); }
    void updateListMailWhenGetGoldOK() override { showContent(); }
    void closeDialogDatcuocbongda() override {}
    void updateListCarshOut(const std::string& text) override;
    void updateBetHistory() override {}

    void backToHome();
    // What the hub shows below its title now.
    std::string contentText() const;

  private:
    void showContent();
    engine::Ref<engine::Text> content_;
    std::string cashoutHistory_;
};
