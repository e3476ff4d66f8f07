#pragma once
// Running user code (a behaviour's lifecycle call, a listener, a frame hook) so that its failure is logged and
// the caller goes on with the next one. A dead handle's fault is logged once per object (see engine/Ref.h).
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Component;

// One error line "<what> failed: <reason>" ("<what> of <type> on "<node>" failed: ..." when the failing code is
// a component's), or none for a dead reference already reported.
void reportFailure(std::string_view what, std::exception_ptr failure, const Component* who = nullptr) noexcept;

template <class F>
void guard(std::string_view what, const Component* who, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        reportFailure(what, std::current_exception(), who);
    }
}

template <class F>
void guard(std::string_view what, F&& f) noexcept {
    guard(what, nullptr, std::forward<F>(f));
}

}  // namespace engine
