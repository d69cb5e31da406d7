#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A reader for the TMX tile maps that the Tiled editor writes: orthogonal, finite maps with tile
// layers in any of Tiled's encodings, object groups, tilesets and typed custom properties.
namespace engine {

struct TmxProperty {
    std::string name;
    std::string type;   // "string" when the file gives none
    std::string value;  // the raw text, whatever the type
};

// Custom properties, in file order. The typed getters parse the whole value strictly and give
// nullopt when the property is absent or its text is not of that type.
class TmxProperties {
public:
    const TmxProperty* find(std::string_view name) const;
    std::optional<std::string> getString(std::string_view name) const;
    std::optional<int> getInt(std::string_view name) const;
    std::optional<double> getFloat(std::string_view name) const;
    std::optional<bool> getBool(std::string_view name) const;
    const std::vector<TmxProperty>& all() const { return items_; }
    bool empty() const { return items_.empty(); }

    void add(TmxProperty property) { items_.push_back(std::move(property)); }

private:
    std::vector<TmxProperty> items_;
};

// Strict conversions of property text, shared by the getters and the tools.
std::optional<int> parseTmxInt(std::string_view text);
std::optional<double> parseTmxFloat(std::string_view text);
std::optional<bool> parseTmxBool(std::string_view text);

struct TmxTileLayer {
    std::string name;
    int width = 0, height = 0;
    TmxProperties properties;
    std::vector<uint32_t> gids;  // row-major, top row first, flip flags masked; 0 is no tile

    uint32_t gidAt(int x, int y) const;  // x column, y row from the top; 0 outside the layer
    void removeTile(int x, int y);       // nothing outside the layer
};

struct TmxObject {
    int id = 0;
    std::string name, type;
    double x = 0, y = 0, width = 0, height = 0;  // pixels, y down, as in the file
    uint32_t gid = 0;                            // tile objects only; flip flags masked
    TmxProperties properties;
};

struct TmxObjectGroup {
    std::string name;
    TmxProperties properties;
    std::vector<TmxObject> objects;
};

struct TmxTileset {
    uint32_t firstGid = 0;
    std::string name;
    std::string image;  // relative to the map's folder
    int tileWidth = 0, tileHeight = 0, tileCount = 0, columns = 0;
    TmxProperties properties;
};

class TmxMap {
public:
    // Both log the reason and give nullopt when the map is rejected.
    static std::optional<TmxMap> loadFile(const std::string& path);
    // The same, but the reason for a rejection is given in `reason` and what was skipped in
    // warnings() instead of the log, for a caller that says in its own lines what it does.
    static std::optional<TmxMap> loadFile(const std::string& path, std::string& reason);
    // baseDir is the folder that external tilesets are resolved against.
    static std::optional<TmxMap> parse(std::string_view xml, const std::string& baseDir);

    int width() const { return width_; }
    int height() const { return height_; }
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    const TmxProperties& properties() const { return properties_; }
    const std::vector<TmxTileLayer>& layers() const { return layers_; }  // document order, groups included
    const std::vector<TmxObjectGroup>& objectGroups() const { return objectGroups_; }
    const std::vector<TmxTileset>& tilesets() const { return tilesets_; }
    // What the reader skipped in a map it still reads (a tileset file that cannot be opened),
    // one line each.
    const std::vector<std::string>& warnings() const { return warnings_; }

    // The first of that name, or nullptr.
    const TmxTileLayer* layer(std::string_view name) const;
    TmxTileLayer* layer(std::string_view name);
    const TmxObjectGroup* objectGroup(std::string_view name) const;

private:
    friend class TmxReader;

    int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0;
    TmxProperties properties_;
    std::vector<TmxTileLayer> layers_;
    std::vector<TmxObjectGroup> objectGroups_;
    std::vector<TmxTileset> tilesets_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
