#pragma once
// One list of the resets of the process's static records (the signed-in user, the room and table lists, the
// tables' registries, the screens' shared state): each record registers how it goes back to its first state,
// once, next to where it is defined. The program never runs them; a test run runs them all before each test, so
// that tests pass in any order.
//
//     const bool registered = StateReset::add("Mail", [] { Mail::mails20.clear(); });
#include <cstddef>
#include <functional>
#include <string>

class StateReset {
  public:
    // Adds a reset to the list (in any order: each reset stands alone). Returns true, for a static initializer.
    static bool add(std::string name, std::function<void()> reset);
    // Runs every reset, in the order they were added.
    static void runAll();
    // How many resets the list holds.
    static std::size_t size();
};
