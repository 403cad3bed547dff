#pragma once
// Whether this run was started with --developer: the developers' own tools (the time-scale
// keys) work only then. Set once at start from the command line; never stored.

namespace hw {

class DeveloperMode {
public:
    static bool Enabled() { return s_enabled; }
    static void SetEnabled(bool enabled) { s_enabled = enabled; }

private:
    static inline bool s_enabled = false;
};

}  // namespace hw
