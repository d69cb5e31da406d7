/*
 * Turns a picture source into a SpriteFrame and draws that frame as one quad. Files and names are
 * looked up first and end in initWithFrame, which replaces the frame and the content size
 * together; setTextureRect cuts a new frame from the current texture. A failed lookup returns
 * before either changes.
 */
#include "engine/scene/sprite.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

RefPtr<Sprite> Sprite::create(const std::string& imagePath) {
    auto sprite = make<Sprite>();
    return sprite->initWithFile(imagePath) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithFrameName(const std::string& name) {
    auto sprite = make<Sprite>();
    return sprite->initWithFrameName(name) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithFrame(SpriteFrame* frame) {
    auto sprite = make<Sprite>();
    return sprite->initWithFrame(frame) ? sprite : nullptr;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Sprite::initWithFile(const std::string& imagePath) {
    Texture* texture = Director::instance().textureCache().get(imagePath);
    if (!texture) return false;
    // The temporary frame lives until the call returns, by which time frame_ holds it.
    return initWithFrame(SpriteFrame::create(texture, Rect({0, 0}, texture->pixelSize())).get());
}

bool Sprite::initWithFrameName(const std::string& name) {
    SpriteFrame* frame = Director::instance().spriteFrameCache().getSpriteFrame(name);
    if (!frame) {
        log("missing sprite frame: %s", name.c_str());
        return false;
    }
    return initWithFrame(frame);
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    frame_ = frame;
    setContentSize(frame->originalSize());
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    if (!texture()) {
        log("setTextureRect: the sprite has no texture");
        return;
    }
    // A rectangle reaching past the picture shows only the picture's part of it.
    Size image = texture()->pixelSize();
    // Each far edge is clamped to no less than its near edge, so sizes never go negative: in an
    // image 100 wide, x 80 to 130 gives width 20, and 120 to 150 gives width 0.
    float left = std::clamp(rect.minX(), 0.0f, image.width);
    float right = std::clamp(rect.maxX(), left, image.width);
    float top = std::clamp(rect.minY(), 0.0f, image.height);
    float bottom = std::clamp(rect.maxY(), top, image.height);
    Rect inside(left, top, right - left, bottom - top);
    frame_ = SpriteFrame::create(texture(), inside);
    setContentSize(inside.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (!frame_ || !frame_->texture()) return;
    // The trimmed picture sits in the original's rectangle, its centre moved by the offset.
    Size original = frame_->originalSize();
    Size trimmed = frame_->rect().size;
    // An original of 100 by 80 with a trimmed 60 by 40 and offset (5, -10) puts the picture's
    // corner at (25, 10).
    Vec2 origin{(original.width - trimmed.width) / 2 + frame_->offset().x,
                (original.height - trimmed.height) / 2 + frame_->offset().y};
    Quad quad;
    quad.texture = frame_->texture();
    quad.textureRect = frame_->rect();
    quad.rotated = frame_->isRotated();
    quad.transform = world * AffineTransform::translation(origin.x, origin.y);
    quad.color = color();
    // The passed opacity already includes the ancestors' share; using opacity() here would lose
    // their fading.
    quad.opacity = opacity;
    quad.brightness = brightness();
    renderer.drawQuad(quad);
}

}  // namespace engine
