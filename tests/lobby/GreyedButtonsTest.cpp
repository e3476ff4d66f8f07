// A button that cannot act on this platform looks it: on the home and lobby screens (whose social network is the
// stand-in that answers "not available"), every shown button that takes no press is drawn greyed.
#include <gtest/gtest.h>

#include <string>

#include "app/session/FlowRig.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace {

using namespace flowtest;

// Whether a picture of the button is drawn dimmed (a clear plate under a caption does not count).
bool drawnGreyed(const engine::Button& button) {
    std::vector<const engine::Image*> pictures;
    if (auto* own = button.node().get<engine::Image>()) pictures.push_back(own);
    for (auto* image : engine::Node::findAllComponents<engine::Image>())
        if (image->node().isDescendantOf(button.node())) pictures.push_back(image);
    for (const engine::Image* picture : pictures) {
        const float a = picture->colour().a;
        if (a > 0 && a < 0.9f) return true;
        if (picture->sprite().ends_with("_disabled")) return true;
    }
    return false;
}

TEST(GreyedButtonsTest, AButtonThatCannotActHereIsDrawnGreyedOnTheHomeAndLobbyScreens) {
    GameApplication::setConnection(FlowRig::standInConnection());
    GameApplication::user().loginInfo = LoginInfo{"lan", "secret-pw", 502, "127.0.0.1", 8005};
    FlowRig rig;
    engine::Services::current().social = std::make_shared<engine::RecordingSocialNetwork>();
    int greyed = 0;
    for (const std::string& scene : {GameApplication::HOMESCENE, GameApplication::LOBBYSCENE}) {
        rig.open(scene);
        rig.engine.frames(2);
        for (engine::Button* button : engine::Node::findAllComponents<engine::Button>()) {
            if (!button->node().activeInHierarchy() || button->interactable()) continue;
            ++greyed;
            EXPECT_TRUE(drawnGreyed(*button))
                << scene << ": " << button->node().name() << " takes no press but looks as if it did";
        }
    }
    EXPECT_GE(greyed, 1) << "the home screen's free gold, with no social network";
}

}  // namespace
