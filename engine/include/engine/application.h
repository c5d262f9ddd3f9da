#pragma once
// The application object a host creates once and calls at launch and at each trip to the
// background and back, all on the main thread.

namespace engine {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    virtual ~Application() = default;
    virtual SurfaceAttributes surfaceAttributes() = 0;
    /// Sets the display up and runs the first scene; false stops the host.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
