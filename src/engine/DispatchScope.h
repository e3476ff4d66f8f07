#pragma once
// Marks user code running outside a frame (a routine's first step, listeners called from a test, input
// helpers): destruction asked for inside waits until the outermost scope ends instead of pulling objects from
// under the caller. Inside a frame destruction always waits for the frame's safe point.
namespace engine {

class DispatchScope {
  public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

}  // namespace engine
