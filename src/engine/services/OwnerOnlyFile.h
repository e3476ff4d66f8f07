#pragma once
// Files that hold secrets (the secret store, the settings file with the sign-in constant and SDK keys) are for
// their owner alone: one that group or others may read or write has leaked what it holds, so it is narrowed to
// owner read and write and a warning says so.
#include <filesystem>
#include <string_view>

namespace engine {

class OwnerOnlyFile {
  public:
    // `what` names the file in the warning ("secrets file"). True when the file was open to others; an absent
    // file, or one whose mode cannot be read, is left as it is.
    static bool restrict(const std::filesystem::path& file, std::string_view what);
};

}  // namespace engine
