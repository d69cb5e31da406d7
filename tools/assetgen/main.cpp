// vintaro-assetgen: draws, renders and synthesizes every asset of the game into one tree.
//   vintaro-assetgen --out DIR --font FONT.ttf --manifest manifest.txt
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/dialog_images.h"
#include "tools/assetgen/effect_images.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/fonts.h"
#include "tools/assetgen/frame_tiles.h"
#include "tools/assetgen/host_overlay_images.h"
#include "tools/assetgen/icons.h"
#include "tools/assetgen/layouts.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/map_images.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/pieces.h"
#include "tools/assetgen/play_images.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/typeface.h"
#include "tools/assetgen/ui_images.h"

namespace {

// All three paths are required; an empty one means that the option was not given.
struct Options {
    std::filesystem::path out, font, manifest;
};

// Reads names and values in pairs, so i + 1 < argc keeps argv[i + 1] in range. An unknown name
// fails at once, and of a repeated option the last value counts.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0)
            options.out = argv[i + 1];
        else if (std::strcmp(argv[i], "--font") == 0)
            options.font = argv[i + 1];
        else if (std::strcmp(argv[i], "--manifest") == 0)
            options.manifest = argv[i + 1];
        else
            return false;
    }
    return !options.out.empty() && !options.font.empty() && !options.manifest.empty();
}

// Every file and frame of the manifest must have been made by this run.
int checkAgainstManifest(const assetgen::Manifest& manifest, const assetgen::Output& out) {
    // Counts and reports each missing entry instead of stopping at the first, so one run shows the
    // whole list.
    int missing = 0;
    std::set<std::string> written = out.written(), frames = out.frames();
    for (const std::string& file : manifest.files) {
        // The manifest holds the game's names, so "screens/layer_win.csb" is looked up as
        // "screens/layer_win.json".
        if (written.count(assetgen::servedPath(file))) continue;
        std::fprintf(stderr, "vintaro-assetgen: nothing made \"%s\"\n", file.c_str());
        ++missing;
    }
    for (const std::string& frame : manifest.frames) {
        if (frames.count(frame)) continue;
        std::fprintf(stderr, "vintaro-assetgen: the atlas lacks the frame \"%s\"\n", frame.c_str());
        ++missing;
    }
    return missing;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when the manifest can't be read, a topic throws or an asset is
// missing, and 0 otherwise.
int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: vintaro-assetgen --out DIR --font FONT.ttf --manifest FILE\n");
        return 2;
    }
    // Read before anything is drawn, so a wrong path fails at once.
    std::optional<assetgen::Manifest> manifest = assetgen::readManifest(options.manifest);
    if (!manifest) {
        std::fprintf(stderr, "vintaro-assetgen: cannot read %s\n", options.manifest.c_str());
        return 1;
    }
    // Declared outside the try block because the check at the end still reads it.
    assetgen::Output out(options.out);
    try {
        assetgen::Typeface typeface(options.font);
        // Topics run side by side; everything that draws text shares the one font face, so it
        // stays on one thread.
        std::vector<std::future<void>> topics;
        // std::launch::async starts each topic on its own thread; without it the library could put
        // the work off until get(). The vector is declared after typeface, so it is destroyed
        // first, and its futures wait for their threads. Running topics therefore don't outlive
        // typeface or out, even when an exception leaves the block.
        auto run = [&](std::function<void()> topic) {
            topics.push_back(std::async(std::launch::async, topic));
        };
        // The topics all use the same out at the same time, so what Output does in these calls
        // must hold up under several threads.
        run([&] { assetgen::makeHomeMusic(out); });
        run([&] { assetgen::makeGameMusic(out); });
        run([&] { assetgen::makeSounds(out); });
        run([&] { assetgen::makeMapImages(out); });
        run([&] {
            assetgen::makeShellLayouts(out);
            assetgen::makePlayLayouts(out);
            assetgen::makeMapLayouts(out);
            assetgen::makeHostLayouts(out);
            assetgen::makeDialogLayouts(out);
        });
        run([&] {
            assetgen::makePieces(out);
            assetgen::makeIcons(out);
            assetgen::makeFrameTiles(out);
            assetgen::makeEffects(out);
            assetgen::makeHostOverlayImages(out);
            assetgen::makeDialogImages(out);
        });
        // A new maker that takes typeface belongs in this topic.
        run([&] {
            assetgen::makeUiImages(out, typeface);
            assetgen::makeFonts(out, typeface);
            assetgen::makeEffectImages(out, typeface);
            assetgen::makePlayImages(out, typeface);
        });
        // get() rethrows what its topic threw. With several failures, the first in the list is the
        // one reported.
        for (std::future<void>& topic : topics) topic.get();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vintaro-assetgen: %s\n", e.what());
        return 1;
    }
    // The topics have ended by now, so the sets of written files and frames are complete.
    return checkAgainstManifest(*manifest, out) == 0 ? 0 : 1;
}
