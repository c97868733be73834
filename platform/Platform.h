#pragma once
// Start and end of the platform layer in a deliverable: the settings store and, when the
// process has a QApplication, the window message boxes. Counted, so every module may start it;
// the last ShutdownPlatform puts back what was installed before the first InitPlatform.

void InitPlatform();
void ShutdownPlatform();

// InitPlatform for the scope's lifetime.
class PlatformScope {
public:
    PlatformScope() { InitPlatform(); }
    ~PlatformScope() { ShutdownPlatform(); }
    PlatformScope(const PlatformScope&) = delete;
    PlatformScope& operator=(const PlatformScope&) = delete;
};
