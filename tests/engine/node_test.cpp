/*
 * Builds small node trees and checks their order, geometry, drawing and life in the scene. Child
 * order is read back through tags, and drawing order through a renderer that stores quads instead
 * of showing them, with brightness used as an identifying mark. Geometry is checked by mapping
 * points and by comparing a changed node with a newly built one. Nodes become running only under
 * the running scene, so tests of entry and drawing start a scene and tick the backend.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "engine_test.h"

using namespace engine;

namespace {

std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const auto& child : parent.children()) tags.push_back(child->tag());
    return tags;
}

// Rotation goes through rounded sines and cosines, so points are compared within a thousandth.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// Remembers what it draws, in order.
class RecordingRenderer : public Renderer {
public:
    // Stores a copy, so the quads can be inspected after the frame.
    void drawQuad(const Quad& quad) override { quads.push_back(quad); }
    std::vector<Quad> quads;
};

// A node that draws one quad of its content size, tagged through its brightness.
class Marker : public Node {
public:
    explicit Marker(float mark) { setBrightness(mark); }
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override {
        Quad quad;
        quad.transform = world;
        quad.opacity = opacity;
        // Brightness is free to serve as a mark because nothing here looks at the picture itself.
        quad.brightness = brightness();
        renderer.drawQuad(quad);
    }
};

// Counts its entries; on entering, it may add a sibling that counts too.
class Entering : public Node {
public:
    Entering(int& finished, bool addsSibling) : finished_(finished), addsSibling_(addsSibling) {}
    void onEnter() override {
        Node::onEnter();
        // Changes the parent's child list while that parent is still entering its children. The
        // new node gets `false`, or each sibling would add another without end.
        if (addsSibling_) parent()->addChild(make<Entering>(finished_, false));
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        ++finished_;
    }

private:
    int& finished_;
    bool addsSibling_;
};

}  // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenByZOrderThenArrivalAndLookups) {
    auto root = Node::create();
    root->addChild(Node::create(), 1, 10);
    root->addChild(Node::create(), -1, 11);
    root->addChild(Node::create(), 1, 12);
    root->addChild(Node::create(), 0, "middle");
    // The z-orders are -1, 0, 1 and 1. The child added by name has no tag, and the two equals keep
    // their order of arrival.
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{11, Node::kNoTag, 10, 12}));

    // The value is the one it already has, and still the call counts as a new arrival at that
    // z-order.
    root->getChildByTag(10)->setLocalZOrder(1);  // goes after its equals
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{11, Node::kNoTag, 12, 10}));

    auto grandchild = Node::create();
    grandchild->setName("deep");
    root->getChildByName("middle")->addChild(grandchild);
    // Lookup by name covers direct children only, while `findDescendant` goes deeper.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->findDescendant("deep"), grandchild.get());
    EXPECT_EQ(grandchild->parent(), root->getChildByName("middle"));

    root->removeChildByTag(11);
    // No child has this tag, and the call must simply do nothing.
    root->removeChildByTag(99);
    EXPECT_EQ(root->getChildByTag(11), nullptr);
    root->addChild(grandchild);  // already has a parent: refused
    EXPECT_EQ(grandchild->parent()->name(), "middle");
    // The test still holds the grandchild but not its parent, so the parent dies here and must
    // clear the pointer back to itself.
    root->removeAllChildren();
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(grandchild->parent(), nullptr);  // its parent went, it stays ours
}

TEST_F(NodeTest, TransformsAndConversions) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise
    parent->addChild(child);

    // The child's centre sits at its position; its local +x points down after a clockwise turn.
    expectNear(child->convertToWorldSpace({20, 10}), {120, 200});
    expectNear(child->convertToWorldSpace({30, 10}), {120, 180});
    expectNear(child->convertToNodeSpace({120, 180}), {30, 10});
    // In the parent's space, without its scale: 40 x 20 turned by 90 degrees is 20 x 40 around
    // (10, 0), so the corner is at (0, -20).
    Rect box = child->boundingBox();
    EXPECT_NEAR(box.minX(), 0, 1e-3);
    EXPECT_NEAR(box.minY(), -20, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);

    child->setScale(0);  // no inverse: conversions stay finite
    Vec2 p = child->convertToNodeSpace({1, 1});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// The parent transform is kept between frames: every setter of the geometry must refresh it.
TEST_F(NodeTest, EveryGeometrySetterMovesTheNode) {
    const std::vector<std::pair<const char*, std::function<void(Node&)>>> changes = {
        {"position", [](Node& n) { n.setPosition(5, 7); }},
        {"anchor",
         [](Node& n) {
             n.setAnchorPoint({1, 1});
         }},
        {"content size",
         [](Node& n) {
             n.setContentSize({30, 10});
         }},
        {"scale x", [](Node& n) { n.setScaleX(3); }},
        {"scale y", [](Node& n) { n.setScaleY(3); }},
        {"scale", [](Node& n) { n.setScale(3); }},
        {"rotation", [](Node& n) { n.setRotation(45); }},
    };
    for (const auto& [what, change] : changes) {
        auto node = Node::create();
        node->setContentSize({20, 20});
        node->setAnchorPoint({0.5f, 0.5f});
        // Reading the position once builds the kept transform, so a setter that left it stale
        // would give the same point again. The point lies off the anchor so that scaling and
        // turning move it too: it starts at (-8, -9), and a scale of 3 takes it to (-24, -27).
        Vec2 before = node->convertToWorldSpace({2, 1});
        change(*node);
        Vec2 after = node->convertToWorldSpace({2, 1});
        EXPECT_NE(before, after) << what;
        // Gets the same values before its transform is first read, so nothing old can be in it.
        // The same inputs go through the same arithmetic, which allows an exact comparison.
        auto fresh = Node::create();
        fresh->setContentSize(node->contentSize());
        fresh->setAnchorPoint(node->anchorPoint());
        fresh->setPosition(node->position());
        fresh->setScale(node->scaleX(), node->scaleY());
        fresh->setRotation(node->rotation());
        EXPECT_EQ(node->parentTransform(), fresh->parentTransform()) << what;
    }
}

TEST_F(NodeTest, GeometryHelpers) {
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersects(Rect(10, 10, 5, 5)));  // touching counts
    EXPECT_FALSE(Rect(0, 0, 9, 9).intersects(Rect(10, 10, 5, 5)));
    EXPECT_TRUE(Rect(0, 0, 10, 10).containsPoint({10, 0}));
    // The union spans x from 0 to 6 and y from -2 to 1, hence a size of 6 x 3.
    EXPECT_EQ(Rect(0, 0, 1, 1).unionWith(Rect(5, -2, 1, 1)), Rect(0, -2, 6, 3));
    // Unequal scales combined with a turn make the order of the factors matter, so an inverse that
    // undid them in the wrong order would miss the point.
    AffineTransform t = AffineTransform::translation(3, 4) * AffineTransform::rotation(30) *
                        AffineTransform::scaling(2, 0.5f);
    expectNear((t.inverse() * t).apply(Vec2{7, -9}), {7, -9});
    EXPECT_FLOAT_EQ((Vec2{3, 4}.length()), 5);
    EXPECT_FLOAT_EQ((Vec2{1, 1}.distance({4, 5})), 5);
}

TEST_F(NodeTest, DrawingOrderVisibilityAndOpacityCascade) {
    RecordingRenderer recorder;
    director().setRenderer(&recorder);
    Scene* scene = startScene();
    auto parent = make<Marker>(1);
    parent->setOpacity(128);
    parent->addChild(make<Marker>(3), 1);
    // A negative z-order puts this child behind its parent, so mark 0 is drawn before mark 1.
    parent->addChild(make<Marker>(0), -1);
    auto hidden = make<Marker>(9);
    hidden->setVisible(false);
    // Visible itself, but under a hidden node: neither 9 nor 10 may show up.
    hidden->addChild(make<Marker>(10));
    parent->addChild(hidden, 2);
    auto halfOpaque = make<Marker>(4);
    halfOpaque->setOpacity(128);
    parent->addChild(halfOpaque, 3);
    scene->addChild(parent);

    // Drops whatever earlier ticks recorded, so the indices below refer to one frame.
    recorder.quads.clear();
    backend.step();
    std::vector<float> order;
    for (const Quad& quad : recorder.quads) order.push_back(quad.brightness);
    EXPECT_EQ(order, (std::vector<float>{0, 1, 3, 4}));
    EXPECT_EQ(recorder.quads[0].opacity, 128);
    // Opacities multiply down the tree: 128 * 128 / 255 is about 64.25, kept as 64. The first quad
    // has full opacity of its own and takes the parent's 128.
    EXPECT_EQ(recorder.quads[3].opacity, 64);
    // The recorder is a local, so the director must let go of its address before the test ends.
    director().setRenderer(nullptr);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = startScene();
    auto branch = Node::create();
    auto leaf = Node::create();
    branch->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    scene->addChild(branch);
    EXPECT_TRUE(leaf->isRunning());
    // The whole branch leaves, so the leaf stops running too, although it is still attached to its
    // own parent.
    branch->removeFromParent(false);
    EXPECT_FALSE(leaf->isRunning());

    // A node added while its parent enters finishes its entry once.
    int finished = 0;
    auto next = Scene::create();
    next->addChild(make<Entering>(finished, true));
    director().replaceScene(next);
    backend.step();
    EXPECT_EQ(next->children().size(), 2u);
    // One for the original and one for the sibling added midway. A sibling missed by the parent's
    // pass would leave 1, and one finished both on being added and by that pass would make 3.
    EXPECT_EQ(finished, 2);
}

TEST_F(NodeTest, SpriteCountsOneQuad) {
    // This fixture sets no asset root of its own, and the sprites need one to find their picture.
    director().fileUtils().setAssetRoot(VINTARO_ENGINE_FIXTURES);
    Scene* scene = startScene();
    for (int i = 0; i < 3; ++i) scene->addChild(Sprite::create("pic.png"));
    scene->addChild(Node::create());
    backend.step();
    // One quad per sprite, even with a shared picture, and none for the plain node.
    EXPECT_EQ(backend.renderer().lastFrameQuads(), 3u);

    // Without drawing the frames go on and the counts stand still, until drawing is back.
    backend.setDrawing(false);
    uint64_t drawn = backend.renderer().frames();
    // Added while nothing is drawn, to show that the tree still changes and that the next drawn
    // frame includes it.
    scene->addChild(Sprite::create("pic.png"));
    backend.step();
    EXPECT_EQ(backend.renderer().frames(), drawn);
    backend.setDrawing(true);
    backend.step();
    // Counts the last frame alone: 4 sprites give 4, not a running total of 7.
    EXPECT_EQ(backend.renderer().lastFrameQuads(), 4u);
}
