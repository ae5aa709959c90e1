/*
 * Runs pdftotext and walks its bounding-box output with one regex whose matches are either a page
 * start or a word.
 */
#include "testing/pdftotext_words.h"

#include <regex>

#include "testing/tool_runner.h"

namespace KeloTest {

std::vector<std::vector<BoxWord>> PdftotextWords(const std::filesystem::path& pdf) {
  const ToolResult run = RunTool("pdftotext", {"-bbox", pdf.string(), "-"});
  EXPECT_TRUE(run.Succeeded()) << run;
  if (!run.Succeeded()) return {};
  static const std::regex kItem(
      R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<std::vector<BoxWord>> pages;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), kItem), end; it != end; ++it) {
    const std::smatch& m = *it;
    // The number groups are unmatched on a page start, so this test must come before std::stod,
    // which throws on an empty string.
    if (m.str(0) == "<page ") {
      pages.emplace_back();
    } else if (!pages.empty()) {
      pages.back().push_back(
          {m.str(5), std::stod(m.str(1)), std::stod(m.str(2)), std::stod(m.str(3)), std::stod(m.str(4))});
    }
  }
  return pages;
}

}  // namespace KeloTest
