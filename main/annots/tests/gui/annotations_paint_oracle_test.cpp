// Comments and links drawn by the view over real pages: inside each annotation's rectangle the
// view shows what pdftoppm draws at the placed size, at 100 % and 200 %; with comments hidden it
// shows the page as pdftoppm draws it without its annotations.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "core/annots/annotations/annotation.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "main/annots/gui_annotation_host.h"
#include "main/annots/view_annotation_managers.h"
#include "main/view/core_document_pages.h"
#include "main/view/page_info.h"
#include "main/view/tests/gui/view_fixture.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace annotations_paint_oracle_test {
namespace {

class DocumentHost : public Annots::GUIAnnotationHost {
 public:
  explicit DocumentHost(Core::Document& document) : document_(document) {}
  Core::Document* GetDocument() override { return &document_; }

 private:
  Core::Document& document_;
};

// A sample opened by the whole engine in a view whose comment and link managers are the real ones.
struct PaintSetup {
  explicit PaintSetup(const std::filesystem::path& sample) : document(Core::EngineServices()) {
    loaded = document.Load(sample);
    if (!loaded) return;
    pages = std::make_shared<View::CoreDocumentPages>(document);
    host = std::make_shared<DocumentHost>(document);
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
    controller = std::make_shared<ViewTest::FakeController>(pages);
    View::DocumentViewParts parts;
    parts.pages = pages;
    parts.host = std::make_shared<ViewGuiTest::TestHost>();
    managers->Fill(parts.managers);
    view = std::make_unique<View::DocumentView>(controller, parts);
  }

  void Show(float zoom) {
    Platform::Ui::ScrollViewWindow& window = view->GetWindow();
    // The first page whole at any of the zooms.
    window.Resize(static_cast<int>(9.0f * zoom), static_cast<int>(11.5f * zoom));
    window.Show();
    view->OnInitialUpdate();
    KeloTest::ProcessEvents();
    view->SetFitting(0, false);
    view->SetZoom(zoom);
    view->GoToPage(1);
    view->Relayout();
    const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(0));
    rendered = KeloTest::WaitUntil(
        [&] {
          KeloTest::ProcessEvents();
          return core.IsRendered();
        },
        std::chrono::seconds(20));
    view->Paint();
  }

  KeloTest::OpenDocument document;
  bool loaded = false;
  bool rendered = false;
  std::shared_ptr<View::CoreDocumentPages> pages;
  std::shared_ptr<DocumentHost> host;
  std::unique_ptr<Annots::ViewAnnotationManagers> managers;
  std::shared_ptr<ViewTest::FakeController> controller;
  std::unique_ptr<View::DocumentView> view;
};

KeloTest::PageImage Crop(const KeloTest::PageImage& image, int left, int top, int width, int height) {
  KeloTest::PageImage part;
  part.width = width;
  part.height = height;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      part.pixels.push_back(image.pixels[static_cast<std::size_t>(y * image.width + x)]);
  return part;
}

// Compares the view's pixels inside every shown annotation of the first page with pdftoppm's page
// at the placed size (drawn with or without its annotations).
void ExpectAnnotationsLikePdftoppm(const std::string& name, float zoom, bool hidden) {
  SCOPED_TRACE(name + " at " + std::to_string(static_cast<int>(zoom)) + (hidden ? " %, comments hidden" : " %"));
  const auto sample = KeloTest::SamplePath(name);
  PaintSetup setup(sample);
  ASSERT_TRUE(setup.loaded);
  setup.view->SetCommentsHidden(hidden);
  setup.Show(zoom);
  ASSERT_TRUE(setup.rendered);
  const KeloTest::PageImage shown = KeloTest::Grab(setup.view->GetWindow());
  const auto placed = setup.view->GetPageManager().GetVisiblePage(0);
  ASSERT_NE(placed, nullptr);
  const Math::Rectangle rect = placed->GetPageRect();
  const int pageLeft = static_cast<int>(std::floor(std::min(rect.left, rect.right)));
  const int pageTop = static_cast<int>(std::floor(std::min(rect.top, rect.bottom)));
  const int width = static_cast<int>(std::lround(rect.GetWidth()));
  const int height = static_cast<int>(std::lround(std::fabs(rect.GetHeight())));

  KeloTest::ScratchFolder folder;
  const auto reference = folder / "reference";
  std::vector<std::string> arguments{"-f",          "1",
                                     "-l",          "1",
                                     "-singlefile", "-png",
                                     "-scale-to-x", std::to_string(width),
                                     "-scale-to-y", std::to_string(height)};
  if (hidden) arguments.push_back("-hide-annotations");
  arguments.push_back(sample.string());
  arguments.push_back(reference.string());
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", arguments).Succeeded());
  const KeloTest::PageImage drawn = KeloTest::LoadPageImage(reference.string() + ".png");
  ASSERT_GT(drawn.width, 0);

  int compared = 0;
  for (Annots::GUIAnnotationsManager* manager : std::initializer_list<Annots::GUIAnnotationsManager*>{
           setup.managers->link.get(), setup.managers->text.get(), setup.managers->textMarkup.get()}) {
    for (const auto& object : manager->GetObjects()) {
      if (object->GetPageNumber() != 0) continue;
      Math::Rectangle box = object->GetViewRect();
      // A note's icon fills at most 20 units from its rectangle's top-left corner.
      if (std::fabs(box.right - box.left) < 4 || std::fabs(box.bottom - box.top) < 4) {
        const float side = 20.0f * zoom / 100.0f * 96.0f / 72.0f;
        const float left = std::min(box.left, box.right), top = std::min(box.top, box.bottom);
        box = Math::Rectangle(left, top, left + side, top + side);
      }
      const int left = static_cast<int>(std::floor(std::min(box.left, box.right)));
      const int top = static_cast<int>(std::floor(std::min(box.top, box.bottom)));
      const int right = static_cast<int>(std::ceil(std::max(box.left, box.right)));
      const int bottom = static_cast<int>(std::ceil(std::max(box.top, box.bottom)));
      // Only what the window shows whole.
      if (left < pageLeft || top < pageTop || right > shown.width || bottom > shown.height || right - left < 4 ||
          bottom - top < 4 || right - pageLeft > drawn.width || bottom - pageTop > drawn.height)
        continue;
      const auto ours = Crop(shown, left, top, right - left, bottom - top);
      const auto theirs = Crop(drawn, left - pageLeft, top - pageTop, right - left, bottom - top);
      const auto comparison = KeloTest::ComparePages(theirs, ours);
      EXPECT_TRUE(comparison.Matches()) << object->GetCoreAnnotation()->GetName() << " at (" << left << ", " << top
                                        << "): " << comparison.Describe();
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

// Hidden comments leave the page as pdftoppm draws it without its annotations. The notes of
// text-notes-pdftex.pdf have an empty rectangle and no appearance of their own, so each reader
// draws its own icon there: only their hiding is compared.
TEST(AnnotationsPaintOracleTest, HiddenCommentsShowThePageAsPdftoppmDrawsItWithoutAnnotations) {
  KELO_REQUIRE_TOOL("pdftoppm");
  for (const char* name : {"text-notes-pdftex.pdf", "highlight-math-pdftex.pdf"}) {
    KELO_REQUIRE_FILE(KeloTest::SamplePath(name));
    for (const float zoom : {100.0f, 200.0f}) ExpectAnnotationsLikePdftoppm(name, zoom, true);
  }
}

// The file's highlights have no appearance of their own: each reader draws its own shape over the
// QuadPoints, and pdftoppm and mutool draw the same one (rounded ends a quarter of the height out).
TEST(AnnotationsPaintOracleTest, HighlightsShowAsPdftoppmDrawsThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_FILE(KeloTest::SamplePath("highlight-math-pdftex.pdf"));
  for (const float zoom : {100.0f, 200.0f}) ExpectAnnotationsLikePdftoppm("highlight-math-pdftex.pdf", zoom, false);
}

}  // namespace
}  // namespace annotations_paint_oracle_test
