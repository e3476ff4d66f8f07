/*
 * Builds the node trees of the shell's shared objects in code. registerAll files a builder
 * function under each resource path, and the builder fills the root node it is given. Child names
 * are a contract with the components, which look their parts up by path, such as
 * "Panel/Positive/Text" in SDialog::awake; a renamed child leaves that part unbound. Each builder
 * adds its main component after the children, so the parts exist by then.
 */
#include "app/dialogs/ShellTemplates.h"

#include <cmath>

#include "app/GameApplication.h"
#include "app/dialogs/NotificationCenter.h"
#include "app/dialogs/SDialog.h"
#include "app/dialogs/Toast.h"
#include "app/dialogs/WaitingDialog.h"
#include "app/scene/BannerScene.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

using engine::Node;
using ui::Place;

// What lies under a dialog or the overlay: the screen, darkened, and out of the pointer's reach.
void shade(Node& root, float opacity) {
    // Called before the frame or box is added, so that these become later siblings and stand above
    // the shade.
    ui::panel(root, "Shade", Place::fill(), "").setColour(engine::Colour(0, 0, 0, opacity));
}

// The busy sign of the waiting overlay, turning on real time so that it turns while the game is paused. Its twelve
// beads stand a twelfth of a turn apart: it turns a bead's place at a time (ten times a second at its speed), each
// bead taking the place of the next, so that a picture of it shows beads where beads stood, and the frames between
// two steps change nothing.
class Spinner : public engine::Behaviour {
  public:
    static constexpr float DEGREES_PER_SECOND = 300, STEP_DEGREES = 30;
    void update() override {
        // One turn takes 360 / 300 = 1.2 s. Wrapping the elapsed time there keeps the float small,
        // so short frame times are not lost to rounding on a long wait.
        constexpr float TURN_SECONDS = 360 / DEGREES_PER_SECOND;
        elapsed_ = std::fmod(elapsed_ + engine::Time::unscaledDeltaTime(), TURN_SECONDS);
        // At 0.25 s this gives 0.25 * 300 / 30 = 2.5, floored to 2 steps, hence an angle of -60
        // degrees.
        const float steps = std::floor(elapsed_ * DEGREES_PER_SECOND / STEP_DEGREES);
        const float angle = -std::fmod(steps * STEP_DEGREES, 360.0f);
        if (angle == shown_) return;
        shown_ = angle;
        node().transform().setLocalEulerAngles({0, 0, angle});
    }

  private:
    // The angles set are zero or negative, so a start value of 1 matches none of them and the
    // first update always turns the node.
    float elapsed_ = 0, shown_ = 1;
};

void dialog(Node& root) {
    Place::fill().applyTo(root);
    shade(root, 0.55f);
    Node& panel = ui::panel(root, "Panel", {.size = {SDialog::NARROW, 420}}, "dialog_frame").node();
    ui::label(panel, "Title", {.anchor = {0.5f, 1}, .position = {0, -38}, .size = {600, 44}}, GameApplication::gameName,
              ui::type::HEADING.withColour(ui::palette::GOLD));
    ui::label(panel, "Content", {.position = {0, 40}, .size = {680, 190}}, "", ui::type::BODY.wrapped());
    // The three answers share one place at first; SDialog::show moves and hides them to suit the
    // count.
    const Place answer{.position = {0, SDialog::BUTTON_Y}, .size = {250, 72}};
    ui::button(panel, "Positive", answer, "btn_green", "");
    ui::button(panel, "Negative", answer, "btn_red", "");
    ui::button(panel, "Neutral", answer, "btn_blue", "");
    ui::button(panel, "Close", {.anchor = {1, 1}, .position = {-36, -38}, .size = {54, 54}}, "btn_close", "");
    root.add<SDialog>();
}

void waiting(Node& root) {
    Place::fill().applyTo(root);
    shade(root, 0.45f);
    Node& box = ui::panel(root, "Box", {.size = {560, 250}}, "waiting_box").node();
    ui::image(box, "Spinner", {.position = {0, 58}, .size = {72, 72}}, "spinner").node().add<Spinner>();
    ui::label(box, "Content", {.position = {0, -10}, .size = {500, 56}}, "", ui::type::BODY.wrapped());
    // The captions here are read when the template is built, unlike those of the dialog, which
    // arrive with each showing.
    ui::button(box, "Retry", {.position = {-WaitingDialog::BUTTON_X, WaitingDialog::BUTTON_Y}, .size = {210, 62}},
               "btn_green", Strings::instance()->common_retry());
    ui::button(box, "Cancel", {.position = {WaitingDialog::BUTTON_X, WaitingDialog::BUTTON_Y}, .size = {210, 62}},
               "btn_red", Strings::instance()->dialog_common_cancel());
    root.add<WaitingDialog>();
}

void toast(Node& root) {
    Place{.anchor = {0.5f, 0}, .position = {0, Toast::BOTTOM_Y}, .size = {Toast::WIDTH, 64}}.applyTo(root);
    // The toast lies over the scene without taking the pointer, so what is beneath its picture can
    // still be pressed.
    root.add<engine::Image>().setSprite("toast_bg").setRaycastTarget(false);
    ui::label(root, "Text", Place::fill(12), "", ui::type::BODY);
    root.add<Toast>();
}

void banner(Node& root) {
    Place::fill().applyTo(root);
    shade(root, 0.55f);
    auto& bg = ui::panel(root, "Bg", {.size = {900, 480}}, "waiting_box");
    auto& close =
        ui::button(bg.node(), "Close", {.anchor = {1, 1}, .position = {-30, -30}, .size = {54, 54}}, "btn_close", "");
    // Builds the full number of buttons up front, each hidden and with an empty picture and empty
    // labels, anchored to the corner of the background at {0, 0}.
    for (int k = 0; k < BannerScene::MAX_BUTTONS; ++k) {
        Node& button = ui::image(bg.node(), "Button" + std::to_string(k), {.anchor = {0, 0}}, "").node();
        button.get<engine::Image>()->setRaycastTarget(true);
        button.add<engine::Button>();
        for (const char* part : {"values", "bonus", "cost"})
            ui::label(button, part, {.size = {200, 30}}, "", ui::type::BODY.withColour(ui::palette::WHITE));
        button.setActive(false);
    }
    auto& b = root.add<BannerScene>();
    b.bg = bg;
    b.close = close;
    // A second pass, since the list belongs to the component added just above; entry k is the node
    // named "Button" plus k.
    for (int k = 0; k < BannerScene::MAX_BUTTONS; ++k)
        b.buttons.emplace_back(bg.node().findChild("Button" + std::to_string(k))->get<engine::Button>());
    // The close button owns its own subscription, so the listener lasts as long as the button. The
    // captured component sits on the root above it.
    close.own(close.onClick([&b] { b.exitBanner(); }));
    close.node().setActive(false);
}

void noticeBar(Node& root) {
    Place{.anchor = {0.5f, 1}, .position = {0, -34}, .size = {NoticeBarBase::BAR_WIDTH, 44}}.applyTo(root);
    root.add<engine::Image>().setSprite("notice_bar").setRaycastTarget(false);
    Node& mask = ui::node(root, "Mask", Place::fill());
    mask.add<engine::RectMask>();
    // The width of 0 is a placeholder: NoticeBarBase::begin sets it to the preferred width of each
    // text it starts.
    ui::label(mask, "Text", {.size = {0, 40}}, "", ui::type::BODY.withColour(ui::palette::WHITE));
    root.add<NotificationCenter>();
}

}  // namespace

void ShellTemplates::registerAll() {
    engine::Templates::add("prefabs/PFToast", toast);
    // The three dialog paths share one builder, so a change to it shows in all of them.
    for (const char* path : {"prefabs/PFDialog", "prefabs/PFDialogKR", "prefabs/PFDialogWP"})
        engine::Templates::add(path, dialog);
    engine::Templates::add("prefabs/FPWaitingDialogPanel", waiting);
    engine::Templates::add("prefabs/bannerView", banner);
    engine::Templates::add(NOTIFICATION_BAR, noticeBar);
}
