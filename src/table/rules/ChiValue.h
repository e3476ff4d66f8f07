#pragma once

#include <string>
#include <utility>

// The value of one Mau Binh row: a category (value1, 1 high card .. 9 straight flush) and the figure that orders two
// rows of one category (value2). name is the text key of the category; the table shows its text.
struct ChiValue {
    std::string name;
    int value1 = 0;
    int value2 = 0;

    ChiValue() = default;
    ChiValue(std::string name, int value1, int value2) : name(std::move(name)), value1(value1), value2(value2) {}

    // 1 when this row is higher, -1 when lower, 0 when both figures are equal.
    int compare(const ChiValue& other) const {
        if (value1 != other.value1) return value1 > other.value1 ? 1 : -1;
        if (value2 != other.value2) return value2 > other.value2 ? 1 : -1;
        return 0;
    }
};
