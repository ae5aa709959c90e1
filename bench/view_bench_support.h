#pragma once
// What the view benchmarks share: a scratch folder for the run, fixtures written once by a
// generator script of the tree, and the hosts a document view needs outside the program.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "main/annots/managers/gui_annotation_host.h"
#include "main/document/edits/history_step.h"
#include "main/tools/page_content_services.h"
#include "main/view/window/view_host.h"
#include "platform/child_process.h"
#include "platform/ui/application.h"

namespace ViewBench {

// <temp>/<name>_<pid>, made now.
inline std::filesystem::path MakeRunFolder(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(path);
  return path;
}

// `out` written by the python3 script `script` (its path, then `arguments` after `out`); empty
// when the script failed.
inline std::filesystem::path WriteFixture(const std::filesystem::path& out, const std::string& script,
                                          std::vector<std::string> arguments = {}) {
  arguments.insert(arguments.begin(), {script, out.string()});
  const auto made = Platform::RunProgram("/usr/bin/python3", arguments);
  return made.exitStatus == 0 ? out : std::filesystem::path();
}

// The program around the view: a main window, so that the view takes the pointer's moves.
class ProgramHost : public View::ViewHost {
 public:
  bool HasMainWindow() const override { return true; }
};

class DocumentHost : public Annots::GUIAnnotationHost, public Tools::PageContentServices {
 public:
  explicit DocumentHost(Core::Document& document) : document_(document) {}
  Core::Document* GetDocument() override { return &document_; }
  void RecordStep(std::unique_ptr<Core::RollableAction> step) override {
    Documents::Edits::RecordStep(document_, std::move(step));
  }

 private:
  Core::Document& document_;
};

// Each iteration runs `script` (written from `text`) with `mutool run` on `fixture` and the
// benchmark's first argument, timed from start to exit.
inline void TimeMutoolScript(benchmark::State& state, const std::filesystem::path& script, const char* text,
                             const std::filesystem::path& fixture) {
  const auto mutool = Platform::FindProgram("mutool");
  if (!mutool) return state.SkipWithError("mutool is not installed");
  std::ofstream(script) << text;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    const auto ran =
        Platform::RunProgram(*mutool, {"run", script.string(), fixture.string(), std::to_string(state.range(0))});
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    if (ran.exitStatus != 0) return state.SkipWithError(("mutool run failed: " + ran.errors).c_str());
  }
}

// The benchmarks' main: an offscreen toolkit application around the run, `folder` removed after.
inline int RunOffscreen(int argc, char** argv, const std::filesystem::path& folder) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::Ui::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace ViewBench
