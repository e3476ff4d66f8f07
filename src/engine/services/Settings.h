#pragma once
// Deployment values: web-service and content hosts, the default game host, the sign-in constant, SDK keys, the ping
// target and time limits. None of them is compiled in beyond the defaults that fit devserver on loopback.
//
// Sources, later ones win:
//   1. the devserver defaults below;
//   2. the settings file: the one given with --settings FILE, else settings.conf in the user's configuration
//      folder when it exists;
//   3. environment variables FERRO_<KEY>: the key upper-cased with '.' and '-' as '_' (sign_id -> FERRO_SIGN_ID);
//   4. --set key=value on the command line, in the order given.
//
// File format: one "key = value" per line; blanks around key and value are dropped; lines that are empty or start
// with '#' are skipped; a value runs to the end of its line (it may hold '=' and '#'). Keys are letters, digits,
// '_', '.' and '-'. A malformed line is reported in errors() and skipped. The file holds secrets: one that others
// may read is narrowed to its owner, with a warning (OwnerOnlyFile), and read.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Settings {
  public:
    static constexpr const char* FILE_NAME = "settings.conf";

    // Keys every deployment sets; the client may read others from the same file.
    static constexpr const char* WEB_HOST = "web_host";          // operator web services, http(s)://host[:port]
    static constexpr const char* CONTENT_HOST = "content_host";  // content bundles, http(s)://host[:port]
    static constexpr const char* GAME_HOST = "game_host";        // default game server host
    static constexpr const char* GAME_PORT = "game_port";
    static constexpr const char* SIGN_ID = "sign_id";  // the "Signid" of the login request
    static constexpr const char* PUSH_APP_ID = "push_app_id";
    static constexpr const char* PUSH_SENDER_ID = "push_sender_id";
    static constexpr const char* ATTRIBUTION_KEY = "attribution_key";
    static constexpr const char* SOCIAL_APP_ID = "social_app_id";
    static constexpr const char* TRACKING_URL = "tracking_url";
    static constexpr const char* PING_ADDRESS = "ping_address";                    // host:port of the connect probe
    static constexpr const char* PING_TIME_LIMIT = "ping_time_limit";              // seconds the start-up ping may take
    static constexpr const char* HTTP_CONNECT_TIMEOUT = "http_connect_timeout";    // seconds, 0 = library default
    static constexpr const char* HTTP_TOTAL_TIMEOUT = "http_total_timeout";        // seconds a request may take
    static constexpr const char* HTTP_DOWNLOAD_TIMEOUT = "http_download_timeout";  // seconds a bundle may take
    static constexpr const char* HTTP_STALL_TIMEOUT = "http_stall_timeout";        // seconds without a byte
    static constexpr const char* HTTP_MAX_BODY_BYTES = "http_max_body_bytes";
    static constexpr const char* HTTP_MAX_DOWNLOAD_BYTES = "http_max_download_bytes";
    static constexpr const char* PICTURE_MAX_PIXELS = "picture_max_pixels";

    using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

    struct Sources {
        std::optional<std::filesystem::path> file = {};  // --settings FILE
        std::vector<std::string> overrides = {};         // each --set key=value
        std::filesystem::path configDir = {};            // empty: the user's configuration folder
        EnvLookup env = {};                              // empty: the process environment
    };

    // Never throws: what could not be used is listed in errors().
    static Settings load(const Sources& sources);
    static Settings defaults();
    static const std::map<std::string, std::string>& devserverDefaults();
    static std::string envName(const std::string& key);

    bool has(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback = "") const;
    // A value that is not a number reads as the fallback.
    double number(const std::string& key, double fallback = 0.0) const;
    int integer(const std::string& key, int fallback = 0) const;
    void set(const std::string& key, const std::string& value, const std::string& origin = "code");
    // Where a key's value came from: "default", the file's path, "FERRO_...", "--set", or empty when unset.
    std::string origin(const std::string& key) const;
    // The file that was read, if any.
    const std::optional<std::filesystem::path>& fileUsed() const { return file; }
    const std::vector<std::string>& errors() const { return problems; }

    static bool validKey(const std::string& key);

  private:
    struct Entry {
        std::string value;
        std::string origin;
    };
    void readFile(const std::filesystem::path& path);

    std::map<std::string, Entry> entries;
    std::optional<std::filesystem::path> file;
    std::vector<std::string> problems;
};

}  // namespace engine
