// How a control's caption, tooltip and description come from the text of its id.

#include "main/ribbon/bar/ribbon_control_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "main/command/command_ids.h"

namespace ribbon_control_text_test {
namespace {

using Text = std::optional<std::wstring>;

// The texts are optional because a text that is not set (nullopt) differs from one set to nothing
// (L""), and the rows below need both. The table fills the fields by position, so their order
// matters.
struct Case {
  const char* what;
  std::wstring text;
  int id;
  // Decides the outcome for kGoToPage: the same id and text give the caption "Go to Page" when
  // false and no caption when true.
  bool actionEdit;
  Text caption, tooltip, description;
};

TEST(RibbonControlTextTest, TheTextSplitsIntoDescriptionAndCaption) {
  const Case cases[] = {
      {"description and caption", L"Increase the magnification.\nZoom In", CommandId::kZoomIn, false, L"Zoom In",
       L"Zoom In", L"Increase the magnification."},
      {"a caption alone is all three", L"Review", CommandId::kReviewTab, false, L"Review", L"Review", L"Review"},
      {"no text empties all three", L"", CommandId::kQuickFind, false, L"", L"", L""},
      {"a trailing line break gives no caption", L"Type the page number.\n", CommandId::kPageNumberField, false, L"",
       L"", L"Type the page number."},
      {"leading and doubled line breaks are skipped", L"\n\nFind text.\n\nFind", CommandId::kFind, false, L"Find",
       L"Find", L"Find text."},
      {"the toolbar's page field keeps no caption", L"Go to the page.\nGo to Page", CommandId::kGoToPage, true,
       std::nullopt, L"Go to Page", L"Go to the page."},
      {"the go-to-page button has all three", L"Go to the page.\nGo to Page", CommandId::kGoToPage, false,
       L"Go to Page", L"Go to Page", L"Go to the page."},
      {"the markup label takes its markup as caption alone", L"Download the <a href=\"ocr\">add-in</a>.",
       CommandId::kOcrDownloadLabel, false, L"Download the <a href=\"ocr\">add-in</a>.", std::nullopt, std::nullopt},
  };
  // For "Find text." and "Find" with breaks around them, the empty pieces drop out, leaving the
  // first as description and the last as caption and tooltip.
  for (const Case& c : cases) {
    const Ribbon::RibbonControlTexts texts = Ribbon::RibbonControlText::Split(c.text, c.id, c.actionEdit);
    // Comparing optionals keeps nullopt and L"" apart, so a caption wrongly set to empty text
    // fails here.
    EXPECT_EQ(texts.caption, c.caption) << c.what;
    EXPECT_EQ(texts.tooltip, c.tooltip) << c.what;
    EXPECT_EQ(texts.description, c.description) << c.what;
  }
}

}  // namespace
}  // namespace ribbon_control_text_test
