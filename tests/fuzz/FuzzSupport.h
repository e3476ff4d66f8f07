#pragma once
// What the fuzz targets share: quiet logs, a scratch folder for the readers of files, and a check that stops the
// run as a finding.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

// A broken promise of the code under test: libFuzzer keeps the input that did it.
inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of its own under TMPDIR for the length of the run (make fuzz points TMPDIR at a folder it removes).
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ferro-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
        check(!dir.empty(), "no scratch folder");
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path operator/(const std::string& name) const { return dir / name; }
    const std::filesystem::path& path() const { return dir; }

  private:
    std::filesystem::path dir;
};

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(out), "cannot write the scratch file");
}

}  // namespace fuzz
