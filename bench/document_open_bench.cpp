// Opening a document the way the program does (file-open manager, registry, controller: load and
// initial view) for three samples and a 1,000-page file, with stand-in windows. Time per open;
// peak memory as the process's maximum resident size after the runs. The peers are
// `mutool info` and `qpdf --show-npages` on the same files (see bench/README of the run).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/objects/write/save_context.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_window.h"
#include "main/document/files/file_open_manager.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = KELO_SAMPLES_DIR;

// Nobody to ask: every question is cancelled.
class QuietUi : public Documents::DocumentUi {
 public:
  void ShowMessage(const std::wstring&, unsigned) override {}
  int AskYesNoCancel(const std::wstring&) override { return kCancel; }
  std::optional<std::wstring> AskPassword(const std::wstring&) override { return std::nullopt; }
  std::optional<fs::path> AskOpenPath() override { return std::nullopt; }
  std::optional<SaveChoice> AskSavePath(const std::map<int, std::wstring>&, const std::filesystem::path&,
                                        const std::wstring&, int) override {
    return std::nullopt;
  }
  void RunWithProgress(Core::SaveContext&, const std::wstring&, const std::function<void()>& job) override { job(); }
  void ShellOpen(const fs::path&) override {}
};

class NoWindow : public Documents::DocumentWindow {
 public:
  void Activate() override {}
  void RefreshTitle() override {}
};

class NoWindows : public Documents::DocumentWindowFactory {
 public:
  std::unique_ptr<Documents::DocumentWindow> CreateWindow(
      const std::shared_ptr<Documents::DocumentController>&) override {
    return std::make_unique<NoWindow>();
  }
};

// std14-helloworld-v17.pdf 1,000 times, made once by qpdf.
fs::path ThousandPages() {
  static KeloTest::ScratchFolder folder("kelo-open-bench-");
  const fs::path path = folder / "thousand.pdf";
  if (fs::exists(path)) return path;
  std::vector<std::string> arguments = {"--empty", "--pages"};
  for (int i = 0; i < 1000; ++i) arguments.push_back((kSamples / "std14-helloworld-v17.pdf").string());
  arguments.insert(arguments.end(), {"--", path.string()});
  KeloTest::RunTool("qpdf", arguments);
  return path;
}

void Open(benchmark::State& state, const fs::path& path) {
  if (!fs::exists(path)) {
    state.SkipWithError("file missing");
    return;
  }
  QuietUi ui;
  NoWindows windows;
  Documents::DocumentEnvironment environment;
  for (auto _ : state) {
    Documents::DocumentRegistry registry([&] { return Documents::DocumentController::Create(ui, environment); });
    Documents::FileOpenManager manager(ui, registry, windows, environment);
    auto controller = manager.LoadDocument(path);
    if (!controller) state.SkipWithError("not opened");
    benchmark::DoNotOptimize(controller);
    registry.Unregister(controller->GetDocument());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK_CAPTURE(Open, pdftex_outlines_labels, kSamples / "pdftex-outlines-labels.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, luatex_v16_outlines, kSamples / "luatex-v16-outlines.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, truetype_quartz_v13, kSamples / "truetype-quartz-v13.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, thousand_pages, ThousandPages())->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
