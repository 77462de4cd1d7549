/*
 * Links only if tqnBasePlaceholder is defined elsewhere, and passes only if it returns 1.
 */
#include <gtest/gtest.h>
#include "testsupport/TestSupport.h"
int tqnBasePlaceholder();
TEST(Placeholder, Works) { EXPECT_EQ(tqnBasePlaceholder(), 1); TQN_EXPECT_NEAR(1.0, 1.0, 0.0); }
