/*
 * Stamps JSON objects with the time and appends them as lines, or does nothing when no file was
 * opened. A line is built before the lock is taken, so threads wait only for the file, and two
 * lines may land in another order than their times.
 */
#include "Recorder.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

#include "Json.h"

namespace devserver {

Recorder::Recorder(const std::string& path) {
    if (path.empty()) return;
    file = std::fopen(path.c_str(), "w");
    if (!file) throw std::runtime_error(path + ": cannot open for writing");
}

Recorder::~Recorder() {
    if (file) std::fclose(file);
}

std::string Recorder::utcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms));
}

void Recorder::write(const rapidjson::Value& line) {
    if (!file) return;
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& alloc = doc.GetAllocator();
    std::string now = utcNow();
    doc.AddMember("time", rapidjson::Value(now.c_str(), alloc), alloc);
    // Names and values are copied into the new document's allocator, which leaves the caller's
    // `line` unchanged.
    for (auto& m : line.GetObject())
        doc.AddMember(rapidjson::Value(m.name, alloc), rapidjson::Value(m.value, alloc), alloc);
    std::string text = writeJson(doc);
    // Text, newline and flush share one lock, so lines from two threads cannot mix.
    std::lock_guard<std::mutex> guard(lock);
    std::fputs(text.c_str(), file);
    std::fputc('\n', file);
    std::fflush(file);
}

}  // namespace devserver
