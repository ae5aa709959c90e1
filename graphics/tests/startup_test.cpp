#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "graphics/startup.h"
#include "startup/runtime_state.h"

namespace startup_test {
namespace {

using namespace Graphics;

// Whether a library of Mesa's software rasteriser (its driver or the compiler it loads) is mapped
// into this process.
bool SoftwareRasteriserMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("libLLVM") != std::string::npos || line.find("swrast_dri") != std::string::npos ||
        line.find("libgallium") != std::string::npos)
      return true;
  return false;
}

RuntimeParameters Start(RuntimeMode::Enum mode, bool smooth) {
  RuntimeParameters effective{static_cast<RuntimeMode::Enum>(-1), false};
  Startup(RuntimeParameters{mode, smooth}, &effective);
  return effective;
}

TEST(StartupTest, HardwareReportsWhatCouldBeStarted) {
  // Hardware where the machine offers a usable GPU, else Software; the report and the environment
  // agree either way.
  const RuntimeParameters effective = Start(RuntimeMode::Hardware, true);
  EXPECT_EQ(effective.mode == RuntimeMode::Hardware, GetD3D9Environment() != nullptr);
  EXPECT_TRUE(effective.smoothImages);
  Shutdown();
  EXPECT_EQ(GetD3D9Environment(), nullptr);
}

TEST(StartupTest, LaterStartsReportTheFirstParametersUntilTheLastShutdown) {
  Startup(RuntimeParameters{RuntimeMode::Software, false}, nullptr);
  const RuntimeParameters second = Start(RuntimeMode::Hardware, true);
  EXPECT_EQ(second.mode, RuntimeMode::Software);
  EXPECT_FALSE(second.smoothImages);
  EXPECT_FALSE(GetRuntimeParameters().smoothImages);
  Shutdown();
  Shutdown();
  // Not started any more: the next start takes its parameters anew.
  EXPECT_TRUE(Start(RuntimeMode::Software, true).smoothImages);
  Shutdown();
}

TEST(StartupTest, TheProbeSequenceOfTheWorkspaceProgram) {
  const RuntimeParameters probe = Start(RuntimeMode::Hardware, true);
  Shutdown();
  const bool hardware = probe.mode == RuntimeMode::Hardware;
  const RuntimeParameters effective = Start(hardware ? RuntimeMode::Hardware : RuntimeMode::Software, true);
  EXPECT_EQ(effective.mode, probe.mode);
  EXPECT_EQ(GetD3D9Environment() != nullptr, hardware);
  Shutdown();
}

// A machine whose only EGL device is a software rasteriser gets software drawing, and the probe
// leaves the rasteriser unloaded (initialising a display on it would map it, tens of megabytes).
TEST(StartupTest, AProbeThatFindsOnlySoftwareDevicesLoadsNoRasteriser) {
  unsetenv("KELO_GRAPHICS_SOFTWARE_GPU");
  const bool mappedBefore = SoftwareRasteriserMapped();
  const RuntimeParameters probe = Start(RuntimeMode::Hardware, true);
  Shutdown();
  if (probe.mode == RuntimeMode::Hardware) GTEST_SKIP() << "this machine has a hardware EGL device";
  if (!mappedBefore) {
    EXPECT_FALSE(SoftwareRasteriserMapped());
  }
}

TEST(StartupTest, AnUnmatchedShutdownOnlyLowersTheCount) {
  Startup(RuntimeParameters{RuntimeMode::Software, true}, nullptr);
  Shutdown();
  Shutdown();
  // The count is below 0: the next start still initialises.
  EXPECT_FALSE(Start(RuntimeMode::Software, false).smoothImages);
  Shutdown();
  EXPECT_TRUE(Start(RuntimeMode::Software, true).smoothImages);
  Shutdown();
}

}  // namespace
}  // namespace startup_test
