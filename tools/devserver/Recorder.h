#pragma once
// Appends one JSON object per line to a file, from any thread, flushed at once so that a test reading the file
// while devserver runs sees every line written so far.
#include <cstdio>
#include <mutex>
#include <string>

#include <rapidjson/document.h>

namespace devserver {

class Recorder {
  public:
    Recorder() = default;
    explicit Recorder(const std::string& path);  // an empty path records nothing; throws when it cannot open
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool enabled() const { return file != nullptr; }

    // Sign-in passwords and constants are written as "(hidden)" (the demo); tests keep them to assert on them.
    void hideSecrets(bool on) { secretsHidden = on; }
    bool hidesSecrets() const { return secretsHidden; }

    // Writes `line` (an object) with "time" (UTC, milliseconds) put first.
    void write(const rapidjson::Value& line);

    static std::string utcNow();

  private:
    std::mutex lock;
    std::FILE* file = nullptr;
    bool secretsHidden = false;
};

}  // namespace devserver
