#pragma once

#include <memory>

namespace engine {

// The game's application object: the backend calls its three hooks. There is one per process;
// installing another destroys the one before, as a host that re-creates the native side does.
class Application {
public:
    virtual ~Application() = default;

    // Once, when the engine is ready: configures the view and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static Application* install(std::unique_ptr<Application> application);
    // nullptr before the first install.
    static Application* instance();
};

}  // namespace engine
