// Every level's board fits between the display's top bar and its prop bar on the 720 x 1280
// screen, tall levels included.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/board/layer_board.h"
#include "game/play/layer_play.h"
#include "tests/support/temp_folder.h"

namespace {

// Measures the layout of all 215 levels without running a scene. The display is built once and
// gives the boxes of its top bar and prop bar; then each level's board is built and the part of it
// that can be seen is compared with them. All boxes are in world coordinates with y growing
// upward, so they can be compared across separate node trees. The engine's settings, backend and
// asset paths have to be ready before the first layer is created.
constexpr int kLevels = 215;
const engine::Rect kScreen{0, 0, 720, 1280};

// Taking the smaller corner and the absolute difference keeps the size positive for a mirrored
// node, whose far corner lies left of or below its origin. Two corners are enough as long as
// nothing is rotated.
engine::Rect worldBox(const engine::Node& node) {
    engine::Size size = node.contentSize();
    engine::Vec2 a = node.convertToWorldSpace({0, 0}),
                 b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The smallest box around both. A default box at the origin would stretch the result down to it,
// so callers must start from a real one.
engine::Rect unite(engine::Rect a, engine::Rect b) {
    float left = std::min(a.origin.x, b.origin.x), bottom = std::min(a.origin.y, b.origin.y);
    float right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    float top = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {left, bottom, right - left, top - bottom};
}

// What shows of the board: its pieces, cells and frame, between the covers that hide the rows
// outside the shown window.
engine::Rect shownBoard(const LayerBoard& board) {
    engine::Rect box = worldBox(*board.tiledMap());
    // Only the map's width and lower edge are kept to start with. Its full height may include rows
    // outside the window, so the visible children set the top.
    box.size.height = 0;
    for (const engine::RefPtr<engine::Node>& child : board.tiledMap()->children()) {
        if (child->isVisible()) box = unite(box, worldBox(*child));
    }
    float top = box.origin.y + box.size.height, bottom = box.origin.y;
    // The covers cut the box to the window. If the children reach from 100 to 1300, the top cover
    // begins at 1000 and the bottom cover ends at 300, then 300 to 1000 remains.
    if (board.topCover()) top = std::min(top, worldBox(*board.topCover()).origin.y);
    // A hidden bottom cover hides no rows, so it must not raise the lower edge.
    if (board.bottomCover() && board.bottomCover()->isVisible()) {
        engine::Rect cover = worldBox(*board.bottomCover());
        bottom = std::max(bottom, cover.origin.y + cover.size.height);
    }
    return {box.origin.x, bottom, box.size.width, top - bottom};
}

engine::Rect partOf(const LayerPlay& display, std::initializer_list<const char*> names) {
    engine::Rect box;
    bool first = true;
    for (const char* name : names) {
        engine::Node* node = display.layoutRoot->findDescendant(name);
        // A name not found fails the test but is skipped, so the remaining parts are still
        // measured.
        EXPECT_NE(node, nullptr) << name;
        if (!node) continue;
        // The first part found replaces the empty box instead of being united with it.
        box = first ? worldBox(*node) : unite(box, worldBox(*node));
        first = false;
    }
    return box;
}

// Touching edges count as inside.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}

TEST(GeometryTest, EveryBoardFitsBetweenTheTopBarAndThePropBar) {
    engine::setLogSink([](std::string_view) {});
    TempFolder profile;
    engine::settings().open(profile.path());
    // Declared before the display and the boards, so it is destroyed after them.
    engine::HeadlessBackend backend;
    engine::Director::instance().fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
    engine::Director::instance().fileUtils().setSearchPaths({"res", "effects"});

    // One display serves for all levels: the bars are measured once, with no targets.
    engine::RefPtr<LayerPlay> display = LayerPlay::createLayer({}, 1);
    ASSERT_NE(display->layoutRoot, nullptr);
    engine::Rect topBar = partOf(*display, {"bar_bg", "btn_setting"});
    engine::Rect propBar =
        partOf(*display, {"tools_shelf", "tools_in_1", "tools_in_2", "tools_in_3", "tools_in_4", "tool_pop"});
    EXPECT_TRUE(inside(topBar, kScreen));
    EXPECT_TRUE(inside(propBar, kScreen));

    int tallest = 0;
    for (int level = 1; level <= kLevels; ++level) {
        engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(level);
        // A level that fails to load ends the test here, since the lines below use the board and
        // its map.
        ASSERT_TRUE(board && board->tiledMap()) << "level " << level;
        tallest = std::max(tallest, board->rows());
        engine::Rect shown = shownBoard(*board);
        EXPECT_TRUE(inside(shown, kScreen)) << "level " << level;
        // The board's top may touch the lower edge of the top bar, and its bottom the upper edge
        // of the prop bar, but neither may overlap.
        EXPECT_LE(shown.origin.y + shown.size.height, topBar.origin.y) << "level " << level;
        EXPECT_GE(shown.origin.y, propBar.origin.y + propBar.size.height) << "level " << level;
    }
    EXPECT_GT(tallest, 9);  // some levels are taller than the screen
    // The log sink outlives this test, so the silent one is taken out again.
    engine::setLogSink({});
}

}  // namespace
