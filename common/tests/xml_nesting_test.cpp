#include "common/xml_nesting.h"

#include <gtest/gtest.h>

#include <string>

namespace xml_nesting_test {
namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(XmlNestingTest, CountsOnlyRealElementStartsAndEnds) {
  const struct {
    const char* what;
    std::string text;
    bool within;  // at most three deep
  } cases[] = {
      {"three deep", "<a><b><c/>text</b></a>", true},
      {"four deep", "<a><b><c><d>x</d></c></b></a>", false},
      {"empty-element tags open nothing", "<a><b/><b/><b/><b/></a>", true},
      {"end tags inside a comment close nothing", "<!--" + Repeat("</", 10) + "--><a><b><c><d/></c></b></a>", true},
      {"nor do they let a deep run past", "<!--" + Repeat("</", 150000) + "-->" + Repeat("<a>", 150000), false},
      {"nor inside an attribute value", "<a x=\"</b></b>\"><b y='</a>'><c><d>", false},
      {"a > inside an attribute value ends no tag", "<a x=\">\"><b/></a>", true},
      {"a quoted / is no empty-element tag", "<a><b x=\"/\"><c x='/'><d x=\"/\">", false},
      {"nor inside CDATA", "<a><![CDATA[</a></a></a>]]><b><c><d/></c></b></a>", true},
      {"nor in a processing instruction", "<?xml version=\"1.0\"?><?p </a></a> ?><a><b><c><d/></c></b></a>", true},
      {"nor in the document type's subset", "<!DOCTYPE a [<!ENTITY e \"</a></a>\">]><a><b><c><d/></c></b></a>", true},
      {"a plain deep reply", Repeat("<a>", 150000) + Repeat("</a>", 150000), false},
      {"an end tag with nothing open", "</a><a><b><c><d/></c></b></a>", false},
      {"a tag cut off", "<a><b x=\"", false},
      {"a comment cut off", "<a><!-- </a>", false},
      {"no markup", "just text", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Common::XmlNestsWithin(c.text, 3), c.within);
  }
}

}  // namespace
}  // namespace xml_nesting_test
