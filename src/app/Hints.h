#pragma once
// The rotating hint texts that the notice bar shows when it has no message. Main thread.
#include <functional>
#include <string>
#include <vector>

class JSONNode;

class Hints {
  public:
    static inline std::vector<std::string> hints;
    static inline int index = 0;
    // A random integer from 0 up to but not including `bound`; the standard generator unless a test says otherwise.
    static inline std::function<int(int bound)> randomBelow;

    // The texts of the configuration's "hints" array; the first hint shown is then never the first of the list.
    static void Init(const JSONNode& jarr);
    static void Init(std::vector<std::string> texts);
    // The next hint, cyclically, with its language section picked by the table in use. Only called while the
    // list holds a hint.
    static std::string getNextHint();
};
