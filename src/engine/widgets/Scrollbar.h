#pragma once
// engine::Scrollbar: a position 0..1 and a handle whose length is the visible share (size). Dragging along it
// moves the position; a ScrollView keeps it in step with its content.
#include "engine/Ref.h"
#include "engine/widgets/PointerTrack.h"

namespace engine {

class Node;

class Scrollbar : public PointerTrack {
  public:
    Scrollbar() { vertical_ = true; }
    float value() const { return value_; }
    void setValue(float v, bool notify = true);
    float size() const { return size_; }
    void setSize(float s);
    void setHandle(Node* n);

  protected:
    void follow(float along) override;

  private:
    void refreshHandle();

    Ref<Node> handle_;
    float value_ = 0, size_ = 0.2f;
};

}  // namespace engine
