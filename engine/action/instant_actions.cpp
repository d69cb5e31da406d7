/*
 * Actions whose whole work is one call to perform(): calling a function, removing the node, or
 * showing or hiding it. An empty function is skipped; the node actions need target_ to be set when
 * perform() runs.
 */
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return make<CallFunc>(std::move(fn));
}

void CallFunc::perform() {
    if (fn_) fn_();
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return make<CallFuncN>(std::move(fn));
}

void CallFuncN::perform() {
    if (fn_) fn_(target_);
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return make<RemoveSelf>(cleanup);
}

void RemoveSelf::perform() {
    // With cleanup this stops the action itself, so nothing may follow the call.
    target_->removeFromParent(cleanup_);
}

RefPtr<Show> Show::create() {
    return make<Show>();
}

void Show::perform() {
    target_->setVisible(true);
}

RefPtr<Hide> Hide::create() {
    return make<Hide>();
}

void Hide::perform() {
    target_->setVisible(false);
}

}  // namespace engine
