/*
 * Finds a coin pack's value by its full product id.
 */
#include "game/host/products.h"

#include "game/host/host.h"

int coinsOfProduct(std::string_view id) {
    for (const CoinPack& pack : kCoinPacks) {
        if (id == productId(pack.suffix)) return pack.coins;
    }
    return 0;
}
