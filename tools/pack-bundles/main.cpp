// pack-bundles: makes the content bundles of a bundle folder from folders of files, with the manifest bundle
// named after the platform that lists each bundle's SHA-256. The build packs the art, sounds and demo content
// with it; devserver serves the folder and the client reads it.
//
//   pack-bundles --out DIR --platform Android --bundle art=build/art --bundle art.hd=build/art.hd
//   (a bundle that needs others: --bundle scenes=dir:art,sounds)
//
// With --list name=FILE a bundle holds only the files FILE names (one path below its folder a line), so that a
// file left in the folder by an earlier build is not packed.
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/AtomicFile.h"

#include "engine/services/BundlePacker.h"

namespace {

// "name=folder" or "name=folder:dep,dep".
bool parseSpec(const std::string& text, engine::BundlePacker::Spec& spec) {
    std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == text.size()) return false;
    spec.name = text.substr(0, eq);
    std::string rest = text.substr(eq + 1);
    std::size_t colon = rest.rfind(':');
    if (colon != std::string::npos) {
        std::string deps = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
        for (std::size_t from = 0; from <= deps.size();) {
            std::size_t comma = deps.find(',', from);
            if (comma == std::string::npos) comma = deps.size();
            if (comma > from) spec.dependencies.push_back(deps.substr(from, comma - from));
            from = comma + 1;
        }
    }
    spec.folder = rest;
    return !rest.empty();
}

// The files the list names, read from the bundle's folder, in path order.
engine::BundlePacker::Files listedFiles(const engine::BundlePacker::Spec& spec, const std::string& listFile) {
    std::ifstream in(listFile);
    if (!in) throw std::runtime_error("cannot read " + listFile);
    engine::BundlePacker::Files files;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        auto bytes = engine::AtomicFile::read(spec.folder / line);
        if (!bytes) throw std::runtime_error("cannot read " + (spec.folder / line).string());
        files.emplace_back(line, std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"pack-bundles: content bundles and their manifest from folders of files"};
    std::string out, platform = "Android";
    std::vector<std::string> bundles;
    std::vector<std::string> listTexts;
    app.add_option("--out", out, "bundle folder to write")->required();
    app.add_option("--platform", platform, "name of the manifest bundle")->capture_default_str();
    app.add_option("--bundle", bundles, "name=folder[:dependency,...]; may be repeated")->required();
    app.add_option("--list", listTexts, "name=file: pack only the files listed in it; may be repeated");
    CLI11_PARSE(app, argc, argv);

    std::vector<engine::BundlePacker::Spec> specs;
    for (const auto& text : bundles) {
        engine::BundlePacker::Spec spec;
        if (!parseSpec(text, spec)) {
            fmt::print(stderr, "pack-bundles: --bundle wants name=folder[:dependency,...], got \"{}\"\n", text);
            return 2;
        }
        specs.push_back(std::move(spec));
    }
    std::map<std::string, std::string> lists;
    for (const auto& text : listTexts) {
        std::size_t eq = text.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == text.size()) {
            fmt::print(stderr, "pack-bundles: --list wants name=file, got \"{}\"\n", text);
            return 2;
        }
        lists[text.substr(0, eq)] = text.substr(eq + 1);
    }
    try {
        for (auto& spec : specs)
            if (auto it = lists.find(spec.name); it != lists.end()) {
                spec.files = listedFiles(spec, it->second);
                spec.folder.clear();
            }
        engine::BundleManifest manifest = engine::BundlePacker::writeAll(out, platform, specs);
        for (const auto& name : manifest.allBundles()) fmt::print("{} {}\n", manifest.hash(name), name);
    } catch (const std::exception& e) {
        fmt::print(stderr, "pack-bundles: {}\n", e.what());
        return 1;
    }
    return 0;
}
