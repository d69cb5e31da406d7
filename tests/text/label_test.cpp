#include "engine/text/label.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/director.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_recorder.h"

using engine::Label;
using engine::Quad;
using engine::Rect;
using engine::TextAlignment;

namespace {

// Fonts and pages from the fixtures folder; sample.fnt has 'A' and 'V' (kerned -2 and -3) on
// page 0, 'é' on page 1, a line height of 38.
class LabelTest : public testing::Test {
protected:
    LabelTest() { engine::Director::instance().fileUtils().setAssetRoot(VINTARO_TEXT_FIXTURES); }
    ~LabelTest() override { engine::clearBMFontCache(); }

    std::vector<Quad> draw(Label& label) {
        QuadRecorder recorder;
        label.visit(recorder, engine::AffineTransform::identity(), 255);
        return recorder.quads;
    }
    // Where a quad's bottom-left corner lands in the label's own space (the label sits at the
    // origin with anchor (0, 0)).
    static engine::Vec2 corner(const Quad& quad) { return quad.transform.apply(engine::Vec2{0, 0}); }

    engine::HeadlessBackend backend;
};

}  // namespace

TEST_F(LabelTest, PlacesGlyphsWithOffsetsAndKerning) {
    auto label = Label::createWithBMFont("sample.fnt", "AV A");
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    // 21 - 2 + 21 for "AV", 10 for the space, 21 for the last A.
    EXPECT_EQ(label->contentSize(), (engine::Size{71, 38}));

    std::vector<Quad> quads = draw(*label);
    ASSERT_EQ(quads.size(), 3u);  // the space has no picture
    EXPECT_EQ(quads[0].textureRect, Rect(0, 0, 22, 24));
    EXPECT_EQ(quads[1].textureRect, Rect(24, 0, 22, 24));
    // x: pen + xoffset; y: line top - yoffset - height.
    EXPECT_EQ(corner(quads[0]), (engine::Vec2{-1, 8}));
    EXPECT_EQ(corner(quads[1]), (engine::Vec2{18, 8}));
    EXPECT_EQ(corner(quads[2]), (engine::Vec2{49, 8}));
}

TEST_F(LabelTest, AlignsLinesWithinTheWidest) {
    struct Case {
        TextAlignment alignment;
        float firstLineX;
    };
    for (Case c :
         {Case{TextAlignment::Left, -1}, Case{TextAlignment::Center, 8.5f}, Case{TextAlignment::Right, 18}}) {
        auto label = Label::createWithBMFont("sample.fnt", "A\nAV", c.alignment);
        ASSERT_TRUE(label);
        label->setAnchorPoint({0, 0});
        EXPECT_EQ(label->contentSize(), (engine::Size{40, 76}));
        std::vector<Quad> quads = draw(*label);
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_EQ(corner(quads[0]), (engine::Vec2{c.firstLineX, 46}));
        EXPECT_EQ(corner(quads[1]), (engine::Vec2{-1, 8}));
    }
}

TEST_F(LabelTest, UsesTheGlyphsPageAndTheNodesLook) {
    auto label = Label::createWithBMFont("sample.fnt", "A\xC3\xA9?");  // "Aé?": '?' is not in the font
    ASSERT_TRUE(label);
    label->setColor({255, 128, 0});
    label->setOpacity(100);
    std::vector<Quad> quads = draw(*label);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NE(quads[0].texture, quads[1].texture);
    EXPECT_EQ(quads[1].texture->path(), std::string(VINTARO_TEXT_FIXTURES) + "/sample_1.png");
    EXPECT_EQ(quads[1].color, (engine::Color3{255, 128, 0}));
    EXPECT_EQ(quads[1].opacity, 100);

    label->setString("");
    EXPECT_TRUE(draw(*label).empty());
    EXPECT_EQ(label->contentSize(), (engine::Size{0, 38}));
}

TEST_F(LabelTest, MissingFontOrPageGivesNoLabel) {
    LogCapture log;
    EXPECT_FALSE(Label::createWithBMFont("number/none.fnt", "1"));
    EXPECT_TRUE(log.contains("number/none.fnt"));
    EXPECT_FALSE(Label::createWithBMFont("missing_page.fnt", "1"));
    EXPECT_TRUE(log.contains("absent.png"));
}

TEST_F(LabelTest, FontIsParsedOnce) {
    auto& files = engine::Director::instance().fileUtils();
    EXPECT_EQ(engine::loadBMFont(files, "sample.fnt"), engine::loadBMFont(files, "./sample.fnt"));
}
