/*
 * Turns the text and tile numbers of a level map into typed values without throwing on malformed
 * input: a bad value yields a default, a clamp or a fault text. Integer properties have a lenient
 * reader and a separate, stricter check that only words a complaint. Colour shares flow through
 * three steps: parseElementProb fills a probability array, buildColorTable turns such an array
 * into two parallel lists, and colorForDraw looks a draw up in them. The gid functions decode by
 * position, so they depend on the numbering in level_gids.h. No function keeps state between
 * calls.
 */
#include "game/level/level_format.h"

#include <algorithm>
#include <climits>

#include "game/board/board_types.h"

int levelPropertyInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    // At most one sign is taken, so "+-5" stops at the second sign and reads as 0, as does text
    // with no digits.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checking after each digit keeps value far below the long long limit however long the
        // text is. "-2147483648" also leaves here, and INT_MIN is its exact value.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

// Stricter than levelPropertyInt: " 7" and "7x" are reported here although that function reads
// both as 7. Empty text and a lone sign are reported too.
std::string levelIntProblem(std::string_view text) {
    bool negative = !text.empty() && text[0] == '-';
    size_t i = !text.empty() && (negative || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return "is not a whole number";
    // INT_MIN is widened before it is negated because its positive counterpart does not fit in an
    // int.
    long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) return "is not a whole number";
        // Clamping to limit + 1 prevents overflow yet still marks the number as too large. The
        // scan goes on, so a stray character after too many digits is reported as not a whole
        // number.
        value = std::min(value * 10 + (text[i] - '0'), limit + 1);
    }
    return value > limit ? "is beyond the int range" : "";
}

std::string levelExcerpt(std::string_view text) {
    constexpr size_t kMaxExcerpt = 40;
    std::string out;
    // The range test holds whether char is signed or not: bytes above 127 are either negative or
    // greater than '~'.
    for (char c : text.substr(0, kMaxExcerpt)) out += c >= ' ' && c <= '~' ? c : '?';
    return text.size() > kMaxExcerpt ? out + "..." : out;
}

// In "01:25,02:30" the first group gives colour 1 a share of 25 and the second gives colour 2 a
// share of 30. The characters at offsets 0, 2 and 5 of a group are not examined, and the shares
// need not add up to 100.
ElementProb parseElementProb(std::string_view text) {
    ElementProb result;
    bool named[6] = {};
    // Five characters are enough, so the last group may lack its sixth; the step stays six, so a
    // bad group does not shift the ones after it.
    for (size_t start = 0; start + 5 <= text.size(); start += 6) {
        std::string group = "group " + std::to_string(start / 6 + 1);
        char color = text[start + 1];
        char tens = text[start + 3];
        char ones = text[start + 4];
        if (!isDigit(color) || !isDigit(tens) || !isDigit(ones)) {
            result.faults.push_back(group + " is not digits (ignored)");
            continue;
        }
        int c = color - '0';
        if (c < 1 || c > 6) {
            result.faults.push_back(group + " names colour " + std::to_string(c) + " (ignored)");
            continue;
        }
        if (start + 6 > text.size()) result.faults.push_back(group + " is cut short (read all the same)");
        if (named[c - 1])
            result.faults.push_back(group + " names colour " + std::to_string(c) +
                                    " again (its share counts)");
        named[c - 1] = true;
        // Assigned, not added: when a colour is named twice, the later share replaces the earlier
        // one.
        result.probability[c - 1] = static_cast<float>((tens - '0') * 10 + (ones - '0'));
        // Colour 6 takes part in the draw but is not counted among the level's colours.
        bool listed = false;
        for (int known : result.colors) listed = listed || known == c;
        if (c <= 5 && !listed) result.colors.push_back(c);
    }
    // A tail of five was already read as a group by the loop; only one to four characters are left
    // over, such as 2 out of 8.
    size_t tail = text.size() % 6;
    if (tail > 0 && tail < 5)
        result.faults.push_back("the last " + std::to_string(tail) + " characters make no group (ignored)");
    return result;
}

ElementGid decodeElementGid(int gid) {
    ElementGid e;
    // Gids from 1 run in blocks of six, one block per modifier and one colour per place. Gid 15
    // gives 14 % 6 + 1 = colour 3 and 14 / 6 = 2, the row remover. The modifier table has four
    // entries, so this range must not grow past four blocks.
    if (gid >= 1 && gid <= gid::areaBomb(6)) {
        static const int kModifierOfBase[] = {MODIFIER_NONE, MODIFIER_COLUMN_REMOVE, MODIFIER_ROW_REMOVE,
                                              MODIFIER_EXPLOSIVE};
        e.kind = ElementKind::Fruit;
        e.eleType = (gid - 1) % 6 + 1;
        e.modifier = kModifierOfBase[(gid - 1) / 6];
    } else if (gid == gid::kColourBomb) {
        e.kind = ElementKind::Fruit;
        e.eleType = ELE_HYPERCUBE;
        e.modifier = MODIFIER_HYPERCUBE;
    } else if (gid == gid::kSpecialNormal) {
        e.kind = ElementKind::SpecialNormal;
        e.eleType = ELE_SPECIAL_NORMAL;
    } else if (gid >= gid::kCloudTwiceWithDiamond && gid <= gid::kEmptyCloud) {
        e.kind = ElementKind::Cloud;
        e.eleType = ELE_CLOUD;
        e.level = gid == gid::kCloudTwiceWithDiamond ? 2 : 1;
        e.hasDiamond = gid != gid::kEmptyCloud;
    } else if (gid >= gid::stone(5) && gid <= gid::stone(1)) {
        e.kind = ElementKind::Stone;
        e.eleType = ELE_STONE;
        // Stone gids fall as the level rises, hence the subtraction: with stone(0) at 40, gid 37
        // is level 3.
        e.level = gid::stone(0) - gid;
    }
    // A gid that matched no branch, zero and negatives included, keeps kind None.
    return e;
}

int glassLayersOfGid(int gid) {
    for (int layers = 1; layers <= 3; ++layers) {
        if (gid == gid::glass(layers)) return layers;
    }
    return 0;
}

const char* gid::name(int gid) {
    // Entry gid - 1 names the gid, so the order must follow the numbering. If kTileCount grows
    // without a new string, the last entries become null pointers.
    static const char* const kNames[kTileCount] = {"fruit 1",
                                                   "fruit 2",
                                                   "fruit 3",
                                                   "fruit 4",
                                                   "fruit 5",
                                                   "fruit 6",
                                                   "column remover 1",
                                                   "column remover 2",
                                                   "column remover 3",
                                                   "column remover 4",
                                                   "column remover 5",
                                                   "column remover 6",
                                                   "row remover 1",
                                                   "row remover 2",
                                                   "row remover 3",
                                                   "row remover 4",
                                                   "row remover 5",
                                                   "row remover 6",
                                                   "area bomb 1",
                                                   "area bomb 2",
                                                   "area bomb 3",
                                                   "area bomb 4",
                                                   "area bomb 5",
                                                   "area bomb 6",
                                                   "colour bomb",
                                                   "board cell",
                                                   "lock",
                                                   "special normal",
                                                   "glass 3 layers",
                                                   "glass 2 layers",
                                                   "glass 1 layer",
                                                   "cloud 2 hits, diamond",
                                                   "cloud, diamond",
                                                   "cloud, empty",
                                                   "stone 5",
                                                   "stone 4",
                                                   "stone 3",
                                                   "stone 2",
                                                   "stone 1",
                                                   "nothing"};
    return gid >= 1 && gid <= kTileCount ? kNames[gid - 1] : "nothing";
}

// Shares 0, 30, 70 and then zeros give indexes {1, 2} and cumulative {30, 100}. Both lists are
// emptied first, so a caller may reuse them.
void buildColorTable(const float probability[6], std::vector<int>& indexes, std::vector<float>& cumulative) {
    indexes.clear();
    cumulative.clear();
    float sum = 0;
    for (int i = 0; i < 6; ++i) {
        // A leading colour with no share would otherwise enter with sum 0 and win draw 0.
        if (probability[i] <= 0) continue;
        sum += probability[i];
        indexes.push_back(i);
        cumulative.push_back(sum);
    }
}

int colorForDraw(const std::vector<int>& indexes, const std::vector<float>& cumulative, int draw) {
    for (size_t i = 0; i < cumulative.size() && i < indexes.size(); ++i) {
        // With sums {30, 100} for indexes {1, 2}, draws 0-30 give colour 2 and 31-99 give colour
        // 3.
        if (static_cast<float>(draw) <= cumulative[i]) return indexes[i] + 1;
    }
    // Reached with an empty table or when the shares total less than the draw, such as 50 against
    // 70; colour 1 results even if it has no share.
    return ELE_COLOR_1;
}
