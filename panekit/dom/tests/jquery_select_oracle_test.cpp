// Selections of the DOM wrapper on the fixture page against an independent reading of the same
// page: python's html.parser and a small selector matcher (select_oracle.py).

#include <gtest/gtest.h>

#include <sstream>

#include "common/text_conversion.h"
#include "panekit/dom/jquery_host.h"
#include "panekit/dom/tests/fixture_page.h"
#include "panekit/engine/element_state.h"
#include "testing/tool_runner.h"

namespace jquery_select_oracle_test {
namespace {

std::string Collapsed(const std::wstring& text) {
  std::istringstream words(Common::WideToUtf8(text));
  std::string word, out;
  while (words >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// One line per element as the oracle writes it.
std::string Describe(const jquery::object& element) {
  const auto id = element.attr("id");
  const auto type = element.attr("type");
  const auto document = element.first().Document();
  return document->Tag(element.first().Id()) + "\t" + Common::WideToUtf8(id.value_or(L"")) + "\t" +
         Collapsed(element.text()) + "\t" + Common::WideToUtf8(type.value_or(L"")) + "\t" +
         (element.get_state(Panekit::Engine::kStateChecked) ? "1" : "0") + "\t" +
         (element.get_state(Panekit::Engine::kStateDisabled) ? "1" : "0");
}

TEST(JquerySelectOracleTest, SelectionsMatchAnIndependentParser) {
  KELO_REQUIRE_TOOL("python3");
  const std::vector<std::string> selectors = {
      "table",
      "#files tbody tr",
      "tr.odd td",
      "thead th",
      "#outline li",
      "#outline > li",
      "ul ul li",
      "li > ul > li",
      "[caption-area]",
      "#frame-holder-1",
      ".frame span",
      "widget[type='tree'] option",
      "option[value=reports]",
      "[localize]",
      "input",
      "input[type=checkbox]",
      "p.lang-note",
      "marquee",
      "#files > tbody > tr > td",
  };
  std::vector<std::string> arguments = {std::string(KELO_SOURCE_DIR) + "/panekit/dom/tests/select_oracle.py",
                                        PanekitTest::FixturePagePath().string()};
  arguments.insert(arguments.end(), selectors.begin(), selectors.end());
  const auto result = KeloTest::RunTool("python3", arguments);
  ASSERT_TRUE(result.Succeeded()) << result;

  std::istringstream lines(result.output);
  PanekitTest::FixturePage page;
  const jquery::host host(page.document);
  for (const auto& selector : selectors) {
    std::vector<std::string> expected;
    for (std::string line; std::getline(lines, line) && line != ".";) expected.push_back(line);
    const jquery::object found = host.query(selector);
    std::vector<std::string> actual;
    for (unsigned i = 0; i < found.size(); ++i) actual.push_back(Describe(found.get(i)));
    EXPECT_EQ(actual, expected) << selector;
    EXPECT_EQ(found.is_null(), expected.empty()) << selector;
  }
}

}  // namespace
}  // namespace jquery_select_oracle_test
