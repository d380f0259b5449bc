// Base of the framework's modules: one per kind, updated every frame and shut down at exit.
#pragma once

namespace framework {

// Modules that need no per-frame work or teardown keep the empty defaults.
class FrameworkComponent {
  public:
    FrameworkComponent() = default;
    FrameworkComponent(const FrameworkComponent&) = delete;
    FrameworkComponent& operator=(const FrameworkComponent&) = delete;
    virtual ~FrameworkComponent() = default;

    // Once per frame: game seconds (scaled, pausable) and real seconds since the last frame.
    virtual void Update(float elapseSeconds, float realElapseSeconds);
    // Releases what the module holds; it is not updated afterwards.
    virtual void Shutdown();
};

}  // namespace framework
