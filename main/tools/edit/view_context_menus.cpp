#include "main/tools/edit/view_context_menus.h"

#include <utility>

#include "common/localization/localization_manager.h"
#include "main/command/actions/action.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"

namespace Tools {

namespace {}  // namespace

// Appends items; a separator goes before an item that begins a group, never at the top.
class ViewContextMenus::Builder {
 public:
  Builder(const Sources& sources, Platform::Ui::Menu& menu) : sources_(sources), menu_(menu) {}

  // The command with its own caption.
  void Item(int id, bool group = false, bool enabled = true) { Add(id, sources_.caption(id), group, enabled); }
  // The command with the caption of a localisation key; its own caption where the key has none,
  // and the key itself where neither has one.
  void Keyed(int id, const wchar_t* key, bool group = false, bool enabled = true) {
    Add(id, KeyedCaption(id, key), group, enabled);
  }
  // The command with the caption of another command.
  void Captioned(int id, int captionId, bool group = false) { Add(id, sources_.caption(captionId), group, true); }
  // Paste at the menu's point, captioned as Paste.
  void PasteItem() { Captioned(CommandId::kPopupPaste, CommandId::kPaste); }
  void HeaderItems() {
    auto popup = std::make_shared<Platform::Ui::Menu>();
    Builder inner(sources_, *popup);
    inner.Item(CommandId::kCreateAllPagesHeader);
    inner.Item(CommandId::kCreateOddEvenPagesHeader);
    if (!menu_.Items().empty()) menu_.AppendSeparator();
    menu_.AppendSubmenu(sources_.caption(CommandId::kCreateHeader), std::move(popup),
                        sources_.enabled(CommandId::kCreateHeader));
    Item(CommandId::kHeaderRetain);
  }
  // A colour submenu: its colour button and its selector.
  void ColorItems(int id, const wchar_t* key, int color, int selector, bool group, bool enabled) {
    auto popup = std::make_shared<Platform::Ui::Menu>();
    Builder inner(sources_, *popup);
    inner.Item(color, false, enabled);
    inner.Item(selector, false, enabled);
    if (group && !menu_.Items().empty()) menu_.AppendSeparator();
    menu_.AppendSubmenu(KeyedCaption(id, key), std::move(popup), enabled && sources_.enabled(id));
  }
  void ColorMenus(bool firstGroup, bool enabled) {
    ColorItems(CommandId::kHighlight, L"IDS_HIGHLIGHT_TEXT", CommandId::kHighlightColorButton,
               CommandId::kHighlightColorGrid, firstGroup, enabled);
    ColorItems(CommandId::kUnderline, L"IDS_UNDERLINE_TEXT", CommandId::kUnderlineColorButton,
               CommandId::kUnderlineColorGrid, false, enabled);
    ColorItems(CommandId::kStrikeOut, L"IDS_STRIKEOUT_TEXT", CommandId::kStrikeOutColorButton,
               CommandId::kStrikeOutColorGrid, false, enabled);
  }

 private:
  std::wstring KeyedCaption(int id, const wchar_t* key) const {
    std::wstring text = sources_.keyText(key);
    if (text.empty()) text = sources_.caption(id);
    return text.empty() ? std::wstring(key) : text;
  }
  void Add(int id, std::wstring caption, bool group, bool enabled) {
    if (group && !menu_.Items().empty()) menu_.AppendSeparator();
    menu_.Append(id, std::move(caption), enabled && sources_.enabled(id));
  }

  const Sources& sources_;
  Platform::Ui::Menu& menu_;
};

ViewContextMenus::ViewContextMenus(Sources sources) : sources_(std::move(sources)) {
  if (!sources_.caption)
    sources_.caption = [](int id) { return Common::LocalizationManager::Instance().LoadStringById(id); };
  if (!sources_.keyText)
    sources_.keyText = [](const std::wstring& key) { return Common::LocalizationManager::Instance().GetString(key); };
  if (!sources_.enabled)
    sources_.enabled = [](int id) {
      const auto action = Command::ActionRegistry::Get(id);
      if (!action) return false;
      action->Refresh(Command::EmptyParams);
      return action->IsEnabled();
    };
}

ContextMenu ViewContextMenus::Build(const ContextMenuState& s) const {
  ContextMenu result;
  Builder b(sources_, result.menu);
  const bool commentsShown = !s.commentsHidden;
  // The signature field's and the edited field's menus come before the tool's own.
  const bool fieldMenu = s.hit == ContextHit::kSignatureField || s.hit == ContextHit::kFieldText;
  if (s.tool == Command::Tool::kHand && !fieldMenu) {
    b.Item(CommandId::kZoomIn);
    b.Item(CommandId::kZoomOut);
    if (!s.pageFlip) {
      b.Item(CommandId::kFlipper, true);
      b.Item(CommandId::kFullscreen);
    } else {
      b.Item(CommandId::kFullscreen, true);
    }
    if (s.page >= 0) {
      b.Keyed(CommandId::kLeftRotate, L"Rotate page clockwise", true);
      b.Keyed(CommandId::kRightRotate, L"Rotate page counter clockwise");
    }
    b.Item(CommandId::kPrintFile, true);
    b.Item(CommandId::kDocumentProperties, true);
    return result;
  }
  if (s.tool == Command::Tool::kSelectText && !fieldMenu) {
    b.Item(CommandId::kCopy, false, s.textHit);
    b.Item(CommandId::kCopyTextAsTable, false, s.textHit);
    b.Keyed(CommandId::kSelectAllText, L"IDS_SELECT_ALL_TEXT", true);
    b.Keyed(CommandId::kDeSelectAllText, L"IDS_DESELECT_ALL_TEXT");
    if (!s.hideMode) b.ColorMenus(true, s.textHit);
    return result;
  }
  switch (s.hit) {
    case ContextHit::kLink: b.Item(CommandId::kLinkDelete); break;
    case ContextHit::kStamp:
      b.Item(CommandId::kStampShowPopup);
      b.Item(CommandId::kStampDelete);
      if (s.offerSaveDynamic) b.Item(CommandId::kStampSaveDynamic);
      break;
    case ContextHit::kInk:
      b.Item(CommandId::kPencilPopup);
      b.Item(CommandId::kPencilDelete);
      break;
    case ContextHit::kNote:
      b.Item(CommandId::kStickerPopup);
      b.Item(CommandId::kStickerDelete);
      break;
    case ContextHit::kShape:
      b.Item(CommandId::kEllipsePopup);
      b.Keyed(CommandId::kEllipseDelete, L"IDS_DELETE");
      break;
    case ContextHit::kTextMarkup:
      if (!commentsShown) break;
      b.Item(CommandId::kHighlightPopup, true);
      b.Item(CommandId::kHighlightDelete);
      break;
    case ContextHit::kCaretAnnotation:
      if (!commentsShown) break;
      b.Captioned(CommandId::kCaretPopup, CommandId::kHighlightPopup, true);
      b.Keyed(CommandId::kCaretDelete, L"IDS_DELETE");
      break;
    case ContextHit::kSignatureField:
      if (s.tool == Command::Tool::kEdit) {
        if (!s.signedField) b.Item(CommandId::kImportSignature);
        b.Item(CommandId::kDeleteSignature);
        b.Item(CommandId::kShowSignatureProperties, true);
      } else if (s.verifiable) {
        b.Item(CommandId::kValidateSignature);
        b.Item(CommandId::kViewSignedVersion);
        b.Item(CommandId::kCompareSignedVersion);
      }
      break;
    case ContextHit::kFormField:
      b.Item(CommandId::kCut);
      b.Item(CommandId::kCopy);
      break;
    case ContextHit::kFieldText:
      b.Item(CommandId::kCut);
      b.Item(CommandId::kCopy);
      b.PasteItem();
      break;
    case ContextHit::kImage:
      b.Item(CommandId::kCut);
      b.Item(CommandId::kCopy);
      b.Item(CommandId::kCopyOriginalImage);
      b.PasteItem();
      b.Item(CommandId::kSetClip, true);
      b.Item(CommandId::kRecognizeImage, true);
      b.Item(CommandId::kMoveFront, true);
      b.Item(CommandId::kMoveBack);
      if (commentsShown) b.Item(CommandId::kLinkObject, true);
      b.Item(CommandId::kCustomResolution, true);
      b.HeaderItems();
      break;
    case ContextHit::kVector:
      b.Item(CommandId::kSetClip, true);
      b.Item(CommandId::kMoveFront, true);
      b.Item(CommandId::kMoveBack);
      b.Keyed(CommandId::kDeleteVectorImage, L"IDS_DELETE", true);
      break;
    case ContextHit::kMultiSelection:
      b.Item(CommandId::kCut);
      b.Item(CommandId::kCopy);
      b.Item(CommandId::kCopyTextAsTable);
      b.PasteItem();
      if (commentsShown) b.Item(CommandId::kLinkObject, true);
      if (!s.withoutHeaders) b.HeaderItems();
      break;
    case ContextHit::kText:
      b.Item(CommandId::kCut);
      b.Item(CommandId::kCopy);
      b.Item(CommandId::kCopyTextAsTable);
      b.PasteItem();
      b.Keyed(CommandId::kSelectAllText, L"IDS_SELECT_ALL_TEXT", true);
      b.Keyed(CommandId::kDeSelectAllText, L"IDS_DESELECT_ALL_TEXT");
      b.Item(CommandId::kMergeTextBlocks, true);
      b.Item(CommandId::kSplitTextBlock);
      if (commentsShown) b.Item(CommandId::kLinkObject, true);
      b.HeaderItems();
      if (!s.hideMode) b.ColorMenus(false, true);
      break;
    case ContextHit::kEmptyPage:
      b.PasteItem();
      b.Keyed(CommandId::kInsertImage, L"Insert Image", true);
      b.Keyed(CommandId::kPopupMenuAddText, L"Add Text", true);
      b.Keyed(CommandId::kPopupMenuAddNote, L"Add Notes");
      b.Keyed(CommandId::kPopupMenuAddLink, L"Add Link");
      // The page commands carry the page under the pointer.
      result.page = s.page;
      for (const int id : {CommandId::kMovePage, CommandId::kInsertPage, CommandId::kExtractPages,
                           CommandId::kDeletePage, CommandId::kRotatePage, CommandId::kPageBackground,
                           CommandId::kPageNumber, CommandId::kPageSizeSetup, CommandId::kPageMarginSetup})
        b.Item(id, id == CommandId::kMovePage || id == CommandId::kPageNumber);
      b.Keyed(CommandId::kRecognizePageRange, L"IDS_USE_OCR_FOR_CONVERTER", true);
      break;
    case ContextHit::kNothing: break;
  }
  return result;
}

}  // namespace Tools
