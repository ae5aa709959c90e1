// The server engine's conversion beside bare ps2pdf: a 200-page PostScript file (a sample PDF
// repeated with qpdf, then turned into PostScript by pdftops) converted five times by each; the
// medians of the converter step, of bare ps2pdf and of the whole job (without a workspace
// program to re-save, so that step starts nothing).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/conversion/conversion_context.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "services/servitor/ghost_script_wrapper.h"
#include "services/servitor/servitor_impl.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;
constexpr int kPages = 200;

class SilentTrayIcon : public Servitor::SystemTrayIcon {
 public:
  bool ShowBalloon(const std::wstring&) override { return true; }
};

bool Run(const char* tool, const std::vector<std::string>& arguments) {
  const auto program = Platform::FindProgram(tool);
  if (!program) {
    std::fprintf(stderr, "servitor_bench: %s is not installed\n", tool);
    return false;
  }
  const auto result = Platform::RunProgram(*program, arguments);
  if (result.error != Platform::Error::Success || result.exitStatus != 0) {
    std::fprintf(stderr, "servitor_bench: %s failed: %s\n", tool, result.errors.c_str());
    return false;
  }
  return true;
}

// Seconds of one run of `work`, or a negative number when it failed.
template <typename Work>
double Seconds(Work work) {
  const auto start = Clock::now();
  if (!work()) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

}  // namespace

int main() {
  const fs::path sample = fs::path(KELO_SAMPLES_DIR) / "pdftex-outlines-labels.pdf";
  if (!fs::exists(sample)) {
    std::fprintf(stderr, "servitor_bench: the sample %s is missing\n", sample.c_str());
    return 1;
  }
  const fs::path folder = fs::temp_directory_path() / ("kelo_servitor_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path repeated = folder / "repeated.pdf";
  const fs::path ps = folder / "job.ps";
  std::vector<std::string> merge = {"--empty", "--pages"};
  for (int i = 0; i < kPages; ++i) merge.push_back(sample.string());
  merge.insert(merge.end(), {"--", (folder / "many.pdf").string()});
  if (!Run("qpdf", merge) ||
      !Run("qpdf",
           {(folder / "many.pdf").string(), "--pages", ".", "1-" + std::to_string(kPages), "--", repeated.string()}) ||
      !Run("pdftops", {repeated.string(), ps.string()})) {
    return 1;
  }
  std::printf("PostScript: %d pages, %.1f MB\n", kPages, static_cast<double>(fs::file_size(ps)) / 1e6);

  Servitor::GhostScriptWrapper converter;
  Servitor::ServitorImpl engine(folder, std::make_unique<SilentTrayIcon>());
  const auto wholeJob = [&] {
    Common::Conversion::ConversionSettings settings;
    settings.ChooseFile = false;
    settings.ShowResultingPDF = false;
    settings.ShowBaloon = false;
    settings.OutputFile = Platform::FromPath(folder / "job.pdf");
    const Common::Conversion::ConversionContext context(settings);
    engine.ProcessJob(context, Platform::FromPath(ps), nullptr);
    return fs::exists(folder / "job.pdf");
  };
  // The runs take turns, so that a machine that gets busier or calmer meanwhile weighs on all alike.
  std::vector<double> bares, gss, steps, jobs;
  for (int i = 0; i < kRuns; ++i) {
    bares.push_back(Seconds([&] { return Run("ps2pdf", {ps.string(), (folder / "bare.pdf").string()}); }));
    gss.push_back(Seconds(
        [&] { return Run("gs", Servitor::GhostScriptWrapper::BuildConverterArguments(ps, folder / "gs.pdf")); }));
    steps.push_back(Seconds([&] { return converter.Convert(ps, folder / "step.pdf"); }));
    jobs.push_back(Seconds(wholeJob));
  }
  for (const auto* runs : {&bares, &gss, &steps, &jobs}) {
    if (*std::min_element(runs->begin(), runs->end()) < 0) return 1;
  }
  const double bare = Median(bares), gs = Median(gss), step = Median(steps), job = Median(jobs);
  std::printf(
      "median of %d: ps2pdf %.3f s, gs with the engine's arguments %.3f s, converter step %.3f s (%+.1f %%), "
      "whole job %.3f s\n",
      kRuns, bare, gs, step, (step / bare - 1) * 100, job);
  fs::remove_all(folder);
  return 0;
}
