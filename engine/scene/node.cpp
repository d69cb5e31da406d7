/*
 * Implements the scene tree: owning children, placing them, passing life-cycle calls down and
 * drawing. A parent owns its children through RefPtr, while parent_ is a plain pointer that has to
 * be cleared whenever the link ends. children_ stays sorted by z order, which insertChild ensures
 * and visit relies on. running_ and entryFinished_ record how far entry has come, so that addChild
 * can bring a late child to the same stage. Actions, timers and listeners live in the Director's
 * services, keyed by the node, and cleanup removes them for a whole subtree.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

RefPtr<Node> Node::create() {
    return make<Node>();
}

Node::~Node() {
    // A child held elsewhere can outlive this node and must not keep a pointer to it.
    for (const RefPtr<Node>& child : children_) child->parent_ = nullptr;
    Director::instance().eventDispatcher().removeEventListenersForTarget(this);
}

// --- Children ---------------------------------------------------------------------------------

void Node::insertChild(RefPtr<Node> child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // upper_bound places the child behind siblings of equal z, so those draw in the order they
    // were added: a new 0 among -1, 0, 0, 5 lands just before the 5.
    auto position = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                     [](int z, const RefPtr<Node>& node) { return z < node->localZOrder_; });
    children_.insert(position, std::move(child));
}

// Refuses a null child, one that already has a parent, and the node itself. The parent link and
// the list are both in place before onEnter, so the child's hooks can use them.
void Node::addChild(RefPtr<Node> child, int localZOrder) {
    if (!child || child->parent_ || child.get() == this) {
        log("addChild: %s", !child ? "no child" : "the child already has a parent");
        return;
    }
    Node* added = child.get();
    added->parent_ = this;
    insertChild(std::move(child), localZOrder);
    if (running_) {
        added->onEnter();
        // Before then, the parent's own entry pass reaches the child.
        if (entryFinished_) added->onEnterTransitionDidFinish();
    }
}

void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    // Set before adding, because addChild may call onEnter at once and the hook should see the
    // tag.
    if (child) child->setTag(tag);
    addChild(std::move(child), localZOrder);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(std::move(child), localZOrder);
}

// The index must be valid. The local reference keeps the child alive until the end, even when the
// list held the last one. Without cleanup, its actions, timers and listeners stay registered, for
// a node that is to be added again.
void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have moved things around; look the child up again.
    auto position = std::find(children_.begin(), children_.end(), child);
    // A hook has already removed the child, so there is no link left to undo.
    if (position == children_.end()) return;
    child->parent_ = nullptr;
    children_.erase(position);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto position = std::find(children_.begin(), children_.end(), child);
    if (position != children_.end()) detachChild(position - children_.begin(), cleanup);
}

// This may release the last reference to the node; a caller without its own must not touch it
// afterwards.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

// Removes just the first match in z order, even if several children share the tag.
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const RefPtr<Node>& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// Searches depth first, looking through a child's whole subtree before its next sibling. A deep
// match under the first child therefore wins over a direct second child of the same name.
Node* Node::findDescendant(const std::string& name) const {
    for (const RefPtr<Node>& child : children_) {
        if (child->name_ == name) return child.get();
        if (Node* found = child->findDescendant(name)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        return;
    }
    std::vector<RefPtr<Node>>& siblings = parent_->children_;
    auto position = std::find(siblings.begin(), siblings.end(), this);
    // Keeps the node alive while it is out of the list. It never exits or enters, but it does go
    // behind siblings of equal z, even when z is unchanged: A in A0, B0, C1 set to 0 gives B, A,
    // C.
    RefPtr<Node> self = *position;
    siblings.erase(position);
    parent_->insertChild(std::move(self), z);
}

// --- Geometry ---------------------------------------------------------------------------------

AffineTransform Node::parentTransform() const {
    // The matrix is cached until transformDirty_ is set again, so a change to position, anchor,
    // size, scale or rotation must set it or the old placement stays in use.
    if (!transformDirty_) return parentTransform_;
    transformDirty_ = false;
    // The anchor is the point that lands on position_. With size 100 x 50, anchor (0.5, 0.5),
    // scale 2, no rotation and position (200, 100), the corner (0, 0) goes to (-50, -25), then
    // (-100, -50), then (100, 50).
    Vec2 anchor{anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    AffineTransform transform = AffineTransform::translation(position_.x, position_.y);
    if (rotation_ != 0) transform = transform * AffineTransform::rotation(rotation_);
    transform = transform * AffineTransform::scaling(scaleX_, scaleY_);
    parentTransform_ = transform * AffineTransform::translation(-anchor.x, -anchor.y);
    return parentTransform_;
}

AffineTransform Node::worldTransform() const {
    AffineTransform transform = parentTransform();
    // Each ancestor is multiplied on the left, as its transform applies after those below it.
    for (const Node* node = parent_; node; node = node->parent_)
        transform = node->parentTransform() * transform;
    return transform;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 localPoint) const {
    return worldTransform().apply(localPoint);
}

// The result is in the parent's space, not the world's, and covers this node's content size
// without its children.
Rect Node::boundingBox() const {
    return parentTransform().apply(Rect({0, 0}, contentSize_));
}

// --- Life in the running scene ----------------------------------------------------------------

// Hooks may add or remove children; walk a copy.
void Node::onEnter() {
    // Set before the children are walked: a child that a hook adds meanwhile is missing from the
    // copy, but addChild sees the flag and enters it. The parent_ test skips children a hook has
    // taken away.
    running_ = true;
    std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children)
        if (child->parent_ == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    entryFinished_ = true;
    std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Children leave before their parent, the reverse of entry, so running_ is still true here
    // while their hooks run.
    std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children)
        if (child->parent_ == this) child->onExit();
    running_ = false;
    entryFinished_ = false;
}

// Works down the subtree whether or not the node is running; detachChild and the Director call it
// after onExit.
void Node::cleanup() {
    RefPtr<Node> self(this);  // the actions or timers may be its last owners
    stopAllActions();
    unscheduleAll();
    Director::instance().eventDispatcher().removeEventListenersForTarget(this);
    std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) child->cleanup();
}

// --- Actions ----------------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
    return Director::instance().actionManager().addAction(std::move(action), this);
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The target test keeps a node from stopping an action that runs on another one.
    if (action && action->target() == this) Director::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().getActionByTag(tag, this);
}

int Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActions(this);
}

// --- Scheduling -------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // The final true makes the timer fire once instead of repeating.
    Director::instance().scheduler().schedule(this, key, std::move(fn), delay, true);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAll() {
    Director::instance().scheduler().unscheduleAllForTarget(this);
}

// --- Drawing ----------------------------------------------------------------------------------

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

// An invisible node hides its whole subtree. Opacity multiplies down the tree: 128 under a parent
// of 128 draws at 128 * 128 / 255 = 64.
void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    AffineTransform world = parentWorld * parentTransform();
    auto opacity = static_cast<uint8_t>(parentOpacity * opacity_ / 255);
    size_t i = 0;
    // The sorted list splits in two: children with negative z are drawn behind the node's own
    // content, and the loop after draw continues from the same index with the rest in front.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, opacity);
}

}  // namespace engine
