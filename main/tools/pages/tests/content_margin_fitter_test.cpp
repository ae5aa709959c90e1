// Content fitted inside margins: the shift and fit rules on their own, and a page with a text
// block, an image, a form, a path and a note fitted into margins of 72 and saved, read back by
// pdftotext -bbox, pdftoppm and qpdf; a page already inside is left alone and unloaded again.

#include "main/tools/pages/content_margin_fitter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "main/document/edits/history_step.h"
#include "testing/open_document.h"
#include "testing/page_images.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace content_margin_fitter_test {
namespace {

using Fitter = Tools::ContentMarginFitter;
using Json = nlohmann::json;

TEST(ContentMarginFitterTest, ShiftsTakeTheSmallestMoveAndKeepTheLeftAndTopEdgesInside) {
  // The box (100, 100)-(300, 400).
  const Math::Rectangle box(100, 400, 300, 100);
  struct Row {
    const char* name;
    Math::Rectangle outline;  // left, top, right, bottom
    Math::Point shift;
  };
  const Row rows[] = {
      {"inside", {120, 380, 200, 300}, {0, 0}},
      {"10 left of the box", {90, 380, 150, 300}, {10, 0}},
      {"10 right of the box", {250, 380, 310, 300}, {-10, 0}},
      {"right overhang past the room on the left", {105, 380, 310, 300}, {-5, 0}},
      {"wider than the box, sticking out left", {50, 380, 400, 300}, {50, 0}},
      {"taller than the box, top out", {120, 420, 200, 50}, {0, -20}},
      {"below the box", {120, 200, 200, 90}, {0, 10}},
      {"below with little room above", {120, 395, 200, 90}, {0, 5}},
  };
  for (const Row& row : rows) {
    const Math::Point shift = Fitter::GetShiftIntoBox(box, Math::Tetragon(row.outline));
    EXPECT_EQ(shift, row.shift) << row.name;
  }
  EXPECT_EQ(Fitter::MarginBox(Math::Point(612, 792), {72, 36, 18, 9}), Math::Rectangle(72, 756, 594, 9));
}

TEST(ContentMarginFitterTest, ContentIsScaledAsFarAsItMustAndMovedAsOne) {
  // The box (100, 100)-(300, 400): 200 wide, 300 high.
  const Math::Rectangle box(100, 400, 300, 100);
  struct Row {
    const char* name;
    Math::Rectangle bounds;  // left, top, right, bottom
    Math::Matrix fit;
  };
  const Row rows[] = {
      {"fits, sticks out left", {50, 380, 150, 300}, {1, 0, 0, 1, 50, 0}},
      {"fits, sticks out at the top", {120, 450, 200, 300}, {1, 0, 0, 1, 0, -50}},
      {"twice as wide: half the size, top-left corner into the box", {0, 500, 400, 100}, {0.5f, 0, 0, 0.5f, 100, 150}},
      {"too high only", {150, 400, 200, 0}, {0.75f, 0, 0, 0.75f, 37.5f, 100}},
  };
  for (const Row& row : rows) {
    const Math::Matrix fit = Fitter::GetFitTransform(box, row.bounds);
    EXPECT_EQ(fit, row.fit) << row.name << ": " << fit.ToString();
    Math::Rectangle moved = row.bounds;
    fit.TransformRectangle(moved);
    moved.Normalize();
    EXPECT_TRUE(box.Contains(moved)) << row.name;
  }
}

// Page 1: words at x 10, a 50-unit grey image at x 20, a 40-unit dark form at x 560, a line along
// the bottom and a note in the corner; page 2: words well inside.
std::string Fixture() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  const std::string resources = "/Resources << /Font << /F1 5 0 R >> /XObject << /Im1 6 0 R /Fm1 7 0 R >> >>";
  pdf.AddObject(
      3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] " + resources + " /Contents 8 0 R /Annots [10 0 R] >>");
  pdf.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] " + resources + " /Contents 9 0 R >>");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.AddStream(6, "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
                std::string(1, '\x80'));
  pdf.AddStream(7, "/Type /XObject /Subtype /Form /BBox [0 0 40 40]", "0.2 g 0 0 40 40 re f");
  pdf.AddStream(8, "",
                "BT /F1 12 Tf 10 700 Td (Margin words) Tj ET\n"
                "q 50 0 0 50 20 400 cm /Im1 Do Q\n"
                "q 1 0 0 1 560 100 cm /Fm1 Do Q\n"
                "0 g 4 w 10 20 m 200 20 l S");
  pdf.AddStream(9, "", "BT /F1 12 Tf 200 500 Td (Inside words) Tj ET");
  pdf.AddObject(10, "<< /Type /Annot /Subtype /Text /Rect [5 760 25 780] /Contents (Note) >>");
  pdf.AddXrefSection("/Size 11 /Root 1 0 R");
  return pdf.Bytes();
}

// The grey levels (first channel) of a binary PGM or PPM, row by row from the top.
std::vector<int> Levels(const std::string& image, int& width) {
  std::istringstream in(image);
  std::string magic;
  int height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  const std::size_t channels = magic == "P6" ? 3 : 1;
  std::vector<int> levels;
  for (std::size_t at = static_cast<std::size_t>(in.tellg()); at < image.size(); at += channels)
    levels.push_back(static_cast<unsigned char>(image[at]));
  return levels;
}

TEST(ContentMarginFitterOracleTest, EverythingDrawnMovesIntoTheBoxTogetherWhileTheNoteStays) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  const auto source = scratch / "Café.pdf";
  KeloTest::WriteFile(source, Fixture());
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(source));
  auto& inside = *dynamic_cast<Core::Page*>(document.GetPage(1));
  ASSERT_FALSE(inside.IsLoaded());
  const int steps = document.GetActionHistory().GetLast();

  EXPECT_TRUE(Fitter(document, Documents::Edits::StepRecorder(document)).FitPages({0, 1}, {72, 72, 72, 72}));
  EXPECT_EQ(document.GetActionHistory().GetLast(), steps + 1);
  EXPECT_FALSE(inside.IsModified());
  EXPECT_FALSE(inside.IsLoaded());
  // Already inside now: nothing more to do, nothing recorded.
  EXPECT_FALSE(Fitter(document, Documents::Edits::StepRecorder(document)).FitPages({0}, {72, 72, 72, 72}));
  EXPECT_EQ(document.GetActionHistory().GetLast(), steps + 1);

  // One undo puts the words back, redo fits them again.
  auto& first = *dynamic_cast<Core::Page*>(document.GetPage(0));
  ASSERT_GT(first.GetTextBlockCount(), 0);
  const float fitted = first.GetTextBlock(0).GetOutline().GetBound().left;
  EXPECT_GE(fitted, 72 - 0.01);
  document.GetActionHistory().Undo(&document);
  EXPECT_LT(first.GetTextBlock(0).GetOutline().GetBound().left, 72);
  document.GetActionHistory().Redo(&document);
  EXPECT_NEAR(first.GetTextBlock(0).GetOutline().GetBound().left, fitted, 0.01);

  const auto saved = scratch / "Документы.pdf";
  Core::SaveContext context;
  ASSERT_EQ(document.SaveTo(saved, false, context), Core::Document::kSaved) << document.GetLastSaveError();
  EXPECT_TRUE(KeloTest::RunTool("qpdf", {"--check", saved.string()}).QpdfSucceeded());

  const auto words = KeloTest::PdftotextWords(saved);
  ASSERT_EQ(words.size(), 2u);
  ASSERT_EQ(words[0].size(), 2u) << "no word lost";
  for (const KeloTest::BoxWord& word : words[0]) {
    EXPECT_GE(word.xMin, 72 - 0.5) << word.text;
    EXPECT_LE(word.xMax, 540 + 0.5) << word.text;
    EXPECT_GE(word.yMin, 72 - 0.5) << word.text;
    EXPECT_LE(word.yMax, 720 + 0.5) << word.text;
  }
  ASSERT_FALSE(words[1].empty());
  EXPECT_NEAR(words[1][0].xMin, 200, 0.5);

  // At 72 dpi a pixel is a unit; rows count from the top. Outside the box only the note's icon
  // may be drawn; inside, the grey image, the dark form and the black line all are.
  const KeloTest::PageImages pages = KeloTest::RenderPages(saved, 72);
  ASSERT_FALSE(pages.empty());
  int width = 0;
  const std::vector<int> levels = Levels(pages.begin()->second, width);
  ASSERT_EQ(width, 612);
  ASSERT_EQ(levels.size(), 612u * 792u);
  int outside = 0, grey = 0, dark = 0;
  for (int y = 0; y < 792; ++y)
    for (int x = 0; x < 612; ++x) {
      const int level = levels[static_cast<std::size_t>((792 - 1 - y) * width + x)];
      const bool inBox = x >= 71 && x <= 541 && y >= 71 && y <= 721;
      const bool note = x <= 30 && y >= 755;
      if (level != 255 && !inBox && !note) ++outside;
      if (level == 128) ++grey;
      if (level < 80) ++dark;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(grey, 100) << "the image is drawn";
  EXPECT_GT(dark, 100) << "the form and the line are drawn";

  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", saved.string()});
  const Json report = Json::parse(shown.output, nullptr, false);
  ASSERT_FALSE(report.is_discarded());
  bool note = false;
  for (const auto& [key, object] : report["qpdf"][1].items()) {
    const Json& value = object.value("value", Json());
    if (!value.is_object() || value.value("/Subtype", "") != "/Text") continue;
    note = true;
    EXPECT_EQ(value["/Rect"], Json::array({5, 760, 25, 780})) << key;
  }
  EXPECT_TRUE(note);
}

}  // namespace
}  // namespace content_margin_fitter_test
