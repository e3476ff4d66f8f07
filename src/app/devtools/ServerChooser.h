#pragma once
// A developer switch for the test-scene flag. Built only with FERRO_DEV_TOOLS.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

class Tester {
  public:
    // Written by ServerChooser, read by nothing.
    static inline bool intestEv = false;
};

class ServerChooser : public engine::Behaviour {
  public:
    void setTestEv(bool value) { Tester::intestEv = value; }
};

// An empty console entry point of the developer tools.
namespace ConsoleTest {
class MainClass {
  public:
    static void Main(const std::vector<std::string>&) {}
};
}  // namespace ConsoleTest
