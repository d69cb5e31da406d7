/*
 * Keeps the current Application in a function static that install replaces and instance reads.
 * Installing nullptr leaves none.
 */
#include "engine/scene/application.h"

namespace engine {

namespace {
std::unique_ptr<Application>& current() {
    static std::unique_ptr<Application> application;
    return application;
}
}  // namespace

Application* Application::install(std::unique_ptr<Application> application) {
    current() = std::move(application);
    return current().get();
}

Application* Application::instance() {
    return current().get();
}

}  // namespace engine
