#include "platform/Desktop.h"

#include <gtest/gtest.h>

TEST(WindowsDesktopTest, Placeholder) { EXPECT_TRUE(platform::CreateDesktop()); }
