// Page text in a real document view, offscreen: the time from a typed key to the caret drawn again
// in a 5,000-character text block (the key through the view's input handler, the view painted),
// and a find all over 1,000 pages beside pdftotext writing the text and grep -c counting the lines
// with the word. Medians of the runs, in milliseconds.
// Usage: kelo_view_text_bench [RUNS]

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/text_bench_files.h"
#include "core/engine/engine_services.h"
#include "core/text/caret.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/managers/view_annotation_services.h"
#include "main/document/edits/history_step.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/page_content_services.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/window/document_view.h"
#include "platform/child_process.h"
#include "platform/ui/application.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/open_document.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the upper of
// the two middle values: {1, 2, 3, 4} yields index 2, which is 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One object fills both roles: the annotation managers and the edit tools in TextView are given
// this same host, so their steps end up in one document's history.
class Host : public Annots::GUIAnnotationHost, public Tools::PageContentServices {
 public:
  explicit Host(Core::Document& document) : document_(document) {}
  Core::Document* GetDocument() override { return &document_; }
  void RecordStep(std::unique_ptr<Core::RollableAction> step) override {
    Documents::Edits::RecordStep(document_, std::move(step));
  }

 private:
  // Held by reference, so the document has to outlive the host.
  Core::Document& document_;
};

class Controller : public View::ViewDocumentController {
 public:
  explicit Controller(std::shared_ptr<View::ViewDocument> document) : document_(std::move(document)) {}
  View::ViewDocument* GetViewDocument() override { return document_.get(); }

 private:
  std::shared_ptr<View::ViewDocument> document_;
};

// The document in a view with the edit tools, at 100 % on its first page.
struct TextView {
  // A file that fails to load leaves view and tools null and loaded false, so callers test loaded
  // before they touch anything else.
  explicit TextView(const fs::path& file) : document(Core::EngineServices()) {
    if (!document.Load(file)) return;
    pages = std::make_shared<View::CoreDocumentPages>(document);
    host = std::make_shared<Host>(document);
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
    tools = std::make_shared<Tools::EditTools>(std::make_shared<Annots::ViewAnnotationServices>(*managers, host), host);
    View::DocumentViewParts parts;
    parts.pages = pages;
    parts.tools = tools;
    managers->Fill(parts.managers);
    controller = std::make_shared<Controller>(pages);
    view = std::make_unique<View::DocumentView>(controller, parts);
    // The tools go into the parts the view is built from, so they exist first and learn of the
    // view only here.
    tools->SetView(view.get());
    view->GetWindow().Resize(1000, 800);
    view->GetWindow().Show();
    view->OnInitialUpdate();
    view->SetFitting(0, false);
    view->SetZoom(100);
    view->GoToPage(1);
    view->Relayout();
    view->SetTool(View::DocumentView::kEdit);
    KeloTest::ProcessEvents();
    loaded = true;
  }
  // The view goes before the tools it was built with; the other members follow in reverse order of
  // declaration.
  ~TextView() {
    view.reset();
    tools.reset();
  }
  // Declared first and therefore destroyed last, after the pages and the host built over it.
  KeloTest::OpenDocument document;
  bool loaded = false;
  std::shared_ptr<View::CoreDocumentPages> pages;
  std::shared_ptr<Host> host;
  std::unique_ptr<Annots::ViewAnnotationManagers> managers;
  std::shared_ptr<Tools::EditTools> tools;
  std::shared_ptr<Controller> controller;
  std::unique_ptr<View::DocumentView> view;
};

// One line of 5,000 characters (words of five letters): one text block.
fs::path FiveThousandCharacters() {
  // The length modulo 6 picks the next character: 0 to 4 give the letters of "typed", 5 a blank.
  // One character is added per turn, so the line stops at exactly 5,000.
  std::string line;
  while (line.size() < 5000) line += line.size() % 6 == 5 ? ' ' : "typed"[line.size() % 6];
  return TextBench::WriteOnePage("kelo_view_text_5000.pdf", "BT /F1 1 Tf 1 0 0 1 20 400 Tm (" + line + ") Tj ET\n",
                                 792);
}

// Key press to repainted caret, one key after another into the middle of the block.
double TypingLatency(int runs) {
  // A result of -1 means that the file did not load or the caret could not be placed. The document
  // is opened once, so keys typed in one run are still there in the next.
  TextView text(FiveThousandCharacters());
  if (!text.loaded) return -1;
  std::vector<double> medians;
  for (int run = 0; run < runs; ++run) {
    // The caret in the middle of the block, placed as the edit tool's click places it.
    if (!text.tools->PlaceCaret(0, Math::Point(1200, 400.3f), false)) return -1;
    std::vector<double> keys;
    for (int key = 0; key < 20; ++key) {
      Platform::Ui::InputEvent event;
      event.kind = Platform::Ui::InputKind::Char;
      event.character = U'x';
      // The event is built before the clock starts; handling, painting and the events these leave
      // queued are all timed.
      const auto start = Clock::now();
      text.view->OnInput(event);
      text.view->Paint();
      KeloTest::ProcessEvents();
      keys.push_back(MillisecondsSince(start));
    }
    medians.push_back(Median(keys));
  }
  return Median(medians);
}

// Lets FindAll block on a search that reports through callbacks: Wait returns once Finished has
// been called.
class Listener : public Core::ISearchAll {
 public:
  void Started() override {}
  void PageReached(int) override {}
  void ResultFound(std::shared_ptr<Core::SearchResult>) override { ++hits; }
  void Finished() override {
    std::lock_guard lock(mutex);
    done = true;
    // Notified with the mutex held, so Wait cannot return, and FindAll cannot destroy this object,
    // while notify_all still uses the condition variable.
    ended.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex);
    // The predicate covers a search that finished before Wait was called, as well as spurious
    // wakeups.
    ended.wait(lock, [&] { return done; });
  }
  int hits = 0;
  bool done = false;
  std::mutex mutex;
  std::condition_variable ended;
};

// A find all of the word over the file, the document opened anew for each run.
double FindAll(const fs::path& file, const std::wstring& word, int runs, int& hits) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    KeloTest::OpenDocument document(Core::EngineServices());
    if (!document.Load(file)) return -1;
    auto& caret = dynamic_cast<Core::CCaret&>(document.GetCaret());
    Listener listener;
    // Opening the document stays outside the measured time.
    const auto start = Clock::now();
    if (!caret.StartFindAll(word, false, &listener)) return -1;
    listener.Wait();
    times.push_back(MillisecondsSince(start));
    // The search was given a bare pointer to the listener, so it is stopped before the listener
    // goes out of scope. The time is already taken by then.
    caret.StopFindAll();
    hits = listener.hits;
  }
  return Median(times);
}

// Returns -1 with lines untouched when either program is missing. grep -c counts matching lines,
// not matches: a line with the word twice adds one, so the figure can differ from the hits of
// FindAll.
double PdftotextGrep(const fs::path& file, const std::string& word, int runs, int& lines) {
  const auto pdftotext = Platform::FindProgram("pdftotext");
  const auto grep = Platform::FindProgram("grep");
  if (!pdftotext || !grep) return -1;
  const fs::path text = fs::temp_directory_path() / "kelo_view_text_bench.txt";
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    // The span includes starting both processes and pdftotext reading the file.
    const auto start = Clock::now();
    Platform::RunProgram(*pdftotext, {file.string(), text.string()});
    const Platform::ProgramResult counted = Platform::RunProgram(*grep, {"-c", "-i", word, text.string()});
    times.push_back(MillisecondsSince(start));
    // atoi stops at the newline after the count and gives 0 for empty output.
    lines = std::atoi(counted.output.c_str());
  }
  fs::remove(text);
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  // Set before the application object exists, because Qt reads it at startup; the 0 keeps a
  // platform the caller has already chosen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::Ui::Application application(argc, argv);
  // Text that is no number parses as 0 and is raised to 1, so there is at least one run to take a
  // median of.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::printf("typing: key to repainted caret in a 5,000-character block, median %.3f ms\n", TypingLatency(runs));
  const fs::path thousand = TextBench::ThousandPages();
  if (thousand.empty()) {
    std::printf("find all: qpdf is missing, no 1,000-page file\n");
    return 0;
  }
  // Both start at 0 because a measurement that fails early returns without writing its count.
  int hits = 0;
  int lines = 0;
  const double ours = FindAll(thousand, L"magic", runs, hits);
  const double peer = PdftotextGrep(thousand, "magic", runs, lines);
  std::printf(
      "find all \"magic\" over 1,000 pages: median %.1f ms (%d hits); pdftotext + grep -c: median %.1f ms "
      "(%d lines)\n",
      ours, hits, peer, lines);
  return 0;
}
