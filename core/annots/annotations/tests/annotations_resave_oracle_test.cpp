// Samples with widgets, links, highlights and notes re-saved with every page's annotations read:
// each page's /Annots names the same objects in the same order, and each of them is unchanged, as
// mutool and qpdf read them; the widgets of a page reordered come out in the new order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "core/annots/annotation_actions/widget_tab_order_action.h"
#include "core/annots/annotations/tests/annotation_documents.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace annotations_resave_oracle_test {
namespace {

// The references of a page's /Annots as mutool prints it.
std::vector<std::string> AnnotsOf(const std::filesystem::path& pdf, int page) {
  // mutool counts pages from 1, while the document's page indexes start at 0.
  const auto shown = KeloTest::RunTool("mutool", {"show", pdf.string(), "pages/" + std::to_string(page) + "/Annots"});
  EXPECT_TRUE(shown.Succeeded()) << shown;
  // Only references are collected, as "10 0 R"; a direct entry in the array would not show up in
  // the result. The pattern is static so that it is compiled once for all pages.
  static const std::regex kReference(R"((\d+) (\d+) R)");
  std::vector<std::string> references;
  for (auto it = std::sregex_iterator(shown.output.begin(), shown.output.end(), kReference);
       it != std::sregex_iterator(); ++it)
    references.push_back((*it)[1].str() + " " + (*it)[2].str() + " R");
  return references;
}

// Equal JSON, numbers within the precision of the 32-bit reals the objects are held in.
bool SameObject(const KeloTest::Json& a, const KeloTest::Json& b) {
  // Numbers are compared before types, so an integer 2 equals a real 2.0. The tolerance grows with
  // the value: about 0.0006 at 612, and a fixed 0.000001 for values up to 1.
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::abs(x - y) <= 1e-6 * std::max(1.0, std::max(std::abs(x), std::abs(y)));
  }
  // With equal sizes it is enough to look up the keys of `a` in `b`: an extra key in `b` would
  // mean one of `a` is absent there.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key()) || !SameObject(it.value(), b[it.key()])) return false;
    }
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!SameObject(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

int PageCount(const std::filesystem::path& pdf) {
  const auto result = KeloTest::RunTool("qpdf", {"--show-npages", pdf.string()});
  EXPECT_TRUE(result.Succeeded()) << result;
  // stoi throws on text without a number, so a failed run gives 0 instead of having its output
  // parsed.
  return result.Succeeded() ? std::stoi(result.output) : 0;
}

class AnnotationsResaveOracleTest : public ::testing::TestWithParam<const char*> {};

// Reads each page's annotations, saves without editing, then lets outside tools compare the sample
// and the copy. Both the order of the references and the content of each referenced object must
// hold.
TEST_P(AnnotationsResaveOracleTest, EveryAnnotsKeepsItsDictionariesAndOrder) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("mutool");
  const auto sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "resaved.pdf";
  std::size_t annotations = 0;
  {
    auto document = ::AnnotationTest::Open(sample);
    ASSERT_TRUE(document);
    for (int index = 0; index < document->GetPageCount(); ++index) {
      // Fetching the manager is what brings the page's annotations into memory. Without this loop
      // the save would not put annotations that had been read to the test.
      const AnnotationsManager& manager = ::AnnotationTest::ManagerOf(*document, index);
      annotations += manager.GetLinks().size() + manager.GetWidgets().size() + manager.GetMarkups().size() +
                     manager.GetOthers().size();
    }
    // Saving ends the block, so the document is closed before the tools open the copy.
    ASSERT_TRUE(::AnnotationTest::Save(*document, saved)) << document->GetLastSaveError();
  }
  // Guards against a sample without annotations, for which the comparisons below would pass
  // without checking anything.
  EXPECT_GT(annotations, 0u);
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::Json before = KeloTest::QpdfObjectsReport(sample);
  const KeloTest::Json after = KeloTest::QpdfObjectsReport(saved);
  ASSERT_FALSE(before.is_null());
  ASSERT_FALSE(after.is_null());
  const int pages = PageCount(sample);
  ASSERT_EQ(PageCount(saved), pages);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::vector<std::string> entries = AnnotsOf(sample, page);
    // An assertion, because the loop below uses the sample's references as keys into both reports.
    ASSERT_EQ(AnnotsOf(saved, page), entries);
    for (const std::string& reference : entries) {
      // qpdf's JSON names objects in this form, for instance "obj:10 0 R".
      const std::string key = "obj:" + reference;
      EXPECT_TRUE(SameObject(after[key], before[key])) << key << "\n" << after[key] << "\n" << before[key];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, AnnotationsResaveOracleTest,
                         ::testing::Values("form-checkbox.pdf", "form-text-js-qdf.pdf", "highlight-math-pdftex.pdf",
                                           "text-notes-pdftex.pdf", "luatex-v16-outlines.pdf"));

TEST(AnnotationsWidgetOrderOracleTest, ReversedWidgetsComeOutReversedAndTheLinkStays) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("mutool");
  const auto sample = KeloTest::SamplePath("form-checkbox.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const std::vector<std::string> before = AnnotsOf(sample, 1);
  auto document = ::AnnotationTest::Open(sample);
  ASSERT_TRUE(document);
  // A copy of the list, so it still has the old order after the action has changed the manager's.
  const AnnotationsManager::List widgets = ::AnnotationTest::ManagerOf(*document, 0).GetWidgets();
  ASSERT_EQ(widgets.size(), 4u);
  AnnotationsManager::List reversed(widgets.rbegin(), widgets.rend());
  auto action = std::make_unique<WidgetTabOrderAction>(0, reversed, widgets);
  // Applied before the push, because the pointer is empty once it has been moved into the history.
  action->Apply(document.get());
  document->GetActionHistory().Push(std::move(action));
  const auto saved = folder / "reversed.pdf";
  ASSERT_TRUE(::AnnotationTest::Save(*document, saved)) << document->GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  ASSERT_EQ(before.size(), 5u);
  // The sample's page has four widgets followed by a link. The widgets' places 0 to 3 are filled
  // in reverse, and the link keeps place 4.
  const std::vector<std::string> expected = {before[3], before[2], before[1], before[0], before[4]};
  EXPECT_EQ(AnnotsOf(saved, 1), expected);
}

}  // namespace
}  // namespace annotations_resave_oracle_test
}  // namespace Core
