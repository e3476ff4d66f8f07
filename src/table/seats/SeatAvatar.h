#pragma once
// A seat's picture from its avatar link. The link comes from the server (a seat record's "Url" and "FId" built
// into an address), so it is fetched only when it is http or https, names no user in its authority, and points
// at one of the avatar hosts of the deployment: the settings "avatar_host" and "social_graph_host", the host of
// the boot configuration's avatar address pattern, and the comma-separated list "avatar_hosts". A download stops
// past MAX_BYTES or TIME_LIMIT seconds, and a body that is no picture changes nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Behaviour;
class Image;
}  // namespace engine

class SeatAvatar {
  public:
    static constexpr std::uint64_t MAX_BYTES = 512 * 1024;
    static constexpr double TIME_LIMIT = 10.0;
    static constexpr const char* HOSTS_SETTING = "avatar_hosts";

    // The host (and port, as written) of an address that may be fetched; empty when it may not.
    static std::string allowedAuthority(const std::string& url);
    static bool allowed(const std::string& url) { return !allowedAuthority(url).empty(); }
    // The avatar hosts of the deployment, lower case.
    static std::vector<std::string> hosts();

    // Starts the download as a routine of `owner` (it stops with it); the picture goes into `image` when it
    // arrives and the image still exists.
    static void load(engine::Behaviour& owner, const std::string& url, engine::Ref<engine::Image> image);
    // The same, handing the picture's sprite name to `arrived` (a list whose rows are rebound keeps it by address).
    static void load(engine::Behaviour& owner, const std::string& url, std::function<void(const std::string&)> arrived);
};
