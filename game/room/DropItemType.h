#pragma once

namespace hw {

// What a drop pays out when the hero's drop collector catches it.
enum class DropItemType {
    Coin = 1,     // one coin
    Heal = 2,     // one health, up to the maximum
    BigCoin = 3,  // DropCollector::BigCoinValue coins
};

}  // namespace hw
