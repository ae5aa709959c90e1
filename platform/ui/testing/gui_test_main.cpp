// The main of every GUI test program: one application for the whole run, on the main thread,
// offscreen unless the caller chose a platform, with the Fusion style, 96 dpi and only the DejaVu
// fonts, so that pixels do not depend on the machine. Settings and runtime files go to a private
// folder that is removed at the end.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/ui/application.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/scratch_folder.h"

namespace {

void SetDefault(const char* name, const char* value) { setenv(name, value, 0); }

// Fontconfig takes the font folder's cache from the system's cache folder where that one is up to
// date, and writes one of its own only when none is: a configuration built anew after the private
// folder went (by a thread still running, or a child, as the program ends) would write it again,
// folders and all.
void WriteFontConfig(const std::filesystem::path& folder) {
  std::ofstream conf(folder / "fonts.conf");
  conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
       << "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
       << "  <cachedir>" << (folder / "fontconfig-cache").string() << "</cachedir>\n"
       << "  <cachedir>/var/cache/fontconfig</cachedir>\n"
       << "  <config></config>\n</fontconfig>\n";
}

// Each test finds the pointer where a fresh X server puts it, not where an earlier test on the
// same server left it: hover effects would otherwise change what a screenshot shows.
class PointerAtCentre : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { KeloTest::CentrePointer(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  KeloTest::ScratchFolder home("kelo_gui_");
  const auto runtime = home / "runtime";
  std::filesystem::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  WriteFontConfig(home.Path());
  setenv("KELO_PDF_HOME", home.Path().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("FONTCONFIG_FILE", (home / "fonts.conf").c_str(), 1);
  SetDefault("QT_QPA_PLATFORM", "offscreen");
  setenv("QT_FONT_DPI", "96", 1);
  setenv("QT_SCALE_FACTOR", "1", 1);
  unsetenv("QT_SCREEN_SCALE_FACTORS");
  unsetenv("QT_STYLE_OVERRIDE");

  Platform::Ui::ApplicationOptions options;
  options.style = "Fusion";
  Platform::Ui::Application app(argc, argv, options);
  testing::UnitTest::GetInstance()->listeners().Append(new PointerAtCentre);
  return RUN_ALL_TESTS();
}
