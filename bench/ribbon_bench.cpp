// Times the ribbon of the main frame: building the frame with its ribbon, and translating the
// ribbon again after a change of the interface language (Japanese and back), as medians of the
// runs. The settings go to a scratch store; the localisation module is taken from the program's
// folder.
// Usage: kelo_ribbon_bench MODULE_FOLDER [RUNS]

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "main/frame/frame_services.h"
#include "main/frame/main_frame.h"
#include "platform/ui/application.h"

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
    FrameServices services;
    auto start = std::chrono::steady_clock::now();
    MainFrame frame(services, false);
    if (!frame.LoadFrame()) return 1;
    builds.push_back(MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    texts.SetLanguage(5);
    texts.SetLanguage(0);
    translations.push_back(MillisecondsSince(start) / 2);
  }
  std::printf("frame with ribbon built: %.1f ms (median of %d)\n", Median(builds), runs);
  std::printf("ribbon translated again: %.1f ms (median of %d)\n", Median(translations), runs);
  std::filesystem::remove_all(store);
  return 0;
}
