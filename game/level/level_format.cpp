#include "game/level/level_format.h"

#include <climits>

#include "game/board/board_types.h"

int levelPropertyInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

ElementProb parseElementProb(std::string_view text) {
    ElementProb result;
    for (size_t start = 0; start + 5 <= text.size(); start += 6) {
        char color = text[start + 1];
        char tens = text[start + 3];
        char ones = text[start + 4];
        if (!isDigit(color) || !isDigit(tens) || !isDigit(ones)) {
            ++result.ignoredGroups;
            continue;
        }
        int c = color - '0';
        if (c < 1 || c > 6) continue;
        result.probability[c - 1] = static_cast<float>((tens - '0') * 10 + (ones - '0'));
        // Colour 6 takes part in the draw but is not counted among the level's colours.
        bool listed = false;
        for (int known : result.colors) listed = listed || known == c;
        if (c <= 5 && !listed) result.colors.push_back(c);
    }
    return result;
}

ElementGid decodeElementGid(int gid) {
    ElementGid e;
    if (gid >= 1 && gid <= 24) {
        static const int kModifierOfBlock[] = {MODIFIER_NONE, MODIFIER_COLUMN_REMOVE, MODIFIER_ROW_REMOVE,
                                               MODIFIER_EXPLOSIVE};
        e.kind = ElementKind::Fruit;
        e.eleType = (gid - 1) % 6 + 1;
        e.modifier = kModifierOfBlock[(gid - 1) / 6];
    } else if (gid == 25) {
        e.kind = ElementKind::Fruit;
        e.eleType = ELE_HYPERCUBE;
        e.modifier = MODIFIER_HYPERCUBE;
    } else if (gid == 28) {
        e.kind = ElementKind::SpecialNormal;
        e.eleType = ELE_SPECIAL_NORMAL;
    } else if (gid >= 32 && gid <= 34) {
        e.kind = ElementKind::Cloud;
        e.eleType = ELE_CLOUD;
        e.level = gid == 32 ? 2 : 1;
        e.hasDiamond = gid != 34;
    } else if (gid >= 35 && gid <= 39) {
        e.kind = ElementKind::Stone;
        e.eleType = ELE_STONE;
        e.level = 40 - gid;
    }
    return e;
}

int glassLayersOfGid(int gid) {
    switch (gid) {
        case 31:
            return 1;
        case 30:
            return 2;
        case 29:
            return 3;
        default:
            return 0;
    }
}

void buildColorTable(const float probability[6], std::vector<int>& indexes, std::vector<float>& cumulative) {
    indexes.clear();
    cumulative.clear();
    float sum = 0;
    for (int i = 0; i < 6; ++i) {
        if (probability[i] <= 0) continue;
        sum += probability[i];
        indexes.push_back(i);
        cumulative.push_back(sum);
    }
}

int colorForDraw(const std::vector<int>& indexes, const std::vector<float>& cumulative, int draw) {
    for (size_t i = 0; i < cumulative.size() && i < indexes.size(); ++i) {
        if (static_cast<float>(draw) <= cumulative[i]) return indexes[i] + 1;
    }
    return ELE_COLOR_1;
}
