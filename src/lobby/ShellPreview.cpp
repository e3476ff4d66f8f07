/*
 * Registers three scenes that each hold one state of the shell. The loading picture consists of
 * nodes without a controller. The other two add a PreviewScene whose number decides what start()
 * opens: 0 for the lost connection, 1 for the waiting overlay with a toast.
 */
#include "lobby/ShellPreview.h"

#include "app/dialogs/NotificationCenter.h"
#include "app/dialogs/ShellTemplates.h"
#include "app/scene/ShellLook.h"
#include "app/scene/SuperScene.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "texts/Strings.h"

namespace {

// A controller that never signs in again (it counts as a loading scene) and opens what the preview shows once its
// shared objects exist.
class PreviewScene : public SuperScene {
  public:
    explicit PreviewScene(int what) : what_(what) {}
    bool isLoadingScene() const override { return true; }
    void start() override {
        SuperScene::start();
        const Strings& texts = *Strings::instance();
        if (what_ == 0) {
            forcedReconnect();
        } else {
            // Both callbacks are empty, so nothing follows when the overlay calls one of them.
            showWaittingDialog(
                texts.common_waitingdialog_loading(), [] {}, [] {});
            showToast("Đã nhận 5.000 Gold từ hộp thư");
        }
    }

  private:
    int what_;
};

}  // namespace

void ShellPreview::registerScenes() {
    engine::Scenes::add(LOADING, [] {
        engine::Node& root = ShellLook::backdrop("LoadCanvas");
        ShellLook::caption(root, "Status").setText("Đang tải 2/3");
        ShellLook::progressBar(root, "Progress").setValue(0.5f, false);
    });
    engine::Scenes::add(DIALOG, [] { ShellLook::backdrop("LoginCanvas").add<PreviewScene>(0); });
    engine::Scenes::add(WAITING, [] {
        // Set before the notice bar is created from its template, so the text is in place from the
        // bar's beginning.
        NotificationCenter::staticMessage = "Chào mừng đến Ferro Club: bàn Tiến Lên mới mở ở phòng thường";
        engine::Node& root = ShellLook::backdrop("LoginCanvas");
        engine::Templates::instantiate(ShellTemplates::NOTIFICATION_BAR, &root);
        root.add<PreviewScene>(1);
    });
}
