/*
 * Checks a file's permission bits and, when group or others hold one, cuts the mode to 0600 and
 * logs the outcome.
 */
#include "engine/services/OwnerOnlyFile.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

bool OwnerOnlyFile::restrict(const fs::path& file, std::string_view what) {
    std::error_code ec;
    const auto perms = fs::status(file, ec).permissions();
    // Execute bits count too: 0640 and 0710 are narrowed, while 0600 and 0700 pass untouched.
    if (ec || (perms & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none) return false;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    if (ec) {
        Log::warning(fmt::format("{} {} is readable by others and could not be restricted to its owner: {}", what,
                                 file.string(), ec.message()));
    } else {
        Log::warning(fmt::format("{} {} was readable by others; now restricted to its owner", what, file.string()));
    }
    // True also when narrowing failed, since the file was open to others either way.
    return true;
}

}  // namespace engine
