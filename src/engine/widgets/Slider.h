#pragma once
// engine::Slider: a value between min and max, set by pressing or dragging along the node (left to right, or
// bottom to top when vertical). The fill node's right (or top) anchor follows the value; the handle node is
// anchored at it.
#include "engine/Ref.h"
#include "engine/widgets/PointerTrack.h"

namespace engine {

class Node;

class Slider : public PointerTrack {
  public:
    float value() const { return value_; }
    void setValue(float v, bool notify = true);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    void setFill(Node* n);
    void setHandle(Node* n);

  protected:
    void follow(float along) override;

  private:
    void refreshVisuals();

    Ref<Node> fill_, handle_;
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false, interactable_ = true;
};

}  // namespace engine
