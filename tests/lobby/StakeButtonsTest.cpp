// The lobby's stake buttons follow the last stake ladder ("ltv"): a new ladder replaces every button of the last one,
// also when it arrives outside a frame, where a destroyed node leaves its parent at once.
#include <gtest/gtest.h>

#include "app/session/FlowRig.h"
#include "engine/Engine.h"
#include "lobby/rooms/ButtonStake.h"
#include "lobby/rooms/LobbyScene.h"

namespace {

using flowtest::FlowRig;

class StakeButtonsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection->gameId = 8005;
        GameApplication::setConnection(connection);
        rig.open(GameApplication::LOBBYSCENE);
    }

    // The stakes the buttons under "Center" show, in order; buttons on their way out are not counted.
    static std::vector<int> buttons() {
        std::vector<int> out;
        engine::Node* center = SuperScene::instance()->node().findChild("Center");
        if (!center) return out;
        for (const auto& child : center->children())
            if (auto* b = child->get<ButtonStake>(); b && !child->destroyRequested()) out.push_back(b->stake);
        return out;
    }

    static std::string ladder(const std::vector<int>& marks) {
        std::string data;
        for (int m : marks)
            data +=
                (data.empty() ? "" : ",") + std::string(R"({\"mark\":)") + std::to_string(m) + R"(,\"currplay\":1})";
        return R"({"evt":"ltv","data":"[)" + data + R"(]"})";
    }

    FlowRig rig;
    std::shared_ptr<ServerClient> connection = FlowRig::standInConnection();
};

TEST_F(StakeButtonsTest, ANewLadderReplacesEveryButtonOfTheLast) {
    const struct {
        std::vector<int> first, second;
    } cases[] = {
        {{100, 500, 1000}, {2000, 5000}},
        {{100, 500, 1000, 2000, 5000}, {100}},
        {{100}, {200, 300, 400}},
        {{100, 500}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ladder(c.second));
        // Outside a frame, as a message handed over between frames.
        FlowRig::inject(ladder(c.first));
        ASSERT_EQ(buttons(), c.first);
        FlowRig::inject(ladder(c.second));
        EXPECT_EQ(buttons(), c.second);
        rig.engine.frames(1);
        EXPECT_EQ(buttons(), c.second) << "after the frame";
    }
}

}  // namespace
