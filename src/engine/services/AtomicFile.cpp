/*
 * Writes a whole file by way of a temporary file in the same folder, reads a whole file back, and
 * clears temporary files whose writer is gone. The write runs in a fixed order: fill and flush the
 * temporary file, close it, rename it over the target, then flush the folder. A failure before or
 * at the rename removes the temporary file and leaves the target untouched. The writer's process
 * id in the temporary name is what the clean-up later uses to tell a dead writer from a live one.
 */
#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
constexpr const char* TEMP_MARK = ".tmp-";

// Reads errno, so it must run before any other system call can overwrite it; the error paths below
// build their text before they close and unlink.
std::string errnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take fewer bytes than asked: 4 of 10 leaves 6 for the next round.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
}  // namespace

std::string AtomicFile::write(const std::filesystem::path& file, std::string_view bytes, unsigned mode) {
    std::filesystem::path temp = file;
    // Beside the target, because rename() cannot cross file systems.
    temp += std::string(TEMP_MARK) + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return errnoText("cannot create", temp);
    // open() honours the umask; the rights must be exactly `mode`.
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) {
        std::string error = errnoText("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    }
    if (::close(fd) != 0) {
        std::string error = errnoText("cannot close", temp);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string error = errnoText("cannot replace", file);
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself lives in the folder: flush it too, so a power cut cannot undo it.
    std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // The target is already replaced here, so a folder that cannot be opened or flushed does not
    // turn the result into an error.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

std::optional<std::string> AtomicFile::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit on `content`, not on `in`, so it reads as an empty text and
    // not as none.
    if (in.bad()) return std::nullopt;
    return content.str();
}

void AtomicFile::removeLeftovers(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::string prefix = file.filename().string() + TEMP_MARK;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // Another live process may be mid-write on its own temporary file: only a dead writer's is left over.
        pid_t writer = static_cast<pid_t>(std::atol(name.c_str() + prefix.size()));
        // Signal 0 only asks whether the process exists; an error other than ESRCH still means it
        // does. A file with our own id is removed, so this must not run while this process is
        // writing the same target.
        if (writer > 0 && writer != ::getpid() && (::kill(writer, 0) == 0 || errno != ESRCH)) continue;
        std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace engine
