// Leaving a screen twice before a frame has ticked (a double tap on a button that leads through
// the loading screen): the player still reaches one screen that stays.
#include "game/map/map_levels_scene.h"
#include "tests/whole_game/app_fixture.h"

namespace {

class QaScreenChange : public AppTest {};

TEST_F(QaScreenChange, ADoubleTapOnPlayLeadsToOneMapThatStays) {
    toHome();
    run("tap btn_play\ntap btn_play\nuntil MapLevelsScene\nsettle");
    const MapLevelsScene* map = app->screenAs<MapLevelsScene>();
    ASSERT_NE(map, nullptr);
    run("wait 1");
    EXPECT_EQ(app->screenAs<MapLevelsScene>(), map) << "the map is built again and again";
    run("tap level1\nsettle");
    EXPECT_EQ(app->dump()["dialogs"].size(), 1u) << "the level-start dialog stays open";
}

}  // namespace
