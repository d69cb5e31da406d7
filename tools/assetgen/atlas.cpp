/*
 * Packs sprite frames into one texture and writes it as a PNG together with the plist that locates
 * each frame in it. writeAtlas() first has pack() choose the positions, since the canvas needs the
 * resulting height, then draws each frame at its place and writes both files. Frames and
 * placements are matched by index, so the two vectors must keep the same order.
 */
#include "tools/assetgen/atlas.h"

#include "engine/base/string_format.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/output.h"

namespace assetgen {

namespace {

constexpr int padding = 2;  // keeps filtering from bleeding between frames
constexpr int textureWidth = 1024;

// The top left corner of a frame in the texture, in pixels, with the padding outside it.
struct Placement {
    int x, y;
};

// Shelf packing in the given order: frames of one size stay in neat rows.
std::vector<Placement> pack(const std::vector<AtlasFrame>& frames, int& height) {
    std::vector<Placement> placements;
    int x = padding, y = padding, shelf = 0;
    for (const AtlasFrame& frame : frames) {
        // With frames 200 wide, x runs 2, 204, 406, 608, 810; the next would start at 1012 and end
        // past 1024, so it opens a new shelf. A frame can be at most 1020 wide, as 2 + 1020 + 2
        // fills the texture.
        if (x + frame.width + padding > textureWidth) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        placements.push_back({x, y});
        x += frame.width + padding;
        // The tallest frame so far sets how far down the next shelf starts.
        shelf = std::max(shelf, frame.height);
    }
    // Closes the last shelf: six frames of 200 x 100 put the sixth at y = 104 and give a height of
    // 206. Without frames the height is 4, just the padding.
    height = y + shelf + padding;
    return placements;
}

std::string frameEntry(const AtlasFrame& frame, Placement at) {
    // Frames are stored whole and upright, so the offset is zero and the same size serves as
    // frame, colour rect and source size.
    return engine::formatString(
        "            <key>%s</key>\n"
        "            <dict>\n"
        "                <key>frame</key>\n"
        "                <string>{{%d,%d},{%d,%d}}</string>\n"
        "                <key>offset</key>\n"
        "                <string>{0,0}</string>\n"
        "                <key>rotated</key>\n"
        "                <false/>\n"
        "                <key>sourceColorRect</key>\n"
        "                <string>{{0,0},{%d,%d}}</string>\n"
        "                <key>sourceSize</key>\n"
        "                <string>{%d,%d}</string>\n"
        "            </dict>\n",
        frame.name.c_str(), at.x, at.y, frame.width, frame.height, frame.width, frame.height, frame.width,
        frame.height);
}

std::string plistText(const std::vector<AtlasFrame>& frames, const std::vector<Placement>& placements,
                      const std::string& textureName, int height) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "    <dict>\n"
        "        <key>frames</key>\n"
        "        <dict>\n";
    for (size_t i = 0; i < frames.size(); ++i) text += frameEntry(frames[i], placements[i]);
    text += engine::formatString(
        "        </dict>\n"
        "        <key>metadata</key>\n"
        "        <dict>\n"
        "            <key>format</key>\n"
        "            <integer>2</integer>\n"
        "            <key>realTextureFileName</key>\n"
        "            <string>%s</string>\n"
        "            <key>size</key>\n"
        "            <string>{%d,%d}</string>\n"
        "            <key>textureFileName</key>\n"
        "            <string>%s</string>\n"
        "        </dict>\n"
        "    </dict>\n"
        "</plist>\n",
        textureName.c_str(), textureWidth, height, textureName.c_str());
    return text;
}

}  // namespace

void writeAtlas(Output& out, std::string_view plistPath, const std::vector<AtlasFrame>& frames) {
    int height = 0;
    std::vector<Placement> placements = pack(frames, height);
    Canvas texture(textureWidth, height);
    for (size_t i = 0; i < frames.size(); ++i) {
        const AtlasFrame& frame = frames[i];
        cairo_t* cr = texture.cr();
        // A clip can only shrink, so without this save and its restore the second frame would be
        // cut to its overlap with the first, which is empty.
        cairo_save(cr);
        cairo_rectangle(cr, placements[i].x, placements[i].y, frame.width, frame.height);
        cairo_clip(cr);
        // Moves the origin to the frame's centre, as `draw` expects: a 200 x 100 frame at (2, 2)
        // gets (102, 52).
        cairo_translate(cr, placements[i].x + frame.width / 2.0, placements[i].y + frame.height / 2.0);
        frame.draw(cr);
        cairo_restore(cr);
        out.addFrame(frame.name);
    }
    // Swaps the extension, so "a/b.plist" gives "a/b.png"; a path without a dot is kept whole and
    // gains ".png".
    std::string texturePath(plistPath.substr(0, plistPath.rfind('.')));
    texturePath += ".png";
    texture.savePng(out, texturePath);
    // The plist names the texture without its folder. Without a slash, rfind() gives npos, and
    // adding 1 wraps to 0, which keeps the whole name.
    out.writeText(plistPath,
                  plistText(frames, placements, texturePath.substr(texturePath.rfind('/') + 1), height));
}

}  // namespace assetgen
