/*
 * Loads layout files from the fixture folder through the shared loader and checks the nodes and
 * timelines it builds. A designed path ending in ".csb" is turned into its ".json" file, looked up
 * through the search paths, parsed once and cached; a load then builds a new tree or timeline from
 * the cached data. The tests cover that route from the path to the finished properties, and the
 * failures on the way, which show up as empty results and log lines. The loader outlives a test,
 * so its cache is cleared by the base fixture before one starts.
 */
#include "engine/ui/layout_loader.h"

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_test_support.h"

namespace engine {
namespace {

class LayoutLoaderTest : public UiTest {
protected:
    // The base constructor has already set the asset root, which the texture path below depends
    // on.
    LayoutLoaderTest() {
        Texture* texture = director().textureCache().get("images/picture.png");
        // The frame is a 16 x 8 part of the picture, so a node that shows "test_frame.png" can be
        // told by its size from one that shows the whole picture.
        director().spriteFrameCache().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 16, 8)),
                                                     "test_frame.png");
    }
    LayoutLoader& loader = LayoutLoader::instance();
};

TEST_F(LayoutLoaderTest, BuildsEveryNodeTypeWithItsProperties) {
    RefPtr<Node> root = loader.loadNode("screens/all_types.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->contentSize(), (Size{720, 1280}));
    EXPECT_EQ(root->anchorPoint(), (Vec2{0, 0}));
    // An ASSERT, since the next line reads the first child.
    ASSERT_EQ(root->children().size(), 9u);
    EXPECT_EQ(root->children()[0]->name(), "sprite") << "children keep the file's order";

    auto* sprite = dynamic_cast<Sprite*>(root->getChildByName("sprite"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->tag(), 5);
    EXPECT_EQ(sprite->position(), (Vec2{10, 20}));
    EXPECT_EQ(sprite->anchorPoint(), (Vec2{0, 1}));
    EXPECT_EQ(sprite->contentSize(), (Size{40, 30}));
    EXPECT_EQ(sprite->scaleX(), 2);
    EXPECT_EQ(sprite->scaleY(), 3);
    EXPECT_EQ(sprite->rotation(), 45);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->opacity(), 128);
    EXPECT_EQ(sprite->color(), (Color3{10, 20, 30}));
    EXPECT_EQ(sprite->brightness(), 0.75f);

    auto* framed = dynamic_cast<Sprite*>(root->getChildByName("framed"));
    ASSERT_TRUE(framed);
    // No size of its own is expected here: the sprite has the 16 x 8 of the registered frame.
    EXPECT_EQ(framed->contentSize(), (Size{16, 8}));
    EXPECT_EQ(framed->anchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(framed->scaleY(), 0.5f);

    auto* image = findWidget<ImageView>(root.get(), "image");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->contentSize(), (Size{80, 60})) << "a given size stretches the picture";
    EXPECT_FALSE(image->isTouchEnabled());

    auto* button = findWidget<Button>(root.get(), "btn_close");
    // The button is not one of the root's nine direct children, so this passes only if the search
    // goes down into the tree.
    ASSERT_TRUE(button) << "found below its parent";
    EXPECT_EQ(button->tag(), 263);
    EXPECT_EQ(button->contentSize(), (Size{16, 8}));
    EXPECT_TRUE(button->isTouchEnabled());
    // The search by tag must reach the same nested object, not merely one with an equal tag.
    EXPECT_EQ(findDescendantByTag(root.get(), 263), button);
    EXPECT_EQ(findDescendantByTag(root.get(), 47), root->getChildByName("bg"));

    auto* text = findWidget<Text>(root.get(), "text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "Hello");
    EXPECT_EQ(text->fontFile(), Text::kDefaultFont);
    EXPECT_EQ(text->fontSize(), 30);
    EXPECT_EQ(text->contentSize(), (Size{540, 250})) << "a given size is a text area";

    auto* bmtext = findWidget<Text>(root.get(), "bmtext");
    ASSERT_TRUE(bmtext);
    EXPECT_EQ(bmtext->fontFile(), "number/play_num.fnt");
    // A size of 0 stands for the size built into the bitmap font, whereas the text above has a
    // size of 30.
    EXPECT_EQ(bmtext->fontSize(), 0) << "a bitmap text keeps its font's size";

    auto* progress = findWidget<LoadingBar>(root.get(), "progress");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->percent(), 25);
    EXPECT_EQ(progress->contentSize(), (Size{200, 20}));

    auto* panel = findWidget<Panel>(root.get(), "panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->contentSize(), (Size{300, 200}));
    EXPECT_EQ(panel->anchorPoint(), (Vec2{0, 0}));
    EXPECT_TRUE(panel->isTouchEnabled());

    Node* plain = root->getChildByName("plain");
    ASSERT_TRUE(plain);
    // A plain node must not come out as a widget, as the cast would then succeed.
    EXPECT_FALSE(dynamic_cast<Widget*>(plain));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(LayoutLoaderTest, ReadsTheJsonFileOfADesignedPathThroughTheSearchPaths) {
    EXPECT_EQ(LayoutLoader::filePath("screens/layer_win.csb"), "screens/layer_win.json");
    EXPECT_EQ(LayoutLoader::filePath("screens/layer_win.json"), "screens/layer_win.json");
    // Only a real ".csb" ending is replaced; here "csb" is the whole file name, without a dot, and
    // stays.
    EXPECT_EQ(LayoutLoader::filePath("screens/csb"), "screens/csb");

    // A file of this name lies under both search paths, and the name of its root tells which one
    // was read.
    RefPtr<Node> shared = loader.loadNode("screens/shared.csb");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->name(), "from_res") << "\"res\" comes before \"effects\"";
    RefPtr<Node> effect = loader.loadNode("effect/effect_flash.csb");
    ASSERT_TRUE(effect) << "found under \"effects\"";
    EXPECT_TRUE(loader.loadNode("screens/shared.json")) << "other paths are read as they are";

    // With "effects" as the only path, the same request must find the other file. A cache that
    // looked only at the requested path would still answer "from_res".
    director().fileUtils().setSearchPaths({"effects"});
    EXPECT_EQ(loader.loadNode("screens/shared.csb")->name(), "from_effects")
        << "the cache follows the search paths";
}

TEST_F(LayoutLoaderTest, MissingAndBrokenFilesLoadAsMissingWithOneLogLine) {
    struct Case {
        const char* path;
        const char* line;
    };
    // The type is written out in the braces because a range-based for cannot deduce it from bare
    // nested lists.
    for (const Case& c : {Case{"screens/nowhere.csb", "screens/nowhere.json"},
                          Case{"screens/broken.csb", "layout screens/broken.json: root.opacity"}}) {
        log.lines.clear();
        // Three loads ask for both the node and the timeline. The failure itself has to be cached,
        // or the file would be tried again and logged again.
        EXPECT_FALSE(loader.loadNode(c.path)) << c.path;
        EXPECT_FALSE(loader.loadTimeline(c.path)) << c.path;
        EXPECT_FALSE(loader.loadNode(c.path)) << c.path;
        EXPECT_EQ(log.lines.size(), 1u) << c.path << ": logged the first time only";
        // The lines name the ".json" path that was looked up, not the ".csb" path that was asked
        // for.
        EXPECT_TRUE(logged(c.line)) << c.path;
    }
}

TEST_F(LayoutLoaderTest, APartMissingFromTheFileLoadsAsMissing) {
    // The file parses well but holds only a timeline, so just the request for its root fails. The
    // shared file below is the opposite case.
    EXPECT_FALSE(loader.loadNode("screens/timeline_only.csb"));
    EXPECT_TRUE(logged("no \"root\""));
    EXPECT_TRUE(loader.loadTimeline("screens/timeline_only.csb"));
    EXPECT_FALSE(loader.loadTimeline("screens/shared.csb"));
    EXPECT_TRUE(logged("no \"timeline\""));
}

TEST_F(LayoutLoaderTest, AMissingPictureLeavesItsNodeInPlace) {
    RefPtr<Node> icon = loader.loadNode("screens/missing_picture.csb");
    // A lost picture costs only the picture: the node keeps its name and its size from the file,
    // so code that looks it up still finds it.
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name(), "icon");
    EXPECT_EQ(icon->contentSize(), (Size{10, 10}));
    EXPECT_TRUE(logged("images/nowhere.png"));
}

TEST_F(LayoutLoaderTest, EveryLoadGivesAnIndependentTreeFromOneParse) {
    RefPtr<Node> first = loader.loadNode("screens/all_types.csb");
    RefPtr<Node> second = loader.loadNode("screens/all_types.csb");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Two loads leave one cache entry, so the second tree was built from the data parsed for the
    // first.
    EXPECT_EQ(loader.cacheSize(), 1u);

    // Changing and removing children in one tree must not show in the other, which would happen if
    // the loader handed out shared nodes.
    first->getChildByName("sprite")->setPosition(500, 500);
    first->removeChild(first->getChildByName("plain"));
    EXPECT_EQ(second->getChildByName("sprite")->position(), (Vec2{10, 20}));
    EXPECT_TRUE(second->getChildByName("plain"));

    RefPtr<Timeline> a = loader.loadTimeline("screens/all_types.csb");
    RefPtr<Timeline> b = loader.loadTimeline("screens/all_types.csb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The timelines come from the same entry as the nodes, so the count stays at one.
    EXPECT_EQ(loader.cacheSize(), 1u);
}

TEST_F(LayoutLoaderTest, WarnsAboutATrackForANodeTheLayoutLacks) {
    auto* files = &director().fileUtils();
    // Checked first so that a lost fixture fails here and is not mistaken for a fault in the
    // warning.
    ASSERT_TRUE(files->exists("effect/misspelt.json"));
    // A track without its node is worth a warning but does not stop the layout from loading.
    EXPECT_TRUE(loader.loadNode("effect/misspelt.csb"));
    EXPECT_TRUE(logged("the timeline animates \"flsh\", which the layout does not have"));
}

}  // namespace
}  // namespace engine
