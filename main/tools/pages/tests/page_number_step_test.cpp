// Where undo looks for a page number in content read anew: at the place it was appended, else the
// last page number of the top level, never other marked content.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "main/tools/pages/page_number_step.h"

namespace page_number_step_test {
namespace {

std::unique_ptr<Core::BDCElement> Artifact(const std::string& subtype) {
  Core::PDFObjectDictionary properties;
  properties.Set("Type", Core::PDFObjectName("Pagination"));
  properties.Set("Subtype", Core::PDFObjectName(subtype));
  return std::make_unique<Core::BDCElement>("Artifact", &properties);
}

TEST(PageNumberStepTest, FindsTheNumberAtItsPlaceOrTheLastOne) {
  // 0 a header, 1 a number, 2 a group, 3 a number, 4 a header.
  Core::PageElementSequence content;
  content.Append(Artifact("Header"));
  content.Append(Artifact("Page numbering"));
  content.Append(std::make_unique<Core::PageElementSequence>());
  content.Append(Artifact("Page numbering"));
  content.Append(Artifact("Header"));
  struct Row {
    long index;
    int found;  // index of the element found; -1 none
  };
  const Row rows[] = {{1, 1}, {3, 3}, {0, 3}, {2, 3}, {4, 3}, {9, 3}, {-1, 3}};
  for (const Row& row : rows) {
    Core::BDCElement* found = Tools::PageNumberStep::FindNumber(content, row.index);
    EXPECT_EQ(found, content.GetChild(static_cast<std::size_t>(row.found))) << row.index;
  }

  Core::PageElementSequence none;
  none.Append(Artifact("Header"));
  auto nested = std::make_unique<Core::PageElementSequence>();
  nested->Append(Artifact("Page numbering"));
  none.Append(std::move(nested));
  EXPECT_EQ(Tools::PageNumberStep::FindNumber(none, 0), nullptr);
  EXPECT_EQ(Tools::PageNumberStep::FindNumber(none, 1), nullptr);
}

}  // namespace
}  // namespace page_number_step_test
