#pragma once

#include "engine/base/ref.h"
#include "engine/scene/layer.h"

// How the level map reports to the scroll view that holds it.
class MapLayerDelegate {
public:
    virtual void onMapLayerBackCopy() = 0;

protected:
    ~MapLayerDelegate() = default;
};

// The levels of a map page, first to last.
struct LevelRange {
    int first;
    int last;
};

// The column of the 22 map pages, page 1 at the bottom, each one screen high, with every level
// button decorated by the player's progress: stars for a completed level, a sparkle on the next
// one, a lock on the others. It is built from the profile each time; nothing of the progress
// changes in place.
class MapLayer : public engine::Layer {
public:
    static constexpr int kPages = 22;

    static engine::RefPtr<MapLayer> create();
    bool init();

    // The levels a tap on the page can open: ten a page, 211 to 215 on the last one.
    static LevelRange tappableLevels(int page);
    // The levels the page's buttons are looked for when building: the last page also decorates
    // the buttons for 216 to 220 that it has.
    static LevelRange builtLevels(int page);
    // The profile's next level to play; 1 for a profile that was never initialised, so that the
    // game can always be begun.
    static int nextLevel();
    // Page 1 to 22; nullptr outside.
    engine::Node* page(int number) const { return getChildByTag(number); }
    // The page's direct child "level%d"; nullptr when it has none.
    static engine::Node* levelButton(const engine::Node* page, int level);

    // Gives the pages that reach into the band of the column (heights from its bottom) their
    // scenery, "screens/map_scenery_%d.csb": the ground and decorations under the path and the
    // buttons. Pages far from the view go without, so a build decodes only the lands near it.
    void showSceneryBetween(float bottom, float top);

    MapLayerDelegate* delegate = nullptr;

private:
    void addPage(int number);
    void decorate(engine::Node* button, int level);
    static void addStars(engine::Node* button, int stars);
    static void addSparkle(engine::Node* button);
    static void lock(engine::Node* button, int level);
    void fitVertically(engine::Node* page) const;
    void addScenery(int number);

    float W = 0;
    float H = 0;
    bool sceneryAdded_[kPages + 1] = {};
};
