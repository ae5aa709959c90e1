// The document view drawing through the hardware back end (Mesa's software rasteriser counts)
// shows a real file as it shows it in software.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "graphics/startup.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/tests/gui/view_fixture.h"
#include "testing/open_document.h"
#include "testing/samples.h"

namespace document_view_hardware_oracle_test {
namespace {

// The view's picture of the sample's first page, fitted, once the renderer has drawn it.
KeloTest::PageImage Shown(const std::filesystem::path& sample) {
  KeloTest::OpenDocument document(Core::EngineServices());
  EXPECT_TRUE(document.Load(sample));
  auto pages = std::make_shared<View::CoreDocumentPages>(document);
  auto controller = std::make_shared<ViewTest::FakeController>(pages);
  View::DocumentViewParts parts;
  parts.pages = pages;
  parts.host = std::make_shared<ViewGuiTest::TestHost>();
  View::DocumentView view(controller, parts);
  view.GetWindow().Resize(900, 700);
  view.GetWindow().Show();
  view.OnInitialUpdate();
  KeloTest::ProcessEvents();
  view.SetFitting(View::PageManager::kFitPage, true);
  view.Paint();
  const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(0));
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return core.IsRendered(); }, std::chrono::seconds(20)));
  view.Paint();
  return KeloTest::Grab(view.GetWindow());
}

TEST(DocumentViewHardwareOracleTest, ShowsTheSampleAsTheSoftwareViewDoes) {
  const auto sample = KeloTest::SamplePath("highlight-math-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!egl) GTEST_SKIP() << "This machine has no EGL library: hardware drawing is not tested";
  dlclose(egl);
  const KeloTest::PageImage software = Shown(sample);

  setenv("KELO_GRAPHICS_SOFTWARE_GPU", "1", 1);
  Graphics::RuntimeParameters effective{};
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Hardware, true}, &effective);
  struct Stop {
    ~Stop() {
      Graphics::Shutdown();
      unsetenv("KELO_GRAPHICS_SOFTWARE_GPU");
    }
  } stop;
  ASSERT_EQ(effective.mode, Graphics::RuntimeMode::Hardware) << "EGL is present but gave no usable device";
  const KeloTest::PageImage hardware = Shown(sample);

  // The page was there to compare: text and the highlights' colours.
  const auto ink =
      std::count_if(software.pixels.begin(), software.pixels.end(), [](std::uint32_t p) { return (p & 0xFF) < 128; });
  EXPECT_GT(ink, 500);
  ASSERT_EQ(hardware.width, software.width);
  ASSERT_EQ(hardware.height, software.height);
  int worst = 0;
  for (std::size_t i = 0; i < software.pixels.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((hardware.pixels[i] >> shift) & 0xFF);
      const int b = static_cast<int>((software.pixels[i] >> shift) & 0xFF);
      worst = std::max(worst, std::abs(a - b));
    }
  }
  EXPECT_LE(worst, 2);
}

}  // namespace
}  // namespace document_view_hardware_oracle_test
