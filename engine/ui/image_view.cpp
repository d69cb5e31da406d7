/*
 * Makes image views, empty or with a picture; a failed load gives nullptr instead of a view.
 */
#include "engine/ui/image_view.h"

namespace engine {

RefPtr<ImageView> ImageView::create() {
    return make<ImageView>();
}

RefPtr<ImageView> ImageView::create(const std::string& name, TextureType type) {
    auto view = make<ImageView>();
    return view->loadTexture(name, type) ? view : nullptr;
}

}  // namespace engine
