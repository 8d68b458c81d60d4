/*
 * Passes whenever the data test binary compiles and links.
 */
#include <gtest/gtest.h>

TEST(DataSmoke, Builds)
{
    SUCCEED();
}
