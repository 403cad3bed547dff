#pragma once
// Whether this run is a designer's or tester's (the command line's --developer): shortcuts
// that would break a player's game (free items and coins, the time-scale keys) work only
// then. Never stored; off unless the run asks for it.

namespace hw {

class DeveloperMode {
public:
    static bool Enabled() { return s_enabled; }
    static void SetEnabled(bool enabled) { s_enabled = enabled; }

private:
    static inline bool s_enabled = false;
};

}  // namespace hw
