// Real files with markup annotations, one annotation edited and saved: qpdf's report of the
// saved objects and pdftoppm's rendering of the pages against the source's; the pages drawn with
// their annotations against pdftoppm's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/annots/markup/markup_annotation.h"
#include "core/annots/markup/tests/markup_test_document.h"
#include "core/annots/markup/text_annotation.h"
#include "core/annots/markup/text_markup_annotation.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"
#include "testing/page_images.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace markup_sample_oracle_test {
namespace {

using KeloTest::Json;

// Runs real sample files through the markup classes and lets outside tools judge the result. One
// test draws each page with its annotations and compares it with pdftoppm's image of the same
// file. The other two load every page, change the comment of the first matching annotation, save
// to the scratch folder and compare qpdf's object reports of source and saved file by object key.
// The fixture holds the document, so annotations found on a page are edited in place and then
// written by SaveAs.
class MarkupSampleOracleTest : public ::testing::Test {
 protected:
  void SetUp() override { PDFCore::Initialize({}, "", L""); }

  // The key under which qpdf's JSON report lists the annotation's object: number 12, generation 0
  // gives "obj:12 0 R". The annotation must already have a reference, as a loaded one does.
  static std::string Key(const Annotation& annotation) {
    return "obj:" + std::to_string(annotation.GetReference()->GetNumber()) + " " +
           std::to_string(annotation.GetReference()->GetGeneration()) + " R";
  }
  static const Json& Value(const Json& report, const std::string& key) { return report.at(key).at("value"); }
  // Equal, numbers to the precision the file's reals are kept in.
  static bool Near(const Json& a, const Json& b) {
    // Checked before the types are compared, so an integer 1 in one file equals a real 1.0 in the
    // other.
    if (a.is_number() && b.is_number()) {
      const double x = a.get<double>();
      const double y = b.get<double>();
      // Relative above 1 and absolute below: 500 may differ by 0.005, 0.2 by 0.00001.
      return std::abs(x - y) <= 1e-5 * std::max(1.0, std::abs(x));
    }
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (!Near(a[i], b[i])) return false;
      }
      return true;
    }
    if (a.is_object()) {
      // The sizes are already equal, so finding each key of a in b also proves that b has no extra
      // key.
      for (const auto& [key, value] : a.items()) {
        if (!b.contains(key) || !Near(value, b.at(key))) return false;
      }
      return true;
    }
    return a == b;
  }

  // A page drawn with its annotations at `dpi`, sized as pdftoppm sizes it.
  KeloTest::PageImage Draw(int index, int dpi) {
    Page& page = document_.GetPage(index);
    page.Load();
    const float zoom = static_cast<float>(dpi) / 72.0f / (Page::kInchesPerUnit * Page::kPixelsPerInch) * 100.0f;
    Math::Rectangle box = page.GetCropBox();
    box.Normalize();
    // The 0.01 taken off before rounding up absorbs floating-point excess: 612 points at 150 dpi
    // is 1275 pixels, and a computed 1275.0001 still gives 1275, not 1276. A true fraction still
    // rounds up, 595.28 at 72 dpi to 596.
    const int width = static_cast<int>(std::ceil(box.GetWidth() * dpi / 72.0 - 0.01));
    const int height = static_cast<int>(std::ceil(box.GetHeight() * dpi / 72.0 - 0.01));
    auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                     static_cast<float>(dpi), static_cast<float>(dpi));
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(0xFFFFFFFFu);
    page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, true);
    target->EndPaint();
    return KeloTest::ToPageImage(bitmap);
  }
  // `page` counts from 0 as in the document, while pdftoppm counts from 1. With -singlefile the
  // tool adds no page number to the name, so the image is exactly the stem plus ".png"; page and
  // dpi in the stem keep the renderings apart.
  KeloTest::PageImage Poppler(const std::filesystem::path& pdf, int page, int dpi) {
    const auto stem = folder_ / ("poppler-" + std::to_string(page) + "-" + std::to_string(dpi));
    const std::string number = std::to_string(page + 1);
    const auto result = KeloTest::RunTool("pdftoppm", {"-png", "-r", std::to_string(dpi), "-f", number, "-l", number,
                                                       "-singlefile", pdf.string(), stem.string()});
    EXPECT_TRUE(result.Succeeded()) << result;
    return KeloTest::LoadPageImage(stem.string() + ".png");
  }

  KeloTest::ScratchFolder folder_;
  KeloTest::MarkupDocument document_;
};

// These highlights carry no appearance, so the shapes compared here are the ones
// TextMarkupAnnotation::Draw builds from the quads, with the bulging ends of kReaderEnds.
TEST_F(MarkupSampleOracleTest, HighlightsWithoutAppearanceDrawOverTheirQuadsAsPdftoppmDrawsThem) {
  const auto source = KeloTest::SamplePath("highlight-math-pdftex.pdf");
  KELO_REQUIRE_FILE(source);
  KELO_REQUIRE_TOOL("pdftoppm");
  ASSERT_TRUE(document_.Open(source));
  for (int page = 0; page < document_.Get().GetPageCount(); ++page) {
    for (const int dpi : {72, 150}) {
      SCOPED_TRACE(testing::Message() << "page " << page + 1 << " at " << dpi << " dpi");
      const auto comparison = KeloTest::ComparePages(Poppler(source, page, dpi), Draw(page, dpi));
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

TEST_F(MarkupSampleOracleTest, AnEditedHighlightWithoutAppearanceKeepsItsQuadsAndEveryPageRendersAsBefore) {
  const auto source = KeloTest::SamplePath("highlight-math-pdftex.pdf");
  KELO_REQUIRE_FILE(source);
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  ASSERT_TRUE(document_.Open(source));
  std::shared_ptr<TextMarkupAnnotation> edited;
  int highlights = 0;
  for (int page = 0; page < document_.Get().GetPageCount(); ++page) {
    for (const auto& annotation : document_.Manager(page).GetMarkups()) {
      auto highlight = std::dynamic_pointer_cast<TextMarkupAnnotation>(annotation);
      if (!highlight) continue;
      ++highlights;
      EXPECT_EQ(highlight->GetMarkupType(), TextMarkupAnnotation::kHighlight);
      // The first highlight in page order is edited; the loop runs on only to count the rest.
      if (!edited) edited = highlight;
    }
  }
  EXPECT_EQ(highlights, 11);
  ASSERT_TRUE(edited);
  // The same key is looked up in both reports, so the edited annotation has to keep its object
  // number through the save.
  const std::string key = Key(*edited);
  edited->SetContents(L"edited comment");
  const auto saved = folder_ / "saved.pdf";
  ASSERT_TRUE(document_.SaveAs(saved));

  const auto check = KeloTest::RunTool("qpdf", {"--check", saved.string()});
  EXPECT_EQ(check.status, 0) << check;
  const Json before = KeloTest::QpdfObjectsReport(source);
  const Json after = KeloTest::QpdfObjectsReport(saved);
  // Stops here when a report could not be read, since the lookups below need both.
  ASSERT_FALSE(before.is_null() || after.is_null());
  EXPECT_TRUE(Near(Value(after, key).at("/QuadPoints"), Value(before, key).at("/QuadPoints")))
      << Value(after, key).at("/QuadPoints");
  EXPECT_EQ(Value(after, key).at("/Contents"), "u:edited comment");
  EXPECT_TRUE(Near(Value(after, key).at("/C"), Value(before, key).at("/C")));
  EXPECT_FALSE(Value(after, key).contains("/AP")) << "no appearance was given, none is made up";
  // A changed comment must not show on the page, so the source and the saved file have to render
  // alike.
  EXPECT_EQ(KeloTest::PageDifferences(KeloTest::RenderPages(source, 72), KeloTest::RenderPages(saved, 72)), "");
}

TEST_F(MarkupSampleOracleTest, AnEditedNoteKeepsItsEntriesGainsAPopupAndLeavesTheOtherNotesAlone) {
  const auto source = KeloTest::SamplePath("text-notes-pdftex.pdf");
  KELO_REQUIRE_FILE(source);
  KELO_REQUIRE_TOOL("qpdf");
  ASSERT_TRUE(document_.Open(source));
  std::shared_ptr<TextAnnotation> edited;
  std::vector<std::string> others;
  for (int page = 0; page < document_.Get().GetPageCount(); ++page) {
    for (const auto& annotation : document_.Manager(page).GetMarkups()) {
      auto note = std::dynamic_pointer_cast<TextAnnotation>(annotation);
      if (!note) continue;
      if (!edited) {
        edited = note;
      } else {
        others.push_back(Key(*note));
      }
    }
  }
  ASSERT_TRUE(edited);
  // Eight notes in the sample: the edited one and seven that must come through unchanged.
  EXPECT_EQ(others.size(), 7u);
  const std::string key = Key(*edited);
  // The Japanese characters have no place in PDFDocEncoding, so this also tests that the text is
  // written as Unicode; qpdf marks decoded text with "u:".
  edited->SetContents(L"Grüße 東京");
  const auto saved = folder_ / "saved.pdf";
  ASSERT_TRUE(document_.SaveAs(saved));

  const auto check = KeloTest::RunTool("qpdf", {"--check", saved.string()});
  EXPECT_EQ(check.status, 0) << check;
  const Json before = KeloTest::QpdfObjectsReport(source);
  const Json after = KeloTest::QpdfObjectsReport(saved);
  ASSERT_FALSE(before.is_null() || after.is_null());
  const Json& note = Value(after, key);
  EXPECT_EQ(note.at("/Contents"), "u:Grüße 東京");
  // Entries the edit did not touch; /Open is among them although TextAnnotation reads it into a
  // field of its own.
  for (const char* kept : {"/Name", "/Open", "/Subj", "/T", "/CA", "/C"})
    EXPECT_TRUE(Near(note.at(kept), Value(before, key).at(kept))) << kept;
  ASSERT_TRUE(note.contains("/Popup"));
  // The report gives a reference as plain text such as "15 0 R"; "obj:" in front makes it the key
  // of the pop-up's object.
  const Json& popup = Value(after, "obj:" + note.at("/Popup").get<std::string>());
  EXPECT_EQ(popup.at("/Subtype"), "/Popup");
  // Cutting the four characters of "obj:" turns the note's key back into its reference, so the two
  // objects must point at each other.
  EXPECT_EQ(popup.at("/Parent"), key.substr(4));
  for (const std::string& other : others)
    EXPECT_TRUE(Near(Value(after, other), Value(before, other))) << other << ": " << Value(after, other);
}

}  // namespace
}  // namespace markup_sample_oracle_test
}  // namespace Core
