#include "engine/widgets/Button.h"

namespace engine {

void Button::invoke() {
    if (interactable_ && activeAndEnabled()) listeners_();
}

}  // namespace engine
