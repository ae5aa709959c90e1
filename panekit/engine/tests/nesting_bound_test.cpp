#include "nesting_bound.h"

#include <gtest/gtest.h>

#include <string>

#include "panekit/engine/html_document.h"
#include "panekit/engine/tests/recording_painter.h"

namespace nesting_bound_test {
namespace {

using Panekit::Engine::BoundNesting;
using Panekit::Engine::kMaxNesting;
using Panekit::Engine::kMaxTableNesting;

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inside = "x") {
  return Repeated(open, depth) + inside + Repeated(close, depth);
}

TEST(NestingBoundTest, ElementsPastTheBoundsAreLeftOutWithTheirContent) {
  const std::string table = "<table><tr><td>";
  const std::string tableEnd = "</td></tr></table>";
  const struct {
    const char* name;
    std::string page;
    std::string bounded;
  } cases[] = {
      {"divs at the bound", Nested("<div>", "</div>", kMaxNesting), Nested("<div>", "</div>", kMaxNesting)},
      {"divs past it", Nested("<div>", "</div>", kMaxNesting + 5) + "after",
       Nested("<div>", "</div>", kMaxNesting, "") + "after"},
      {"tables at the bound", Nested(table, tableEnd, kMaxTableNesting), Nested(table, tableEnd, kMaxTableNesting)},
      {"tables past it", Nested(table, tableEnd, kMaxTableNesting + 3), Nested(table, tableEnd, kMaxTableNesting, "")},
      // What does not nest, or is not markup, does not count.
      {"implied ends", Repeated("<li>a", 1000) + Repeated("<p>b", 1000),
       Repeated("<li>a", 1000) + Repeated("<p>b", 1000)},
      {"empty elements", Repeated("<br><img src='a>b'><input/>", 1000), Repeated("<br><img src='a>b'><input/>", 1000)},
      {"script, comments and quotes",
       "<script>" + Repeated("<div>", 1000) + "</script><!--" + Repeated("<div>", 1000) + "--><a title=\"<div>\">t</a>",
       "<script>" + Repeated("<div>", 1000) + "</script><!--" + Repeated("<div>", 1000) +
           "--><a title=\"<div>\">t</a>"},
      // A quote opens a value only after '=': elsewhere it is part of a name.
      {"quotes outside values", "<link rel=\"<a>\"x\">" + Nested("<table>", "</table>", kMaxTableNesting + 1),
       "<link rel=\"<a>\"x\">" + Nested("<table>", "</table>", kMaxTableNesting, "")},
      // A value that does not start with a quote runs to white space or '>', quotes and all.
      {"quote inside an unquoted value", "<link href==\"a>" + Nested("<table>", "</table>", kMaxTableNesting + 1),
       "<link href==\"a>" + Nested("<table>", "</table>", kMaxTableNesting, "")},
      {"unclosed past the bound", Repeated("<div>", kMaxNesting) + "<span>" + Repeated("<b>", 10),
       Repeated("<div>", kMaxNesting)},
  };
  for (const auto& c : cases) EXPECT_EQ(BoundNesting(c.page), c.bounded) << c.name;
}

// Pages the engine would end the process on, or lay out for minutes, load and lay out.
TEST(NestingBoundTest, DeepPagesLoadAndLayOut) {
  PanekitTest::RecordingPainter painter;
  for (const std::string& page :
       {Nested("<div>", "</div>", 50000), Nested("<table><tr><td>", "</td></tr></table>", 60)}) {
    const auto document = Panekit::Engine::MakeHtmlDocument(painter);
    ASSERT_TRUE(document->Load("<html><body>" + page + "</body></html>", "zip://pages/start.html", nullptr));
    EXPECT_GT(document->Layout(400), 0);
  }
}

}  // namespace
}  // namespace nesting_bound_test
