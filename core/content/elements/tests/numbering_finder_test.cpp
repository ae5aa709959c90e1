// The page numbers the page-numbering tool stamped, found with the element holding each: only
// marked content tagged exactly "Artifact" whose properties name the type Pagination and the
// subtype "Page numbering"; everything else is searched through.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/mp_element.h"
#include "core/content/elements/numbering_finder.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_string.h"

namespace Core {
namespace numbering_finder_test {
namespace {

// An entry of the properties: a name, a string, or left out.
struct Entry {
  // The same text can be stored as a name or as a string, which lets a case differ from the
  // stamped form in the object type alone.
  enum Kind { kName, kString, kAbsent } kind;
  const char* value;
};

// Builds a marked-content element with the given tag and properties, holding one marked point that
// carries the label. The label plays no part in the search.
std::unique_ptr<BDCElement> Marked(const std::string& tag, Entry type, Entry subtype, const std::string& label) {
  PDFObjectDictionary properties;
  for (const auto& [key, entry] : {std::pair{"Type", type}, std::pair{"Subtype", subtype}}) {
    // An absent entry passes both conditions by, so its key is missing from the dictionary rather
    // than present with an empty value.
    if (entry.kind == Entry::kName) properties.Set(key, std::make_unique<PDFObjectName>(entry.value));
    if (entry.kind == Entry::kString) properties.Set(key, std::make_unique<PDFObjectLiteral>(entry.value));
  }
  auto element = std::make_unique<BDCElement>(tag, &properties);
  element->Append(std::make_unique<MPElement>(label));
  return element;
}

constexpr Entry kPagination{Entry::kName, "Pagination"};
constexpr Entry kNumbering{Entry::kName, "Page numbering"};

TEST(NumberingFinderTest, OnlyTheExactMarksMakeAPageNumber) {
  struct Case {
    const char* name;
    std::string tag;
    Entry type;
    Entry subtype;
    bool found;
  };
  // Each row after the first changes one thing in the stamped form, so a failing row points at the
  // check that went wrong.
  const Case cases[] = {
      {"the stamped form", "Artifact", kPagination, kNumbering, true},
      {"type as a string", "Artifact", {Entry::kString, "Pagination"}, kNumbering, false},
      {"subtype as a string", "Artifact", kPagination, {Entry::kString, "Page numbering"}, false},
      {"another subtype", "Artifact", kPagination, {Entry::kName, "Header"}, false},
      {"no subtype", "Artifact", kPagination, {Entry::kAbsent, ""}, false},
      {"no type", "Artifact", {Entry::kAbsent, ""}, kNumbering, false},
      {"tag in lower case", "artifact", kPagination, kNumbering, false},
      {"another tag", "Span", kPagination, kNumbering, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageElementSequence page;
    // A page number inside the element shows that an element that is not one is searched through.
    auto outer = Marked(c.tag, c.type, c.subtype, "outer");
    outer->Append(Marked("Artifact", kPagination, kNumbering, "inner"));
    // The raw pointer is taken before the move below hands the element to the page; afterwards the
    // unique_ptr is null, while the element itself lives on in the page.
    BDCElement* outerElement = outer.get();
    page.Append(std::move(outer));
    NumberingFinder finder;
    finder.VisitSequence(page);
    // There is one result in either case. When the outer element matches, the inner one is not
    // reported as well, so a match ends the search in that branch; when it does not match, the
    // search goes on inside and finds the inner one.
    ASSERT_EQ(finder.GetFound().size(), 1u);
    if (c.found) {
      // A result is a pair of the containing sequence and the element. For a match at the top
      // level the container is the page.
      EXPECT_EQ(finder.GetFound()[0].first, &page);
      EXPECT_EQ(finder.GetFound()[0].second, outerElement);
    } else {
      // Now the inner element was found, so its container is the outer element and not the page.
      EXPECT_EQ(finder.GetFound()[0].first, outerElement);
      EXPECT_NE(finder.GetFound()[0].second, outerElement);
    }
  }
}

TEST(NumberingFinderTest, ReportsEachNumberInContentOrderWithItsParent) {
  PageElementSequence page;
  page.Append(std::make_unique<MPElement>("before"));
  auto group = std::make_unique<BMCElement>("Group");
  group->Append(std::make_unique<MPElement>("in group"));
  group->Append(Marked("Artifact", kPagination, kNumbering, "first"));
  BMCElement* groupElement = group.get();
  // Child 0 of the group is the marked point, so the number is child 1. It has to be read before
  // the group is moved into the page, since the unique_ptr is empty after that.
  BDCElement* first = static_cast<BDCElement*>(group->GetChild(1));
  page.Append(std::move(group));
  page.Append(Marked("Artifact", kPagination, kNumbering, "second"));
  // The page holds the marked point, the group and then this number, at indexes 0, 1 and 2.
  BDCElement* second = static_cast<BDCElement*>(page.GetChild(2));

  NumberingFinder finder;
  finder.VisitSequence(page);
  ASSERT_EQ(finder.GetFound().size(), 2u);
  // The number in the group comes first because the group precedes the second number in the page,
  // and its parent is the group that directly holds it.
  EXPECT_EQ(finder.GetFound()[0], NumberingFinder::Found(groupElement, first));
  EXPECT_EQ(finder.GetFound()[1], NumberingFinder::Found(&page, second));
}

}  // namespace
}  // namespace numbering_finder_test
}  // namespace Core
