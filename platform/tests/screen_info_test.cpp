/*
 * Passes screen sizes and resolutions to Configure and checks what Current then answers, field by
 * field. The configuration outlives a single test, so the fixture puts it back.
 */
#include "platform/screen_info.h"

#include <gtest/gtest.h>

#include <cmath>

namespace screen_info_test {
namespace {

class ScreenInfoTest : public ::testing::Test {
 protected:
  // An empty ScreenInfo brings back the defaults, 1920 by 1080 at 96.
  void TearDown() override { Platform::ScreenInfo::Configure({}); }
};

TEST_F(ScreenInfoTest, ConfiguredValuesReplaceTheDefaultsAndInvalidOnesFallBack) {
  struct Case {
    const char* name;
    Platform::ScreenInfo configured;
    Platform::ScreenInfo expected;
  };
  // Each field falls back alone: {0, 1440, 120} keeps its height and resolution, and only the
  // width becomes 1920.
  const Case cases[] = {
      {"defaults", {}, {1920, 1080, 96.0f}},
      {"configured", {2560, 1440, 144.0f}, {2560, 1440, 144.0f}},
      {"zero width", {0, 1440, 120.0f}, {1920, 1440, 120.0f}},
      {"negative height", {800, -5, 72.0f}, {800, 1080, 72.0f}},
      {"NaN resolution", {800, 600, std::nanf("")}, {800, 600, 96.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::ScreenInfo::Configure(c.configured);
    const Platform::ScreenInfo current = Platform::ScreenInfo::Current();
    EXPECT_EQ(current.width, c.expected.width);
    EXPECT_EQ(current.height, c.expected.height);
    EXPECT_FLOAT_EQ(current.dpi, c.expected.dpi);
  }
}

}  // namespace
}  // namespace screen_info_test
