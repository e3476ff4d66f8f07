// The pattern a table screen follows: a deal animated as one awaited group, a chip flight as a sequence, and a
// history board as a recycled list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/TweenGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/ListView.h"

namespace {

struct TableScreen : engine::Behaviour {
    std::vector<engine::Ref<engine::Node>> cards;
    engine::Ref<engine::Node> chip;
    ui::ListOf<std::string>* history = nullptr;
    double dealtAt = -1;

    void start() override {
        auto& board = node().child("History");
        board.transform().setSize({300, 400});
        history = &board.add<ui::ListOf<std::string>>();
        history->setRowBuilder([](engine::Node& row) { row.child("Line").add<engine::Text>().setSize(22); })
            .setRowSize({0, 40})
            .setSpacing(2);
        history->setRowBinder([](engine::Node& row, const std::string& line) {
            row.findChild("Line")->get<engine::Text>()->setText(line);
        });
    }

    engine::Routine dealHand(std::vector<engine::Vec3> seats, engine::Vec3 pot) {
        engine::TweenGroup deal;  // every card at once, each a little later
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (engine::Node* card = cards[i].get())
                deal += engine::Tween::moveWorld(*card, seats[i % seats.size()], 0.3f)
                            .delay(0.1f * static_cast<float>(i))
                            .ease(engine::Ease::OutQuad);
        co_await deal;  // goes on in the frame the last card lands; a card taken away ends its part
        dealtAt = engine::Time::timeExact();

        engine::TweenSequence bet;  // the chip flies, pops, and fades
        bet.then(engine::Tween::moveWorld(*chip, pot, 0.2f))
            .then(engine::Tween::scale(*chip, {1.3f, 1.3f, 1}, 0.1f))
            .then(engine::Tween::alpha(*chip, 0, 0.2f));
        co_await bet;
        chip->destroy();
        history->push("hand dealt at " + std::to_string(static_cast<int>(dealtAt * 10)));
        history->scrollToEnd();
    }
};

TEST(ScreenPatternTest, DealAwaitedAsOneGroupThenAChipSequenceThenAHistoryRow) {
    engine::Engine engine;
    auto& screen = engine::Node::create("Table").add<TableScreen>();
    for (int i = 0; i < 8; ++i) screen.cards.push_back(engine::Node::create("Card").add<engine::Image>().node());
    screen.chip = engine::Node::create("Chip");
    engine.frames(1);
    screen.startRoutine(screen.dealHand({{-300, 0, 0}, {300, 0, 0}}, {0, 100, 0}));
    for (int hand = 0; hand < 30; ++hand) screen.history->push("earlier hand " + std::to_string(hand));
    screen.cards[3]->destroy();  // a player left before the deal: nothing hangs on its card

    engine.advance(1.0, 0.1);  // the last card starts at 0.7 and lands at 1.0
    EXPECT_NEAR(screen.dealtAt, 1.0 + 1.0 / 60, 1e-9);
    EXPECT_NEAR(screen.cards[7]->transform().worldPosition().x, 300, 1e-3);
    engine.advance(0.5, 0.1);
    EXPECT_FALSE(screen.chip);
    ASSERT_EQ(screen.history->count(), 31u);
    engine::Node* last = screen.history->rowNode(30);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->findChild("Line")->get<engine::Text>()->text(), "hand dealt at 10");
    EXPECT_LE(screen.history->nodeCount(), 10u + 1 + 2 * 2);
}

}  // namespace
