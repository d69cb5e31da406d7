/*
 * Gives modal dialogs a shared life: init hooks touches and keys, addBackdrop and then addLayout
 * build the picture, bound buttons report presses by tag, and slideAway takes the dialog off the
 * screen. init has to run first, since placing and sliding use the W and H it captures. The flag
 * closing_ ties the parts together: once a way out has set it, button presses and key releases are
 * dropped and no second close can start.
 */
#include "game/shell/base_layer.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "game/shell/layout_fit.h"
#include "game/shell/sound_manager.h"

namespace {
constexpr const char* kBackdropPicture = "games/images_out/black_bg.png";
constexpr float kBackdropScaleY = 4.0f;
}  // namespace

bool BaseLayer::init() {
    engine::Director& director = engine::Director::instance();
    W = director.winSize().width;
    H = director.winSize().height;

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](const engine::Touch& touch) { return TouchBegan(touch); };
    director.eventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);

    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](int keyCode) {
        // Checked here rather than in the hook, so overrides of onKeyReleased need no test of
        // their own.
        if (!closing_) onKeyReleased(keyCode);
    };
    director.eventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
    return true;
}

bool BaseLayer::TouchBegan(const engine::Touch&) {
    return true;
}

void BaseLayer::onKeyReleased(int) {}

engine::Node* BaseLayer::addBackdrop(bool asButton) {
    engine::RefPtr<engine::Node> backdrop;
    if (asButton) {
        backdrop = engine::Button::create(kBackdropPicture);
        // The click handler reads the tag at press time, so binding before addChild sets the tag
        // still reports kBackdropTag.
        if (backdrop) bindButton(static_cast<engine::Button*>(backdrop.get()));
    } else {
        backdrop = engine::Sprite::create(kBackdropPicture);
    }
    if (!backdrop) return nullptr;
    backdrop->setAnchorPoint({0.5f, 0.5f});
    backdrop->setScaleY(kBackdropScaleY);
    backdrop->setPosition(W / 2, H / 2);
    addChild(backdrop, 0, kBackdropTag);
    return backdrop.get();
}

// Call it after addBackdrop: the panel is made touchable only if a backdrop button is already
// there.
engine::Node* BaseLayer::addLayout(const std::string& path) {
    engine::RefPtr<engine::Node> root = engine::LayoutLoader::instance().loadNode(path);
    if (!root) return nullptr;
    addChild(root, 1);
    fitLayoutVertically(root.get(), H);
    // Under a backdrop that closes the dialog, the panel takes the taps that land on it, away
    // from its buttons (drawn above it, they are asked first): only the dark area closes.
    if (dynamic_cast<engine::Button*>(getChildByTag(kBackdropTag))) {
        auto* panel = dynamic_cast<engine::Widget*>(root->getChildByName(kPanelName));
        if (panel) panel->setTouchEnabled(true);
    }
    return root.get();
}

void BaseLayer::slideInFromTop(engine::Node* panel) {
    // The panel must already stand in its final place, because that is where the slide ends.
    if (panel) panel->runAction(engine::slideInFrom(*panel, {panel->position().x, H}, kSlideSeconds));
}

void BaseLayer::slideInFromLeft(engine::Node* panel) {
    if (panel) panel->runAction(engine::slideInFrom(*panel, {-W, panel->position().y}, kSlideSeconds));
}

void BaseLayer::bindButtons(const engine::Node* root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (engine::Widget* button = engine::findWidget(root, name)) bindButton(button);
    }
}

void BaseLayer::bindButton(engine::Widget* button) {
    button->setTouchEnabled(true);
    button->addTouchEventListener([this](engine::Widget* widget, engine::Widget::TouchEventType type) {
        // Acts on the press, not the release, so moving the finger off the button does not cancel
        // the click.
        if (type != engine::Widget::TouchEventType::Began || closing_) return;
        SoundManager::getInstance().playEffect(kClickSound);
        onButtonClick(widget->tag());
    });
}

void BaseLayer::runCloseSequence(const std::function<void()>& notify) {
    runCloseSequence(notify, {0, -H});
}

void BaseLayer::runCloseSequence(const std::function<void()>& notify, engine::Vec2 to) {
    if (closing_) return;
    // Set before notify runs, so a report that tries to close the dialog again stops at the check
    // above.
    closing_ = true;
    removeChildByTag(kBackdropTag);
    if (notify) notify();
    // Goes straight to slideAway: runSlideOut would return at once, as closing_ is already set.
    slideAway(to, kSlideSeconds, {});
}

void BaseLayer::runSlideOut(float seconds, const std::function<void()>& then) {
    if (closing_) return;
    slideAway({0, -H}, seconds, then);
}

void BaseLayer::slideAway(engine::Vec2 to, float seconds, const std::function<void()>& then) {
    closing_ = true;
    // `then` is captured by value because it runs after this call has returned. RemoveSelf stands
    // last, so the dialog is still in its parent while `then` runs.
    runAction(engine::Sequence::create(engine::slideOutTo(to, seconds), engine::CallFunc::create([then] {
                                           if (then) then();
                                       }),
                                       engine::RemoveSelf::create()));
}

namespace {

bool isDialog(const engine::RefPtr<engine::Node>& node) {
    return dynamic_cast<const BaseLayer*>(node.get()) != nullptr;
}

}  // namespace

// Climbs from the node to the root and looks at each level only at the siblings listed after the
// current one. With children A, B, C, where A and C are dialogs, B has a dialog above it (C) and C
// has none. A dialog still sliding out counts until it is removed.
bool hasDialogAbove(const engine::Node* node) {
    if (!node) return false;
    if (std::any_of(node->children().begin(), node->children().end(), isDialog)) return true;
    for (; node->parent(); node = node->parent()) {
        const auto& siblings = node->parent()->children();
        auto self = std::find_if(siblings.begin(), siblings.end(),
                                 [node](const engine::RefPtr<engine::Node>& n) { return n.get() == node; });
        if (self != siblings.end() && std::any_of(self + 1, siblings.end(), isDialog)) return true;
    }
    return false;
}
