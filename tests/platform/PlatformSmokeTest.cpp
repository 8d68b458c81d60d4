/*
 * Only checks that the platform test executable builds and runs.
 */
#include <gtest/gtest.h>

TEST(PlatformSmoke, Builds) { SUCCEED(); }
