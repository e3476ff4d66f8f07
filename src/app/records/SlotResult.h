#pragma once
// The last spin of the slot machine as the service router received it ("slot"), for the reel controller to play:
// it sets `soduong` to 0 when it sends a spin and plays the result once `checkRun` is set. Main thread.
#include <array>
#include <cstdint>
#include <vector>

class SlotResult {
  public:
    static constexpr int ROWS = 3;
    static constexpr int COLUMNS = 5;
    using Matrix = std::array<std::array<int, COLUMNS>, ROWS>;

    // Row 0 is the bottom row of the reels. What the machine shows before its first answer.
    static constexpr Matrix INITIAL_MATRIX{{{9, 1, 4, 2, 2}, {3, 4, 0, 2, 7}, {8, 4, 3, 1, 2}}};

    static inline std::int64_t totalWin = 0;
    static inline int soduong = 2;                 // winning lines
    static inline std::vector<int> numberLine{1};  // the winning line numbers
    static inline std::vector<int> soluong{5};     // matching symbols of each winning line
    static inline bool checkRun = false;
    static inline bool checkAuto = false;
    // An answer came whose symbols could not be read: nothing of it is stored, but the request is answered.
    static inline bool unreadable = false;
    static inline Matrix resultsMatrix = INITIAL_MATRIX;

    static void revMatrix(const Matrix& matrix) { resultsMatrix = matrix; }
    // Back to the values a fresh run starts with.
    static void reset() {
        totalWin = 0;
        soduong = 2;
        numberLine = {1};
        soluong = {5};
        checkRun = checkAuto = unreadable = false;
        resultsMatrix = INITIAL_MATRIX;
    }
};
