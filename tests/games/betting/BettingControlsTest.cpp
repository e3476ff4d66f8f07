// The betting tables' controls: the raise control of a Poker table (its amounts at its marks, its plus and minus)
// and the chip marker, on the manual clock.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Utils.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "games/betting/BettingScene.h"
#include "games/betting/ChipBetControl.h"
#include "games/betting/RaiseOptionControl.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"

namespace {

using table_test::POKER;

class RaiseControlTest : public table_test::TableTest {
  protected:
    RaiseOptionControl& raise() {
        signIn(*(server = std::make_unique<test_support::DevServer>("tables.json")), "stake", POKER);
        scene = dynamic_cast<BettingScene*>(&openTable());
        if (!scene) throw std::runtime_error("no betting table scene");
        connection->lockProcessing();
        RaiseOptionControl& r = *scene->controls.raiseOptionControl;
        r.node().setActive(true);
        frames(2);  // the control finds the third betting button's image
        return r;
    }
    std::string mark(engine::Ref<engine::Text>& label) { return label->text(); }

    std::unique_ptr<test_support::DevServer> server;
    BettingScene* scene = nullptr;
};

// The raise shown and sent is the whole part of ((max - min) x v); the marks read the total it reaches, min + that.
// With a minimum above 0 the two differ: the raise sent is never the total.
TEST_F(RaiseControlTest, TheAmountAtEachMarkIsTheAmountShownAndSent) {
    RaiseOptionControl& r = raise();
    ASSERT_TRUE(r.btn3_image);
    r.updateValues(200, 1200);
    EXPECT_EQ(mark(r.textP00), "200");
    EXPECT_EQ(mark(r.textP40), "600");
    EXPECT_EQ(mark(r.textP70), "900");
    EXPECT_EQ(mark(r.textP84), "1.04K");
    struct Case {
        float value;
        int amount;
        float tagY;
        const char* button;
    };
    for (const auto& c : {Case{0, 0, -105, "sprite_btn_confirm"}, Case{0.4f, 400, 61, "sprite_btn_confirm"},
                          Case{0.5f, 500, 102.5f, "sprite_btn_confirm"}, Case{0.84f, 840, 243.6f, "sprite_btn_confirm"},
                          Case{0.96f, 1000, 310, "sprite_btn_allin"}}) {
        r.setValue(c.value);
        EXPECT_EQ(r.getStakeValue(), c.amount) << c.value;
        EXPECT_EQ(r.stakeView->text(), Utils::formatCurrency(c.amount)) << c.value;
        EXPECT_NEAR(r.panel->transform().anchoredPosition().y, c.tagY, 0.01) << c.value;
        EXPECT_EQ(r.btn3_image->sprite(), c.button) << c.value;
        EXPECT_EQ(r.isMaxStake(), c.value > 0.95f);
        EXPECT_EQ(scene->controls.getPokerStakeValue(), c.amount);
    }
    r.allIn();
    EXPECT_EQ(r.getStakeValue(), 1000);
    EXPECT_EQ(r.stakeView->text(), "1K");
    // The user's drag goes the same way.
    r.slider->setValue(0.3f);
    EXPECT_EQ(r.stakeView->text(), "300");
    EXPECT_EQ(r.btn3_image->sprite(), "sprite_btn_confirm");
}

TEST_F(RaiseControlTest, PlusAndMinusMoveByOneTableStakeWithinTheRange) {
    RaiseOptionControl& r = raise();
    game()->stake = 100;
    r.updateValues(200, 1200);
    r.slider->setValue(0);
    r.decreaseValue();
    EXPECT_FLOAT_EQ(r.slider->value(), 0);
    r.increaseValue();
    EXPECT_EQ(r.getStakeValue(), 100);
    r.slider->setValue(0.95f);
    r.increaseValue();
    EXPECT_FLOAT_EQ(r.slider->value(), 1);
    EXPECT_EQ(r.getStakeValue(), 1000);
    // Over a whole seat's gold each press is still one stake: the float the slider keeps loses no gold.
    game()->stake = 1000;
    r.updateValues(2000, 500000);
    r.slider->setValue(0);
    for (Gold::Amount want : {1000, 2000, 3000}) {
        r.increaseValue();
        EXPECT_EQ(r.getStakeValue(), want);
        EXPECT_EQ(r.stakeView->text(), Utils::formatCurrency(want, true));
    }
    r.decreaseValue();
    EXPECT_EQ(r.getStakeValue(), 2000);
    // A range of zero width stands at no raise; nothing is divided by it.
    r.updateValues(500, 500);
    for (auto press : {&RaiseOptionControl::increaseValue, &RaiseOptionControl::decreaseValue}) {
        (r.*press)();
        EXPECT_TRUE(std::isfinite(r.slider->value()));
        EXPECT_EQ(r.getStakeValue(), 0);
    }
    // Amounts past the 32-bit range are whole, not wrapped.
    r.updateValues(2'000'000'000, 7'000'000'000);
    r.allIn();
    EXPECT_EQ(r.getStakeValue(), 5'000'000'000);
}

class ChipMarkerTest : public table_test::TableTest {};

TEST_F(ChipMarkerTest, TheChipMarkerPicksItsSideAndAddsUpInSixtyFourBits) {
    auto* chip = ChipBetControl::make(GameScene::CHIP_BET);
    ASSERT_TRUE(chip);
    chip->setPosition(-30, 12);
    chip->updateValue("Raise", 1500);
    EXPECT_EQ(chip->image->sprite(), chip->Raise_Right);
    EXPECT_FLOAT_EQ(chip->text->node().transform().anchoredPosition().x, -17.5f);
    EXPECT_EQ(chip->text->text(), "1.5K");
    chip->setPosition(40, 12);
    chip->updateValue("Unknown", 500);
    EXPECT_EQ(chip->image->sprite(), chip->Raise_Right) << "an unknown code keeps the picture";
    EXPECT_FLOAT_EQ(chip->text->node().transform().anchoredPosition().x, 17.5f);
    EXPECT_EQ(chip->totalValue, 2000);
    chip->updateValue("AllIn", INT_MAX);
    EXPECT_EQ(chip->totalValue, std::int64_t{INT_MAX} + 2000) << "past the 32-bit end";
    EXPECT_EQ(chip->image->sprite(), chip->Allin_Left);
}

}  // namespace
