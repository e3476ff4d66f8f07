#pragma once
// A picture whose address a downloaded document names (the operator's option pictures and carrier logos, a
// prize's picture): fetched only over http or https, and given up past the seat pictures' size and time limits,
// so a hostile or broken document cannot make the client read without end.
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace engine {
struct SpriteImage;
}

class DocumentPicture {
  public:
    using Done = std::function<void(std::shared_ptr<engine::SpriteImage> picture)>;
    // A routine of the caller's: `done` gets the picture, or none when the address is refused, the download
    // fails, stops at a limit, or its body is no picture.
    static engine::Routine fetch(std::string url, Done done);
    static bool allowed(const std::string& url);
};
