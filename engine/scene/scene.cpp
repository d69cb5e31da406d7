/*
 * The constructor sets the size, so subclasses get it too.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    return make<Scene>();
}

Scene::Scene() {
    setContentSize(kDesignSize);
}

}  // namespace engine
