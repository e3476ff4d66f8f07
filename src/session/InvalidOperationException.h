#pragma once
// A handler found the session in a state where its operation makes no sense (a collection changed under it, a
// message for a scene that is gone). The packet pump drops that packet and goes on.
#include <stdexcept>

class InvalidOperationException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};
