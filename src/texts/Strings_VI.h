#pragma once

#include "texts/Strings.h"

// The Vietnamese table: the table in use in this build.
class Strings_VI : public Strings {
public:
    // Lieng calls three of a kind "Sáp"; every other game "Xám".
    std::string gameplay_group_card_type_threeofakind() const override;

private:
    friend struct StringsTables;
    Strings_VI();
};
