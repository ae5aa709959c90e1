#pragma once
// A PDF file opened by the whole engine in a real document view whose tools are the real edit
// tools with the page content of the document, driven by mouse input through the view's input
// handler; the page elements and the saved copy are then read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/managers/view_annotation_services.h"
#include "main/document/edits/history_step.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/page_content_services.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/tests/gui/view_fixture.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace ContentViewTest {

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

// The file opened in a view at `zoom` percent (100 %: 96/72 pixels a unit) on its first page.
struct ContentView {
  // `adjust` may replace parts of the view before it is made (a manager, say).
  explicit ContentView(const std::filesystem::path& pdf, float zoom = 100,
                       const std::function<void(View::DocumentViewParts&)>& adjust = {})
      : document(Core::EngineServices()) {
    loaded = document.Load(pdf);
    if (!loaded) return;
    pages = std::make_shared<View::CoreDocumentPages>(document);
    host = std::make_shared<DocumentHost>(document);
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
    controller = std::make_shared<ViewTest::FakeController>(pages);
    tools = std::make_shared<Tools::EditTools>(std::make_shared<Annots::ViewAnnotationServices>(*managers, host), host);
    View::DocumentViewParts parts;
    parts.pages = pages;
    parts.host = std::make_shared<ViewGuiTest::TestHost>();
    parts.tools = tools;
    commands = std::make_shared<ViewGuiTest::RecordingCommands>();
    parts.commands = commands;
    managers->Fill(parts.managers);
    if (adjust) adjust(parts);
    view = std::make_unique<View::DocumentView>(controller, parts);
    commands->view = view.get();
    tools->SetView(view.get());
    Platform::Ui::ScrollViewWindow& window = view->GetWindow();
    window.Resize(1100, 1400);
    window.Show();
    view->OnInitialUpdate();
    KeloTest::ProcessEvents();
    view->SetFitting(0, false);
    view->SetZoom(zoom);
    view->GoToPage(1);
    view->Relayout();
    view->SetTool(View::DocumentView::kEdit);
    WaitRendered();
  }

  Core::Page& Page() { return dynamic_cast<Core::Page&>(*document.GetPage(0)); }
  // Paints until the page's rendering is current again.
  void WaitRendered() {
    // The program lays its views out again after an edit; the test host does not.
    view->Relayout();
    KeloTest::WaitUntil(
        [&] {
          view->Paint();
          KeloTest::ProcessEvents();
          return Page().IsRendered();
        },
        std::chrono::seconds(20));
    view->Paint();
  }

  // The client pixel of a page point.
  Math::IntegerPoint At(float x, float y) {
    const Math::Point p = view->PageToView(0, Math::Point(x, y), true);
    return Math::IntegerPoint{static_cast<int>(p.x), static_cast<int>(p.y)};
  }
  // The page point of a client pixel, through the inverse of the page-to-view map.
  Math::Point PagePoint(const Math::IntegerPoint& at) {
    const Math::Point o = view->PageToView(0, Math::Point(0, 0), true);
    const Math::Point x = view->PageToView(0, Math::Point(1, 0), true);
    const Math::Point y = view->PageToView(0, Math::Point(0, 1), true);
    Math::Point p(static_cast<float>(at.x), static_cast<float>(at.y));
    Math::Matrix(x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y).GetInverse().TransformPoint(p);
    return p;
  }
  float PixelsPerUnit() { return view->PageToView(0, Math::Point(1, 0), true).x - view->PageToView(0, {}, true).x; }

  void Send(Platform::Ui::InputKind kind, const Math::IntegerPoint& at, unsigned modifiers = 0) {
    Platform::Ui::InputEvent event;
    event.kind = kind;
    event.position = at;
    event.modifiers = modifiers;
    if (kind != Platform::Ui::InputKind::MouseMove) event.button = Platform::Ui::MouseButton::Left;
    view->OnInput(event);
  }
  // Press at the client pixel, move to `to` in two steps, release there.
  void DragPixels(const Math::IntegerPoint& from, const Math::IntegerPoint& to, unsigned modifiers = 0) {
    using Platform::Ui::InputKind;
    Send(InputKind::MouseMove, from, modifiers);
    Send(InputKind::ButtonDown, from, modifiers);
    Send(InputKind::MouseMove, Math::IntegerPoint{(from.x + to.x) / 2, (from.y + to.y) / 2}, modifiers);
    Send(InputKind::MouseMove, to, modifiers);
    Send(InputKind::ButtonUp, to, modifiers);
    KeloTest::ProcessEvents();
  }
  void Drag(float x, float y, int dx, int dy) {
    const Math::IntegerPoint from = At(x, y);
    DragPixels(from, Math::IntegerPoint{from.x + dx, from.y + dy});
  }
  void Click(float x, float y) { Drag(x, y, 0, 0); }

  // The page's elements of one kind in content order (marked content entered).
  std::vector<Core::PageElement*> Elements(std::int32_t kind) {
    std::vector<Core::PageElement*> found;
    Core::Page::ContentLock lock(Page());
    std::function<void(Core::PageElementSequence&)> walk = [&](Core::PageElementSequence& sequence) {
      for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
        Core::PageElement* child = sequence.GetChild(i);
        if (child->GetKind() == kind) found.push_back(child);
        if (auto* inner = dynamic_cast<Core::PageElementSequence*>(child)) walk(*inner);
      }
    };
    walk(lock.GetContent());
    return found;
  }

  // The first page as the view shows it now, without the selection's frame: the window grabbed
  // and cut to the page's rectangle.
  KeloTest::PageImage ShownPage() {
    tools->DestroyTransformer();
    WaitRendered();
    const KeloTest::PageImage window = KeloTest::Grab(view->GetWindow());
    const auto info = view->GetPageManager().GetVisiblePage(0);
    KeloTest::PageImage page;
    if (!info) return page;
    Math::Rectangle rect = info->GetPageRect();
    rect.Normalize();
    const int left = static_cast<int>(std::lround(std::min(rect.left, rect.right)));
    const int top = static_cast<int>(std::lround(std::min(rect.top, rect.bottom)));
    page.width = std::min(static_cast<int>(std::lround(rect.GetWidth())), window.width - left);
    page.height = std::min(static_cast<int>(std::lround(rect.GetHeight())), window.height - top);
    if (left < 0 || top < 0 || page.width <= 0 || page.height <= 0) return {};
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x)
        page.pixels.push_back(window.pixels[static_cast<std::size_t>(top + y) * window.width + left + x]);
    return page;
  }

  std::filesystem::path Save(const std::string& name) {
    const auto saved = folder.Path() / name;
    Core::SaveContext context;
    document.SaveTo(saved, false, context);
    return saved;
  }

  KeloTest::ScratchFolder folder;
  KeloTest::OpenDocument document;
  bool loaded = false;
  std::shared_ptr<View::CoreDocumentPages> pages;
  std::shared_ptr<DocumentHost> host;
  std::unique_ptr<Annots::ViewAnnotationManagers> managers;
  std::shared_ptr<ViewTest::FakeController> controller;
  std::shared_ptr<Tools::EditTools> tools;
  std::shared_ptr<ViewGuiTest::RecordingCommands> commands;
  std::unique_ptr<View::DocumentView> view;
};

// A one-page file (612 x 792 unless told) whose content stream is `content`; `resources` is the page's
// resource dictionary's inside, `objects` more objects from number 5 on, `pageEntries` more entries
// of the page (its /Annots, say).
inline std::filesystem::path WriteContentPdf(const std::filesystem::path& path, const std::string& content,
                                             const std::string& resources = {},
                                             const std::vector<std::string>& objects = {},
                                             const std::string& mediaBox = "0 0 612 792",
                                             const std::string& pageEntries = {}) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox + "] /Contents 4 0 R /Resources << " +
                       resources + " >> " + pageEntries + " >>");
  pdf.AddStream(4, "", content);
  int number = 5;
  for (const auto& object : objects) {
    if (object.rfind("stream:", 0) == 0) {
      const auto split = object.find('|');
      pdf.AddStream(number++, object.substr(7, split - 7), object.substr(split + 1));
    } else {
      pdf.AddObject(number++, object);
    }
  }
  pdf.AddXrefSection("/Size " + std::to_string(number) + " /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

// The placements of the images that `mutool trace` draws, in drawing order: six numbers each, in
// mutool's device space (y down from the page's top, the image's own rows top down).
inline std::vector<std::vector<double>> TracedImages(const std::filesystem::path& pdf) {
  const auto traced = KeloTest::RunTool("mutool", {"trace", pdf.string()});
  std::vector<std::vector<double>> images;
  const std::regex image("<fill_image [^>]*transform=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(traced.output.begin(), traced.output.end(), image); it != std::sregex_iterator();
       ++it) {
    std::vector<double> numbers;
    std::istringstream in((*it)[1].str());
    for (double value = 0; in >> value;) numbers.push_back(value);
    images.push_back(numbers);
  }
  return images;
}

// A PDF image matrix as mutool trace shows it on a page `height` units high.
inline std::vector<double> AsTraced(const Math::MatrixElements& m, double height) {
  return {m.a, -m.b, -m.c, m.d, static_cast<double>(m.c) + m.e, height - m.f - m.d};
}

}  // namespace ContentViewTest
