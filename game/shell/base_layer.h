#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/ref.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class Sprite;
}

// The base of every modal dialog.
//
// While it is in the running scene a dialog claims every touch that reaches it (TouchBegan
// returns true by default), so nothing under it reacts; what is drawn above it (its own buttons,
// a dialog stacked on it) is asked first. Key releases reach its back-key hook and are never
// swallowed: one back press reaches every open dialog and the screen in the same dispatch.
//
// The protected helpers are the conventions the dialogs share: the backdrop, the layout at z 1
// fitted to the screen's height, the panel's slide-in, buttons dispatched by tag when pressed,
// and the close sequence. A dialog stays a child, with its tag, during its 0.2 s slide-out; it
// still swallows touches then, but its buttons and its back-key hook are done: a second press
// must not report twice.
class BaseLayer : public engine::Layer {
public:
    static constexpr int kBackdropTag = 65553;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr const char* kClickSound = "ogg/3_btn_click.ogg";
    // The layout's panel, which slides in.
    static constexpr const char* kPanelName = "bg";

    // Sets up the modal touch listener and the back-key hook. Every dialog calls it first from
    // its own init and gives up when it fails.
    virtual bool init();

    // A touch that starts while the dialog is in the running scene and nothing above claimed it;
    // true claims it.
    virtual bool TouchBegan(const engine::Touch& touch);
    // Every key release while the dialog is in the running scene; dialogs act on KEY_BACK only.
    virtual void onKeyReleased(int keyCode);

protected:
    // The screen size in design units, captured by init.
    float W = 0;
    float H = 0;

    // The darkening backdrop (tag kBackdropTag), under the layout; `asButton` makes it a button
    // that takes touches (the settings dialog closes on it), and then the panel of the layout
    // added after it takes the touches that land on it.
    engine::Node* addBackdrop(bool asButton = false);
    // Loads the layout, adds its root at z 1 and fits it to the screen's height; nullptr, with
    // the loader's log line, when it is missing.
    engine::Node* addLayout(const std::string& path);
    // Moves the panel off the top (or the left) edge and back to where the layout put it.
    void slideInFromTop(engine::Node* panel);
    void slideInFromLeft(engine::Node* panel);

    // Gives each named widget under root the click handler: on press it plays the click sound and
    // calls onButtonClick with the widget's tag. A name that is not there is skipped.
    void bindButtons(const engine::Node* root, std::initializer_list<const char*> names);
    void bindButton(engine::Widget* button);
    // The tag of a pressed button.
    virtual void onButtonClick(int /*tag*/) {}

    // Removes the backdrop, calls notify (the delegate's report, may be empty), then slides the
    // dialog to `to` (default (0, -H)) over 0.2 s and removes it from its parent.
    void runCloseSequence(const std::function<void()>& notify = {});
    void runCloseSequence(const std::function<void()>& notify, engine::Vec2 to);
    // Slides the dialog, backdrop and all, to (0, -H) over `seconds`, then calls `then` (may be
    // empty) and removes it: the way out of dialogs that report after their slide, or not at all.
    void runSlideOut(float seconds = kSlideSeconds, const std::function<void()>& then = {});
    bool isClosing() const { return closing_; }

private:
    void slideAway(engine::Vec2 to, float seconds, const std::function<void()>& then);

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    bool closing_ = false;
};

// Whether a dialog is drawn over the node: one of its children, or one drawn after it or after
// one of its ancestors. One back press closes what is on top, so a dialog or a screen with a
// dialog over it leaves the key to that one.
bool hasDialogAbove(const engine::Node* node);

// Allocates a dialog, runs its init and hands it back counted; nullptr when init failed.
template <class T, class... Args>
engine::RefPtr<T> createDialog(Args&&... args) {
    engine::RefPtr<T> dialog = engine::make<T>(std::forward<Args>(args)...);
    return dialog->init() ? dialog : nullptr;
}
