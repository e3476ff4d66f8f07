#pragma once
// One transform for screen layout and simple 3D. The anchored position (with z) is what is stored; the local
// position is derived from it through the parent's rectangle, the anchors and the pivot, so a node anchored to a
// corner follows that corner when the screen height changes.
//
// Units: the screen is 1280 units wide and screen height x 1280 / screen width high; world coordinates have
// their origin at the centre of the screen, x to the right, y upwards.
#include <utility>

#include "engine/Math.h"

namespace engine {

class Node;

class Transform {
  public:
    explicit Transform(Node& node) : node_(node) {}

    // Local position relative to the parent's pivot.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    void setLocalX(float x);
    void setLocalY(float y);

    // Position of the pivot relative to the anchor reference point in the parent's rectangle.
    Vec2 anchoredPosition() const { return anchored_; }
    void setAnchoredPosition(Vec2 p) { change(anchored_, p); }
    float z() const { return z_; }

    Vec3 localEulerAngles() const { return euler_; }
    void setLocalEulerAngles(Vec3 degrees);
    Quat localRotation() const { return rotation_; }
    void setLocalRotation(const Quat& q);

    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { change(scale_, s); }

    // The rectangle: with both anchors equal the size is sizeDelta; stretched anchors add the parent's span.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s) { change(sizeDelta_, s); }
    Vec2 size() const;
    void setSize(Vec2 s);  // sets sizeDelta so that size() == s
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { change(pivot_, p); }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(Vec2 min, Vec2 max) {
        change(anchorMin_, min);
        change(anchorMax_, max);
    }
    void setAnchor(Vec2 a) { setAnchors(a, a); }

    // What size() and localMatrix() give under a parent of that size and pivot (the screen's, {0.5, 0.5}, at the top
    // level): a walk down the tree has them at hand, where size() and localMatrix() ask up the parent chain.
    Vec2 sizeWithin(Vec2 parentSize) const;
    Affine localMatrixWithin(Vec2 parentSize, Vec2 parentPivot) const;

    // World values, computed on demand from the parent chain.
    Affine localMatrix() const;
    Affine worldMatrix() const;
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Quat worldRotation() const;
    void setWorldRotation(const Quat& q);
    Vec3 worldEulerAngles() const { return worldRotation().toEuler(); }
    void setWorldEulerAngles(Vec3 degrees) { setWorldRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;
    // Position and rotation in the space of another node (an ancestor: a 3D table's root under its turned and
    // scaled view), so a scene's sizes and places read the same whatever the view does.
    Vec3 positionIn(const Node& space) const;
    void setPositionIn(const Node& space, Vec3 p);
    Quat rotationIn(const Node& space) const;
    void setRotationIn(const Node& space, const Quat& q);
    // Turns the node about an axis through a world point (axis in world space).
    void rotateAround(Vec3 point, Vec3 axis, float degrees);

    // Between screen units (y down from the top-left corner) and world coordinates (y up from the centre).
    static Vec3 screenToWorld(Vec2 screenPoint);
    static Vec2 worldToScreen(Vec3 world);
    // A screen point in this node's local space (z = 0 plane of the screen).
    Vec3 screenToLocal(Vec2 screenPoint) const;

    // The node's rectangle on screen (bounding box of its corners) and the turn of its x axis in degrees.
    Rect screenRect() const;
    float screenAngle() const;
    static Rect screenRectOf(const Affine& world, Vec2 size, Vec2 pivot);
    static Rect screenRectOf(const Affine& world, Vec2 size, Vec2 pivot, Vec2 screen);
    // Whether a screen point lies on the rectangle as it is drawn: turned with the node (the projection drops
    // depth), not on the box around it. A rectangle seen edge-on covers nothing.
    static bool coversOnScreen(const Affine& world, Vec2 size, Vec2 pivot, Vec2 screenPoint);
    static bool coversOnScreen(const Affine& world, Vec2 size, Vec2 pivot, Vec2 screenPoint, Vec2 screen);

  private:
    // Stores the value and, when it differs from the old one, notes a change of the node (Node::noteChange).
    template <class T, class U>
    void change(T& field, U&& value) {
        if (!(field == value)) noteChange();
        field = std::forward<U>(value);
    }
    void noteChange();
    Vec2 anchorOffset() const;  // anchor reference point relative to the parent's pivot
    Vec2 anchorOffset(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 parentSize() const;
    Vec2 parentPivot() const;

    Node& node_;
    Vec2 anchored_{};
    float z_ = 0;
    Vec3 euler_{};
    Quat rotation_{};
    Vec3 scale_{1, 1, 1};
    Vec2 sizeDelta_{};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
};

}  // namespace engine
