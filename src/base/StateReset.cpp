/*
 * Keeps the resets in a list that is built on its first use, so that static initializers of other
 * source files can add to it in whatever order they run.
 */
#include "base/StateReset.h"

#include <utility>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

bool StateReset::add(std::string name, std::function<void()> reset) {
    entries().push_back({std::move(name), std::move(reset)});
    return true;
}

void StateReset::runAll() {
    for (const Entry& e : entries())
        if (e.reset) e.reset();
}

std::size_t StateReset::size() {
    return entries().size();
}
