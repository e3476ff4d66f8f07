// roulette-recorder: records the roulette's ball runs with the ball path recorder in the wheel scene, headless.
// For each run it lets the ball fall from the track at the step that makes the base strike come at the run's
// step, records until the ball has lain in its pocket a while, and prints what the run holds. With --out it
// writes the runs as the table's built-in run data (the form of src/roulette/RecordedRuns.cpp).
//
//   build/tools/roulette-recorder                 # the six runs' figures
//   build/tools/roulette-recorder --run 3 --out /tmp/runs.cpp
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "roulette/RecordingWheel.h"

namespace {

using Roulette::Recording;

struct RunSpec {
    int num;
    float wheelSpeed;
    int diamondStep;  // where the base strike falls in the run
};
constexpr RunSpec RUNS[] = {{1, -80, 168}, {2, -60, 243}, {3, -60, 194}, {4, -60, 269}, {5, -60, 294}, {6, -60, 395}};

float azimuth(engine::Vec3 p) {
    return std::atan2(p.x, p.z) * 180.0f / 3.14159265f;
}

float turns(const std::vector<engine::Vec3>& points) {
    double total = 0;
    for (std::size_t k = 1; k < points.size(); ++k) {
        double d = azimuth(points[k]) - azimuth(points[k - 1]);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        total += d;
    }
    return static_cast<float>(total / 360);
}

// Lets the ball fall earlier or later until the base strike comes at the wanted step.
Recording::Result recordRun(engine::Engine& engine, const RunSpec& spec, int& release) {
    Recording rec;
    rec.wheelSpeed = spec.wheelSpeed;
    release = spec.diamondStep - 80;
    Recording::Result best;
    for (int attempt = 0; attempt < 12; ++attempt) {
        rec.release = std::max(1, release);
        best = rec.record(engine);
        if (best.diamondStep < 0 || best.diamondStep == spec.diamondStep) break;
        release += spec.diamondStep - best.diamondStep;
    }
    release = rec.release;
    return best;
}

std::string source(const std::vector<std::pair<int, Recording::Result>>& runs) {
    std::string out =
        "// Made by tools/roulette/record_runs.cpp (roulette-recorder --out).\n"
        "#include \"roulette/RecordedRuns.h\"\n\nnamespace Roulette {\n\nnamespace {\n\n";
    for (const auto& [num, r] : runs) {
        out += fmt::format("constexpr float POINTS_{}[] = {{\n", num);
        for (const engine::Vec3& p : r.points) out += fmt::format("    {:.3f}f, {:.3f}f, {:.3f}f,\n", p.x, p.y, p.z);
        out += fmt::format("}};\n\nconstexpr const char* SOUNDS_{}[] = {{\n", num);
        for (const Roulette::PathSound& s : r.sounds) out += "    " + s.ToString() + ",\n";
        out += "};\n\n";
    }
    out += "constexpr RecordedRun RUNS[] = {\n";
    for (const auto& [num, r] : runs)
        out += fmt::format("    {{{:.1f}f, {}f, {}, POINTS_{}, {}, SOUNDS_{}, {}}},\n", r.wheelSpeed,
                           Roulette::PathSound::number(static_cast<float>(r.points.size()) * 0.02f), r.returnNumber,
                           num, r.points.size(), num, r.sounds.size());
    out +=
        "};\n\n}  // namespace\n\nconst RecordedRun* RecordedRuns::run(int num) {\n"
        "    return num >= 1 && num <= COUNT ? &RUNS[num - 1] : nullptr;\n}\n\n}  // namespace Roulette\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Records the roulette's ball runs in the wheel scene"};
    int only = 0;
    std::string outPath;
    app.add_option("--run", only, "only this run (1..6)")->check(CLI::Range(1, 6));
    app.add_option("--out", outPath, "write the runs as built-in run data to this file");
    CLI11_PARSE(app, argc, argv);

    engine::Engine engine;
    std::vector<std::pair<int, Recording::Result>> runs;
    std::printf(
        "run release points  time  return  wheel  diamond  poly wood receiver  turns  last point  first / last "
        "sound\n");
    for (const RunSpec& spec : RUNS) {
        if (only && spec.num != only) continue;
        int release = 0;
        Recording::Result r = recordRun(engine, spec, release);
        std::map<std::string, int> kinds;
        for (const Roulette::PathSound& s : r.sounds) ++kinds[s.name];
        const engine::Vec3 end = r.points.empty() ? engine::Vec3{} : r.points.back();
        std::printf("%3d %7d %6zu %5s %7d %6.0f %8d %5d %4d %8d %6.2f  (%.3f, %.3f, %.3f)  %s / %s\n", spec.num,
                    release, r.points.size(),
                    Roulette::PathSound::number(static_cast<float>(r.points.size()) * 0.02f).c_str(), r.returnNumber,
                    r.wheelSpeed, r.diamondStep, kinds["poly"], kinds["wood"], kinds["receiver"], turns(r.points),
                    end.x, end.y, end.z, r.sounds.empty() ? "-" : r.sounds.front().ToString().c_str(),
                    r.sounds.empty() ? "-" : r.sounds.back().ToString().c_str());
        runs.emplace_back(spec.num, std::move(r));
    }
    if (!outPath.empty()) {
        std::ofstream(outPath) << source(runs);
        std::printf("written to %s\n", outPath.c_str());
    }
    return 0;
}
