/*
 * Places a node's rectangle relative to its parent and converts between local, world and screen
 * space. What is stored is the anchored position, z, size delta, anchors, pivot, rotation and
 * scale; local position, size and the matrices are worked out from these at each call, climbing
 * the parents as needed. Setters for world space or another node's space convert their input step
 * by step until it reaches the local setters, which note the change. World space has its origin at
 * the screen's centre with y up, while screen space starts at the top left with y down.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

namespace {
// The Euler angles only read back what was set: the drawing follows the quaternion.
bool sameTurn(const Quat& a, const Quat& b) {
    // The comparison is exact, so q and -q count as different although they turn alike; that costs
    // a needless note but misses no change.
    return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

void Transform::noteChange() {
    node_.noteChange();
}

Vec2 Transform::parentSize() const {
    if (Node* p = node_.parent()) return p->transform().size();
    // A top-level node is laid out against the screen as if that were its parent; with the centre
    // pivot from parentPivot this puts the world origin mid-screen.
    return Engine::screenSize();
}

Vec2 Transform::parentPivot() const {
    if (Node* p = node_.parent()) return p->transform().pivot();
    return {0.5f, 0.5f};
}

Vec2 Transform::anchorOffset() const {
    return anchorOffset(parentSize(), parentPivot());
}

Vec2 Transform::anchorOffset(Vec2 ps, Vec2 pp) const {
    // With stretched anchors the node's own pivot picks the point between them. Example: both
    // anchors at (1, 1) in an 800 by 600 parent with pivot (0.5, 0.5) give an offset of (400,
    // 300).
    Vec2 anchor{lerp(anchorMin_.x, anchorMax_.x, pivot_.x), lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return (anchor - pp) * ps;
}

Vec3 Transform::localPosition() const {
    Vec2 p = anchorOffset() + anchored_;
    return {p.x, p.y, z_};
}

void Transform::setLocalPosition(Vec3 p) {
    // The anchor offset is taken out because localPosition adds it back. The anchors stay as they
    // are, so a later resize of the parent can still move the node.
    change(anchored_, Vec2{p.x, p.y} - anchorOffset());
    change(z_, p.z);
}

void Transform::setLocalX(float x) {
    Vec3 p = localPosition();
    p.x = x;
    setLocalPosition(p);
}

void Transform::setLocalY(float y) {
    Vec3 p = localPosition();
    p.y = y;
    setLocalPosition(p);
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    const Quat q = Quat::euler(degrees);
    if (!sameTurn(rotation_, q)) noteChange();
    // The angles are kept as given even when the rotation is unchanged, so a caller reads back
    // what it set.
    euler_ = degrees;
    rotation_ = q;
}

void Transform::setLocalRotation(const Quat& q) {
    if (!sameTurn(rotation_, q)) noteChange();
    rotation_ = q;
    euler_ = q.toEuler();
}

Vec2 Transform::size() const {
    Vec2 span = anchorMax_ - anchorMin_;
    // Anchors that coincide make the size independent of the parent, which also ends the climb
    // through the ancestors here.
    if (span.x == 0 && span.y == 0) return sizeDelta_;
    // Example: anchors spanning the full width of an 800 wide parent with a size delta of -40 give
    // 760.
    return sizeDelta_ + parentSize() * span;
}

Vec2 Transform::sizeWithin(Vec2 parentSize) const {
    Vec2 span = anchorMax_ - anchorMin_;
    if (span.x == 0 && span.y == 0) return sizeDelta_;
    return sizeDelta_ + parentSize * span;
}

void Transform::setSize(Vec2 s) {
    Vec2 span = anchorMax_ - anchorMin_;
    // The inverse of size(): a width of 760 across a full span of 800 is stored as -40.
    setSizeDelta((span.x == 0 && span.y == 0) ? s : s - parentSize() * span);
}

Affine Transform::localMatrix() const {
    return Affine::trs(localPosition(), rotation_, scale_);
}

Affine Transform::localMatrixWithin(Vec2 parentSize, Vec2 parentPivot) const {
    // Takes the parent's size and pivot from the caller, so a walk down the tree that already has
    // them need not climb for each node.
    const Vec2 p = anchorOffset(parentSize, parentPivot) + anchored_;
    return Affine::trs({p.x, p.y, z_}, rotation_, scale_);
}

Affine Transform::worldMatrix() const {
    // Nothing is cached: each call multiplies the matrices up to the root, so the cost grows with
    // depth.
    if (Node* p = node_.parent()) return p->transform().worldMatrix() * localMatrix();
    return localMatrix();
}

Vec3 Transform::worldPosition() const {
    return worldMatrix().translation();
}

void Transform::setWorldPosition(Vec3 p) {
    if (Node* parent = node_.parent()) p = parent->transform().worldMatrix().inverse().apply(p);
    setLocalPosition(p);
}

Quat Transform::worldRotation() const {
    if (Node* p = node_.parent()) return p->transform().worldRotation() * rotation_;
    return rotation_;
}

void Transform::setWorldRotation(const Quat& q) {
    if (Node* p = node_.parent()) {
        // World rotation is the parent's times the local one, so the parent's inverse has to stand
        // on the left.
        setLocalRotation(p->transform().worldRotation().inverse() * q);
    } else {
        setLocalRotation(q);
    }
}

Vec3 Transform::lossyScale() const {
    Affine w = worldMatrix();
    // A column's length has no sign, so a mirrored scale of -2 reads as 2.
    auto column = [&](int c) { return Vec3{w.m[0][c], w.m[1][c], w.m[2][c]}.length(); };
    return {column(0), column(1), column(2)};
}

Vec3 Transform::positionIn(const Node& space) const {
    return space.transform().worldMatrix().inverse().apply(worldPosition());
}

void Transform::setPositionIn(const Node& space, Vec3 p) {
    setWorldPosition(space.transform().worldMatrix().apply(p));
}

Quat Transform::rotationIn(const Node& space) const {
    return space.transform().worldRotation().inverse() * worldRotation();
}

void Transform::setRotationIn(const Node& space, const Quat& q) {
    setWorldRotation(space.transform().worldRotation() * q);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat turn = Quat::axisAngle(axis, degrees);
    Vec3 p = worldPosition();
    // Turns the offset from the point, which keeps the distance to it; the same turn is then put
    // before the world rotation, so it acts about world axes.
    setWorldPosition(point + turn.rotate(p - point));
    setWorldRotation(turn * worldRotation());
}

Vec3 Transform::screenToWorld(Vec2 p) {
    Vec2 screen = Engine::screenSize();
    // On an 800 by 600 screen the corner (0, 0) becomes (-400, 300, 0).
    return {p.x - screen.x * 0.5f, screen.y * 0.5f - p.y, 0};
}

Vec2 Transform::worldToScreen(Vec3 w) {
    Vec2 screen = Engine::screenSize();
    return {w.x + screen.x * 0.5f, screen.y * 0.5f - w.y};
}

Vec3 Transform::screenToLocal(Vec2 p) const {
    return worldMatrix().inverse().apply(screenToWorld(p));
}

Rect Transform::screenRectOf(const Affine& world, Vec2 size, Vec2 pivot) {
    return screenRectOf(world, size, pivot, Engine::screenSize());
}

Rect Transform::screenRectOf(const Affine& world, Vec2 size, Vec2 pivot, Vec2 screen) {
    if (world.m[0][1] == 0 && world.m[1][0] == 0) {  // not turned in the screen plane: two corners do
        float sx = world.m[0][0], sy = world.m[1][1];
        float ax = world.apply({-pivot.x * size.x, 0}).x, bx = ax + sx * size.x;
        float ay = world.m[1][3] + sy * (-pivot.y * size.y), by = ay + sy * size.y;
        // A negative scale swaps the corners, so they are sorted before the width and height are
        // taken. Example: 100 by 50 with a centred pivot at the world origin of an 800 by 600
        // screen gives x 350, y 275.
        float minX = std::min(ax, bx), maxX = std::max(ax, bx), minY = std::min(ay, by), maxY = std::max(ay, by);
        return {minX + screen.x * 0.5f, screen.y * 0.5f - maxY, maxX - minX, maxY - minY};
    }
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    // A turned rectangle gets the upright box around its four corners, which is larger than the
    // shape itself; coversOnScreen tests the shape.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec3 c : {Vec3{x0, y0}, Vec3{x1, y0}, Vec3{x0, y1}, Vec3{x1, y1}}) {
        Vec3 w = world.apply(c);
        float sx = w.x + screen.x * 0.5f, sy = screen.y * 0.5f - w.y;
        minX = std::min(minX, sx), maxX = std::max(maxX, sx);
        minY = std::min(minY, sy), maxY = std::max(maxY, sy);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Transform::coversOnScreen(const Affine& world, Vec2 size, Vec2 pivot, Vec2 p) {
    return coversOnScreen(world, size, pivot, p, Engine::screenSize());
}

bool Transform::coversOnScreen(const Affine& world, Vec2 size, Vec2 pivot, Vec2 p, Vec2 screen) {
    if (world.m[0][1] == 0 && world.m[1][0] == 0) return screenRectOf(world, size, pivot, screen).contains(p);
    // The local point (u, v) of the rectangle's plane that projects onto p: the x and y rows of the matrix.
    const float a = world.m[0][0], b = world.m[0][1], c = world.m[1][0], d = world.m[1][1];
    const float det = a * d - b * c;
    // Seen edge-on or scaled to almost nothing, the rectangle has no usable inverse and covers no
    // point; this also avoids dividing by zero.
    if (std::fabs(det) < 1e-6f) return false;
    const float wx = p.x - screen.x * 0.5f - world.m[0][3], wy = screen.y * 0.5f - p.y - world.m[1][3];
    // Solves a*u + b*v = wx and c*u + d*v = wy. For a quarter turn with a = 0, b = -1, c = 1, d =
    // 0, a point 10 to the right of the pivot gives u = 0, v = -10.
    const float u = (d * wx - b * wy) / det, v = (a * wy - c * wx) / det;
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    return u >= x0 && u <= x0 + size.x && v >= y0 && v <= y0 + size.y;
}

Rect Transform::screenRect() const {
    return screenRectOf(worldMatrix(), size(), pivot_);
}

float Transform::screenAngle() const {
    Vec3 x = worldMatrix().applyVector({1, 0, 0});
    // The angle of the local x axis in degrees, from -180 to 180, counterclockwise positive
    // because world y points up.
    return std::atan2(x.y, x.x) * 180.0f / 3.14159265358979323846f;
}

}  // namespace engine
