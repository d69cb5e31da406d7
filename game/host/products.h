#pragma once

#include <string_view>

// The store's products by suffix (the full id is productId(suffix)): six coin packs, and the two
// move products that only a running level credits.
struct CoinPack {
    const char* suffix;
    int coins;
};

inline constexpr CoinPack kCoinPacks[] = {
    {"gems25.ori", 25},   {"gems135.ori", 135},   {"gems275.ori", 275},
    {"gems575.ori", 575}, {"gems1475.ori", 1475}, {"gems3125.ori", 3125},
};

// Five more moves in the running level.
inline constexpr const char* kMovesSuffix = "5moves";
// Five more moves and one hammer (prop 1001).
inline constexpr const char* kPreMovesSuffix = "pre5moves";

// The coins a full product id credits; 0 for anything else.
int coinsOfProduct(std::string_view id);
