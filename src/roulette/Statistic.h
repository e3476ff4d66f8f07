#pragma once
// The roulette's history board: the last 10 winning numbers of this visit, oldest in row 0, each in the column of
// its colour ("col1" black, "col2" zero, "col3" red). A number joins the list when the spin answer arrives; the
// rows show it only when display() runs, after the ball has stopped.
#include <deque>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace Roulette {

class Statistic : public engine::Behaviour {
  public:
    static constexpr std::size_t KEPT = 10;

    std::vector<engine::Ref<engine::Node>> rows;
    std::deque<int> list;

    void start() override;
    void Add(int n);
    // The newest number; at least one must be held.
    int getCurrent() const { return list.back(); }
    bool empty() const { return list.empty(); }
    void clearAll();
    void display();
    // The column (1..3) a number is shown in.
    static int columnOf(int n);
};

}  // namespace Roulette
