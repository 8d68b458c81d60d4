#include <gtest/gtest.h>

TEST(EngineSmoke, Builds) { SUCCEED(); }
