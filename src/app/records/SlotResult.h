#pragma once
// The last spin of the slot machine as the service router received it ("slot"), for the reel controller to play:
// it sets `soduong` to 0 when it sends a spin and plays the result once `checkRun` is set. Main thread.
#include <array>
#include <vector>

class SlotResult {
  public:
    static constexpr int ROWS = 3;
    static constexpr int COLUMNS = 5;
    using Matrix = std::array<std::array<int, COLUMNS>, ROWS>;

    static inline int totalWin = 0;
    static inline int soduong = 0;              // winning lines
    static inline std::vector<int> numberLine;  // the winning line numbers
    static inline std::vector<int> soluong;     // matching symbols of each winning line
    static inline bool checkRun = false;
    static inline bool checkAuto = false;
    // Row 0 is the bottom row of the reels.
    static inline Matrix resultsMatrix{};

    static void revMatrix(const Matrix& matrix) { resultsMatrix = matrix; }
};
