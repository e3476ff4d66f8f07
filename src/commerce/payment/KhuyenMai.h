#pragma once
// The promotion badge on the card option: shown, with its text and its shine, exactly while a top-up promotion
// runs (PaymentManager::discount), as the screen opens.
#include "engine/Behaviour.h"

namespace engine {
class Node;
}

class KhuyenMai : public engine::Behaviour {
  public:
    // The badge at the top right corner of `owner`.
    static KhuyenMai& make(engine::Node& owner);
    void awake() override;
};
