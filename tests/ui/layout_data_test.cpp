/*
 * Parses small layout texts held in the source and checks the resulting plain data, without
 * building nodes or running a scene. One test follows a valid text through its defaults, short
 * forms and key sorting. The others feed in texts that must be refused: the parser then returns an
 * empty result and logs a single line naming the file and the place of the fault. The log capture
 * belongs to the fixture, so the lines start afresh with each test and gather within one.
 */
#include "engine/ui/layout_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace engine {
namespace {

class LayoutDataTest : public testing::Test {
protected:
    LogCapture log;
};

TEST_F(LayoutDataTest, ReadsDefaultsAndShortForms) {
    auto layout = parseLayout(R"({
        "root": { "children": [ { "type": "sprite", "scale": 2, "note": "unknown keys are ignored" } ] },
        "timeline": { "tracks": [ { "node": "a", "property": "scale",
            "keys": [ { "frame": 12, "value": 1, "ease": "sineOut" }, { "frame": 3, "value": [2, 4] } ] } ] }
    })",
                              "test");
    ASSERT_TRUE(layout);
    const LayoutNodeData& root = *layout->root;
    EXPECT_EQ(root.type, LayoutNodeType::Node);
    EXPECT_EQ(root.tag, -1);
    EXPECT_FALSE(root.anchor);
    EXPECT_EQ(root.opacity, 255);
    ASSERT_EQ(root.children.size(), 1u);
    // A single number is a short form for both axes, so 2 becomes (2, 2).
    EXPECT_EQ(root.children[0].scale, (Vec2{2, 2}));

    const TimelineData& timeline = *layout->timeline;
    // The key at frame 12 is listed first and the one at 3 last, so the duration comes from the
    // highest frame and not from the last entry read.
    EXPECT_EQ(timeline.duration, 12) << "the duration defaults to the last key";
    const auto& keys = timeline.tracks[0].keys;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].frame, 3) << "keys are sorted by frame";
    EXPECT_EQ(keys[0].value[1], 4);
    EXPECT_EQ(keys[1].ease, TimelineEase::SineOut);
    // The unknown "note" key must not even cause a warning.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LayoutDataTest, BrokenFilesAreRefusedWithTheirFirstFault) {
    struct Case {
        const char* text;
        // A part of the expected message; the test searches for it, so the words around it may
        // change.
        const char* fault;
    };
    // Some texts hold two faults and so fix the order of the checks. The track without a "node"
    // also has empty "keys", yet the node must be reported; likewise an unknown "property" is
    // reported before its empty "keys".
    const Case cases[] = {
        {"", "not JSON"},
        {R"({"root": {)", "not JSON"},
        {"[1, 2]", "expected an object"},
        {"{}", "neither"},
        {R"({"root": {"type": "window"}})", "root.type: unknown value \"window\""},
        {R"({"root": {"tag": 1.5}})", "root.tag: expected an integer"},
        {R"({"root": {"tag": 1e300}})", "root.tag: number out of range"},
        {R"({"root": {"position": [1]}})", "root.position: expected [a, b]"},
        {R"({"root": {"position": [1, "2"]}})", "root.position[1]: expected a number"},
        {R"({"root": {"size": [-1, 2]}})", "root.size: a size cannot be negative"},
        {R"({"root": {"opacity": 256}})", "root.opacity: expected a number from 0 to 255"},
        {R"({"root": {"color": [0, 0]}})", "root.color: expected [r, g, b]"},
        {R"({"root": {"visible": 1}})", "root.visible: expected true or false"},
        {R"({"root": {"name": 3}})", "root.name: expected a text"},
        {R"({"root": {"children": {}}})", "root.children: expected an array"},
        {R"({"root": {"children": [{}, {"scale": "big"}]}})", "root.children[1].scale: expected [a, b]"},
        {R"({"root": {"image": "a.png", "frame": "b.png"}})", "not both"},
        {R"({"root": {"type": "bmtext"}})", "needs a \"font\""},
        {R"({"root": {"type": "progress", "percent": 101}})", "root.percent: number out of range"},
        {R"({"timeline": {"tracks": [{"node": "a", "property": "size", "keys": []}]}})",
         "timeline.tracks[0].property: unknown value \"size\""},
        {R"({"timeline": {"tracks": [{"node": "a", "property": "scale", "keys": []}]}})",
         "timeline.tracks[0].keys: expected a non-empty array"},
        {R"({"timeline": {"tracks": [{"property": "scale", "keys": []}]}})",
         "timeline.tracks[0]: missing \"node\""},
        {R"({"timeline": {"tracks": [{"node": "a", "property": "visible", "keys": [{"frame": 0, "value": 1}]}]}})",
         "keys[0].value: expected true or false"},
        {R"({"timeline": {"tracks": [{"node": "a", "property": "opacity", "keys": [{"frame": -1, "value": 1}]}]}})",
         "keys[0].frame: frame out of range"},
        {R"({"timeline": {"tracks": [{"node": "a", "property": "opacity", "keys": [{"frame": 0, "value": 1,
            "ease": "bounce"}]}]}})",
         "keys[0].ease: unknown value \"bounce\""},
        {R"({"timeline": {"duration": 5, "tracks": [{"node": "a", "property": "rotation",
            "keys": [{"frame": 6, "value": 1}]}]}})",
         "timeline.duration: a key lies beyond the duration"},
    };
    for (const Case& c : cases) {
        // The capture is shared by the cases, so without this the count below would include the
        // lines of earlier ones.
        log.lines.clear();
        EXPECT_FALSE(parseLayout(c.text, "broken.json")) << c.text;
        // This must be an ASSERT, as the next checks read lines[0], which does not exist if
        // nothing was logged.
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_NE(log.lines[0].find("layout broken.json: "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.fault), std::string::npos)
            << "for " << c.text << " got " << log.lines[0];
    }
}

TEST_F(LayoutDataTest, RefusesTreesNestedTooDeeply) {
    std::string deep;
    // One round opens a node and its child array, so 100 rounds and the innermost "{}" make 101
    // nested nodes. The second loop closes them again: the text is valid JSON, and only its depth
    // can be the reason to refuse it.
    for (int i = 0; i < 100; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 100; ++i) deep += "]}";
    EXPECT_FALSE(parseLayout(R"({"root": )" + deep + "}", "deep.json"));
    // The refusal passes up through many levels but must be logged once.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("nested too deeply"), std::string::npos);
}

}  // namespace
}  // namespace engine
