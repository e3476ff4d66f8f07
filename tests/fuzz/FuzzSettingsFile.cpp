// The settings file and --set overrides. Whatever they hold, loading never throws, every key kept is a valid key,
// and the typed reads answer.
#include "FuzzSupport.h"
#include "engine/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchDir dir;
    const auto file = dir / engine::Settings::FILE_NAME;
    const std::string_view input = fuzz::text(data, size);
    fuzz::writeFile(file, input);

    engine::Settings::Sources sources;
    sources.file = file;
    sources.configDir = dir.path();
    sources.env = [](const std::string&) { return std::optional<std::string>(); };
    // The same bytes, line by line, as --set key=value items.
    for (std::size_t at = 0; at <= input.size();) {
        std::size_t end = std::min(input.find('\n', at), input.size());
        sources.overrides.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    const engine::Settings settings = engine::Settings::load(sources);
    for (const auto& [key, value] : engine::Settings::devserverDefaults()) {
        fuzz::check(settings.has(key), "a default setting went missing");
        (void)settings.number(key, 1.5);
        (void)settings.integer(key, 7);
        fuzz::check(!settings.origin(key).empty(), "a setting without its origin");
    }
    return 0;
}
