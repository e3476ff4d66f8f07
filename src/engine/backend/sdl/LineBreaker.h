#pragma once
// Where a line of text may break: after spaces, and between Thai words, which are written without spaces. The
// Thai word positions come from libthai's dictionary breaker; font wrapping alone would split Thai words anywhere.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct _ThBrk;

namespace engine {

class LineBreaker {
  public:
    LineBreaker();
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // Byte offsets in (0, size) at which a new line may start, ascending. Never inside a UTF-8 sequence.
    std::vector<std::size_t> breakPositions(std::string_view utf8) const;

    // Greedy wrapping: each line is the longest run up to a break position whose width fits; a word wider than
    // the line stands alone on its line. "\n" always breaks. Spaces at the end of a line are dropped.
    using WidthOf = std::function<float(std::string_view)>;
    std::vector<std::string> wrap(std::string_view utf8, float maxWidth, const WidthOf& width) const;

    static bool isThai(char32_t cp) { return cp >= 0x0E00 && cp <= 0x0E7F; }

  private:
    std::vector<std::string> wrapParagraph(std::string_view text, float maxWidth, const WidthOf& width) const;
    _ThBrk* brk_ = nullptr;  // none when libthai's dictionary is missing: Thai then breaks only at spaces
};

}  // namespace engine
