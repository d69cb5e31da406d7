/*
 * Holds the map column in a scroll container and turns touches that barely move vertically into
 * level choices. init() builds the map, restores the saved position and asks for the first
 * scenery; update() asks again after each scroll step. tapAt() converts a screen point to a page
 * and a spot on it, then tells the delegate of a level that may be played.
 */
#include "game/map/i_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "game/profile/user_data.h"

engine::RefPtr<iScrollView> iScrollView::create() {
    auto view = engine::make<iScrollView>();
    return view->init() ? view : nullptr;
}

bool iScrollView::init() {
    engine::Size size = engine::Director::instance().winSize();
    W = size.width;
    H = size.height;
    engine::RefPtr<MapLayer> map = MapLayer::create();
    if (!map) return false;
    map_ = map.get();
    map_->delegate = this;
    innerContainer()->addChild(map);
    setContentSize(size);
    setInnerContainerSize(map_->contentSize());
    setScrollBarEnabled(false);
    setBounceEnabled(true);
    float y = UserData::getInstance().getScrollViewPosY();
    // A saved position that is not finite becomes 0, because std::clamp would let a NaN through.
    innerContainer()->setPosition(0, std::isfinite(y) ? std::clamp(y, minY(), 0.0f) : 0.0f);
    showSceneryNearView();
    return true;
}

void iScrollView::update(float dt) {
    ScrollView::update(dt);
    showSceneryNearView();
}

// With H 1280 and the container at -2560, page 3 fills the screen and the band is 1920 to 4480,
// which reaches into pages 2 to 4.
void iScrollView::showSceneryNearView() {
    float shownBottom = -innerContainer()->position().y;
    map_->showSceneryBetween(shownBottom - H / 2, shownBottom + H * 1.5f);
}

void iScrollView::onMapLayerBackCopy() {
    if (delegate) delegate->onBackBtnClick();
}

bool iScrollView::onTouchBegan(const engine::Touch& touch) {
    start_ = touch.location;
    return ScrollView::onTouchBegan(touch);
}

void iScrollView::onTouchEnded(const engine::Touch& touch) {
    engine::Vec2 end = touch.location;
    if (std::fabs(end.y - start_.y) < kTapDistance) tapAt(end);
    ScrollView::onTouchEnded(touch);
}

// The first level button of the page under the point, in level order; a locked one only keeps
// the scroll position.
void iScrollView::tapAt(engine::Vec2 point) {
    float scrolled = innerContainer()->position().y;
    float height = point.y - scrolled;
    // With H 1280, a height of 3000 gives page 3 and 440 within it. A height just below 0 gives
    // page 0, which the check below rejects.
    int number = static_cast<int>(height / H + 1);
    const engine::Node* page = map_->page(number);
    if (number < 1 || number > MapLayer::kPages || !page || !delegate) return;
    engine::Vec2 inPage{point.x, height - (number - 1) * H};
    UserData& profile = UserData::getInstance();
    LevelRange levels = MapLayer::tappableLevels(number);
    for (int level = levels.first; level <= levels.last; ++level) {
        const engine::Node* button = MapLayer::levelButton(page, level);
        if (!button || !button->boundingBox().containsPoint(inPage)) continue;
        profile.setScrollViewPosY(scrolled);
        // After a locked button the search goes on, so a playable level whose button overlaps it
        // still gets the tap.
        if (profile.getLevelIsOpen(level) || level == MapLayer::nextLevel()) {
            delegate->oniScrollViewItemClick(level);
            return;
        }
    }
}
