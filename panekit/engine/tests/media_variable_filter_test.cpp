#include "media_variable_filter.h"

#include <gtest/gtest.h>

#include "selector_text.h"

namespace media_variable_filter_test {
namespace {

using Panekit::Engine::FilterMediaVariables;
using Panekit::Engine::MediaConditionHolds;
using Panekit::Engine::MediaVariables;

TEST(MediaVariableFilterTest, ConditionsOnVariables) {
  const MediaVariables variables = {{"locale", "fr"}, {"theme", "dark"}, {"zero", "0"}, {"blank", ""}};
  const struct {
    const char* condition;
    bool holds;
  } cases[] = {
      {"locale == \"fr\"", true},
      {"locale == 'fr'", true},
      {"locale == fr", true},
      {"locale == \"de\"", false},
      {"locale != \"de\"", true},
      {"missing == \"x\"", false},
      {"missing != \"x\"", true},
      {"locale", true},
      {"zero", false},
      {"blank", false},
      {"missing", false},
      {"locale == fr and theme == dark", true},
      {"locale == fr && theme == light", false},
      {"locale == de or theme == dark", true},
      {"not (locale == de)", true},
      {"!(locale == fr)", false},
      {"(locale == fr) and (theme != dark or zero)", false},
      {"locale ==", false},  // unparsable conditions never hold
      {"locale == \"fr", false},
      {"(locale == fr", false},
      {"locale == fr junk", false},
      {"((((((((((((((((((((locale == fr))))))))))))))))))))", false},  // deeper than parsed
  };
  for (const auto& c : cases) EXPECT_EQ(MediaConditionHolds(c.condition, variables), c.holds) << c.condition;
}

TEST(MediaVariableFilterTest, BlocksOnVariablesAreKeptOrDroppedOthersPassThrough) {
  const std::string css =
      "p { color: red; }\n"
      "@media locale == \"fr\" { p { color: blue; } @media theme != dark { b { x: 1; } } }\n"
      "@media screen and (min-width: 100px) { i { y: 2; } }\n"
      "/* @media locale == \"fr\" { u { z: 3; } } */ s { content: \"@media locale == fr {\"; }";
  const std::string english = FilterMediaVariables(css, {{"locale", "en"}});
  EXPECT_EQ(english,
            "p { color: red; }\n\n"
            "@media screen and (min-width: 100px) { i { y: 2; } }\n"
            "/* @media locale == \"fr\" { u { z: 3; } } */ s { content: \"@media locale == fr {\"; }");
  const std::string french = FilterMediaVariables(css, {{"locale", "fr"}});
  EXPECT_NE(french.find(" p { color: blue; } "), std::string::npos) << french;
  EXPECT_NE(french.find("b { x: 1; }"), std::string::npos) << french;
  EXPECT_EQ(FilterMediaVariables(css, {{"locale", "fr"}, {"theme", "dark"}}).find("b { x: 1; }"), std::string::npos);
  // A block cut short ends the sheet instead of reading past it.
  EXPECT_EQ(FilterMediaVariables("a{} @media locale == fr { b { c: d; }", {{"locale", "en"}}), "a{} ");
}

TEST(MediaVariableFilterTest, SelectorTexts) {
  using Panekit::Engine::DoubleQuoteAttributeValues;
  using Panekit::Engine::SplitSelectorList;
  EXPECT_EQ(DoubleQuoteAttributeValues("widget[type='tree'] option"), "widget[type=\"tree\"] option");
  EXPECT_EQ(DoubleQuoteAttributeValues("a[title='say \"hi\"']"), "a[title='say \"hi\"']");
  EXPECT_EQ(DoubleQuoteAttributeValues("p { content: \"[x='y']\"; } q[a='b'] {}"),
            "p { content: \"[x='y']\"; } q[a=\"b\"] {}");
  EXPECT_EQ(SplitSelectorList(" a, b > c ,d[x='1,2'], :not(e, f),"),
            (std::vector<std::string>{"a", "b > c", "d[x='1,2']", ":not(e, f)"}));

  // A page's rules with selectors deeper than litehtml is given are dropped, the others kept.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "div > ";
  const std::string css = "@import \"a.css\";\n" + deep + "p { x: 1; }\nq { y: \"}\"; }\n@media screen { " + deep +
                          "b { z: 2; } i { w: 3; } }\n" + std::string(20, '(') + "u" + std::string(20, ')') + " {}";
  EXPECT_EQ(Panekit::Engine::DropTooDeepRules(css),
            "@import \"a.css\";\nq { y: \"}\"; }\n@media screen { i { w: 3; } }");
  // Text the sheet ends in without a block is no rule: a selector of any length there is dropped.
  EXPECT_EQ(Panekit::Engine::DropTooDeepRules("p { x: 1 }" + deep + "b"), "p { x: 1 }");
  EXPECT_EQ(Panekit::Engine::DropTooDeepRules("p { x: 1 } @import \"b.css\"  "), "p { x: 1 } @import \"b.css\"  ");
  // As litehtml finds rules (quotes not looked at), a selector past the bounds is dropped too.
  const std::string quoted = "a[title=\"" + std::string(5000, 'x') + "\"] { x: 1 }";
  EXPECT_EQ(Panekit::Engine::DropLongSelectors("p { x: 1 } " + quoted + " q { y: 2 } @media screen { b { z: 3 } }"),
            "p { x: 1 } q { y: 2 } @media screen { b { z: 3 } }");
}

}  // namespace
}  // namespace media_variable_filter_test
