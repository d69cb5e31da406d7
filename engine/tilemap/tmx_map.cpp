/*
 * Reads TMX maps from a file or from memory into a TmxMap, refusing the map at the first problem.
 * The loading functions share one path: the XML is parsed, then a reader walks the elements,
 * filling tilesets, layers, object groups and properties, and following external tileset files.
 * Failures travel up as false with the reason kept in the reader, while a tileset file that cannot
 * be read leaves just a warning in the map. The map's size is read before its contents because
 * layers take it as their default, and a tile budget shared by the layers is charged before their
 * data is decoded.
 */
#include "engine/tilemap/tmx_map.h"

#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/base/log.h"
#include "engine/tilemap/tmx_decode.h"
#include "engine/tilemap/tmx_number.h"

namespace engine {

using tinyxml2::XMLElement;

namespace {

// Room for 1024x1024 tiles; 1025x1024 is refused.
constexpr int64_t kMaxLayerTiles = int64_t{1} << 20;
// Over all layers together: a few kilobytes of compressed zeros must not become gigabytes.
constexpr int64_t kMaxMapTiles = int64_t{1} << 23;
// 64 MiB, applied to the map file and to external tileset files alike.
constexpr uintmax_t kMaxFileBytes = uintmax_t{64} << 20;
// Horizontal, vertical and diagonal flips, and the 120-degree rotation of hexagonal maps.
constexpr uint32_t kFlipFlags = 0xF0000000u;

bool readFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    // Passing an error code selects the overloads that report failure through it instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot open the file";
        return false;
    }
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read the file";
        return false;
    }
    // The limit is tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(size, '\0');
    // Reading fewer bytes than asked for sets the failure state, so this also catches a file that
    // could not be opened or that shrank after its size was taken. An empty file passes and is
    // reported later as an empty document.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

// The result points into the XML document or at the fallback, so it must be copied if it is to
// outlive them.
const char* attributeOr(const XMLElement* element, const char* name, const char* fallback) {
    const char* value = element->Attribute(name);
    return value ? value : fallback;
}

// Text of the file as a log line may quote it: printable ASCII, any other byte a '?'.
std::string printable(std::string_view text) {
    std::string out;
    // Replacing control bytes keeps a line break in a name from splitting the log line.
    for (char c : text) out += c >= ' ' && c <= '~' ? c : '?';
    return out;
}

// The same, cut short: a name or a value, not a page of the file.
std::string excerpt(std::string_view text) {
    constexpr size_t kMaxQuoted = 40;
    // The cut comes first, so at most 40 bytes are converted, and the dots show that something was
    // left out.
    return text.size() > kMaxQuoted ? printable(text.substr(0, kMaxQuoted)) + "..." : printable(text);
}

// What the XML parser found wrong, in words a level designer can act on.
std::string xmlProblem(const tinyxml2::XMLDocument& document) {
    const char* what = "it cannot be read as XML";
    switch (document.ErrorID()) {
        // Returned at once because an empty document has no line worth naming; the other cases
        // share the ending below.
        case tinyxml2::XML_ERROR_EMPTY_DOCUMENT:
            return "not well-formed XML: the file is empty";
        case tinyxml2::XML_ERROR_PARSING_ELEMENT:
            what = "a tag is broken or cut short";
            break;
        case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE:
            what = "an attribute is broken";
            break;
        case tinyxml2::XML_ERROR_PARSING_TEXT:
            what = "text stands where a tag should";
            break;
        case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
            what = "a tag is closed by another's end tag";
            break;
        case tinyxml2::XML_ERROR_PARSING_CDATA:
        case tinyxml2::XML_ERROR_PARSING_COMMENT:
        case tinyxml2::XML_ERROR_PARSING_DECLARATION:
        case tinyxml2::XML_ERROR_PARSING_UNKNOWN:
            what = "a comment or declaration is broken";
            break;
        case tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED:
            what = "tags nest too deep";
            break;
        default:
            break;
    }
    return "not well-formed XML at line " + std::to_string(document.ErrorLineNum()) + ": " + what;
}

}  // namespace

// Walks one parsed document into a TmxMap; the first problem stops it and is kept in error().
class TmxReader {
public:
    explicit TmxReader(std::filesystem::path baseDir) : baseDir_(std::move(baseDir)) {}

    bool readMap(const XMLElement* element, TmxMap& map);
    const std::string& error() const { return error_; }

private:
    // Returns false in every case, so a caller can record the reason and leave in one statement.
    // The line number is that of the element passed in, within its own document.
    bool fail(const XMLElement* at, const std::string& reason) {
        error_ = "line " + std::to_string(at->GetLineNum()) + ": " + reason;
        return false;
    }

    // An absent attribute leaves `value` as it is; a present one must be a number of that kind.
    template <typename Number>
    bool readAttribute(const XMLElement* element, const char* name, Number& value) {
        const char* text = element->Attribute(name);
        if (!text) return true;
        std::optional<Number> parsed = parseWholeNumber<Number>(text);
        if (!parsed)
            return fail(element, std::string("<") + element->Name() + "> attribute " + name + "=\"" +
                                     excerpt(text) + "\" is not a valid number");
        // Written after parsing has succeeded, so a bad attribute never leaves a half-read number
        // behind.
        value = *parsed;
        return true;
    }

    template <typename Number>
    bool requireAttribute(const XMLElement* element, const char* name, Number& value) {
        // Presence has to be tested separately, because readAttribute counts an absent attribute
        // as success.
        if (!element->Attribute(name))
            return fail(element, std::string("<") + element->Name() + "> has no " + name + " attribute");
        return readAttribute(element, name, value);
    }

    bool checkSize(const XMLElement* element, int width, int height);
    bool readContents(const XMLElement* parent, TmxMap& map);
    bool readTileset(const XMLElement* element, TmxMap& map);
    bool readExternalTileset(const XMLElement* element, const std::string& source, TmxTileset& tileset,
                             TmxMap& map);
    bool readTilesetBody(const XMLElement* element, const std::filesystem::path& folder, TmxTileset& tileset);
    bool readLayer(const XMLElement* element, TmxMap& map);
    bool readLayerData(const XMLElement* data, TmxTileLayer& layer);
    bool readTileElements(const XMLElement* data, size_t count, std::vector<uint32_t>& gids);
    bool readObjectGroup(const XMLElement* element, TmxMap& map);
    bool readObject(const XMLElement* element, TmxObject& object);
    bool readProperties(const XMLElement* owner, TmxProperties& properties);

    // Used to find external tileset files; image paths are not joined to it.
    std::filesystem::path baseDir_;
    // Tiles the remaining layers may still hold. It starts full for each reader and only goes
    // down: eight layers of the largest size use it up, and a ninth is refused.
    int64_t tilesLeft_ = kMaxMapTiles;
    std::string error_;
};

bool TmxReader::readMap(const XMLElement* element, TmxMap& map) {
    if (!element) {
        error_ = "the document has no element, not a TMX <map>";
        return false;
    }
    if (std::string_view(element->Name()) != "map")
        return fail(element, "the document is a <" + excerpt(element->Name()) + ">, not a TMX <map>");
    // The XML parser accepts several top-level elements and RootElement returns the first, so
    // anything after it would otherwise be dropped silently.
    if (const XMLElement* second = element->NextSiblingElement())
        return fail(second, "not well-formed XML: a second root element follows the <map>");
    // The two-argument form matches when the value is exactly \"1\", so an absent attribute or
    // \"0\" passes.
    if (element->Attribute("infinite", "1"))
        return fail(element, "infinite maps are not supported (untick Infinite in the map's properties)");
    // The order matters: checkSize comes last in the chain, when width and height have been read.
    if (!requireAttribute(element, "width", map.width_) ||
        !requireAttribute(element, "height", map.height_) ||
        !requireAttribute(element, "tilewidth", map.tileWidth_) ||
        !requireAttribute(element, "tileheight", map.tileHeight_) ||
        !checkSize(element, map.width_, map.height_))
        return false;
    if (map.tileWidth_ <= 0 || map.tileHeight_ <= 0)
        return fail(element, "the tile size " + std::to_string(map.tileWidth_) + "x" +
                                 std::to_string(map.tileHeight_) + " is not positive");
    // Contents come after the sizes, since readLayer copies the map's width and height as its
    // defaults.
    return readProperties(element, map.properties_) && readContents(element, map);
}

// Refuses a size before anything is allocated for it.
bool TmxReader::checkSize(const XMLElement* element, int width, int height) {
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0) return fail(element, "the size " + size + " is not positive");
    // Widened before multiplying, because 100000 x 100000 is 10,000,000,000 and would overflow a
    // 32-bit int.
    if (int64_t{width} * height > kMaxLayerTiles)
        return fail(element,
                    "the size " + size + " is more than " + std::to_string(kMaxLayerTiles) + " tiles");
    return true;
}

// Layers and object groups in document order, descending into group layers.
bool TmxReader::readContents(const XMLElement* parent, TmxMap& map) {
    for (const XMLElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string_view name = child->Name();
        // An element matching none of the names leaves this true and is ignored, so unknown kinds
        // of layer do not stop the map from loading.
        bool ok = true;
        if (name == "tileset") ok = readTileset(child, map);
        if (name == "layer") ok = readLayer(child, map);
        if (name == "objectgroup") ok = readObjectGroup(child, map);
        // The same map is passed down, so layers inside groups land in the same flat lists as the
        // others and the group itself leaves no trace. The XML parser's depth limit bounds the
        // recursion.
        if (name == "group") ok = readContents(child, map);
        if (!ok) return false;
    }
    return true;
}

bool TmxReader::readTileset(const XMLElement* element, TmxMap& map) {
    TmxTileset tileset;
    // The first gid is read from the map's own element even for an external tileset, as it depends
    // on the map and not on the tileset file.
    if (!requireAttribute(element, "firstgid", tileset.firstGid)) return false;
    const char* source = element->Attribute("source");
    // An inline tileset gets an empty folder, which leaves its image path relative to the map.
    bool ok =
        source ? readExternalTileset(element, source, tileset, map) : readTilesetBody(element, {}, tileset);
    // This also runs for a tileset whose file was skipped: the entry stays in the list with its
    // first gid, and nothing from the file.
    if (ok) map.tilesets_.push_back(std::move(tileset));
    return ok;
}

// The .tsx path is relative to the map's folder, and so are its image paths once read.
bool TmxReader::readExternalTileset(const XMLElement* element, const std::string& source, TmxTileset& tileset,
                                    TmxMap& map) {
    std::string text, reason;
    if (!readFile(baseDir_ / source, text, reason)) {
        // Tiled opens a map whose tileset file is gone; the layers and their gids are still whole.
        map.warnings_.push_back("line " + std::to_string(element->GetLineNum()) + ": tileset " +
                                excerpt(source) + " is skipped: " + reason);
        return true;
    }
    tinyxml2::XMLDocument document;
    // Unlike an unreadable file, one that can be read but is broken refuses the whole map.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return fail(element, "tileset " + excerpt(source) + " is " + xmlProblem(document));
    const XMLElement* root = document.RootElement();
    if (!root || std::string_view(root->Name()) != "tileset")
        return fail(element, "tileset " + excerpt(source) + " holds no <tileset>");
    // The folder is taken from the source as written in the map, not from baseDir_, so that image
    // paths come out relative to the map.
    if (!readTilesetBody(root, std::filesystem::path(source).parent_path(), tileset)) {
        // The line number already in the message counts lines of the tileset file, so the file is
        // named in front of it.
        error_ = "tileset " + excerpt(source) + ": " + error_;
        return false;
    }
    return true;
}

bool TmxReader::readTilesetBody(const XMLElement* element, const std::filesystem::path& folder,
                                TmxTileset& tileset) {
    tileset.name = attributeOr(element, "name", "");
    // Joining and normalising turns source \"tiles/a.tsx\" with image \"../img/a.png\" into
    // \"img/a.png\". Without an <image> child the field is left alone.
    if (const XMLElement* image = element->FirstChildElement("image"))
        tileset.image = (folder / attributeOr(image, "source", "")).lexically_normal().generic_string();
    return readAttribute(element, "tilewidth", tileset.tileWidth) &&
           readAttribute(element, "tileheight", tileset.tileHeight) &&
           readAttribute(element, "tilecount", tileset.tileCount) &&
           readAttribute(element, "columns", tileset.columns) && readProperties(element, tileset.properties);
}

bool TmxReader::readLayer(const XMLElement* element, TmxMap& map) {
    TmxTileLayer layer;
    layer.name = attributeOr(element, "name", "");
    // The map's size stands in when the layer has no size of its own; an attribute below replaces
    // it.
    layer.width = map.width_;
    layer.height = map.height_;
    // The size is checked again here because a layer may differ from its map. Passing means both
    // sides are positive and the product is within kMaxLayerTiles, which readLayerData relies on.
    if (!readAttribute(element, "width", layer.width) || !readAttribute(element, "height", layer.height) ||
        !checkSize(element, layer.width, layer.height) || !readProperties(element, layer.properties))
        return false;
    const XMLElement* data = element->FirstChildElement("data");
    if (!data) return fail(element, "layer '" + excerpt(layer.name) + "' has no <data>");
    if (!readLayerData(data, layer)) return false;
    // Added last, so a layer in the list has a full set of width x height gids.
    map.layers_.push_back(std::move(layer));
    return true;
}

bool TmxReader::readLayerData(const XMLElement* data, TmxTileLayer& layer) {
    size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    // The budget is charged by declared size before any decoding, so data that would expand too
    // far is refused without being expanded.
    if (static_cast<int64_t>(count) > tilesLeft_)
        return fail(data, "the layers hold more than " + std::to_string(kMaxMapTiles) + " tiles in all");
    tilesLeft_ -= static_cast<int64_t>(count);
    if (data->FirstChildElement("chunk"))
        return fail(data, "chunked layer data (infinite maps) is not supported");

    const char* encoding = data->Attribute("encoding");
    const char* compression = data->Attribute("compression");
    // With neither attribute the tiles are child elements. Compression alone goes to the decoder
    // with an empty encoding, which refuses it with a reason.
    if (!encoding && !compression) {
        if (!readTileElements(data, count, layer.gids)) return false;
    } else {
        const char* text = data->GetText();
        std::string reason;
        // An empty <data> element gives a null text pointer, which must not reach a string_view;
        // as \"\" it fails the decoder's count check instead.
        if (!decodeTmxData(encoding ? encoding : "", compression ? compression : "", text ? text : "", count,
                           layer.gids, reason))
            return fail(data, "layer '" + excerpt(layer.name) + "': " + reason);
    }
    // Runs after both ways of reading, so stored gids compare directly with the tilesets' first
    // gids. 0x80000005, a flipped tile, becomes 5 and its orientation is dropped.
    for (uint32_t& gid : layer.gids) gid &= ~kFlipFlags;
    return true;
}

// The oldest form: one <tile gid=".."/> per cell; a tile without gid is empty.
bool TmxReader::readTileElements(const XMLElement* data, size_t count, std::vector<uint32_t>& gids) {
    for (const XMLElement* tile = data->FirstChildElement("tile"); tile;
         tile = tile->NextSiblingElement("tile")) {
        // Tested before the append, so surplus elements cannot grow the list past the size already
        // checked. The list is appended to and must start empty, as a new layer's does.
        if (gids.size() == count)
            return fail(tile, "layer data has more than " + std::to_string(count) + " tiles");
        uint32_t gid = 0;
        if (!readAttribute(tile, "gid", gid)) return false;
        gids.push_back(gid);
    }
    if (gids.size() != count)
        return fail(data, "layer data has " + std::to_string(gids.size()) + " tiles, expected " +
                              std::to_string(count));
    return true;
}

bool TmxReader::readObjectGroup(const XMLElement* element, TmxMap& map) {
    TmxObjectGroup group;
    group.name = attributeOr(element, "name", "");
    if (!readProperties(element, group.properties)) return false;
    for (const XMLElement* child = element->FirstChildElement("object"); child;
         child = child->NextSiblingElement("object")) {
        TmxObject object;
        if (!readObject(child, object)) return false;
        group.objects.push_back(std::move(object));
    }
    // The group joins the map after all its objects were read; one bad object refuses the map.
    map.objectGroups_.push_back(std::move(group));
    return true;
}

// Tiled leaves out x, y, width and height when they are 0; "class" is what Tiled 1.9 wrote for type.
bool TmxReader::readObject(const XMLElement* element, TmxObject& object) {
    object.name = attributeOr(element, "name", "");
    // The type attribute wins when both are present, even if it is empty; class is the fallback,
    // and then \"\".
    object.type = attributeOr(element, "type", attributeOr(element, "class", ""));
    if (!readAttribute(element, "id", object.id) || !readAttribute(element, "x", object.x) ||
        !readAttribute(element, "y", object.y) || !readAttribute(element, "width", object.width) ||
        !readAttribute(element, "height", object.height) || !readAttribute(element, "gid", object.gid))
        return false;
    // Cleared as for layer tiles, so an object's gid can be looked up in the same way.
    object.gid &= ~kFlipFlags;
    return readProperties(element, object.properties);
}

// A property's value is its value attribute, or for multi-line text the element's own text.
bool TmxReader::readProperties(const XMLElement* owner, TmxProperties& properties) {
    const XMLElement* list = owner->FirstChildElement("properties");
    // Having no list is normal and counts as success.
    if (!list) return true;
    for (const XMLElement* item = list->FirstChildElement("property"); item;
         item = item->NextSiblingElement("property")) {
        const char* name = item->Attribute("name");
        if (!name) return fail(item, "<property> has no name attribute");
        std::string type = attributeOr(item, "type", "string");
        const char* value = item->Attribute("value");
        // A class property holds its members as nested properties, not as text.
        if (!value && type != "class") value = item->GetText();
        // A null value, as from an element without text or from a class property lacking the
        // attribute, is stored as an empty string. Members nested in a class property are not
        // read.
        properties.add({name, std::move(type), value ? value : ""});
    }
    return true;
}

namespace {

// Nothing, and why not in `reason`, when the map is not whole.
std::optional<TmxMap> parseMap(std::string_view xml, const std::filesystem::path& baseDir,
                               std::string& reason) {
    // The reader works with pointers into this document, so it has to live until readMap has
    // returned.
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        reason = xmlProblem(document);
        return std::nullopt;
    }
    TmxMap map;
    TmxReader reader(baseDir);
    // On failure the partly filled map is local and is dropped here, so a caller gets a complete
    // map or none.
    if (!reader.readMap(document.RootElement(), map)) {
        reason = reader.error();
        return std::nullopt;
    }
    return map;
}

// `origin` names the map in the lines, "" for none.
void logOutcome(const std::optional<TmxMap>& map, const std::string& reason, const std::string& origin) {
    if (!map) {
        log("tmx: %s%s", origin.c_str(), reason.c_str());
        return;
    }
    // A loaded map may still carry warnings, such as skipped tilesets, and each gets its own line.
    for (const std::string& warning : map->warnings()) log("tmx: %s%s", origin.c_str(), warning.c_str());
}

}  // namespace

// Does not log: the reason goes to the caller, and warnings stay in the returned map. External
// tilesets are looked up from the folder of the file.
std::optional<TmxMap> TmxMap::loadFile(const std::string& path, std::string& reason) {
    std::string text;
    if (!readFile(path, text, reason)) return std::nullopt;
    return parseMap(text, std::filesystem::path(path).parent_path(), reason);
}

// Wraps the overload above and logs the outcome with the path in front, so use the other one where
// a failure should be handled quietly.
std::optional<TmxMap> TmxMap::loadFile(const std::string& path) {
    std::string reason;
    std::optional<TmxMap> map = loadFile(path, reason);
    logOutcome(map, reason, path + ": ");
    return map;
}

// With no file to take a folder from, the caller supplies the one that external tileset paths
// start from.
std::optional<TmxMap> TmxMap::parse(std::string_view xml, const std::string& baseDir) {
    std::string reason;
    std::optional<TmxMap> map = parseMap(xml, baseDir, reason);
    logOutcome(map, reason, "");
    return map;
}

// Names need not be unique; the first match in document order is returned, and nullptr if there is
// none. The pointer refers into the map's own list, so it must not be used after the map is gone.
const TmxTileLayer* TmxMap::layer(std::string_view name) const {
    for (const TmxTileLayer& candidate : layers_)
        if (candidate.name == name) return &candidate;
    return nullptr;
}

TmxTileLayer* TmxMap::layer(std::string_view name) {
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting const away is valid because this object is not const here.
    return const_cast<TmxTileLayer*>(std::as_const(*this).layer(name));
}

// As with layers, the first group of that name wins and the pointer is good only while the map's
// list is.
const TmxObjectGroup* TmxMap::objectGroup(std::string_view name) const {
    for (const TmxObjectGroup& candidate : objectGroups_)
        if (candidate.name == name) return &candidate;
    return nullptr;
}

uint32_t TmxTileLayer::gidAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Cells are stored row by row from y = 0: in a layer 10 wide, x = 3 and y = 2 is index 23. The
    // bounds test above is needed because x = 10 would otherwise read the start of the next row.
    return gids[static_cast<size_t>(y) * width + x];
}

void TmxTileLayer::removeTile(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Zero is what gidAt also gives outside the layer, so a removed tile and a cell beyond the
    // edge look the same to a caller.
    gids[static_cast<size_t>(y) * width + x] = 0;
}

}  // namespace engine
