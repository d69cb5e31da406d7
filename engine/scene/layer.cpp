/*
 * Builds nodes whose content size starts as kDesignSize.
 */
#include "engine/scene/layer.h"

#include "engine/scene/director.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    return make<Layer>();
}

Layer::Layer() {
    setContentSize(kDesignSize);
}

}  // namespace engine
