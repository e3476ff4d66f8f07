#pragma once
// One entry of the rules list: a game's name and the address of its rules page.
#include <string>

namespace engine {
class Node;
}

class RuleItem {
  public:
    // A link that names no scheme gets "http://" in front; one that has http or https keeps it.
    RuleItem(std::string title, std::string link);

    // Writes the title into the row's child text "title".
    void setView(engine::Node& row) const;

    std::string title;
    std::string link;
};
