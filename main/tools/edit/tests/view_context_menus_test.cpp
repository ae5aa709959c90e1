// The view's context menus as data: one table of tool and hit against the items in order, with
// their captions where the menu names its own, separators, sub-menus and disabled items.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/tools/edit/view_context_menus.h"

namespace view_context_menus_test {
namespace {

using Tools::ContextHit;
using Tools::ContextMenuState;

// Items as "id", "id=caption" where the caption is not the command's own, "id-" when disabled,
// "|" for a separator and "[caption: items]" for a sub-menu.
std::string Shown(const Platform::Ui::Menu& menu) {
  std::string shown;
  for (const auto& item : menu.Items()) {
    if (!shown.empty()) shown += ' ';
    if (item.separator) {
      shown += '|';
      continue;
    }
    const std::string caption(item.text.begin(), item.text.end());
    if (item.submenu) {
      shown += "[" + caption + ": " + Shown(*item.submenu) + "]";
      continue;
    }
    shown += std::to_string(item.id);
    if (caption != "#" + std::to_string(item.id)) shown += "=" + caption;
    if (!item.enabled) shown += "-";
  }
  return shown;
}

Tools::ViewContextMenus Menus(std::set<int> disabled = {}) {
  Tools::ViewContextMenus::Sources sources;
  sources.caption = [](int id) { return L"#" + std::to_wstring(id); };
  sources.keyText = [](const std::wstring& key) { return L"'" + key + L"'"; };
  sources.enabled = [disabled](int id) { return disabled.count(id) == 0; };
  return Tools::ViewContextMenus(sources);
}

ContextMenuState Edit(ContextHit hit) {
  ContextMenuState state;
  state.tool = Command::Tool::kEdit;
  state.hit = hit;
  return state;
}

TEST(ViewContextMenusTest, EachToolAndHitHasItsItemsInOrder) {
  const std::string header = "| [#2741: 2742 2743] 2574";
  const std::string colours =
      "['IDS_HIGHLIGHT_TEXT': 2337 2338] ['IDS_UNDERLINE_TEXT': 2767 2768] ['IDS_STRIKEOUT_TEXT': 2770 2771]";
  auto hidden = [](ContextMenuState s) {
    s.commentsHidden = true;
    return s;
  };
  auto hideMode = [](ContextMenuState s) {
    s.hideMode = true;
    return s;
  };
  ContextMenuState hand;
  hand.tool = Command::Tool::kHand;
  hand.page = 4;
  ContextMenuState flipped = hand;
  flipped.pageFlip = true;
  ContextMenuState between = hand;
  between.page = -1;
  ContextMenuState selectText;
  selectText.tool = Command::Tool::kSelectText;
  selectText.textHit = true;
  ContextMenuState outside = selectText;
  outside.textHit = false;
  ContextMenuState stamp = Edit(ContextHit::kStamp);
  stamp.offerSaveDynamic = true;
  ContextMenuState page = Edit(ContextHit::kEmptyPage);
  page.page = 2;
  ContextMenuState signedEdit = Edit(ContextHit::kSignatureField);
  signedEdit.signedField = true;
  ContextMenuState verifiable = Edit(ContextHit::kSignatureField);
  verifiable.tool = Command::Tool::kHand;
  verifiable.hit = ContextHit::kSignatureField;
  verifiable.verifiable = true;
  const struct {
    const char* what;
    ContextMenuState state;
    std::string items;
  } cases[] = {
      {"note", Edit(ContextHit::kNote), "2582 2583"},
      {"highlight", Edit(ContextHit::kTextMarkup), "2424 2425"},
      {"highlight, comments hidden", hidden(Edit(ContextHit::kTextMarkup)), ""},
      {"caret annotation", Edit(ContextHit::kCaretAnnotation), "11552=#2424 11553='IDS_DELETE'"},
      {"caret annotation, comments hidden", hidden(Edit(ContextHit::kCaretAnnotation)), ""},
      {"stamp", Edit(ContextHit::kStamp), "2550 2551"},
      {"dynamic stamp not in the gallery", stamp, "2550 2551 2636"},
      {"ink", Edit(ContextHit::kInk), "2580 2581"},
      {"shape", Edit(ContextHit::kShape), "2634 2635='IDS_DELETE'"},
      {"link", Edit(ContextHit::kLink), "2549"},
      {"image", Edit(ContextHit::kImage),
       "57635 57634 2402 2450=#57637 | 2570 | 2404 | 2405 2406 | 2414 | 2548 " + header},
      {"image, comments hidden", hidden(Edit(ContextHit::kImage)),
       "57635 57634 2402 2450=#57637 | 2570 | 2404 | 2405 2406 | 2548 " + header},
      {"vector drawing", Edit(ContextHit::kVector), "2570 | 2405 2406 | 11408='IDS_DELETE'"},
      {"multi-selection", Edit(ContextHit::kMultiSelection), "57635 57634 2412 2450=#57637 | 2414 " + header},
      {"multi-selection, comments hidden", hidden(Edit(ContextHit::kMultiSelection)),
       "57635 57634 2412 2450=#57637 " + header},
      {"text", Edit(ContextHit::kText),
       "57635 57634 2412 2450=#57637 | 2690='IDS_SELECT_ALL_TEXT' 2779='IDS_DESELECT_ALL_TEXT' | 2584 2585 | 2414 " +
           header + " " + colours},
      {"text in hide mode", hideMode(Edit(ContextHit::kText)),
       "57635 57634 2412 2450=#57637 | 2690='IDS_SELECT_ALL_TEXT' 2779='IDS_DESELECT_ALL_TEXT' | 2584 2585 | 2414 " +
           header},
      {"empty page", page,
       "2450=#57637 | 2380='Insert Image' | 2782='Add Text' 2781='Add Notes' 2783='Add Link' | 2376 2375 2453 2377 "
       "2401 2576 | 2612 2602 2605 | 2644='IDS_USE_OCR_FOR_CONVERTER'"},
      {"form field", Edit(ContextHit::kFormField), "57635 57634"},
      {"field text", Edit(ContextHit::kFieldText), "57635 57634 2450=#57637"},
      {"signature field, edit tool", Edit(ContextHit::kSignatureField), "2773 2557 | 2555"},
      {"signed signature field, edit tool", signedEdit, "2557 | 2555"},
      {"verifiable signature, hand tool", verifiable, "2552 2553 2554"},
      {"signature that cannot be verified, hand tool",
       [] {
         ContextMenuState s;
         s.tool = Command::Tool::kHand;
         s.hit = ContextHit::kSignatureField;
         return s;
       }(),
       ""},
      {"hand tool over a page", hand,
       "2324 2325 | 2320 2323 | 2359='Rotate page clockwise' 2360='Rotate page counter clockwise' | 57607 | 2403"},
      {"hand tool between pages", between, "2324 2325 | 2320 2323 | 57607 | 2403"},
      {"hand tool, page flip", flipped,
       "2324 2325 | 2323 | 2359='Rotate page clockwise' 2360='Rotate page counter clockwise' | 57607 | 2403"},
      {"select-text tool on the selection", selectText,
       "57634 2412 | 2690='IDS_SELECT_ALL_TEXT' 2779='IDS_DESELECT_ALL_TEXT' | " + colours},
      {"select-text tool outside the selection", outside,
       "57634- 2412- | 2690='IDS_SELECT_ALL_TEXT' 2779='IDS_DESELECT_ALL_TEXT' | "
       "['IDS_HIGHLIGHT_TEXT': 2337- 2338-] ['IDS_UNDERLINE_TEXT': 2767- 2768-] ['IDS_STRIKEOUT_TEXT': 2770- 2771-]"},
      {"select-text tool in hide mode", hideMode(selectText),
       "57634 2412 | 2690='IDS_SELECT_ALL_TEXT' 2779='IDS_DESELECT_ALL_TEXT'"},
      {"nothing", Edit(ContextHit::kNothing), ""},
  };
  const Tools::ViewContextMenus menus = Menus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(menus.Build(c.state).menu), c.items);
  }
}

TEST(ViewContextMenusTest, PageCommandsCarryThePageAndDisabledCommandsShowSo) {
  const Tools::ViewContextMenus menus = Menus({CommandId::kDeletePage, CommandId::kPopupPaste});
  ContextMenuState page = Edit(ContextHit::kEmptyPage);
  page.page = 6;
  const Tools::ContextMenu built = menus.Build(page);
  EXPECT_EQ(built.page, 6);
  EXPECT_FALSE(built.menu.CanChoose(CommandId::kDeletePage));
  EXPECT_FALSE(built.menu.CanChoose(CommandId::kPopupPaste));
  EXPECT_TRUE(built.menu.CanChoose(CommandId::kMovePage));
  page.page = -1;
  EXPECT_EQ(menus.Build(page).page, -1);
  // Other menus carry no page.
  ContextMenuState note = Edit(ContextHit::kNote);
  note.page = 3;
  EXPECT_EQ(menus.Build(note).page, -1);
}

// A keyed caption whose key has no text falls back to the command's own, and then to the key.
TEST(ViewContextMenusTest, AKeyedRowWithoutTextFallsBackToItsCommand) {
  Tools::ViewContextMenus::Sources sources;
  const std::set<int> withoutText = {CommandId::kCaretDelete, CommandId::kEllipseDelete};
  sources.caption = [withoutText](int id) { return withoutText.count(id) ? L"" : L"#" + std::to_wstring(id); };
  sources.keyText = [](const std::wstring& key) { return key == L"IDS_DELETE" ? L"" : L"'" + key + L"'"; };
  sources.enabled = [](int) { return true; };
  const Tools::ViewContextMenus menus(sources);
  const struct {
    ContextHit hit;
    const char* shown;
  } cases[] = {
      {ContextHit::kShape, "2634 2635=IDS_DELETE"},
      {ContextHit::kCaretAnnotation, "11552=#2424 11553=IDS_DELETE"},
      {ContextHit::kVector, "2570 | 2405 2406 | 11408"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(menus.Build(Edit(c.hit)).menu), c.shown) << c.shown;
}

}  // namespace
}  // namespace view_context_menus_test
