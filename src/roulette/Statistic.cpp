/*
 * Keeps the winning numbers in a bounded queue and redraws the board from it; Add touches just the
 * queue, and display wipes the cells first, since a row's new number may belong in another column.
 */
#include "roulette/Statistic.h"

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "roulette/ResultDisplay.h"

namespace Roulette {

namespace {
engine::Text* column(engine::Node& row, int c) {
    engine::Node* n = row.findChild("col" + std::to_string(c));
    return n ? n->get<engine::Text>() : nullptr;
}
}  // namespace

int Statistic::columnOf(int n) {
    return NumberColours::isRed(n) ? 3 : n == 0 ? 2 : 1;
}

void Statistic::start() {
    list.clear();
    clearAll();
}

void Statistic::Add(int n) {
    // Dropping the oldest before the push keeps the list at KEPT: an eleventh number shifts the
    // others up one row.
    if (list.size() >= KEPT) list.pop_front();
    list.push_back(n);
}

void Statistic::clearAll() {
    for (auto& row : rows) {
        if (!row) continue;
        for (int c = 1; c <= 3; ++c)
            if (engine::Text* t = column(*row, c)) t->setText("");
    }
}

void Statistic::display() {
    clearAll();
    for (std::size_t k = 0; k < list.size() && k < rows.size(); ++k) {
        const int n = list[k];
        if (rows[k])
            if (engine::Text* t = column(*rows[k], columnOf(n))) t->setText(std::to_string(n));
        Debug::Log("statistic " + std::to_string(n) + " red " + std::to_string(NumberColours::redIndex(n)));
    }
}

}  // namespace Roulette
