#pragma once
// Log lines kept for a test to look through. Lines may be added from any thread: the code under test logs from
// its workers and its network thread too.
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

class LineRecorder {
  public:
    void add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    bool contains(const std::string& part) const { return count(part) > 0; }
    int count(const std::string& part) const {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    void clear() {
        std::lock_guard lock(mutex);
        lines.clear();
    }
    std::vector<std::string> all() const {
        std::lock_guard lock(mutex);
        return lines;
    }

  private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

}  // namespace test_support
