/*
 * Builds the loading image from three sprites: background, title and a random picture. The
 * background's scale is worked out first and handed to the other two, which hang below the
 * window's centre. A missing title or picture is skipped alone, while a missing background leaves
 * the screen untouched.
 */
#include "game/shell/loading_picture.h"

#include <string>

#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kPictureCount = 7;

// Every part takes the background's scale, so the three stay in proportion.
void addPart(engine::Node* screen, const std::string& path, engine::Vec2 position, float scaleX,
             float scaleY) {
    engine::RefPtr<engine::Sprite> part = engine::Sprite::create(path);
    if (!part) return;
    part->setScale(scaleX, scaleY);
    part->setAnchorPoint({0.5f, 0.5f});
    part->setPosition(position);
    screen->addChild(part);
}

}  // namespace

void addLoadingPicture(engine::Node* screen) {
    engine::Director& director = engine::Director::instance();
    engine::Size design = director.view() ? director.view()->designResolutionSize() : director.winSize();
    engine::Size window = director.winSize();
    engine::Vec2 centre{window.width / 2, window.height / 2};

    engine::RefPtr<engine::Sprite> background = engine::Sprite::create("games/images_out/loading1.png");
    if (!background) return;
    engine::Size size = background->contentSize();
    // The axes scale separately: a 640-wide image on a 720-wide design gets 1.125. An empty image
    // keeps 1, which avoids dividing by zero.
    float scaleX = size.width > 0 ? design.width / size.width : 1;
    float scaleY = size.height > 0 ? design.height / size.height : 1;
    background->setScale(scaleX, scaleY);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(centre);
    screen->addChild(background);

    addPart(screen, "games/images_out/loading1_t.png", {centre.x, centre.y - 350}, scaleX, scaleY);
    // The remainder runs from 0 to 6, so adding one gives file numbers 1 to 7.
    int picture = static_cast<int>(engine::rng().next() % kPictureCount) + 1;
    addPart(screen, "games/loading/loading_" + std::to_string(picture) + ".png", {centre.x, centre.y - 50},
            scaleX, scaleY);
}
