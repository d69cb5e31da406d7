/*
 * Builds the column of map pages and decorates each level button from the profile. init() takes
 * the screen size, then loads the pages one above the other, decorates their buttons and fits them
 * to the screen height. Scenery is left out at that point; showSceneryBetween() adds it later,
 * once per page, as the view comes near. Pages are found again by tag, which is their number, and
 * buttons by name, so the layouts must keep the "level%d" and "num_%d" names.
 */
#include "game/map/map_layer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/particles/particle_batch_node.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/layout_loader.h"
#include "game/profile/user_data.h"

namespace {

constexpr int kLevelsPerPage = 10;
constexpr int kPageBackgroundTag = 5;
constexpr int kSceneryZ = -1;
constexpr float kDesignHeight = 1280;

constexpr const char* kStarSocket = "games/images_out/map_star1.png";
constexpr const char* kStar = "games/images_out/map_star2.png";
constexpr const char* kLockedPicture = "games/images_out/maps_close_icon.png";
constexpr float kLockedNumberScale = 0.8f;
constexpr const char* kSparkle = "games/particles_out/play_effect_particle_star.plist";
constexpr int kSparkleCapacity = 500;
constexpr engine::Vec2 kSparklePosition{-60, -360};
constexpr int kSparkleZ = 10;

// Left, middle and right star under a completed level's button.
struct StarPlace {
    engine::Vec2 position;
    int z;
};
constexpr StarPlace kStarPlaces[] = {{{0.6f, 3.59f}, 12}, {{36.3f, -8.69f}, 13}, {{70.85f, 1.29f}, 12}};
constexpr float kStarScale = 0.26f;

std::string numbered(const char* format, int n) {
    // The longest name built here, "screens/map_scenery_22.csb", takes 27 bytes with its
    // terminator; snprintf would cut a longer one short without a sign.
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

}  // namespace

engine::RefPtr<MapLayer> MapLayer::create() {
    auto layer = engine::make<MapLayer>();
    return layer->init() ? layer : nullptr;
}

LevelRange MapLayer::tappableLevels(int page) {
    LevelRange range = builtLevels(page);
    if (range.last > UserData::kLevelCount) range.last = UserData::kLevelCount;
    return range;
}

LevelRange MapLayer::builtLevels(int page) {
    // Page 3 gives 10 * 2 + 1 = 21 to 30.
    return {kLevelsPerPage * (page - 1) + 1, kLevelsPerPage * page};
}

int MapLayer::nextLevel() {
    return std::max(1, UserData::getInstance().getNextLevel());
}

engine::Node* MapLayer::levelButton(const engine::Node* page, int level) {
    return page ? page->getChildByName(numbered("level%d", level)) : nullptr;
}

bool MapLayer::init() {
    engine::Size size = engine::Director::instance().winSize();
    W = size.width;
    H = size.height;
    // W and H must be set before this loop, since placing and fitting a page both use H.
    for (int page = 1; page <= kPages; ++page) addPage(page);
    setContentSize({W, kPages * H});
    return true;
}

void MapLayer::addPage(int number) {
    engine::RefPtr<engine::Node> page =
        engine::LayoutLoader::instance().loadNode(numbered("screens/map_scene_%d.csb", number));
    // A page that does not load leaves a gap one screen high; the others keep their places,
    // because each position comes from the page number.
    if (!page) return;
    page->setAnchorPoint({0, 0});
    page->setPosition(0, (number - 1) * H);
    addChild(page, 0, number);
    LevelRange levels = builtLevels(number);
    for (int level = levels.first; level <= levels.last; ++level) {
        if (engine::Node* button = levelButton(page.get(), level)) decorate(button, level);
    }
    fitVertically(page.get());
}

void MapLayer::decorate(engine::Node* button, int level) {
    UserData& profile = UserData::getInstance();
    // The completed test comes first, so a level that is both completed and the profile's next one
    // gets stars, not the sparkle.
    if (profile.getLevelIsOpen(level)) {
        addStars(button, profile.getLevelStar(level));
    } else if (level == nextLevel()) {
        addSparkle(button);
    } else {
        lock(button, level);
    }
}

// Three stars, the left and middle for two, the middle alone for any other count.
void MapLayer::addStars(engine::Node* button, int stars) {
    for (int i = 0; i < 3; ++i) {
        engine::RefPtr<engine::Sprite> socket = engine::Sprite::create(kStarSocket);
        if (!socket) return;
        socket->setScale(kStarScale);
        // The star is a child of its socket, centred in it, and so takes on the socket's scale and
        // visibility; a hidden socket hides its star too.
        if (engine::RefPtr<engine::Sprite> star = engine::Sprite::create(kStar)) {
            engine::Size size = socket->contentSize();
            star->setPosition(size.width / 2, size.height / 2);
            socket->addChild(star);
        }
        socket->setPosition(kStarPlaces[i].position);
        bool shown = stars == 3 || (stars == 2 && i < 2) || i == 1;
        socket->setVisible(shown);
        button->addChild(socket, kStarPlaces[i].z);
    }
}

void MapLayer::addSparkle(engine::Node* button) {
    engine::RefPtr<engine::ParticleSystem> sparkle = engine::ParticleSystem::create(kSparkle);
    if (!sparkle) return;
    engine::RefPtr<engine::ParticleBatchNode> batch =
        engine::ParticleBatchNode::createWithTexture(sparkle->texture(), kSparkleCapacity);
    batch->addSystem(sparkle);
    batch->setPosition(kSparklePosition);
    button->addChild(batch, kSparkleZ);
}

void MapLayer::lock(engine::Node* button, int level) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(button)) {
        sprite->setTexture(kLockedPicture);
    } else {
        engine::log("map: level%d is not a sprite; it keeps its picture", level);
    }
    // The number stays, small and under the lock, so that the player sees where the path leads.
    if (engine::Node* number = button->getChildByName(numbered("num_%d", level))) {
        number->setScale(number->scaleX() * kLockedNumberScale, number->scaleY() * kLockedNumberScale);
        // The offset uses the reduced height: a number 50 units high goes to y = -50 * 0.8 / 2 =
        // -20.
        number->setPosition(number->position().x, -number->contentSize().height * kLockedNumberScale / 2);
    }
}

void MapLayer::showSceneryBetween(float bottom, float top) {
    // With H = 1280, a band from 1900 to 3900 gives pages 1 + 1 = 2 to 3 + 1 = 4. The limits 1 and
    // kPages also keep the index into sceneryAdded_ in range when the view reaches past either end
    // of the column.
    int first = std::max(1, static_cast<int>(bottom / H) + 1);
    int last = std::min(kPages, static_cast<int>(top / H) + 1);
    for (int number = first; number <= last; ++number) {
        if (!sceneryAdded_[number]) addScenery(number);
    }
}

// Below everything the page itself shows.
void MapLayer::addScenery(int number) {
    // Set before loading, so that a page whose scenery is absent is tried once and not at each
    // call.
    sceneryAdded_[number] = true;
    engine::Node* shown = page(number);
    engine::RefPtr<engine::Node> scenery =
        engine::LayoutLoader::instance().loadNode(numbered("screens/map_scenery_%d.csb", number));
    if (!shown || !scenery) return;
    // The scenery is fitted on its own before it joins the page: the page was fitted when it was
    // built, and fitting it again would move and scale its other children twice.
    fitVertically(scenery.get());
    shown->addChild(scenery, kSceneryZ);
}

// Pages are drawn for a 1280-unit screen: heights follow the screen, the background stretches.
void MapLayer::fitVertically(engine::Node* page) const {
    // On a 1600-unit screen the ratio is 1.25: a child at y = 640 moves to 800 and grows by 1.25
    // both ways. The background has its vertical scale replaced, not multiplied, and keeps its
    // horizontal one. Only direct children are touched, since what hangs below them follows its
    // parent. Call this once per node, because the changes add up.
    float ratio = H / kDesignHeight;
    for (const engine::RefPtr<engine::Node>& child : page->children()) {
        child->setPosition(child->position().x, child->position().y / kDesignHeight * H);
        if (child->tag() == kPageBackgroundTag) {
            child->setScaleY(ratio);
        } else {
            child->setScale(child->scaleX() * ratio, child->scaleY() * ratio);
        }
    }
}
