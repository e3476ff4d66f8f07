// The user's picture on the home and lobby bars: a square picture (the default one, or one downloaded) that must
// show only inside its round frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "LayoutProbe.h"
#include "app/records/TabRequest.h"
#include "app/session/FlowRig.h"
#include "engine/DrawList.h"
#include "engine/widgets/Image.h"

namespace {

using namespace flowtest;

// How far from its middle a picture reaches: the corner of a square one, the rim of a round one.
float reach(const engine::DrawItem& item) {
    const float w = item.rect.w / 2, h = item.rect.h / 2;
    return item.round ? std::max(w, h) : std::hypot(w, h);
}

TEST(UserPictureTest, TheUsersPictureStaysInsideItsRoundFrameOnTheHomeAndLobbyBars) {
    GameApplication::setConnection(FlowRig::standInConnection());
    GameApplication::user().loginInfo = LoginInfo{"lan", "secret-pw", 502, "127.0.0.1", 8005};
    FlowRig rig;
    for (const std::string& scene : {GameApplication::HOMESCENE, GameApplication::LOBBYSCENE}) {
        rig.open(scene);
        const engine::DrawList& drawn = rig.engine.lastDrawList();
        int framed = 0;
        for (const engine::DrawItem* frame : drawn.ofKind(engine::DrawItem::Kind::Sprite)) {
            if (frame->sprite != "avatar_frame") continue;
            // The picture is the one centred in the frame.
            for (const engine::DrawItem* picture : drawn.ofKind(engine::DrawItem::Kind::Sprite)) {
                if (picture->sprite != "avatar_default") continue;
                const engine::Vec2 a = picture->rect.centre(), b = frame->rect.centre();
                if (std::hypot(a.x - b.x, a.y - b.y) > 1) continue;
                ++framed;
                EXPECT_LE(reach(*picture), frame->rect.w / 2) << scene << ": the picture reaches " << reach(*picture)
                                                              << " from its middle, the frame " << frame->rect.w / 2;
            }
        }
        EXPECT_EQ(framed, 1) << scene;
    }
}

// The user's picture on the profile card and on the payment screen's user block, and nowhere square.
TEST(UserPictureTest, TheUsersPictureIsCutToItsCircleOnTheProfileCardAndThePaymentScreen) {
    GameApplication::setConnection(FlowRig::standInConnection());
    GameApplication::user().loginInfo = LoginInfo{"lan", "secret-pw", 502, "127.0.0.1", 8005};
    FlowRig rig;
    TabRequest::tabsType = STabType::PERSONAL;
    TabRequest::currentTabPos = 0;
    for (const std::string& scene : {GameApplication::STABSSCENE, GameApplication::PAYMENTSCENE}) {
        rig.open(scene);
        rig.engine.frames(2);
        engine::Node* canvas = SuperScene::instance() ? &SuperScene::instance()->node() : nullptr;
        ASSERT_TRUE(canvas) << scene;
        int pictures = 0;
        for (engine::Image* picture : engine::Node::findAllComponents<engine::Image>())
            pictures += picture->node().name() == "Avatar" && picture->node().activeInHierarchy();
        EXPECT_GE(pictures, 1) << scene;
        EXPECT_EQ(layout_probe::squarePictures(*canvas), std::vector<std::string>{}) << scene;
    }
}

}  // namespace
