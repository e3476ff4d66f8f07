#pragma once
// One friend of the social network that can be invited: the invitation id, the name and, for the filter, the
// name without Vietnamese marks in lower case; ticked and matching when made.
#include <string>
#include <string_view>

struct FBFriendItem {
    std::string id;
    std::string name;
    std::string name_lower_chars;
    std::string imageUrl;
    bool isSelected = true;
    bool isPassFilter = true;

    FBFriendItem(std::string id, std::string name, std::string imageUrl);
    // Marks removed, lower case: what the filter compares.
    static std::string folded(std::string_view text);
    // A blank-separated word of the folded name starts with `prefix` (an empty prefix matches).
    bool startWith(std::string_view prefix) const;
    // Whether the friend matches a typed filter: with a blank in it, anywhere in the folded name; without, at the
    // start of a word.
    bool matches(std::string_view typed) const;
    // The same for a filter already folded (once per keystroke, not once per friend).
    bool matchesFolded(std::string_view folded) const;
};
