#pragma once
// Values that survive a restart: int, float and text under text keys, kept in one JSON file in the user's
// configuration folder. Writes change memory; save() puts the whole store on disk atomically, so a crash leaves
// the previous save or the new one. A file that cannot be read (truncated, empty, not JSON, nested past the JSON
// reader's depth limit) is logged and the store starts empty; the next save replaces it. A single value that cannot
// be kept (a number beyond the float range, a list) is logged and dropped, the rest of the file kept.
//
// File layout: one JSON object, key -> value; ints are JSON integers, floats always carry a '.' or an exponent,
// texts are JSON strings. A save always writes JSON that loads again: text that is not UTF-8 is mended.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Prefs {
  public:
    static constexpr const char* FILE_NAME = "prefs.json";
    enum class LoadState { Missing, Loaded, Unreadable };

    // Loads `file` at once; a missing file is an empty store.
    explicit Prefs(std::filesystem::path file);
    // Saves what is not saved yet.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The prefs file in the user's configuration folder.
    static std::filesystem::path defaultFile();

    // A value stored under another type reads as the fallback.
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;

    void setInt(const std::string& key, int value);
    // Infinity and NaN have no JSON form: they are refused with a warning.
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the store to disk; false (and a logged error) when the file could not be written.
    bool save();
    bool hasUnsavedChanges() const { return dirty; }
    LoadState loadState() const { return state; }
    const std::filesystem::path& file() const { return path; }

  private:
    using Value = std::variant<int, float, std::string>;
    void load();
    std::string serialise() const;

    std::filesystem::path path;
    std::map<std::string, Value> values;
    LoadState state = LoadState::Missing;
    bool dirty = false;
};

}  // namespace engine
