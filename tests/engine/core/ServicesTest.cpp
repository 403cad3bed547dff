#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"

using namespace hw;

namespace {

// Each service writes its letter into the shared log at the start of a frame and when it goes.
std::string g_log;

template <char Letter>
struct Lettered : RuntimeService {
    void FrameStart() override { g_log += Letter; }
    ~Lettered() override { g_log += static_cast<char>(Letter - 'a' + 'A'); }
};
using A = Lettered<'a'>;
using B = Lettered<'b'>;
using C = Lettered<'c'>;

}  // namespace

TEST(Services, OnePerTypeAndRuntimeRunInTheOrderMadeAndGoInReverse) {
    g_log.clear();
    {
        Runtime first;
        EXPECT_EQ(first.FindService<B>(), nullptr);
        B& b = first.Service<B>();
        A& a = first.Service<A>();
        EXPECT_EQ(&first.Service<B>(), &b);
        EXPECT_EQ(first.FindService<A>(), &a);
        EXPECT_EQ(first.FindService<C>(), nullptr);
        {
            // Another runtime has services of its own, made when it asks.
            Runtime second;
            EXPECT_EQ(second.FindService<A>(), nullptr);
            C& c = second.Service<C>();
            EXPECT_NE(static_cast<void*>(&second.Service<A>()), static_cast<void*>(&a));
            EXPECT_EQ(second.FindService<C>(), &c);
            EXPECT_EQ(first.FindService<C>(), nullptr);
        }
        EXPECT_EQ(g_log, "AC");
        g_log.clear();
        first.Tick(0.02f);
        EXPECT_EQ(g_log, "ba");
        g_log.clear();
    }
    EXPECT_EQ(g_log, "AB");
}
