// Times the ribbon of the main frame: building the frame with its ribbon, translating the ribbon
// again after a change of the interface language (Japanese and back), and filling the font-face
// gallery that the ribbon's font box shows from the machine's installed families (listed anew
// from fontconfig each run, and from a listing already made), as medians of the runs. The settings go to a scratch
// store; the localisation module is taken from the program's folder. Usage: kelo_ribbon_bench MODULE_FOLDER [RUNS]

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "core/document/document/repository.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/fonts/system/system_font_table.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "main/ribbon/galleries/gallery_builders.h"
#include "platform/fontconfig_source.h"
#include "platform/ui/application.h"
#include "platform/ui/gallery_items.h"

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kelo_ribbon_bench MODULE_FOLDER [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::filesystem::path store = std::filesystem::temp_directory_path() / "kelo-ribbon-bench";
  std::filesystem::create_directories(store);
  setenv("KELO_PDF_HOME", store.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::Ui::Application application(argc, argv);
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  if (!texts.Initialize(Platform::Registry::RootKey::CurrentUser, std::filesystem::absolute(argv[1]))) {
    std::fprintf(stderr, "kelo_ribbon_bench: %s\n", texts.InitializeError().c_str());
    return 1;
  }
  std::vector<double> builds, translations;
  for (int run = 0; run < runs; ++run) {
    Frame::FrameServices services;
    auto start = std::chrono::steady_clock::now();
    Frame::MainFrame frame(services, false);
    if (!frame.LoadFrame()) return 1;
    builds.push_back(MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    texts.SetLanguage(5);
    texts.SetLanguage(0);
    translations.push_back(MillisecondsSince(start) / 2);
  }
  // The font faces, into the frame's gallery that the ribbon's font box shows: no document, so
  // the gallery holds the installed families alone.
  std::vector<double> listedAndFilled, filled;
  std::size_t families = 0;
  Core::Repository repository(nullptr);
  Frame::FrameServices services;
  Frame::MainFrame frame(services, false);
  if (!frame.LoadFrame() || !frame.Gallery(2398)) return 1;
  Platform::Ui::GalleryItems& gallery = *frame.Gallery(2398);
  for (int run = 0; run < runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    const Core::SystemFontTable installed(std::make_shared<Platform::FontconfigSource>());
    const Core::FontLookup lookup(repository, &installed.GetFonts());
    Core::FontFamilyTable table;
    lookup.AddInstalledFonts(table);
    Ribbon::GalleryBuilders::FillFontFaceItems({}, table, gallery);
    listedAndFilled.push_back(MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    Core::FontFamilyTable again;
    lookup.AddInstalledFonts(again);
    Ribbon::GalleryBuilders::FillFontFaceItems({}, again, gallery);
    filled.push_back(MillisecondsSince(start));
    families = gallery.Count() - 2;
  }
  std::printf("frame with ribbon built: %.1f ms (median of %d)\n", Median(builds), runs);
  std::printf("ribbon translated again: %.1f ms (median of %d)\n", Median(translations), runs);
  std::printf("font faces listed from fontconfig and filled: %.2f ms, %zu families (median of %d)\n",
              Median(listedAndFilled), families, runs);
  std::printf("font faces filled from the listing: %.2f ms (median of %d)\n", Median(filled), runs);
  std::filesystem::remove_all(store);
  return 0;
}
