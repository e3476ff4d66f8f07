/*
 * Init stores the hint list and draws a random starting index; getNextHint steps that shared index
 * before reading, so it marks the hint last shown.
 */
#include "app/Hints.h"

#include <random>

#include "json/JSONNode.h"
#include "texts/Strings.h"

void Hints::Init(const JSONNode& jarr) {
    std::vector<std::string> texts;
    if (jarr.isArray())
        for (const JSONNode& item : jarr.items()) texts.push_back(item.text());
    Init(std::move(texts));
}

void Hints::Init(std::vector<std::string> texts) {
    hints = std::move(texts);
    // With five hints bound is 4, the index falls in 0 to 3 and the first hint shown is at 1 to 4.
    int bound = static_cast<int>(hints.size()) - 1;
    if (bound <= 0) {
        index = 0;
        return;
    }
    if (randomBelow) {
        index = randomBelow(bound);
        return;
    }
    static std::mt19937 generator{std::random_device{}()};
    index = std::uniform_int_distribution<int>(0, bound - 1)(generator);
}

std::string Hints::getNextHint() {
    if (hints.empty()) return {};
    index = (index + 1) % static_cast<int>(hints.size());
    return Strings::instance()->getLocalString(hints[static_cast<std::size_t>(index)]);
}
