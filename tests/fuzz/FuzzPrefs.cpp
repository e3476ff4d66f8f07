// The preferences file. Whatever it holds, the store opens (empty when it cannot read it) and what it saves then
// loads again, with every value it kept.
#include "FuzzSupport.h"
#include "engine/Log.h"
#include "engine/services/Prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](engine::Log::Level, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchDir dir;
    const auto file = dir / engine::Prefs::FILE_NAME;
    fuzz::writeFile(file, fuzz::text(data, size));
    std::string language;
    float volume = 0;
    {
        engine::Prefs prefs(file);
        language = prefs.getString("k_language", "none");
        volume = prefs.getFloat("volume", -1.0f);
        prefs.setInt("fuzz.probe", 1);
        fuzz::check(prefs.save(), "the store could not save");
    }
    engine::Prefs again(file);
    fuzz::check(again.loadState() == engine::Prefs::LoadState::Loaded, "a saved file does not load");
    fuzz::check(again.getInt("fuzz.probe") == 1, "a value was lost through the save");
    fuzz::check(again.getString("k_language", "none") == language, "a text changed through the save");
    fuzz::check(again.getFloat("volume", -1.0f) == volume, "a float changed through the save");
    return 0;
}
