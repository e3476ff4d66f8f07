#pragma once

#include "texts/Strings.h"

// The Vietnamese table: the table in use in this build.
class Strings_VI : public Strings {
  private:
    friend struct StringsTables;
    Strings_VI();
};
