// Comments and links drawn by the view over real pages: inside each annotation's rectangle the
// view shows what pdftoppm draws at the placed size, at 100 % and 200 %; with comments hidden it
// shows the page as pdftoppm draws it without its annotations.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/annotations/border_style.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_ink_annotation.h"
#include "main/annots/kinds/gui_line_annotation.h"
#include "main/annots/kinds/gui_polyline_annotation.h"
#include "main/annots/kinds/gui_square_annotation.h"
#include "main/annots/kinds/gui_stamp_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/view/layout/page_info.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/tests/gui/view_fixture.h"
#include "platform/child_process.h"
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
// `edit` runs on the shown document, which is then saved: pdftoppm draws the saved file.
void ExpectAnnotationsLikePdftoppm(const std::filesystem::path& sample, float zoom, bool hidden, bool allKinds = false,
                                   const std::function<void(PaintSetup&)>& edit = {}) {
  SCOPED_TRACE(sample.filename().string() + " at " + std::to_string(static_cast<int>(zoom)) +
               (hidden ? " %, comments hidden" : " %"));
  PaintSetup setup(sample);
  ASSERT_TRUE(setup.loaded);
  setup.view->SetCommentsHidden(hidden);
  setup.Show(zoom);
  ASSERT_TRUE(setup.rendered);
  KeloTest::ScratchFolder folder;
  std::filesystem::path drawnFile = sample;
  const bool edited = static_cast<bool>(edit);
  if (edit) {
    edit(setup);
    drawnFile = folder / "edited.pdf";
    Core::SaveContext context;
    ASSERT_EQ(setup.document.Save(drawnFile, false, context), 0u);
    const auto check = KeloTest::RunTool("qpdf", {"--check", drawnFile.string()});
    EXPECT_TRUE(check.QpdfSucceeded()) << check;
    setup.view->Relayout();
    setup.view->Paint();
  }
  const KeloTest::PageImage shown = KeloTest::Grab(setup.view->GetWindow());
  const auto placed = setup.view->GetPageManager().GetVisiblePage(0);
  ASSERT_NE(placed, nullptr);
  const Math::Rectangle rect = placed->GetPageRect();
  const int pageLeft = static_cast<int>(std::floor(std::min(rect.left, rect.right)));
  const int pageTop = static_cast<int>(std::floor(std::min(rect.top, rect.bottom)));
  const int width = static_cast<int>(std::lround(rect.GetWidth()));
  const int height = static_cast<int>(std::lround(std::fabs(rect.GetHeight())));

  const auto reference = folder / "reference";
  std::vector<std::string> arguments{"-f",          "1",
                                     "-l",          "1",
                                     "-singlefile", "-png",
                                     "-scale-to-x", std::to_string(width),
                                     "-scale-to-y", std::to_string(height)};
  if (hidden) arguments.push_back("-hide-annotations");
  arguments.push_back(drawnFile.string());
  arguments.push_back(reference.string());
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", arguments).Succeeded());
  const KeloTest::PageImage drawn = KeloTest::LoadPageImage(reference.string() + ".png");
  ASSERT_GT(drawn.width, 0);

  int compared = 0;
  std::vector<Annots::GUIAnnotationsManager*> managers{setup.managers->link.get(), setup.managers->text.get(),
                                                       setup.managers->textMarkup.get()};
  if (allKinds)
    managers.insert(managers.end(), {setup.managers->stamp.get(), setup.managers->ink.get(),
                                     setup.managers->shape.get(), setup.managers->caret.get()});
  for (Annots::GUIAnnotationsManager* manager : managers) {
    for (const auto& object : manager->GetObjects()) {
      if (object->GetPageNumber() != 0) continue;
      // A saved square's or circle's form box holds its line width beyond its /Rect, and readers
      // fit the box into the rectangle, drawing it smaller than we do.
      const int kind = object->GetCoreAnnotation()->GetKind();
      if (edited && (kind == Core::Annotation::kSquare || kind == Core::Annotation::kCircle)) continue;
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
    for (const float zoom : {100.0f, 200.0f}) ExpectAnnotationsLikePdftoppm(KeloTest::SamplePath(name), zoom, true);
  }
}

// The file's highlights have no appearance of their own: each reader draws its own shape over the
// QuadPoints, and pdftoppm and mutool draw the same one (rounded ends a quarter of the height out).
TEST(AnnotationsPaintOracleTest, HighlightsShowAsPdftoppmDrawsThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_FILE(KeloTest::SamplePath("highlight-math-pdftex.pdf"));
  for (const float zoom : {100.0f, 200.0f})
    ExpectAnnotationsLikePdftoppm(KeloTest::SamplePath("highlight-math-pdftex.pdf"), zoom, false);
}

// One comment of each kind, edited through its rows and saved: inside every rectangle the view shows
// what pdftoppm draws of the saved file.
TEST(AnnotationsPaintOracleTest, EditedCommentsOfEveryKindShowAsPdftoppmDrawsTheSavedFile) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder folder;
  const auto fixture = folder / "comments.pdf";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/annots/tests/make_comments_fixture.py").string(), fixture.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";
  const auto edit = [](PaintSetup& setup) {
    const auto find = [&](const std::string& name) -> Annots::GUIAnnotation* {
      auto& annotations = dynamic_cast<Core::AnnotationsManager&>(
          dynamic_cast<Core::Page&>(*setup.document.GetPage(0)).GetAnnotations());
      for (const auto& annotation : annotations.GetMarkups())
        if (annotation && annotation->GetName() == name) return setup.managers->Find(annotation.get()).get();
      return nullptr;
    };
    auto* square = dynamic_cast<Annots::GUISquareAnnotation*>(find("square"));
    auto* circle = dynamic_cast<Annots::GUISquareAnnotation*>(find("circle"));
    auto* polygon = dynamic_cast<Annots::GUIPolylineAnnotation*>(find("polygon"));
    auto* line = dynamic_cast<Annots::GUILineAnnotation*>(find("line"));
    auto* ink = dynamic_cast<Annots::GUIInkAnnotation*>(find("ink"));
    auto* stamp = dynamic_cast<Annots::GUIStampAnnotation*>(find("stamp"));
    ASSERT_TRUE(square && circle && polygon && line && ink && stamp);
    square->SetInteriorColor(0x00FF0000ul);
    circle->SetBorderWidth(1);
    circle->SetFillInterior(true);
    polygon->SetInteriorColor(0x0000FF00ul);
    line->SetBorderStyle(Core::BorderStyle::CreateForDashPattern(2));
    // At full opacity: we lay a translucent ink's strokes one over the other, pdftoppm the whole.
    ink->SetLineWidth(5);
    stamp->SetGroup(Controls::EnumList{0, {}});
    stamp->SetSubtype(Controls::EnumList{14, {}});
  };
  ExpectAnnotationsLikePdftoppm(fixture, 100.0f, false, true, edit);
}

}  // namespace
}  // namespace annotations_paint_oracle_test
