#pragma once

#include "engine/base/ref.h"
#include "engine/ui/scroll_view.h"
#include "game/map/map_layer.h"

// How the scrolling map reports to the map scene.
class iScrollViewDelegate {
public:
    // A tap on the button of a completed level or of the next one.
    virtual void oniScrollViewItemClick(int level) = 0;
    virtual void onBackBtnClick() = 0;

protected:
    ~iScrollViewDelegate() = default;
};

// The vertical scroll view over the level map. It starts where the player last tapped a level
// button (kept in the profile), and tells a tap from a scroll: a touch that ends less than 15
// units above or below where it began is a tap, however far it went sideways.
class iScrollView : public engine::ScrollView, public MapLayerDelegate {
public:
    // Touches that end closer than this, vertically, to where they began are taps.
    static constexpr float kTapDistance = 15;

    static engine::RefPtr<iScrollView> create();
    bool init();

    MapLayer* mapLayer() const { return map_; }
    void onMapLayerBackCopy() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void update(float dt) override;

    iScrollViewDelegate* delegate = nullptr;

private:
    void tapAt(engine::Vec2 point);
    // The scenery of the pages on screen and of half a screen around them.
    void showSceneryNearView();

    MapLayer* map_ = nullptr;
    engine::Vec2 start_;
    float W = 0;
    float H = 0;
};
