/*
 * Builds the dialogs that the desktop host lays over the game. The base constructor puts up the
 * shade, the card and the title and listens for the back key; the derived constructors then add
 * their lines and buttons, placed relative to the card's centre. A button, the back key and a
 * countdown that runs out all end in finish(), which passes one result to onFinished. A missing
 * picture or font leaves that part out and the dialog still works.
 */
#include "game/host/desktop/host_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"

namespace {

constexpr const char* kFont = "fonts/text.fnt";
constexpr const char* kShade = "desktop_host/shade.png";
constexpr const char* kCard = "desktop_host/card.png";
constexpr const char* kButton = "desktop_host/button.png";
constexpr engine::Color3 kInk{34, 42, 53};
constexpr engine::Size kButtonSize{230, 84};
constexpr float kTextWidth = 520;
constexpr engine::Vec2 kCardCentre{360, 640};
constexpr uint8_t kShadeOpacity = 150;

// Stretches the picture, whatever its size, over the whole design area; the anchor at (0, 0) makes
// it grow from the overlay's origin. Without the picture the game behind is simply not darkened.
void addShade(engine::Node& overlay) {
    engine::RefPtr<engine::Sprite> shade = engine::Sprite::create(kShade);
    if (!shade) return;
    engine::Size size = shade->contentSize();
    shade->setAnchorPoint({0, 0});
    shade->setScale(engine::kDesignSize.width / size.width, engine::kDesignSize.height / size.height);
    shade->setColor({0, 0, 0});
    shade->setOpacity(kShadeOpacity);
    overlay.addChild(shade);
}

engine::RefPtr<engine::Label> label(const std::string& text, float scale) {
    engine::RefPtr<engine::Label> line =
        engine::Label::createWithBMFont(kFont, text, engine::TextAlignment::Center);
    if (!line) return nullptr;
    // Shrinks only text that would be too wide. At scale 0.8 a text 1000 wide would take 800, so
    // the scale becomes 0.8 * 520 / 800 = 0.52 and it fills exactly 520; one 500 wide takes 400
    // and keeps 0.8.
    float width = line->contentSize().width * scale;
    line->setScale(width > kTextWidth ? scale * kTextWidth / width : scale);
    return line;
}

}  // namespace

HostOverlay::HostOverlay(const std::string& title, int backResult) : title_(title), backResult_(backResult) {
    addShade(*this);
    if (engine::RefPtr<engine::Sprite> card = engine::Sprite::create(kCard)) {
        card->setPosition(kCardCentre);
        addChild(card);
    }
    addLine(title, 140, 1);
    auto keys = engine::EventListenerKeyboard::create();
    // Only the release of the back key counts, and other keys do nothing.
    keys->onKeyReleased = [this](int keyCode) {
        if (keyCode == engine::KEY_BACK) finish(backResult_);
    };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

// The returned pointer is not owned: the label lives as a child of this overlay, so use it only
// while the overlay exists.
engine::Label* HostOverlay::addLine(const std::string& text, float y, float scale) {
    engine::RefPtr<engine::Label> line = label(text, scale);
    if (!line) return nullptr;
    line->setColor(kInk);
    line->setPosition(kCardCentre.x, kCardCentre.y + y);
    addChild(line);
    return line.get();
}

void HostOverlay::addButton(const std::string& caption, float x, engine::Color3 colour, int result) {
    // Without its picture the button still takes touches, so the player can always answer.
    engine::RefPtr<engine::Button> button = engine::Button::create(kButton);
    if (!button) button = engine::Button::create();
    // The size is set by hand because a button made without its picture has none to take it from.
    button->setContentSize(kButtonSize);
    button->setColor(colour);
    // All buttons share one row: x offsets of -130 and 130 give 230 and 490, both at y 520.
    button->setPosition(kCardCentre.x + x, kCardCentre.y - 120);
    button->setName(caption);
    button->addTouchEventListener([this, result](engine::Widget*, engine::Widget::TouchEventType type) {
        // Only a completed touch answers; the other touch events are ignored.
        if (type == engine::Widget::TouchEventType::Ended) finish(result);
    });
    if (engine::RefPtr<engine::Label> text = label(caption, 0.8f)) {
        // The caption is a child of the button, so its position counts from the button's own
        // corner: (115, 42) is the middle.
        text->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
        button->addChild(text);
    }
    addChild(button);
}

// The flag is set before the callback, so a second touch, a back press or another update after the
// first answer changes nothing. The callback may take the overlay off the director, so nothing
// here touches a member after it.
void HostOverlay::finish(int result) {
    if (finished_) return;
    finished_ = true;
    if (onFinished) onFinished(result);
}

namespace {

// The back key gives 0, the same as Cancel, so a purchase is approved only by its button.
class PurchaseOverlay : public HostOverlay {
public:
    explicit PurchaseOverlay(const std::string& productId) : HostOverlay("Test purchase", 0) {
        addLine(productId, 60);
        addLine("Nothing is charged on the desktop", 0, 0.6f);
        addButton("Cancel", -130, kCancelColour, 0);
        addButton("Approve", 130, kApproveColour, 1);
    }
};

// Counts down in whole seconds and finishes with `endResult` when the time is up.
class TimedOverlay : public HostOverlay {
public:
    // `countdownFormat` must hold exactly one %d and outlive the overlay, as only the pointer is
    // kept; the callers pass literals. The first text is made in the body, once left_ and format_
    // are set.
    TimedOverlay(const std::string& title, float seconds, const char* countdownFormat)
        : HostOverlay(title, 0), left_(seconds), format_(countdownFormat) {
        countdown_ = addLine(countdownText(), 40);
    }

    void update(float dt) override {
        // Stops at zero, so a long frame cannot show a negative time.
        left_ = std::max(0.0f, left_ - dt);
        // countdown_ is null when the font is missing; the time still runs out and the overlay
        // still finishes.
        if (countdown_) countdown_->setString(countdownText());
        if (left_ <= 0) finish(endResult);
    }

protected:
    // Used only when the time runs out; the back key gives 0 whatever this holds.
    int endResult = 0;

private:
    std::string countdownText() const {
        char text[64];
        // Rounds up, so 4.2 s left reads as 5, and 0 appears only when the time is really over.
        std::snprintf(text, sizeof text, format_, static_cast<int>(std::ceil(left_)));
        return text;
    }

    float left_;
    const char* format_;
    engine::Label* countdown_ = nullptr;
};

// One back press too many must not close a new player's game.
class ExitOverlay : public HostOverlay {
public:
    ExitOverlay() : HostOverlay("Leave the game?", 0) {
        addLine("Your progress is kept", 40, 0.6f);
        addButton("Stay", -130, kCancelColour, 0);
        addButton("Leave", 130, kApproveColour, 1);
    }
};

// Result 1 comes only from the countdown reaching zero; Skip and the back key both give 0, which
// the game takes as a video not watched.
class VideoOverlay : public TimedOverlay {
public:
    explicit VideoOverlay(float seconds) : TimedOverlay("Rewarded video", seconds, "Ends in %d s") {
        endResult = 1;
        addLine("Watch to the end for the reward", -20, 0.6f);
        addButton("Skip", 0, kCancelColour, 0);
    }
};

// Has no button and keeps endResult at 0, so running out and the back key look the same to the
// host.
class InterstitialOverlay : public TimedOverlay {
public:
    explicit InterstitialOverlay(float seconds) : TimedOverlay("Advertisement", seconds, "Closes in %d s") {
        addLine("An advertisement would show here", -20, 0.6f);
    }
};

}  // namespace

// The concrete classes stay private to this file. The caller gets the base type and must set
// onFinished before the overlay can finish, or the result is lost.
engine::RefPtr<HostOverlay> createPurchaseOverlay(const std::string& productId) {
    return engine::make<PurchaseOverlay>(productId);
}

engine::RefPtr<HostOverlay> createVideoOverlay(float seconds) {
    return engine::make<VideoOverlay>(seconds);
}

engine::RefPtr<HostOverlay> createInterstitialOverlay(float seconds) {
    return engine::make<InterstitialOverlay>(seconds);
}

engine::RefPtr<HostOverlay> createExitOverlay() {
    return engine::make<ExitOverlay>();
}
