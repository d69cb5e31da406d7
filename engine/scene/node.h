#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene graph.
//
// A parent owns its children. Children are kept in drawing order: by local z order, then by
// arrival (a child whose z order changes goes after the siblings of its new z order). Negative
// z orders draw below the parent, the others above it.
//
// Geometry: the node's content is the rectangle (0, 0) to contentSize in its own space. The
// anchor point (a fraction of the content size) sits at `position` in the parent's space; scale
// and rotation (degrees, clockwise positive) turn around it.
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static RefPtr<Node> create();
    Node() = default;
    ~Node() override;

    // --- Children -------------------------------------------------------------------------------
    // Adding a node that already has a parent (or null) logs a line and does nothing.
    void addChild(RefPtr<Node> child, int localZOrder = 0);
    void addChild(RefPtr<Node> child, int localZOrder, int tag);
    void addChild(RefPtr<Node> child, int localZOrder, const std::string& name);
    // `cleanup` stops the child's actions, timers and listeners (and its children's).
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Removes the first child with the tag; nothing when there is none.
    void removeChildByTag(int tag, bool cleanup = true);

    // Direct children only; nullptr when there is none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree below this node (not the node itself).
    Node* findDescendant(const std::string& name) const;
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }

    int localZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- Geometry -------------------------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 position) { changeGeometry(position_, position); }
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Vec2 anchor) { changeGeometry(anchorPoint_, anchor); }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size) { changeGeometry(contentSize_, size); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The x scale, for nodes scaled evenly.
    float scale() const { return scaleX_; }
    void setScaleX(float s) { changeGeometry(scaleX_, s); }
    void setScaleY(float s) { changeGeometry(scaleY_, s); }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { changeGeometry(rotation_, degrees); }

    // Own space -> parent space; kept until the geometry changes.
    AffineTransform parentTransform() const;
    // Own space -> design space (through every ancestor, scene included).
    AffineTransform worldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 localPoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds when rotated).
    Rect boundingBox() const;

    // --- Appearance -----------------------------------------------------------------------------
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // 0 to 255; multiplies down the tree when drawing.
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color3 color() const { return color_; }
    void setColor(Color3 color) { color_ = color; }
    // 1 is normal; dimmed buttons use about 0.5. Applies to this node's own quads.
    float brightness() const { return brightness_; }
    void setBrightness(float brightness) { brightness_ = brightness; }

    // --- Life in the running scene --------------------------------------------------------------
    // Called on the whole subtree when it joins the running scene, parents first.
    virtual void onEnter();
    // After onEnter, once the node's entry has finished (there are no transitions).
    virtual void onEnterTransitionDidFinish();
    // Called on the whole subtree when it leaves the running scene, children first.
    virtual void onExit();
    // Stops the actions, timers and listeners of this node and of its whole subtree.
    virtual void cleanup();
    // In the running scene.
    bool isRunning() const { return running_; }

    // --- Actions (see engine/action) ------------------------------------------------------------
    // Starts the action on this node and returns it; it takes its first step in the next frame.
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    // Stops every action of this node with the tag.
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- Scheduling (see engine/scheduler) ------------------------------------------------------
    // Calls update(dt) every frame, from the next frame on.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Calls fn every `interval` seconds (every frame for 0) until unscheduled. Scheduling a key
    // again replaces its timer.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // The update and every timer of this node.
    void unscheduleAll();

    // --- Drawing --------------------------------------------------------------------------------
    // Draws this node's own content; `world` maps its space to design space and `opacity` is the
    // node's displayed opacity (its own times its parent's).
    virtual void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity);
    // Draws the subtree when visible: children below, the node, children above.
    void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity);

private:
    void insertChild(RefPtr<Node> child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    template <typename T>
    void changeGeometry(T& field, T value) {
        if (field == value) return;  // timelines set the same value again and again
        field = value;
        transformDirty_ = true;
    }

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    int localZOrder_ = 0;
    int tag_ = kNoTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    // Every frame draws every node, most of which have not moved since the last one.
    mutable AffineTransform parentTransform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3 color_;
    float brightness_ = 1;

    bool running_ = false;
    bool entryFinished_ = false;
};

}  // namespace engine
