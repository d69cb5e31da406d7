// The generated asset tree against the manifest of what the game asks for.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "tools/assetgen/manifest.h"

namespace {

namespace fs = std::filesystem;

const fs::path resRoot = fs::path(VINTARO_ASSET_ROOT) / "res";

const assetgen::Manifest& manifest() {
    // Read on the first call and then shared by the tests that ask for it.
    static const assetgen::Manifest loaded = assetgen::readManifest(VINTARO_ASSET_MANIFEST).value();
    return loaded;
}

// The manifest's files that are served by a file with this extension.
std::vector<fs::path> servedFiles(const std::string& extension) {
    std::vector<fs::path> files;
    for (const std::string& file : manifest().files) {
        std::string served = assetgen::servedPath(file);
        // The served path is tested, not the name the game asks for, since the two may differ in
        // extension.
        if (served.ends_with(extension)) files.push_back(resRoot / served);
    }
    // An empty list would let the loops over it pass without checking anything. EXPECT is used
    // because ASSERT cannot return from a function that has a result.
    EXPECT_FALSE(files.empty()) << "no " << extension << " in the manifest";
    return files;
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(GeneratedAssets, HoldEveryFileTheGameNames) {
    ASSERT_FALSE(manifest().files.empty());
    for (const std::string& file : manifest().files)
        EXPECT_TRUE(fs::is_regular_file(resRoot / assetgen::servedPath(file))) << file;
}

TEST(GeneratedAssets, AtlasListsEveryFrame) {
    fs::path plist = resRoot / "map/elements/game_elements.plist";
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(plist.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* top = document.FirstChildElement("plist")->FirstChildElement("dict");
    // In a property list a dict holds keys and values as alternating siblings, so each key's value
    // is the element right after it. The pointers belong to the document and are valid only while
    // it lives.
    std::map<std::string, const tinyxml2::XMLElement*> sections;
    for (const tinyxml2::XMLElement* key = top->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key"))
        sections[key->GetText()] = key->NextSiblingElement();
    // Must stop the test here: looking up a missing section with [] below would insert a null
    // pointer and then follow it.
    ASSERT_TRUE(sections.count("frames") && sections.count("metadata"));

    std::set<std::string> frames;
    // Walks only the direct keys, which are the frame names, and not the keys inside each frame's
    // own dict.
    for (const tinyxml2::XMLElement* key = sections["frames"]->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key"))
        frames.insert(key->GetText());
    // Checked in one direction only: the atlas may hold more frames than the manifest names.
    for (const std::string& frame : manifest().frames) EXPECT_TRUE(frames.count(frame)) << frame;

    std::string texture;
    for (const tinyxml2::XMLElement* key = sections["metadata"]->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key"))
        if (std::string(key->GetText()) == "textureFileName") texture = key->NextSiblingElement()->GetText();
    // The texture is named relative to the plist's folder. Without a textureFileName key the path
    // is that folder itself, which is no regular file, so the check fails.
    EXPECT_TRUE(fs::is_regular_file(plist.parent_path() / texture)) << texture;
}

// "tag key=value key=value ..." into its tag and fields.
std::map<std::string, std::string> fields(const std::string& line, std::string& tag) {
    std::istringstream words(line);
    words >> tag;
    std::map<std::string, std::string> result;
    for (std::string word; words >> word;) {
        size_t equals = word.find('=');
        // Splitting is by white space alone, so a quoted value with a space is cut at the space,
        // and a remainder without "=" is dropped. "char id=65 x=10" gives the tag "char" and the
        // fields id and x.
        if (equals != std::string::npos) result[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return result;
}

TEST(GeneratedAssets, FontsAreWellFormedBmFonts) {
    for (const fs::path& font : servedFiles(".fnt")) {
        std::ifstream file(font);
        std::map<std::string, int> tags;
        // declared starts at -1 so that a font without a "chars" line fails the count below even
        // if it has no glyphs at all.
        int width = 0, height = 0, declared = -1;
        for (std::string line; std::getline(file, line);) {
            std::string tag;
            std::map<std::string, std::string> f = fields(line, tag);
            ++tags[tag];
            if (tag == "common") {
                // The "common" line must come before the glyphs, because they are checked against
                // a sheet size that is 0 until then. A missing field reads as empty text, on which
                // std::stoi throws and so fails the test.
                width = std::stoi(f["scaleW"]);
                height = std::stoi(f["scaleH"]);
            } else if (tag == "page") {
                // Strips the quotes around the file name: "a.png" with its quotes is 7 characters,
                // and substr(1, 5) leaves a.png.
                std::string page = f["file"].substr(1, f["file"].size() - 2);
                EXPECT_TRUE(fs::is_regular_file(font.parent_path() / page)) << page;
            } else if (tag == "chars") {
                declared = std::stoi(f["count"]);
            } else if (tag == "char") {
                // The far edge may equal the sheet size: on a sheet 128 wide, a glyph at x=120
                // with width 8 still fits.
                EXPECT_LE(std::stoi(f["x"]) + std::stoi(f["width"]), width) << line;
                EXPECT_LE(std::stoi(f["y"]) + std::stoi(f["height"]), height) << line;
            }
        }
        EXPECT_EQ(tags["info"], 1) << font;
        EXPECT_EQ(tags["common"], 1) << font;
        EXPECT_EQ(tags["page"], 1) << font;
        // The "chars" line declares how many "char" lines follow, and the two must agree.
        EXPECT_EQ(tags["char"], declared) << font;
    }
}

TEST(GeneratedAssets, SoundsAreOggVorbisThatNeverClip) {
    // Works out to about 0.891 of full scale.
    const float ceiling = std::pow(10.0f, -1.0f / 20);  // -1 dBFS
    for (const fs::path& sound : servedFiles(".ogg")) {
        EXPECT_EQ(readFile(sound).substr(0, 4), "OggS") << sound;
        OggVorbis_File decoder;
        ASSERT_EQ(ov_fopen(sound.c_str(), &decoder), 0) << sound;
        float peak = 0;
        float** channels;
        int section;
        // n is the number of samples per channel in this chunk, at most 4096; zero or less ends
        // the loop. The sample buffers belong to the decoder and are good only until the next
        // read.
        for (long n; (n = ov_read_float(&decoder, &channels, 4096, &section)) > 0;)
            for (long i = 0; i < n; ++i) peak = std::max(peak, std::abs(channels[0][i]));
        ov_clear(&decoder);
        EXPECT_GT(peak, 0.05f) << sound << " is silent";
        EXPECT_LT(peak, ceiling) << sound;
    }
}

void collectNodes(const nlohmann::json& node, std::set<std::string>& names,
                  std::vector<std::string>& images) {
    if (node.contains("name")) names.insert(node["name"]);
    if (node.contains("image")) images.push_back(node["image"]);
    // A node without children yields an empty array, which ends the recursion there.
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
        collectNodes(child, names, images);
}

TEST(GeneratedAssets, EffectsAnimateOnlyTheirOwnNodes) {
    const std::set<std::string> properties = {"position", "scale", "rotation", "opacity", "visible", "color"};
    for (const fs::path& effect : servedFiles(".json")) {
        // With exceptions switched off, a broken file gives a discarded value, so the failure can
        // name the file instead of ending in a throw.
        nlohmann::json document = nlohmann::json::parse(readFile(effect), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << effect;
        std::set<std::string> names;
        std::vector<std::string> images;
        // The whole tree is gathered before the tracks are looked at, since a track refers to its
        // node by name and that node may sit at any depth.
        collectNodes(document["root"], names, images);
        for (const std::string& image : images) EXPECT_TRUE(fs::is_regular_file(resRoot / image)) << image;
        if (!document.contains("timeline")) continue;  // a screen's layout may have none
        int duration = document["timeline"]["duration"];
        EXPECT_GT(duration, 0) << effect;
        for (const nlohmann::json& track : document["timeline"]["tracks"]) {
            EXPECT_TRUE(names.count(track["node"])) << effect << ": " << track["node"];
            EXPECT_TRUE(properties.count(track["property"])) << effect << ": " << track["property"];
            for (const nlohmann::json& key : track["keys"]) {
                EXPECT_GE(key["frame"].get<int>(), 0) << effect;
                // Both ends are allowed: with a duration of 60, keys may stand on frames 0 to 60.
                EXPECT_LE(key["frame"].get<int>(), duration) << effect;
            }
        }
    }
}

}  // namespace
