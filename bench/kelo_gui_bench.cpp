// Costs of the GUI layer that the document view pays often: tasks posted from workers, a Send's
// round trip, and a full repaint of a scroll view (offscreen); and the HTML pages of the framework:
// a page of 60 elements loaded and laid out, laid out again, and drawn; an HTML view opened beside
// the password prompt and the sign-in dialog, each to its first painted frame; a sortable grid of 1,000 rows walked
// from its first row to its last by the Down key, and sorted by a header click; a table view of
// 10,000 model rows loaded, scrolled to its end through its scroll bar, and one row updated.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <boost/make_shared.hpp>
#include <boost/signals2/signal.hpp>

#include "main/app/startup/html_dialogs_start.h"
#include "main/dialogs/messages/ask_password_dialog.h"
#include "panekit/engine/html_document.h"
#include "panekit/storage/file_system_storage.h"
#include "panekit/view/html_view.h"
#include "panekit/views/table_model_event_base.h"
#include "panekit/views/table_view.h"
#include "platform/ui/application.h"
#include "platform/ui/box_painter.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/input_event.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"
#include "webpane/i_webpane_factory.h"

namespace {

using namespace Platform::Ui;

void PostAndDrain(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int ran = 0;
    std::thread worker([&] {
      for (int i = 0; i < tasks; ++i) GuiThread::Post([&ran] { ++ran; });
    });
    worker.join();
    while (ran < tasks) GuiThread::ProcessEvents();
  }
  state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(PostAndDrain)->Arg(1000)->Unit(benchmark::kMicrosecond);

void SendRoundTrip(benchmark::State& state) {
  constexpr int sends = 200;
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      for (int i = 0; i < sends; ++i) benchmark::DoNotOptimize(GuiThread::Send([i] { return i; }));
      done = true;
    });
    while (!done) GuiThread::ProcessEvents();
    worker.join();
  }
  state.SetItemsProcessed(state.iterations() * sends);
}
BENCHMARK(SendRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

struct Filler : ScrollViewHandler {
  void OnPaint(PaintSurface& surface, const Math::RECT& dirty) override {
    surface.Fill(dirty, 0xFFFAFAFA);
    surface.Fill({20, 20, surface.Width() - 20, surface.Height() - 20}, 0xFFFFFFFF);
  }
};

void RepaintScrollView(benchmark::State& state) {
  Filler filler;
  ScrollViewWindow window(filler);
  window.Resize(1000, 800);
  window.Show();
  GuiThread::ProcessEvents();
  for (auto _ : state) {
    window.Invalidate();
    window.UpdateNow();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RepaintScrollView)->Unit(benchmark::kMicrosecond);

std::string FixturePage() {
  std::ifstream in(KELO_SOURCE_DIR "/panekit/dom/tests/data/fixture_page.html", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Html page load and layout: parse, style and lay out the fixture page.
void HtmlPageLoadAndLayout(benchmark::State& state) {
  const std::string page = FixturePage();
  const auto measure = MakeSurfacePainter(nullptr);
  const auto document = Panekit::Engine::MakeHtmlDocument(*measure);
  for (auto _ : state) {
    document->Load(page, "file:///fixture/page.html", {});
    benchmark::DoNotOptimize(document->Layout(420));
  }
}
BENCHMARK(HtmlPageLoadAndLayout)->Unit(benchmark::kMicrosecond);

// Laying out the loaded page again at another width.
void HtmlPageLayout(benchmark::State& state) {
  const auto measure = MakeSurfacePainter(nullptr);
  const auto document = Panekit::Engine::MakeHtmlDocument(*measure);
  document->Load(FixturePage(), "file:///fixture/page.html", {});
  int width = 420;
  for (auto _ : state) {
    width = width == 420 ? 421 : 420;
    benchmark::DoNotOptimize(document->Layout(width));
  }
}
BENCHMARK(HtmlPageLayout)->Unit(benchmark::kMicrosecond);

// Drawing the laid-out page onto a surface.
void HtmlPageDraw(benchmark::State& state) {
  const auto measure = MakeSurfacePainter(nullptr);
  const auto document = Panekit::Engine::MakeHtmlDocument(*measure);
  document->Load(FixturePage(), "file:///fixture/page.html", {});
  document->Layout(420);
  PaintSurface surface;
  surface.Resize(420, 560);
  for (auto _ : state) {
    surface.Fill({0, 0, 420, 560}, 0xFFFFFFFF);
    const auto painter = MakeSurfacePainter(&surface);
    document->Draw(*painter, 0, 0, {0, 0, 420, 560});
  }
}
BENCHMARK(HtmlPageDraw)->Unit(benchmark::kMicrosecond);

// Html view open: a view of the test page of a folder storage from construction to its first
// painted frame (grabbed), then closed.
void HtmlViewOpen(benchmark::State& state) {
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(KELO_SOURCE_DIR L"/panekit/view/tests/gui/data/page");
  Panekit::HtmlView::Parameters parameters;
  parameters.storage = storage;
  for (auto _ : state) {
    Panekit::HtmlView view(L"view.html", parameters);
    view.InitializeComplete();
    benchmark::DoNotOptimize(KeloTest::Grab(*view.GetWindowHandler()));
    view.Destroy();
  }
  GuiThread::ProcessEvents();
}
BENCHMARK(HtmlViewOpen)->Unit(benchmark::kMillisecond);

// The template dialog it stands beside: the password prompt from construction to its first
// painted frame, then ended.
void PasswordPromptOpen(benchmark::State& state) {
  for (auto _ : state) {
    Dialogs::AskPasswordDialog dialog(L"The document is protected.\nEnter its password:");
    GuiThread::Post([&dialog] {
      benchmark::DoNotOptimize(KeloTest::Grab(dialog));
      dialog.EndDialog(2);
    });
    benchmark::DoNotOptimize(dialog.DoModal());
  }
  GuiThread::ProcessEvents();
}
BENCHMARK(PasswordPromptOpen)->Unit(benchmark::kMillisecond);

// Html dialog open: from GetDialogFactory to the sign-in dialog's first painted frame, its pages
// read from the program's archive, then cancelled.
void HtmlDialogOpen(benchmark::State& state) {
  if (!HtmlDialogsStart::Start()) {
    state.SkipWithError("the dialog module cannot read the program's archive");
    return;
  }
  for (auto _ : state) {
    auto dialog = GetDialogFactory()->CreateInkpactLoginDialog({}, nullptr);
    GuiThread::Post([&dialog] {
      benchmark::DoNotOptimize(KeloTest::Grab(*dialog->GetWindowHandler()));
      dialog->Close();
    });
    benchmark::DoNotOptimize(dialog->DoModal());
  }
  GuiThread::ProcessEvents();
}
BENCHMARK(HtmlDialogOpen)->Unit(benchmark::kMillisecond);

// A view of a sortable grid of `rows` rows of two columns (a name and a number), written to a
// folder of its own.
class GridPage {
 public:
  explicit GridPage(int rows) : folder_(std::filesystem::temp_directory_path() / "kelo_gui_bench_grid") {
    std::filesystem::create_directories(folder_);
    std::ofstream page(folder_ / "grid.html");
    page << "<html><head><style>#grid { behavior: sortable-grid; } td, th { height: 16px; }</style></head><body>"
         << "<table id=\"grid\" fixedrows=\"1\"><tr><th id=\"name\">Name</th><th id=\"size\">Size</th></tr>";
    for (int i = 0; i < rows; ++i) {
      page << "<tr><td>row " << (i * 7919) % rows << "</td><td>" << (i * 104729) % 100000 << "</td></tr>";
    }
    page << "</table></body></html>";
    page.close();
    auto storage = boost::make_shared<Panekit::FileSystemStorage>();
    storage->SetBaseDir(Platform::FromPath(folder_));
    Panekit::HtmlView::Parameters parameters;
    parameters.storage = storage;
    view_ = std::make_unique<Panekit::HtmlView>(L"grid.html", parameters);
    view_->GetWindowHandler()->Resize(400, 600);
    view_->InitializeComplete();
    GuiThread::ProcessEvents();
  }
  ~GridPage() {
    view_->Destroy();
    view_.reset();
    GuiThread::ProcessEvents();
    std::filesystem::remove_all(folder_);
  }

  Platform::Ui::Window& Window() { return *view_->GetWindowHandler(); }
  Panekit::Engine::ElementId Id(const std::string& selector) const { return view_->query(selector).get_element_uid(); }
  void Click(const std::string& selector) {
    const auto box = view_->PageDocument()->Location(Id(selector));
    KeloTest::Click(Window(), box.x + box.width / 2, box.y + box.height / 2);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Panekit::HtmlView> view_;
};

// Grid keys: from the first data row to the last, one Down key at a time (1,000 rows).
void GridKeyNavigation(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  GridPage page(rows);
  const int down = KeloTest::ToolkitKeyOfVirtualKey(VirtualKey::Down);
  const int home = KeloTest::ToolkitKeyOfVirtualKey(VirtualKey::Home);
  page.Click("#grid tr:nth-child(2)");
  for (auto _ : state) {
    KeloTest::PressKey(page.Window(), home);
    for (int i = 1; i < rows; ++i) KeloTest::PressKey(page.Window(), down);
    benchmark::DoNotOptimize(KeloTest::Grab(page.Window()));
  }
  state.counters["keys"] = rows - 1;
}
BENCHMARK(GridKeyNavigation)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Grid sort: a header click that sorts the 1,000 rows by the other column, to the drawn frame.
void GridHeaderSort(benchmark::State& state) {
  GridPage page(static_cast<int>(state.range(0)));
  bool byName = true;
  for (auto _ : state) {
    page.Click(byName ? "#name" : "#size");
    benchmark::DoNotOptimize(KeloTest::Grab(page.Window()));
    byName = !byName;
  }
}
BENCHMARK(GridHeaderSort)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);

// A model of `count` rows of two columns, each text made when the view asks for it.
class CountingModel : public Panekit::ITableModel {
 public:
  explicit CountingModel(std::uint32_t count) : count_(count) {}
  std::uint32_t GetColumnCount() override { return 2; }
  std::uint32_t GetRowCount() override { return count_; }
  void GetRow(std::uint32_t row, boost::shared_ptr<Cells> cells) override {
    (*cells)[0] = L"row " + std::to_wstring(row);
    (*cells)[1] = std::to_wstring(row * 7919 % 100000 + version_);
  }
  boost::signals2::connection AttachOnEvent(const EventSlot& slot) override { return changed_.connect(slot); }
  void Raise(boost::shared_ptr<Panekit::TableModelEventBase> event) { changed_(event); }
  void Touch() { ++version_; }

 private:
  std::uint32_t count_;
  unsigned version_ = 0;
  boost::signals2::signal<void(boost::shared_ptr<const Panekit::ITableModelEvent>)> changed_;
};

// A table view of a page with a table and its vertical scroll bar, written to a folder of its own.
class TablePage {
 public:
  TablePage() : folder_(std::filesystem::temp_directory_path() / "kelo_gui_bench_table") {
    std::filesystem::create_directories(folder_);
    std::ofstream page(folder_ / "table.html");
    page << "<html><head><style>body { margin: 0; font: 12px sans-serif; }"
         << "table { -fixedrows: 1; width: 360px; border-spacing: 0; } td { height: 16px; padding: 0 4px; }"
         << "widget[type=\"vscrollbar\"] { position: absolute; top: 0; right: 0; width: 14px; height: 336px; }"
         << "</style></head><body><table><tr><td>Name</td><td>Value</td></tr></table>"
         << "<widget type=\"vscrollbar\"></widget></body></html>";
    page.close();
    auto storage = boost::make_shared<Panekit::FileSystemStorage>();
    storage->SetBaseDir(Platform::FromPath(folder_));
    Panekit::HtmlView::Parameters parameters;
    parameters.storage = storage;
    view_ = std::make_unique<Panekit::TableView>(L"table.html", parameters);
    view_->GetWindowHandler()->Resize(400, 336);
    view_->InitializeComplete();
    GuiThread::ProcessEvents();
  }
  ~TablePage() {
    view_->Destroy();
    view_.reset();
    GuiThread::ProcessEvents();
    std::filesystem::remove_all(folder_);
  }
  Panekit::TableView& View() { return *view_; }
  Platform::Ui::Window& Window() { return *view_->GetWindowHandler(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Panekit::TableView> view_;
};

std::vector<std::uint32_t> AllRows(std::uint32_t count) {
  std::vector<std::uint32_t> rows(count);
  for (std::uint32_t i = 0; i < count; ++i) rows[i] = i;
  return rows;
}

// Table view load: one Insert event of all the model's rows, to the drawn frame.
void TableViewLoad(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<TablePage>();
    auto model = boost::make_shared<CountingModel>(count);
    page->View().SetModel(model);
    state.ResumeTiming();
    model->Raise(Panekit::TableModelEventBase::CreateInsert(AllRows(count)));
    benchmark::DoNotOptimize(KeloTest::Grab(page->Window()));
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(TableViewLoad)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Table view scroll and update over the loaded rows: the End key (the scroll bar's end) from the
// top, then one Update event of the last row, each to the drawn frame.
void TableViewScrollToEnd(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  TablePage page;
  auto model = boost::make_shared<CountingModel>(count);
  page.View().SetModel(model);
  model->Raise(Panekit::TableModelEventBase::CreateInsert(AllRows(count)));
  const int home = KeloTest::ToolkitKeyOfVirtualKey(VirtualKey::Home);
  const int end = KeloTest::ToolkitKeyOfVirtualKey(VirtualKey::End);
  for (auto _ : state) {
    state.PauseTiming();
    KeloTest::PressKey(page.Window(), home);
    benchmark::DoNotOptimize(KeloTest::Grab(page.Window()));
    state.ResumeTiming();
    KeloTest::PressKey(page.Window(), end);
    benchmark::DoNotOptimize(KeloTest::Grab(page.Window()));
  }
}
BENCHMARK(TableViewScrollToEnd)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

void TableViewUpdateRow(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  TablePage page;
  auto model = boost::make_shared<CountingModel>(count);
  page.View().SetModel(model);
  model->Raise(Panekit::TableModelEventBase::CreateInsert(AllRows(count)));
  for (auto _ : state) {
    model->Touch();
    model->Raise(Panekit::TableModelEventBase::CreateUpdate({count - 1}));
    benchmark::DoNotOptimize(KeloTest::Grab(page.Window()));
  }
}
BENCHMARK(TableViewUpdateRow)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
