// Comments made with the view's tools on a reportlab page in a real view: text markups dragged over
// words (pdftotext -bbox gives the words' boxes), notes, squares, circles, lines and links; each
// creation is one undo step and the saved copy is read back with qpdf.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/annots/shapes/stamp_annotation.h"
#include "core/document/history/action_history.h"
#include "core/objects/write/save_context.h"
#include "main/command/command_ids.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/tools/edit/pencil.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/save_fault.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace comment_tools_oracle_test {
namespace {

using ContentViewTest::ContentView;
using Json = nlohmann::json;

constexpr double kPageHeight = 792;

std::filesystem::path MakeFixture(const std::filesystem::path& folder) {
  const auto path = folder / "text.pdf";
  const auto script = KeloTest::SourcePath("main/tools/tests/gui/make_text_fixture.py");
  const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", {script.string(), path.string()});
  EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  return path;
}

// The page's annotation dictionaries as qpdf reads the file, in /Annots order, pop-ups left out.
std::vector<Json> Annotations(const std::filesystem::path& pdf) {
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", pdf.string()});
  std::vector<Json> found;
  const Json report = Json::parse(shown.output, nullptr, false);
  if (report.is_discarded() || !report.contains("qpdf") || report["qpdf"].size() < 2) return found;
  const Json& objects = report["qpdf"][1];
  for (const auto& [key, object] : objects.items()) {
    if (!object.contains("value") || !object["value"].is_object()) continue;
    const Json& value = object["value"];
    if (!value.contains("/Type") || value["/Type"] != "/Page" || !value.contains("/Annots")) continue;
    Json list = value["/Annots"];
    // The array may be an object of its own.
    if (list.is_string() && objects.contains("obj:" + list.get<std::string>()))
      list = objects["obj:" + list.get<std::string>()]["value"];
    for (const auto& reference : list) {
      const std::string name = "obj:" + reference.get<std::string>();
      if (!objects.contains(name)) continue;
      const Json& annotation = objects[name]["value"];
      if (annotation.is_object() && annotation.value("/Subtype", "") != "/Popup") found.push_back(annotation);
    }
  }
  return found;
}

std::vector<double> Numbers(const Json& array) {
  std::vector<double> numbers;
  for (const auto& value : array) numbers.push_back(value.get<double>());
  return numbers;
}

// The words of the fixture in page space (y up).
struct Word {
  std::string text;
  double left, bottom, right, top;
};
std::vector<Word> Words(const std::filesystem::path& pdf) {
  std::vector<Word> words;
  const auto pages = KeloTest::PdftotextWords(pdf);
  if (pages.empty()) return words;
  for (const auto& w : pages[0]) words.push_back({w.text, w.xMin, kPageHeight - w.yMax, w.xMax, kPageHeight - w.yMin});
  return words;
}
const Word* Find(const std::vector<Word>& words, const std::string& text) {
  for (const auto& word : words)
    if (word.text == text) return &word;
  return nullptr;
}

struct CommentView {
  explicit CommentView(float zoom = 100) : fixture(MakeFixture(scratch.Path())), view(fixture, zoom) {}
  KeloTest::ScratchFolder scratch;
  std::filesystem::path fixture;
  ContentView view;
};

struct MarkupCase {
  int tool;
  const char* subtype;
};

TEST(CommentToolsOracleTest, DraggingOverTwoWordsMarksExactlyThoseWords) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  for (const MarkupCase c : {MarkupCase{View::DocumentView::kHighlight, "/Highlight"},
                             MarkupCase{View::DocumentView::kUnderline, "/Underline"},
                             MarkupCase{View::DocumentView::kStrikeOut, "/StrikeOut"}}) {
    SCOPED_TRACE(c.subtype);
    CommentView s;
    ASSERT_TRUE(s.view.loaded);
    const auto words = Words(s.fixture);
    const Word* bravo = Find(words, "bravo");
    const Word* charlie = Find(words, "charlie");
    ASSERT_TRUE(bravo && charlie);
    s.view.view->SetTool(c.tool);
    const float middle = static_cast<float>((bravo->bottom + bravo->top) / 2);
    s.view.DragPixels(s.view.At(static_cast<float>(bravo->left) + 0.5f, middle),
                      s.view.At(static_cast<float>(charlie->right) - 0.5f, middle));
    EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), 0) << "one undo step";
    EXPECT_EQ(s.view.commands->Count(s.view.commands->ran, CommandId::kEditMode), 1) << "the edit tool follows";
    const auto saved = s.view.Save("marked.pdf");
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    const auto annotations = Annotations(saved);
    ASSERT_EQ(annotations.size(), 1u);
    const Json& markup = annotations[0];
    EXPECT_EQ(markup["/Subtype"], c.subtype);
    const auto quads = Numbers(markup["/QuadPoints"]);
    ASSERT_FALSE(quads.empty());
    ASSERT_EQ(quads.size() % 8, 0u);
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (std::size_t i = 0; i < quads.size(); i += 2) {
      left = std::min(left, quads[i]);
      right = std::max(right, quads[i]);
      bottom = std::min(bottom, quads[i + 1]);
      top = std::max(top, quads[i + 1]);
    }
    EXPECT_NEAR(left, bravo->left, 0.5);
    EXPECT_NEAR(right, charlie->right, 0.5);
    if (c.tool == View::DocumentView::kHighlight) {
      EXPECT_NEAR(bottom, bravo->bottom, 0.5);
      EXPECT_NEAR(top, bravo->top, 0.5);
    } else {
      // Underline and strike-out mark a band inside the words' boxes.
      EXPECT_GE(bottom, bravo->bottom - 0.5);
      EXPECT_LE(top, bravo->top + 0.5);
    }
    // What pdftotext reads inside the annotation's rectangle is the two words.
    const auto rect = Numbers(markup["/Rect"]);
    ASSERT_EQ(rect.size(), 4u);
    const auto inside = KeloTest::RunTool(
        "pdftotext", {"-x", std::to_string(static_cast<int>(std::floor(rect[0]))), "-y",
                      std::to_string(static_cast<int>(std::floor(kPageHeight - rect[3]))), "-W",
                      std::to_string(static_cast<int>(std::ceil(rect[2] - rect[0]))), "-H",
                      std::to_string(static_cast<int>(std::ceil(rect[3] - rect[1]))), saved.string(), "-"});
    std::string text = inside.output;
    text.erase(std::remove_if(text.begin(), text.end(), [](char ch) { return ch == '\n' || ch == '\f'; }), text.end());
    EXPECT_EQ(text, "bravo charlie");
  }
}

TEST(CommentToolsOracleTest, ALinkAroundSelectedTextCoversItsWordsAndBecomesTheSelection) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  CommentView s;
  ASSERT_TRUE(s.view.loaded);
  const auto words = Words(s.fixture);
  const Word* golf = Find(words, "golf");
  const Word* hotel = Find(words, "hotel");
  ASSERT_TRUE(golf && hotel);
  EXPECT_FALSE(s.view.tools->CanLinkSelection());
  const float middle = static_cast<float>((golf->bottom + golf->top) / 2);
  const auto client = [&](float x) {
    const Math::IntegerPoint at = s.view.At(x, middle);
    return Math::Point(static_cast<float>(at.x), static_cast<float>(at.y));
  };
  Tools::TextSelectionDrag drag(*s.view.view, s.view.document);
  drag.OnButtonDown(client(static_cast<float>(golf->left) + 0.5f));
  drag.OnMove(true, client(static_cast<float>(hotel->right) - 0.5f));
  drag.OnButtonUp(client(static_cast<float>(hotel->right) - 0.5f));
  ASSERT_TRUE(drag.HasPlacedCaret());
  ASSERT_TRUE(s.view.tools->CanLinkSelection());
  ASSERT_TRUE(s.view.tools->LinkOverSelection());
  EXPECT_NE(s.view.tools->GetTransformer(), nullptr) << "the new link is selected";
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), 0);
  const auto saved = s.view.Save("linked.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto annotations = Annotations(saved);
  ASSERT_EQ(annotations.size(), 1u);
  EXPECT_EQ(annotations[0]["/Subtype"], "/Link");
  const auto rect = Numbers(annotations[0]["/Rect"]);
  ASSERT_EQ(rect.size(), 4u);
  EXPECT_NEAR(rect[0], golf->left, 0.5);
  EXPECT_NEAR(rect[2], hotel->right, 0.5);
  EXPECT_NEAR(rect[1], golf->bottom, 0.5);
  EXPECT_NEAR(rect[3], golf->top, 0.5);
}

TEST(CommentToolsOracleTest, AHighlightDragOffTheTextMakesNothingAndKeepsTheTool) {
  CommentView s;
  ASSERT_TRUE(s.view.loaded);
  s.view.view->SetTool(View::DocumentView::kHighlight);
  s.view.DragPixels(s.view.At(300, 400), s.view.At(400, 380));
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), -1);
  EXPECT_EQ(s.view.commands->Count(s.view.commands->ran, CommandId::kEditMode), 0);
  EXPECT_EQ(s.view.view->GetTool(), View::DocumentView::kHighlight);
}

struct GestureCase {
  const char* what;
  int tool;
  // Page points; a press and a release at the same point is a click.
  float x, y, toX, toY;
  const char* subtype;  // nullptr: nothing is made
  // The expected /Rect: left, bottom, right, top.
  double left, bottom, right, top;
};

TEST(CommentToolsOracleTest, EachCreationGestureMakesItsAnnotationAsOneUndoStep) {
  KELO_REQUIRE_TOOL("qpdf");
  using V = View::DocumentView;
  const GestureCase cases[] = {
      {"rectangle dragged 10 x 10", V::kRectangle, 300, 400, 310, 390, "/Square", 300, 390, 310, 400},
      {"rectangle click", V::kRectangle, 300, 400, 300, 400, "/Square", 300, 300, 400, 400},
      {"left-up rectangle drag", V::kRectangle, 340, 380, 300, 420, "/Square", 300, 380, 340, 420},
      // Too small a circle is the default one at the release point.
      {"circle dragged 10 x 10", V::kCircle, 300, 400, 310, 390, "/Circle", 310, 290, 410, 390},
      {"circle dragged 40 x 40", V::kCircle, 300, 400, 340, 360, "/Circle", 300, 360, 340, 400},
      {"line click", V::kLine, 300, 400, 300, 400, nullptr, 0, 0, 0, 0},
      {"line drag", V::kLine, 300, 400, 340, 380, "/Line", 300, 400, 340, 380},
      {"note click", V::kNote, 300, 400, 300, 400, "/Text", 300, 382, 318, 400},
      {"link click", V::kLink, 300, 400, 300, 400, nullptr, 0, 0, 0, 0},
      {"link drag", V::kLink, 300, 400, 373, 380, "/Link", 300, 380, 373, 400},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // At 75 % a pixel is a unit.
    CommentView s(75);
    ASSERT_TRUE(s.view.loaded);
    ASSERT_NEAR(s.view.PixelsPerUnit(), 1.0f, 1e-4);
    s.view.view->SetTool(c.tool);
    s.view.DragPixels(s.view.At(c.x, c.y), s.view.At(c.toX, c.toY));
    const auto& history = s.view.document.GetActionHistory();
    EXPECT_EQ(history.GetLast(), c.subtype ? 0 : -1);
    if (c.tool == V::kLink || c.tool == V::kNote) {
      EXPECT_EQ(s.view.commands->Count(s.view.commands->ran, CommandId::kEditMode), 1) << "the edit tool follows";
    }
    if (c.subtype) {
      // Undo takes it off the page (in a view of its own: a save reads the pages anew).
      CommentView u(75);
      ASSERT_TRUE(u.view.loaded);
      u.view.view->SetTool(c.tool);
      u.view.DragPixels(u.view.At(c.x, c.y), u.view.At(c.toX, c.toY));
      u.view.document.GetActionHistory().Undo(&u.view.document);
      const auto undone = Annotations(u.view.Save("undone.pdf"));
      EXPECT_TRUE(undone.empty()) << (undone.empty() ? "" : undone[0].dump());
    }
    const auto saved = s.view.Save("made.pdf");
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    // Another renderer draws the page with its new comment without complaint.
    if (KeloTest::HaveTool("mutool")) {
      const auto drawn =
          KeloTest::RunTool("mutool", {"draw", "-q", "-o", (s.scratch.Path() / "made.png").string(), saved.string()});
      EXPECT_TRUE(drawn.Succeeded()) << drawn;
      EXPECT_EQ(drawn.errors.find("error"), std::string::npos) << drawn.errors;
    }
    const auto annotations = Annotations(saved);
    if (!c.subtype) {
      EXPECT_TRUE(annotations.empty());
      continue;
    }
    ASSERT_EQ(annotations.size(), 1u);
    EXPECT_EQ(annotations[0]["/Subtype"], c.subtype);
    // A line's own points: its rectangle has room for the line's ends.
    const auto rect = Numbers(annotations[0][c.tool == V::kLine ? "/L" : "/Rect"]);
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_NEAR(rect[0], c.left, 1.0);
    EXPECT_NEAR(rect[1], c.bottom, 1.0);
    EXPECT_NEAR(rect[2], c.right, 1.0);
    EXPECT_NEAR(rect[3], c.top, 1.0);
  }
}

TEST(CommentToolsOracleTest, UndoAndRedoOfADrawnSquareKeptByAFailedSaveReachTheNextSave) {
  KELO_REQUIRE_TOOL("qpdf");
  for (const bool redo : {false, true}) {
    SCOPED_TRACE(redo ? "undone and redone" : "undone");
    CommentView s(75);
    ASSERT_TRUE(s.view.loaded);
    s.view.view->SetTool(View::DocumentView::kRectangle);
    s.view.DragPixels(s.view.At(300, 400), s.view.At(340, 360));
    Core::ActionHistory& history = s.view.document.GetActionHistory();
    ASSERT_EQ(history.GetLast(), 0);
    // The save writes the page and its annotations, then cannot put the file in place.
    const auto refuse = [&] {
      const KeloTest::SaveFault refused(KeloTest::SaveFault::Rename);
      Core::SaveContext context;
      EXPECT_NE(s.view.document.Save(s.scratch.Path() / "refused.pdf", false, context), Core::Document::kSaved);
    };
    refuse();
    ASSERT_TRUE(history.CanUndo());
    history.Undo(&s.view.document);
    if (redo) {
      refuse();
      history.Redo(&s.view.document);
    }
    const auto saved = s.view.Save("after.pdf");
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    const auto annotations = Annotations(saved);
    ASSERT_EQ(annotations.size(), redo ? 1u : 0u);
    if (redo) {
      EXPECT_EQ(annotations[0]["/Subtype"], "/Square");
    }
  }
}

TEST(CommentToolsOracleTest, AStampTakesTheDraggedBoxOrElseItsOwnSizeAtTheRelease) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Case {
    const char* what;
    float toX, toY;
    Math::Rectangle expected;
  };
  const Case cases[] = {
      {"dragged 21 x 21", 321, 379, Math::Rectangle(300, 400, 321, 379)},
      // Whole pixels: the band may come out a unit wider than the pointer moved.
      {"dragged 19 x 40: a click", 319, 360, Core::StampAnnotation::GetStandardStampRect(Math::Point(319, 360), 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommentView s(75);
    ASSERT_TRUE(s.view.loaded);
    s.view.tools->SetStampChooser([] { return std::make_shared<Controls::StampInfoBusiness>(0, L"Approved"); });
    s.view.view->SetTool(View::DocumentView::kStamp);
    s.view.DragPixels(s.view.At(300, 400), s.view.At(c.toX, c.toY));
    EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), 0);
    EXPECT_EQ(s.view.commands->Count(s.view.commands->ran, CommandId::kEditMode), 1) << "the edit tool follows";
    const auto saved = s.view.Save("stamp.pdf");
    EXPECT_TRUE(std::filesystem::exists(saved)) << s.view.document.GetLastSaveError();
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    const auto annotations = Annotations(saved);
    ASSERT_EQ(annotations.size(), 1u);
    EXPECT_EQ(annotations[0]["/Subtype"], "/Stamp");
    const auto rect = Numbers(annotations[0]["/Rect"]);
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_NEAR(rect[0], c.expected.left, 1.0);
    EXPECT_NEAR(rect[1], c.expected.bottom, 1.0);
    EXPECT_NEAR(rect[2], c.expected.right, 1.0);
    EXPECT_NEAR(rect[3], c.expected.top, 1.0);
  }
  // Without a chosen stamp nothing is placed, and the edit tool still follows.
  CommentView s(75);
  ASSERT_TRUE(s.view.loaded);
  s.view.view->SetTool(View::DocumentView::kStamp);
  s.view.Click(300, 400);
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), -1);
  EXPECT_EQ(s.view.commands->Count(s.view.commands->ran, CommandId::kEditMode), 1);
}

TEST(CommentToolsOracleTest, AStampFromAFileIsItsFirstPageAndANewDynamicStampItsDefaultBox) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder stamps;
  // A 150 x 50 page filled red, titled.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 150 50] /Contents 4 0 R /Resources << >> >>");
  pdf.AddStream(4, "", "1 0 0 rg 0 0 150 50 re f");
  pdf.AddObject(5, "<< /Title (Checked) >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R /Info 5 0 R");
  const auto file = stamps.Path() / "checked.pdf";
  KeloTest::WriteFile(file, pdf.Bytes());

  struct Case {
    const char* what;
    std::shared_ptr<Controls::StampInfo> stamp;
    Math::Rectangle expected;  // empty: nothing is placed
    bool red;
  };
  const Case cases[] = {
      {"stamp from a file",
       std::make_shared<Controls::StampInfoCustom>(Controls::StampInfo::kCustom, L"", Platform::FromPath(file), L""),
       Math::Rectangle(300, 400, 450, 350), true},
      {"stored dynamic stamp", std::make_shared<Controls::StampInfoDynamic>(L"", Platform::FromPath(file), L""),
       Math::Rectangle(300, 400, 450, 350), true},
      {"new dynamic stamp", std::make_shared<Controls::StampInfoDynamic>(L"", L"", L""),
       Math::Rectangle(300, 400, 600, 300), false},
      {"a file that cannot be read",
       std::make_shared<Controls::StampInfoCustom>(Controls::StampInfo::kCustom, L"",
                                                   Platform::FromPath(stamps.Path() / "gone.pdf"), L""),
       Math::Rectangle(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommentView s(75);
    ASSERT_TRUE(s.view.loaded);
    s.view.tools->SetStampChooser([&c] { return c.stamp; });
    s.view.view->SetTool(View::DocumentView::kStamp);
    s.view.Click(300, 400);
    const bool placed = c.expected.GetWidth() > 0;
    EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), placed ? 0 : -1);
    const auto saved = s.view.Save("stamp.pdf");
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    const auto annotations = Annotations(saved);
    if (!placed) {
      EXPECT_TRUE(annotations.empty());
      continue;
    }
    ASSERT_EQ(annotations.size(), 1u);
    EXPECT_EQ(annotations[0]["/Subtype"], "/Stamp");
    const auto rect = Numbers(annotations[0]["/Rect"]);
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_NEAR(rect[0], c.expected.left, 1.0);
    EXPECT_NEAR(rect[1], c.expected.bottom, 1.0);
    EXPECT_NEAR(rect[2], c.expected.right, 1.0);
    EXPECT_NEAR(rect[3], c.expected.top, 1.0);
    // The file's title names the stamp.
    if (c.red) {
      EXPECT_EQ(annotations[0].value("/Subj", ""), "u:Checked");
    }
    // pdftoppm draws the stamp's page inside its rectangle.
    const auto png = s.scratch.Path() / "stamp";
    const auto drawn = KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", saved.string(), png.string()});
    ASSERT_TRUE(drawn.Succeeded()) << drawn;
    const KeloTest::PageImage page = KeloTest::LoadPageImage(png.string() + ".png");
    ASSERT_EQ(page.width, 612);
    const auto pixel = [&](double x, double y) {
      return page.pixels[static_cast<std::size_t>(kPageHeight - y) * page.width + static_cast<std::size_t>(x)];
    };
    const std::uint32_t middle =
        pixel((c.expected.left + c.expected.right) / 2, (c.expected.top + c.expected.bottom) / 2);
    if (c.red) {
      EXPECT_EQ(middle & 0xFFFFFF, 0xFF0000u) << std::hex << middle;
    }
  }
}

TEST(CommentToolsOracleTest, TheShapeToolDrawsTheChosenShapeAndMirrorsALeftUpDrag) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Case {
    const char* what;
    const wchar_t* kind;
    float x, y, toX, toY;
    Math::Rectangle rect;
    // The first vertex.
    double firstX, firstY;
  };
  const Case cases[] = {
      {"star click", L"STAR", 300, 400, 300, 400, Math::Rectangle(300, 400, 400, 300), 300 + 27.0 / 109 * 100,
       300 + 20.0 / 105 * 100},
      {"triangle dragged down right", L"TRIANGLE", 300, 420, 340, 380, Math::Rectangle(300, 420, 340, 380), 320, 380},
      {"triangle dragged up left: mirrored", L"TRIANGLE", 340, 380, 300, 420, Math::Rectangle(300, 420, 340, 380), 320,
       420},
      // The brace's first point is its lower right end.
      {"braces dragged down right", L"BRACES", 300, 420, 320, 380, Math::Rectangle(300, 420, 320, 380), 320, 380},
      {"braces dragged up left: mirrored", L"BRACES", 320, 380, 300, 420, Math::Rectangle(300, 420, 320, 380), 300,
       420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommentView s(75);
    ASSERT_TRUE(s.view.loaded);
    s.view.managers->shape->SetShapeKind(c.kind);
    s.view.view->SetTool(View::DocumentView::kShape);
    s.view.DragPixels(s.view.At(c.x, c.y), s.view.At(c.toX, c.toY));
    EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), 0);
    const auto saved = s.view.Save("shape.pdf");
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    const auto annotations = Annotations(saved);
    ASSERT_EQ(annotations.size(), 1u);
    // The brace is open.
    EXPECT_EQ(annotations[0]["/Subtype"], std::wstring(c.kind) == L"BRACES" ? "/PolyLine" : "/Polygon");
    const auto vertices = Numbers(annotations[0]["/Vertices"]);
    ASSERT_GE(vertices.size(), 2u);
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
      left = std::min(left, vertices[i]);
      right = std::max(right, vertices[i]);
      bottom = std::min(bottom, vertices[i + 1]);
      top = std::max(top, vertices[i + 1]);
    }
    EXPECT_NEAR(left, c.rect.left, 1.5);
    EXPECT_NEAR(right, c.rect.right, 1.5);
    EXPECT_NEAR(bottom, c.rect.bottom, 1.5);
    EXPECT_NEAR(top, c.rect.top, 1.5);
    EXPECT_NEAR(vertices[0], c.firstX, 1.5);
    EXPECT_NEAR(vertices[1], c.firstY, 1.5);
  }
}

TEST(CommentToolsOracleTest, AShapeOnAPageShownTurnedLooksAsItsBandDrewIt) {
  KELO_REQUIRE_TOOL("qpdf");
  for (const int rotate : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotate);
    KeloTest::ScratchFolder folder;
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate " + std::to_string(rotate) +
                         " /Contents 4 0 R /Resources << >> >>");
    pdf.AddStream(4, "", "0 0 1 rg 50 50 100 100 re f");
    pdf.AddXrefSection("/Size 5 /Root 1 0 R");
    const auto fixture = folder.Path() / "turned.pdf";
    KeloTest::WriteFile(fixture, pdf.Bytes());
    ContentView view(fixture, 75);
    ASSERT_TRUE(view.loaded);
    view.managers->shape->SetShapeKind(L"TRIANGLE");
    view.view->SetTool(View::DocumentView::kShape);
    // Right and down on the screen: nothing mirrored.
    const Math::IntegerPoint from = view.At(300, 400);
    view.DragPixels(from, Math::IntegerPoint{from.x + 60, from.y + 40});
    const auto saved = view.Save("turned.pdf");
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    const auto annotations = Annotations(saved);
    ASSERT_EQ(annotations.size(), 1u);
    const auto vertices = Numbers(annotations[0]["/Vertices"]);
    ASSERT_EQ(vertices.size(), 10u);
    // Where each vertex lies on the page as a viewer shows it turned clockwise by /Rotate.
    const auto shown = [&](std::size_t i) {
      const double x = vertices[2 * i];
      const double y = vertices[2 * i + 1];
      switch (rotate) {
        case 90: return std::pair{y, -x};
        case 180: return std::pair{-x, -y};
        case 270: return std::pair{-y, x};
        default: return std::pair{x, y};
      }
    };
    // The apex on top, the base's left corner left of its right one, both below the apex.
    const auto [leftX, leftUp] = shown(1);
    const auto [apexX, apexUp] = shown(2);
    const auto [rightX, rightUp] = shown(3);
    EXPECT_GT(apexUp, leftUp + 20);
    EXPECT_NEAR(leftUp, rightUp, 0.5);
    EXPECT_GT(rightX, leftX + 40);
    EXPECT_NEAR(apexX, (leftX + rightX) / 2, 0.5);
  }
}

TEST(CommentToolsOracleTest, ALineDrawnPastThePageEndsAtItsEdge) {
  KELO_REQUIRE_TOOL("qpdf");
  CommentView s(75);
  ASSERT_TRUE(s.view.loaded);
  s.view.managers->shape->SetLineEndings({"None", "OpenArrow"});
  s.view.view->SetTool(View::DocumentView::kLine);
  const Math::IntegerPoint from = s.view.At(500, 400);
  s.view.DragPixels(from, Math::IntegerPoint{from.x + 300, from.y});
  const auto saved = s.view.Save("line.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto annotations = Annotations(saved);
  ASSERT_EQ(annotations.size(), 1u);
  EXPECT_EQ(annotations[0]["/Subtype"], "/Line");
  EXPECT_EQ(annotations[0]["/LE"], (Json{"/None", "/OpenArrow"})) << "the arrow chosen for the tool";
  const auto line = Numbers(annotations[0]["/L"]);
  ASSERT_EQ(line.size(), 4u);
  EXPECT_NEAR(line[0], 500, 1.0);
  EXPECT_NEAR(line[2], 612, 1.0);
  EXPECT_NEAR(line[1], 400, 1.0);
  EXPECT_NEAR(line[3], 400, 1.0);
}

TEST(CommentToolsOracleTest, TheNoteToolMakesNothingWhileCommentsAreHidden) {
  CommentView s;
  ASSERT_TRUE(s.view.loaded);
  s.view.view->SetCommentsHidden(true);
  s.view.view->SetTool(View::DocumentView::kNote);
  s.view.Click(300, 400);
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), -1);
}

TEST(CommentToolsOracleTest, QuickPencilStrokesMakeOneInkAndAPressBesideThePageCommitsThem) {
  KELO_REQUIRE_TOOL("qpdf");
  CommentView s(75);
  ASSERT_TRUE(s.view.loaded);
  s.view.tools->SetPencilSettings(nullptr);
  s.view.view->SetTool(View::DocumentView::kPencil);
  for (int i = 0; i < 3; ++i) {
    const Math::IntegerPoint from = s.view.At(200, 500 - 20.0f * i);
    s.view.DragPixels(from, Math::IntegerPoint{from.x + 60, from.y - 10});
  }
  EXPECT_EQ(s.view.tools->GetPencil().GetStrokes().size(), 3u) << "pending until the timer";
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), -1);
  // A press outside the page commits them at once, and starts no stroke.
  s.view.Send(Platform::Ui::InputKind::ButtonDown, Math::IntegerPoint{2, 2});
  s.view.Send(Platform::Ui::InputKind::ButtonUp, Math::IntegerPoint{2, 2});
  EXPECT_TRUE(s.view.tools->GetPencil().GetStrokes().empty());
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), 0) << "one undo step";
  const auto saved = s.view.Save("ink.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto annotations = Annotations(saved);
  ASSERT_EQ(annotations.size(), 1u);
  EXPECT_EQ(annotations[0]["/Subtype"], "/Ink");
  ASSERT_EQ(annotations[0]["/InkList"].size(), 3u);
  const auto first = Numbers(annotations[0]["/InkList"][0]);
  ASSERT_GE(first.size(), 4u);
  EXPECT_NEAR(first[0], 200, 1.0);
  EXPECT_NEAR(first[1], 500, 1.0);
  EXPECT_NEAR(first[first.size() - 2], 260, 1.0);
  EXPECT_NEAR(first.back(), 510, 1.0);
  // Red, as the default pencil draws.
  EXPECT_EQ(Numbers(annotations[0]["/C"]), (std::vector<double>{1, 0, 0}));
}

TEST(CommentToolsOracleTest, TheContextMenuLinkIsTurnedWithAPageShownAQuarterTurned) {
  KELO_REQUIRE_TOOL("qpdf");
  for (const int rotation : {0, 90}) {
    SCOPED_TRACE(rotation);
    KeloTest::ScratchFolder folder;
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3,
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Rotate " + std::to_string(rotation) + " >>");
    pdf.AddXrefSection("/Size 4 /Root 1 0 R");
    const auto path = folder.Path() / "turned.pdf";
    std::ofstream(path, std::ios::binary) << pdf.Bytes();
    ContentView view(path, 75);
    ASSERT_TRUE(view.loaded);
    const Math::IntegerPoint at = view.At(100, 200);
    ASSERT_TRUE(view.tools->AddLinkAtPoint(Math::Point(static_cast<float>(at.x), static_cast<float>(at.y))));
    const auto saved = view.Save("linked.pdf");
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    const auto annotations = Annotations(saved);
    ASSERT_EQ(annotations.size(), 1u);
    const auto rect = Numbers(annotations[0]["/Rect"]);
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_NEAR(std::abs(rect[2] - rect[0]), rotation ? 20 : 73, 1.0);
    EXPECT_NEAR(std::abs(rect[3] - rect[1]), rotation ? 73 : 20, 1.0);
  }
}

TEST(CommentToolsOracleTest, APencilPressOnAnotherPageCommitsTheFirstPagesStrokesAtOnce) {
  KeloTest::ScratchFolder folder;
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>");
  pdf.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  const auto path = folder.Path() / "two.pdf";
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  ContentView view(path, 75);
  ASSERT_TRUE(view.loaded);
  view.tools->SetPencilSettings(nullptr);
  view.view->SetTool(View::DocumentView::kPencil);
  const Math::IntegerPoint first = view.At(100, 200);
  view.DragPixels(first, Math::IntegerPoint{first.x + 40, first.y});
  const Math::Point second = view.view->PageToView(1, Math::Point(100, 200), true);
  const Math::IntegerPoint on2{static_cast<int>(second.x), static_cast<int>(second.y)};
  ASSERT_TRUE(view.view->GetPageManager().GetVisiblePage(1)) << "both pages are shown";
  view.DragPixels(on2, Math::IntegerPoint{on2.x + 40, on2.y});
  Tools::Pencil& pencil = view.tools->GetPencil();
  EXPECT_EQ(view.document.GetActionHistory().GetLast(), 0) << "page 1's stroke became its ink";
  EXPECT_EQ(pencil.GetPage(), 1);
  EXPECT_EQ(pencil.GetStrokes().size(), 1u) << "the new set starts on page 2";
  pencil.Commit();
  EXPECT_EQ(view.document.GetActionHistory().GetLast(), 1);
}

TEST(CommentToolsOracleTest, ThePencilTimerCommitsOnlyWhileTheButtonIsUp) {
  CommentView s(75);
  ASSERT_TRUE(s.view.loaded);
  s.view.tools->SetPencilSettings(nullptr);
  Tools::Pencil& pencil = s.view.tools->GetPencil();
  s.view.view->SetTool(View::DocumentView::kPencil);
  const Math::IntegerPoint from = s.view.At(200, 500);
  s.view.Send(Platform::Ui::InputKind::ButtonDown, from);
  s.view.Send(Platform::Ui::InputKind::MouseMove, Math::IntegerPoint{from.x + 30, from.y}, 0);
  // The ticks come by hand: a timer of the test's own, never started.
  Common::Timer timer(&pencil);
  pencil.OnTimer(timer);
  EXPECT_EQ(pencil.GetStrokes().size(), 1u) << "a tick while drawing waits";
  s.view.Send(Platform::Ui::InputKind::ButtonUp, Math::IntegerPoint{from.x + 30, from.y});
  pencil.OnTimer(timer);
  EXPECT_TRUE(pencil.GetStrokes().empty());
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), 0);
}

TEST(CommentToolsOracleTest, ThePencilParametersAreReadOnlyFromAWholeArchive) {
  Tools::Pencil::Params params;
  params.color = 0x00FF00;
  params.width = 2.5f;
  params.opacity = 40;
  std::string bytes;
  ASSERT_TRUE(Tools::Pencil::EncodeParams(params, bytes));
  Tools::Pencil::Params read;
  ASSERT_TRUE(Tools::Pencil::DecodeParams(bytes, read));
  EXPECT_EQ(read.color, 0x00FF00u);
  EXPECT_FLOAT_EQ(read.width, 2.5f);
  EXPECT_EQ(read.opacity, 40);
  // Damaged, cut short, oversized or empty: the defaults stay.
  std::string damaged = bytes;
  damaged[0] = '\x7f';
  for (const std::string& bad :
       {damaged, bytes.substr(0, bytes.size() - 3), std::string(), bytes + std::string(5000, '\0')}) {
    Tools::Pencil::Params kept;
    EXPECT_FALSE(Tools::Pencil::DecodeParams(bad, kept));
    EXPECT_EQ(kept.color, 0x0000FFu);
    EXPECT_FLOAT_EQ(kept.width, 1.0f);
    EXPECT_EQ(kept.opacity, 100);
  }
}

}  // namespace
}  // namespace comment_tools_oracle_test
