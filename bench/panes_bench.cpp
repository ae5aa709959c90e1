// Times the properties pane over a grid of 200 rows of every value kind: the first build of the
// grid for an object, and a refresh (a new property set, every row built again), as medians of the
// runs, offscreen. With "bookmarks FILE", the bookmarks pane over the file's outline instead: the
// open of the file up to the painted pane, opening every item, and scrolling to the last row and
// painting it (make_outline_fixture.py writes a 10,000-entry outline). With "attachments FILE
// FOLDER", the attachments pane: the open of the file up to the filled, painted pane, and saving
// every row into FOLDER (make_attachments_fixture.py writes 1,000 attachments). With "comments
// FILE", the comments list over a window-less view that shows every page: the list filled and
// opened, and every comment deleted through it, page row by page row (make_comments_fixture.py
// writes 1,000 pages of ten notes); the peak resident size at the end. With "signatures FILE", the
// signatures pane: the open of the file (which checks every signature against the file) up to the
// pane's rows (signatures_vs_pdfsig.sh signs a file 50 times and sets it beside pdfsig).
// Usage: kelo_panes_bench [RUNS] | kelo_panes_bench bookmarks FILE [RUNS] |
//        kelo_panes_bench attachments FILE FOLDER [RUNS] | kelo_panes_bench comments FILE [RUNS] |
//        kelo_panes_bench signatures FILE [RUNS]

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include <boost/signals2/signal.hpp>
#include "core/annots/annotations/border_style.h"

#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/controls/properties/property.h"
#include "main/panes/attachments/attachment_pane_view.h"
#include "main/panes/bookmarks/bookmarks_pane.h"
#include "main/panes/lists/comments_list_view.h"
#include "main/panes/lists/properties_view.h"
#include "main/panes/lists/signatures_view.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/ui/property_grid_window.h"
#include "tools/kelo-bench/headless_view.h"

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The object shown: its values, one change signal, and a new property set on each request.
class Object : public Controls::Propertiable {
 public:
  std::shared_ptr<Controls::Properties> GetProperties() override {
    auto properties = std::make_shared<Controls::Properties>();
    build(*this, *properties);
    return properties;
  }
  template <typename T>
  std::shared_ptr<Controls::BaseProperty> Bind(const std::wstring& name, T& slot) {
    return Controls::MakeProperty<T>(
        name, [this](Controls::BaseProperty::Callback callback) { return changed.connect(std::move(callback)); },
        [&slot] { return slot; },
        [this, &slot](const T& value) {
          slot = value;
          changed();
        });
  }
  static Controls::PropertyGroup& AddGroup(Controls::Properties& properties, const std::wstring& name) {
    if (properties.lists.empty()) properties.lists.push_back(std::make_shared<Controls::PropertyList>());
    properties.lists[0]->groups.push_back(std::make_shared<Controls::PropertyGroup>());
    properties.lists[0]->groups.back()->name = name;
    return *properties.lists[0]->groups.back();
  }
  std::function<void(Object&, Controls::Properties&)> build;
  boost::signals2::signal<void()> changed;
};

// One value of each kind, shared by the rows of that kind.
struct Values {
  int number = 12;
  bool flag = true;
  unsigned long colour = 0x0000FF;
  std::wstring text = L"Chapter";
  Controls::EnumList style{1, {{0, L"Plain"}, {1, L"Italic"}, {2, L"Bold"}}};
  Controls::StringList side{L"Left", {L"Left", L"Right"}};
  Controls::StringPairList pairs{L"Name", L"Value", {{L"One", L"1"}}};
  std::shared_ptr<Core::SignatureCertificate> certificate;
  Controls::Password password{L"secret", true};
  Controls::FileDialog file{true, L"/id.pfx", L"", L"", L""};
  Controls::FontList font{{{L"Helvetica", 1}, {L"Courier", 2}}, L"Courier", 2};
  Controls::IconDialog icon;
  float width = 2.5f;
  Controls::EventDialog events{L"Actions", std::make_shared<std::vector<std::wstring>>(), nullptr};
  Controls::DateTime date{46000.5};
  Controls::StampSubtype stamp = [] {
    Controls::StampSubtype stamp;
    stamp.subtype = 3;
    return stamp;
  }();
  std::shared_ptr<Core::BorderStyle> border = Core::BorderStyle::CreateForDashPattern(2);
  Controls::NumberWithAuto size{0};
};

std::shared_ptr<Controls::BaseProperty> Kind(Object& self, Values& v, int kind) {
  switch (kind) {
    case 0: return self.Bind(L"Number", v.number);
    case 1: return self.Bind(L"Flag", v.flag);
    case 2: return self.Bind(L"Colour", v.colour);
    case 3: return self.Bind(L"Text", v.text);
    case 4: return self.Bind(L"Style", v.style);
    case 5: return self.Bind(L"Side", v.side);
    case 6: return self.Bind(L"Items", v.pairs);
    case 7: return self.Bind(L"Certificate", v.certificate);
    case 8: return self.Bind(L"Password", v.password);
    case 9: return self.Bind(L"File", v.file);
    case 10: return self.Bind(L"Font", v.font);
    case 11: return self.Bind(L"Icon", v.icon);
    case 12: return self.Bind(L"Float", v.width);
    case 13: return self.Bind(L"Events", v.events);
    case 14: return self.Bind(L"Date", v.date);
    case 15: return self.Bind(L"Stamp", v.stamp);
    case 16: return self.Bind(L"Border", v.border);
    default: return self.Bind(L"Size", v.size);
  }
}

class BenchDocument : public Core::Document {
 protected:
  bool RequestPassword() override { return true; }
};

int Bookmarks(const char* file, int runs) {
  std::vector<double> opens, expands, scrolls;
  std::size_t rows = 0;
  for (int run = 0; run < runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    BenchDocument document;
    if (!document.Load(file)) {
      std::fprintf(stderr, "kelo_panes_bench: %s does not open\n", file);
      return 1;
    }
    Panes::BookmarkController::Services services;
    services.document = [&document]() -> Core::Document* { return &document; };
    Panes::BookmarksPane pane(services, {});
    Platform::Ui::ScrollViewWindow& window = pane.View().GetWindow();
    window.Resize(300, 800);
    window.Show();
    pane.Reattach();
    window.UpdateNow();
    Platform::Ui::GuiThread::ProcessEvents();
    opens.push_back(MillisecondsSince(start));

    Panes::BookmarkController& controller = *pane.Controller();
    start = std::chrono::steady_clock::now();
    // Every item with children, in outline order (each one's children are rows once it is open).
    Controls::TreeItem last = nullptr;
    for (Controls::TreeItem item = controller.GetFirst(); item; item = controller.GetNextVisible(item)) {
      if (controller.HasChildren(item)) controller.Expand(item);
      last = item;
    }
    window.UpdateNow();
    expands.push_back(MillisecondsSince(start));

    start = std::chrono::steady_clock::now();
    pane.View().EnsureVisible(last);
    window.Invalidate();
    window.UpdateNow();
    Platform::Ui::GuiThread::ProcessEvents();
    scrolls.push_back(MillisecondsSince(start));
    rows = static_cast<std::size_t>(controller.GetVisibleCount());
  }
  std::printf(
      "rows: %zu\nopen to painted pane: %.2f ms\nexpand all: %.2f ms\nscroll to the end: %.2f ms\n"
      "(medians of %d)\n",
      rows, Median(opens), Median(expands), Median(scrolls), runs);
  return 0;
}

// Chooses the folder of every save; nothing else may be asked.
class FolderResponder : public Platform::Ui::ModalResponder {
 public:
  explicit FolderResponder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  int AnswerMessageBox(const Platform::Ui::MessageBoxRequest&) override { return Platform::Ui::DialogResult::Yes; }
  void AnswerDialog(Platform::Ui::Dialog& dialog) override { dialog.EndDialog(Platform::Ui::DialogResult::Yes); }
  Platform::Ui::FileDialogResult AnswerFileDialog(const Platform::Ui::FileDialogRequest&) override {
    return {true, {folder_}, -1, false};
  }
  int AnswerMenu(const Platform::Ui::Menu&) override { return 0; }

 private:
  std::filesystem::path folder_;
};

int Attachments(const char* file, const char* folder, int runs) {
  std::vector<double> fills, saves;
  int rows = 0;
  Platform::Ui::Modal::SetResponder(std::make_shared<FolderResponder>(folder));
  for (int run = 0; run < runs; ++run) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    auto start = std::chrono::steady_clock::now();
    BenchDocument document;
    if (!document.Load(file)) {
      std::fprintf(stderr, "kelo_panes_bench: %s does not open\n", file);
      return 1;
    }
    Panes::AttachmentPaneView::Services services;
    services.document = [&document]() -> Core::Document* { return &document; };
    Panes::AttachmentPaneView pane(services);
    pane.Resize(600, 400);
    pane.Show();
    Platform::Ui::GuiThread::ProcessEvents();
    fills.push_back(MillisecondsSince(start));
    rows = pane.Report().RowCount();

    start = std::chrono::steady_clock::now();
    std::vector<int> all(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) all[static_cast<std::size_t>(row)] = row;
    pane.Report().SelectRows(all);
    pane.SaveSelected();
    saves.push_back(MillisecondsSince(start));
  }
  Platform::Ui::Modal::SetResponder(nullptr);
  std::printf("rows: %d\nopen to filled pane: %.2f ms\nsave every row: %.2f ms\n(medians of %d)\n", rows, Median(fills),
              Median(saves), runs);
  return 0;
}

class CommentsHost : public Annots::GUIAnnotationHost {
 public:
  explicit CommentsHost(Core::Document* document) : document_(document) {}
  Core::Document* GetDocument() override { return document_; }

 private:
  Core::Document* document_;
};

class EngineDocument : public Core::Document {
 public:
  EngineDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  bool RequestPassword() override { return true; }
};

// A laid-out view tall enough to show every page of the document (each 612 × 792), so that
// every annotation of every page has its on-screen object.
struct EveryPageView {
  explicit EveryPageView(const Core::Document& document)
      : controller(std::make_shared<BenchView::SizedController>(
            std::vector<Math::Point>(static_cast<std::size_t>(document.GetPageCount()), Math::Point(612, 792)))),
        view(controller, View::PageManager::kContinuous,
             Math::Point(900, 1100.0f * static_cast<float>(document.GetPageCount()))) {
    view.Relayout();
  }
  std::shared_ptr<BenchView::SizedController> controller;
  BenchView::HeadlessView view;
};

int Comments(const char* file, int runs) {
  std::vector<double> fills, deletes;
  std::size_t rows = 0;
  int left = -1;
  for (int run = 0; run < runs; ++run) {
    EngineDocument document;
    if (!document.Load(file)) {
      std::fprintf(stderr, "kelo_panes_bench: %s does not open\n", file);
      return 1;
    }
    // Every comment has its on-screen object.
    EveryPageView shown(document);
    BenchView::HeadlessView& view = shown.view;
    auto host = std::make_shared<CommentsHost>(&document);
    Annots::ViewAnnotationManagers managers(host);
    managers.text->Rebuild(view);

    auto start = std::chrono::steady_clock::now();
    Panes::CommentsListView::Services services;
    services.document = [&document]() -> Core::Document* { return &document; };
    services.managers = [&managers] { return &managers; };
    services.isAllowed = [](unsigned, bool) { return true; };
    Panes::CommentsListView pane(services);
    pane.Resize(600, 400);
    pane.Show();
    pane.ExpandAll(true);
    Platform::Ui::GuiThread::ProcessEvents();
    fills.push_back(MillisecondsSince(start));
    rows = pane.ShownTexts().size();

    start = std::chrono::steady_clock::now();
    for (int page = 0; page < document.GetPageCount(); ++page) {
      pane.SelectRow(pane.RowOfPage(page));
      pane.DeleteSelected();
    }
    Platform::Ui::GuiThread::ProcessEvents();
    deletes.push_back(MillisecondsSince(start));
    left = static_cast<int>(pane.ShownTexts().size());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "rows: %zu (left after deleting: %d)\nlist filled and opened: %.2f ms\ndelete every page row: %.2f ms\n"
      "peak RSS: %.1f MB\n(medians of %d)\n",
      rows, left, Median(fills), Median(deletes), usage.ru_maxrss / 1024.0, runs);
  return 0;
}

int Signatures(const char* file, int runs) {
  std::vector<double> lists;
  std::vector<std::wstring> rows;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    EngineDocument document;
    if (!document.Load(file)) {
      std::fprintf(stderr, "kelo_panes_bench: %s does not open\n", file);
      return 1;
    }
    // The fields are listed by their on-screen widgets, which a view showing their pages builds.
    EveryPageView shown(document);
    BenchView::HeadlessView& view = shown.view;
    auto host = std::make_shared<CommentsHost>(&document);
    Annots::ViewAnnotationManagers managers(host);
    managers.widget->Rebuild(view);
    Panes::SignaturesView::Services services;
    services.document = [&document]() -> Core::Document* { return &document; };
    services.managers = [&managers] { return &managers; };
    services.text = [](const std::wstring& key) { return key; };
    Panes::SignaturesView pane(std::move(services));
    pane.Relayout();
    rows = pane.ShownTexts();
    lists.push_back(MillisecondsSince(start));
  }
  std::size_t valid = 0;
  for (const std::wstring& row : rows) valid += row.find(L"IDS_STATIC_SIGNED_BY") != std::wstring::npos;
  std::printf("rows: %zu (signed: %zu)\nopen, check and list: %.2f ms\n(medians of %d)\n", rows.size(), valid,
              Median(lists), runs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::Ui::Application application(argc, argv);
  if (argc > 2 && std::string_view(argv[1]) == "bookmarks")
    return Bookmarks(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 5);
  if (argc > 2 && std::string_view(argv[1]) == "comments")
    return Comments(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 5);
  if (argc > 2 && std::string_view(argv[1]) == "signatures")
    return Signatures(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 5);
  if (argc > 3 && std::string_view(argv[1]) == "attachments")
    return Attachments(argv[2], argv[3], argc > 4 ? std::max(1, std::atoi(argv[4])) : 5);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Values values;
  auto object = std::make_shared<Object>();
  object->build = [&](Object& self, Controls::Properties& properties) {
    // 200 rows in 10 groups of 20, every kind in turn.
    for (int group = 0; group < 10; ++group) {
      Controls::PropertyGroup& added = Object::AddGroup(properties, L"Group " + std::to_wstring(group));
      for (int row = 0; row < 20; ++row) added.AddProperty(Kind(self, values, (group * 20 + row) % 18));
    }
  };
  Controls::PropertyRowServices services;
  services.text = [](const std::wstring& key) {
    return key == L"IDS_YES" ? L"Yes" : key == L"IDS_NO" ? L"No" : L"Auto";
  };
  std::vector<double> builds, refreshes;
  for (int run = 0; run < runs; ++run) {
    Panes::PropertiesView pane(services);
    pane.GetWindow()->Resize(320, 800);
    pane.GetWindow()->Show();
    auto start = std::chrono::steady_clock::now();
    pane.ShowObject(object);
    Platform::Ui::GuiThread::ProcessEvents();
    builds.push_back(MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    pane.Refresh();
    Platform::Ui::GuiThread::ProcessEvents();
    refreshes.push_back(MillisecondsSince(start));
    std::size_t rows = 0;
    for (int category : pane.Grid().Categories()) rows += pane.Grid().Children(category).size();
    if (rows != 200) {
      std::fprintf(stderr, "kelo_panes_bench: %zu rows instead of 200\n", rows);
      return 1;
    }
  }
  std::printf("build of 200 rows: %.2f ms (median of %d)\nrefresh of 200 rows: %.2f ms (median of %d)\n",
              Median(builds), runs, Median(refreshes), runs);
  return 0;
}
