#pragma once
// The pictures of a list's rows, by address: each address is fetched once, within the avatar hosts, size and time
// limits, and a stand-in shows until it arrives. Rows are recycled, so the picture is not put into the row that
// asked; the owner is told it arrived and binds its rows again.
#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {
class Behaviour;
}

class RowPictures {
  public:
    using Arrived = std::function<void(const std::string& url, const std::string& sprite)>;
    static constexpr const char* STAND_IN = "avatar_default";

    // The sprite that shows `url` now; the first time, the fetch starts as a routine of `owner`.
    std::string spriteFor(engine::Behaviour& owner, const std::string& url, Arrived arrived);

  private:
    std::map<std::string, std::string> sprites_;
    std::set<std::string> asked_;
};
