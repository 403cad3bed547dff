#pragma once
// Which GL context is current, so that GPU copies made in one context are never used or
// deleted in another: each new context gets a fresh id; 0 means none (headless).

#include <cstdint>

namespace hw {

class GlContext {
public:
    static uint64_t Current() { return s_current; }
    // Called by Window when it makes or destroys its context.
    static void Began() { s_current = ++s_counter; }
    static void Ended() { s_current = 0; }

private:
    static inline uint64_t s_current = 0;
    static inline uint64_t s_counter = 0;
};

}  // namespace hw
