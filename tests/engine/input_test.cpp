/*
 * Feeds touches, keys and named events through the headless backend and the dispatcher, and
 * compares the order in which listeners are called. Touch and key listeners are mostly bound to
 * nodes, so the drawing order decides who hears first and a hidden or detached node hears nothing.
 * A touch goes down the order until a listener claims and swallows it, and its later phases go to
 * the claimers alone. Keys are not consumed this way, and custom events follow the order of
 * registration. Callbacks append to one list in the fixture, which `takeEvents` hands over and
 * empties.
 */
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine_test.h"

using namespace engine;

namespace {

class InputTest : public EngineTest {
protected:
    EventDispatcher& dispatcher() { return director().eventDispatcher(); }

    // A touch listener on the node that records every phase under `name` and claims every touch
    // when `claims` is set.
    EventListenerTouchOneByOne* listenTouches(Node* node, std::string name, bool claims = true,
                                              bool swallows = true) {
        auto listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name and flag are captured by copy because the callbacks run long after this call
        // has returned. The returned value decides whether this listener gets the later phases of
        // the touch.
        listener->onTouchBegan = [=, this](const Touch&) {
            events.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [=, this](const Touch&) { events.push_back(name + " moved"); };
        listener->onTouchEnded = [=, this](const Touch&) { events.push_back(name + " ended"); };
        listener->onTouchCancelled = [=, this](const Touch&) { events.push_back(name + " cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        // A non-owning pointer: the registration keeps the listener alive once the local owner is
        // gone.
        return listener.get();
    }

    void listenKeys(Node* node, std::string name) {
        auto listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [=, this](int key) { events.push_back(name + " " + std::to_string(key)); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    }

    // A layer with a button child, like a screen or a dialog.
    Node* addLayer(Node* parent, int z, const std::string& name) {
        auto layer = Layer::create();
        auto button = Node::create();
        // The listeners are bound before the nodes are attached to the scene. The order is
        // therefore not fixed by registration: the layer registers first, yet its button, drawn
        // over it, is asked first.
        listenTouches(layer.get(), name);
        listenTouches(button.get(), name + " button");
        layer->addChild(button);
        parent->addChild(layer, z);
        return layer.get();
    }

    // Leaves the list empty, so each check sees only what happened since the last one.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(InputTest, WhatIsDrawnOnTopIsAskedFirstAndSwallowingStopsTheSearch) {
    Scene* scene = startScene();
    addLayer(scene, 0, "screen");
    Node* dialog = addLayer(scene, 10, "dialog");
    Node* upper = addLayer(scene, 20, "upper");

    // No callback looks at the touch point, so the drawing order alone decides. The upper button
    // claims and swallows, and even its own layer hears nothing.
    backend.tap({5, 5});
    EXPECT_EQ(takeEvents(), (Events{"upper button began", "upper button ended"}));

    // A button that does not claim passes the touch to the layer under it.
    upper->removeFromParent();
    auto passive = Node::create();
    listenTouches(passive.get(), "passive", false);
    // Placed over the dialog's button. It is asked first but declines, so it gets no move or end,
    // while the button below claims the touch and gets both.
    dialog->addChild(passive, 5);
    backend.touchDown({5, 5});
    backend.touchMove({6, 6});
    backend.touchUp({6, 6});
    EXPECT_EQ(takeEvents(),
              (Events{"passive began", "dialog button began", "dialog button moved", "dialog button ended"}));

    // Hidden layers and nodes outside the running scene hear nothing.
    dialog->setVisible(false);
    auto offstage = Node::create();
    listenTouches(offstage.get(), "offstage");
    backend.tap({5, 5});
    EXPECT_EQ(takeEvents(), (Events{"screen button began", "screen button ended"}));
}

TEST_F(InputTest, NonSwallowingClaimersAllFollowTheTouch) {
    Scene* scene = startScene();
    auto below = Node::create();
    auto above = Node::create();
    scene->addChild(below, 1);
    scene->addChild(above, 2);
    listenTouches(below.get(), "below");
    // Claims without swallowing, so the search goes on to the node below and both become claimers
    // of the same touch.
    listenTouches(above.get(), "above", true, false);
    backend.touchDown({0, 0});
    backend.touchMove({1, 0});
    // A new touch while one is down cancels the old one first.
    backend.touchDown({2, 0});
    EXPECT_EQ(takeEvents(), (Events{"above began", "below began", "above moved", "below moved",
                                    "above cancelled", "below cancelled", "above began", "below began"}));
}

TEST_F(InputTest, ListenersMayComeAndGoDuringADispatch) {
    Scene* scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    auto late = Node::create();
    scene->addChild(late, 5);
    // A plain pointer, since the test drops its own share further down and the scene is then left
    // as the owner. An owning capture in the node's own listener could keep the node alive.
    Node* raw = node.get();
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&, raw](const Touch&) {
        events.push_back("node began");
        // This may destroy the node, and its listener is dropped while its callback is still
        // running. The lines after it still use the captures, so the dispatcher has to keep the
        // listener until the callback returns.
        raw->removeFromParent();            // its own node, and with it this listener
        listenTouches(late.get(), "late");  // hears the next touch only
        // The touch is claimed, but no end is recorded for it: the claimer is gone by the time the
        // finger lifts.
        return true;
    };
    listener->onTouchEnded = [&](const Touch&) { events.push_back("node ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node.get());
    // From here on, removal from the scene inside the callback lets go of the node for good.
    node.reset();
    // The first tap reaches only the old listener, although the new one sits on a higher node. The
    // second tap finds only the new one.
    backend.tap({0, 0});
    backend.tap({0, 0});
    EXPECT_EQ(takeEvents(), (Events{"node began", "late began", "late ended"}));
}

TEST_F(InputTest, KeyReleaseReachesEveryListener) {
    Scene* scene = startScene();
    Node* screen = addLayer(scene, 0, "screen");
    Node* dialog = addLayer(scene, 10, "dialog");
    Node* stacked = addLayer(scene, 20, "stacked");
    listenKeys(screen, "screen");
    listenKeys(dialog, "dialog");
    listenKeys(stacked, "stacked");
    // The layers' touch listeners swallow, but that has no bearing on keys. The 6 in the expected
    // lines is the value of `KEY_BACK`.
    backend.keyRelease(KEY_BACK);
    EXPECT_EQ(takeEvents(), (Events{"stacked 6", "dialog 6", "screen 6"}));
}

TEST_F(InputTest, WhileTheOverlayShowsItAloneHearsTouchesAndKeys) {
    Scene* scene = startScene();
    listenKeys(addLayer(scene, 0, "screen"), "screen");
    auto first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [this](const Touch&) {
        events.push_back("fixed began");
        return false;
    };
    // Fixed priority -1 is asked before the listeners bound to nodes, as the later tap shows, but
    // even this one is shut out while the overlay is visible.
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    auto overlay = Layer::create();
    auto button = Node::create();
    listenTouches(button.get(), "overlay button", false);  // claims nothing, and still nothing else hears
    overlay->addChild(button);
    listenKeys(overlay.get(), "overlay");
    director().setOverlay(overlay);

    backend.tap({5, 5});
    backend.keyRelease(KEY_BACK);
    EXPECT_EQ(takeEvents(), (Events{"overlay button began", "overlay 6"}));

    // Hiding gives input back to the scene at once, with no tick between. The fixed listener
    // declines, so the touch travels on to the screen's button.
    overlay->setVisible(false);
    backend.tap({5, 5});
    EXPECT_EQ(takeEvents(), (Events{"fixed began", "screen button began", "screen button ended"}));
    // Made visible again first, so that the silence of the overlay below is due to its removal and
    // not to its being hidden.
    overlay->setVisible(true);
    director().setOverlay(nullptr);
    backend.keyRelease(KEY_BACK);
    EXPECT_EQ(takeEvents(), (Events{"screen 6"}));
}

TEST_F(InputTest, CustomEventsInRegistrationOrderAndRemovalByNameAndNode) {
    Scene* scene = startScene();
    auto owner = Node::create();
    scene->addChild(owner);
    auto record = [this](std::string name) {
        // Copies the name, as the parameter of the outer lambda is gone when the event arrives.
        return [this, name](const std::string& payload) { events.push_back(name + ":" + payload); };
    };
    dispatcher().addCustomEventListener("checkpay", record("first"));
    auto bound = EventListenerCustom::create("checkpay", record("bound"));
    // Binding to a node ties the listener's life to that node but does not change its turn: it
    // stays between the first and the third.
    dispatcher().addEventListenerWithSceneGraphPriority(bound, owner.get());
    dispatcher().addCustomEventListener("checkpay", record("third"));
    dispatcher().addCustomEventListener("watchvedio", record("video"));

    dispatcher().dispatchCustomEvent("checkpay", "gems25.ori");
    EXPECT_EQ(takeEvents(), (Events{"first:gems25.ori", "bound:gems25.ori", "third:gems25.ori"}));

    owner->removeFromParent();
    dispatcher().dispatchCustomEvent("checkpay", "x");
    EXPECT_EQ(takeEvents(), (Events{"first:x", "third:x"}));

    // Removes the remaining listeners of that one name. The other name still has its listener,
    // which the last dispatch proves.
    dispatcher().removeCustomEventListeners("checkpay");
    dispatcher().dispatchCustomEvent("checkpay", "y");
    dispatcher().dispatchCustomEvent("watchvedio", "paysuccess");
    EXPECT_EQ(takeEvents(), (Events{"video:paysuccess"}));
}

TEST_F(InputTest, CustomListenerMayRemoveOthersAndAddNewOnesWhileDispatching) {
    // Captured by reference below, because the pointer is filled in only after the first listener
    // exists. It must be set before the dispatch.
    EventListenerCustom* second = nullptr;
    dispatcher().addCustomEventListener("e", [&](const std::string&) {
        events.push_back("first");
        dispatcher().removeEventListener(second);
        dispatcher().addCustomEventListener("e", [&](const std::string&) { events.push_back("added"); });
    });
    second =
        dispatcher().addCustomEventListener("e", [&](const std::string&) { events.push_back("second"); });
    // The dispatch is already under way when the list changes: the removed listener is skipped
    // although its turn had not come, and the added one waits for a later dispatch.
    dispatcher().dispatchCustomEvent("e");
    EXPECT_EQ(takeEvents(), (Events{"first"}));
    // Takes away the first listener and the one added during the dispatch. The second is already
    // gone, so the count reaches zero.
    dispatcher().removeCustomEventListeners("e");
    EXPECT_EQ(dispatcher().size(), 0);
}
