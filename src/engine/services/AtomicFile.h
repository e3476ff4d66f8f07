#pragma once
// Whole-file writes that a crash cannot tear: the bytes go to a temporary file beside the target, are flushed to
// disk, and the temporary file is renamed over the target. A reader sees the old file or the new one, never a mix.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
  public:
    // Writes `bytes` to `file` with the given permission bits (applied before the rename, so the data is never
    // readable with wider rights). Returns an empty text on success, else what failed.
    static std::string write(const std::filesystem::path& file, std::string_view bytes, unsigned mode = 0600);
    // The whole file, or none when it cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& file);
    // Temporary files left beside `file` by a writer that died mid-write are removed.
    static void removeLeftovers(const std::filesystem::path& file);
};

}  // namespace engine
