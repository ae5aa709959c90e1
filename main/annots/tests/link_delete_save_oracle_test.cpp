// A link deleted through its view and the document saved: the file is sound and keeps every
// other annotation as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>

#include "core/objects/write/save_context.h"
#include "main/annots/tests/annots_fixture.h"
#include "testing/qpdf_check.h"
#include "testing/tool_runner.h"

namespace link_delete_save_oracle_test {
namespace {

// The object references of a page's /Annots as mutool lists them.
std::vector<std::string> AnnotsOf(const std::filesystem::path& pdf, int page) {
  const auto listed = KeloTest::RunTool("mutool", {"show", pdf.string(), "pages/" + std::to_string(page) + "/Annots"});
  std::vector<std::string> references;
  const std::regex reference("([0-9]+) 0 R");
  for (auto it = std::sregex_iterator(listed.output.begin(), listed.output.end(), reference);
       it != std::sregex_iterator(); ++it)
    references.push_back((*it)[1]);
  return references;
}

// The lines of an object as mutool shows it, sorted: a rewritten file may order the keys anew.
std::vector<std::string> Shown(const std::filesystem::path& pdf, const std::string& object) {
  std::istringstream shown(KeloTest::RunTool("mutool", {"show", pdf.string(), object}).output);
  std::vector<std::string> lines;
  for (std::string line; std::getline(shown, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(LinkDeleteSaveOracleTest, TheOtherAnnotationsStayAsTheyWere) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("mutool");
  AnnotsTest::AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  const auto original = s.folder / "annots.pdf";
  ASSERT_TRUE(s.managers.link->Delete(s.Gui(0, "L1")));
  const auto saved = s.folder / "saved.pdf";
  Core::SaveContext context;
  s.document.SaveTo(saved, false, context);
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));

  // Only the deleted link's reference leaves the page's array; every other entry is there and
  // unchanged (the core writes a note's pop-up just before the note).
  std::vector<std::string> expected = AnnotsOf(original, 1);
  expected.erase(std::find(expected.begin(), expected.end(), std::to_string(AnnotsTest::kLinkUri)));
  std::vector<std::string> kept = AnnotsOf(saved, 1);
  std::sort(expected.begin(), expected.end());
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept, expected);
  for (const std::string& object : {std::string("10"), std::string("16"), std::string("17")})
    EXPECT_EQ(Shown(saved, object), Shown(original, object)) << object;
  EXPECT_EQ(AnnotsOf(saved, 2), AnnotsOf(original, 2));
}

}  // namespace
}  // namespace link_delete_save_oracle_test
