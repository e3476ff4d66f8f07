/*
 * Builds a Path from the recorded data of a numbered run and writes strike sounds as quoted text.
 */
#include "roulette/Path.h"

#include <fmt/format.h>

#include "roulette/RecordedRuns.h"

namespace Roulette {

std::string PathSound::number(float v) {
    return fmt::format("{:.7g}", v);
}

std::string PathSound::ToString() const {
    return "\"" + name + ":" + number(vol) + ":" + number(time) + "\"";
}

Path StaticPath::getPath(int num) {
    const RecordedRun* run = RecordedRuns::run(num);
    if (!run) return Path(0, 0, 0, std::nullopt, std::nullopt);
    // The run stores its coordinates in one flat row, three per point: point 2 is read from places
    // 6, 7 and 8.
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<std::size_t>(run->pointCount));
    for (int k = 0; k < run->pointCount; ++k)
        points.push_back({run->points[3 * k], run->points[3 * k + 1], run->points[3 * k + 2]});
    std::vector<std::string> sounds(run->sounds, run->sounds + run->soundCount);
    return Path(run->wheelSpeed, run->timeSpin, run->returnNumber, std::move(points), std::move(sounds));
}

}  // namespace Roulette
