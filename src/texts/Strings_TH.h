#pragma once

#include "texts/Strings.h"

// The Thai table.
class Strings_TH : public Strings {
  private:
    friend struct StringsTables;
    Strings_TH();
};
