#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/sprite_frame.h"

namespace engine {

// A node that draws one picture: a whole image, a sub-rectangle of it, or an atlas frame.
// Its content size is the picture's original size and its anchor point defaults to the centre.
class Sprite : public Node {
public:
    // An image file (through the search paths); nullptr with a log line when it is missing.
    static RefPtr<Sprite> create(const std::string& imagePath);
    // A frame of the sprite-frame cache; nullptr with a log line when there is none.
    static RefPtr<Sprite> createWithFrameName(const std::string& name);
    static RefPtr<Sprite> createWithFrame(SpriteFrame* frame);
    // An empty sprite, for subclasses that pick their picture in their own initialisation.
    Sprite();

    // The initialisers behind the factories, for subclasses. False (with a log line) when the
    // picture is missing; the sprite then keeps what it showed.
    bool initWithFile(const std::string& imagePath);
    bool initWithFrameName(const std::string& name);
    bool initWithFrame(SpriteFrame* frame);

    // Shows another frame, image or part of the current texture; the content size follows.
    bool setSpriteFrame(const std::string& name) { return initWithFrameName(name); }
    bool setSpriteFrame(SpriteFrame* frame) { return initWithFrame(frame); }
    bool setTexture(const std::string& imagePath) { return initWithFile(imagePath); }
    // A rectangle of the texture in pixels (origin at the image's top-left), shown unrotated and
    // untrimmed; the content size becomes its size.
    void setTextureRect(const Rect& rect);

    Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }
    // The frame shown; for an image or a texture rectangle, a frame made for it.
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    Rect textureRect() const { return frame_ ? frame_->rect() : Rect{}; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

private:
    RefPtr<SpriteFrame> frame_;
};

}  // namespace engine
