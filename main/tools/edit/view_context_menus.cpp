#include "main/tools/edit/view_context_menus.h"

#include <utility>

#include "common/localization/localization_manager.h"
#include "main/command/actions/action.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"

namespace Tools {

namespace {

// Command ids of the menus.
enum MenuCommand : int {
  kCopy = CommandId::kCopy,
  kCut = CommandId::kCut,
  kPaste = CommandId::kPaste,
  kPopupPaste = CommandId::kPopupPaste,
  kPrint = CommandId::kPrintFile,
  kFlipper = CommandId::kFlipper,
  kFullscreen = CommandId::kFullscreen,
  kZoomIn = CommandId::kZoomIn,
  kZoomOut = CommandId::kZoomOut,
  kHighlight = CommandId::kHighlight,
  kHighlightColor = CommandId::kHighlightColorButton,
  kHighlightSelector = CommandId::kHighlightColorGrid,
  kRotateLeft = CommandId::kLeftRotate,
  kRotateRight = CommandId::kRightRotate,
  kInsertPage = CommandId::kInsertPage,
  kMovePage = CommandId::kMovePage,
  kDeletePage = CommandId::kDeletePage,
  kInsertImage = CommandId::kInsertImage,
  kRotatePage = CommandId::kRotatePage,
  kCopyOriginalImage = CommandId::kCopyOriginalImage,
  kDocumentProperties = CommandId::kDocumentProperties,
  kRecognize = CommandId::kRecognizeImage,
  kMoveFront = CommandId::kMoveFront,
  kMoveBack = CommandId::kMoveBack,
  kCopyAsTable = CommandId::kCopyTextAsTable,
  kLinkObject = CommandId::kLinkObject,
  kHighlightPopup = CommandId::kHighlightPopup,
  kHighlightDelete = CommandId::kHighlightDelete,
  kExtractPages = CommandId::kExtractPages,
  kCustomResolution = CommandId::kCustomResolution,
  kLinkDelete = CommandId::kLinkDelete,
  kStampPopup = CommandId::kStampShowPopup,
  kStampDelete = CommandId::kStampDelete,
  kValidateSignature = CommandId::kValidateSignature,
  kViewSignedVersion = CommandId::kViewSignedVersion,
  kCompareSignedVersion = CommandId::kCompareSignedVersion,
  kSignatureProperties = CommandId::kShowSignatureProperties,
  kDeleteSignature = CommandId::kDeleteSignature,
  kClipping = CommandId::kSetClip,
  kHeaderRetain = CommandId::kHeaderRetain,
  kPageBackground = CommandId::kPageBackground,
  kPencilPopup = CommandId::kPencilPopup,
  kPencilDelete = CommandId::kPencilDelete,
  kStickerPopup = CommandId::kStickerPopup,
  kStickerDelete = CommandId::kStickerDelete,
  kMergeBlocks = CommandId::kMergeTextBlocks,
  kSplitBlock = CommandId::kSplitTextBlock,
  kPageSize = CommandId::kPageSizeSetup,
  kPageMargins = CommandId::kPageMarginSetup,
  kPageNumber = CommandId::kPageNumber,
  kPolylinePopup = CommandId::kEllipsePopup,
  kPolylineDelete = CommandId::kEllipseDelete,
  kStampSaveDynamic = CommandId::kStampSaveDynamic,
  kRecognizeRange = CommandId::kRecognizePageRange,
  kSelectAll = CommandId::kSelectAllText,
  kCreateHeader = CommandId::kCreateHeader,
  kAllPagesHeader = CommandId::kCreateAllPagesHeader,
  kOddEvenHeader = CommandId::kCreateOddEvenPagesHeader,
  kUnderline = CommandId::kUnderline,
  kUnderlineColor = CommandId::kUnderlineColorButton,
  kUnderlineSelector = CommandId::kUnderlineColorGrid,
  kStrikeOut = CommandId::kStrikeOut,
  kStrikeOutColor = CommandId::kStrikeOutColorButton,
  kStrikeOutSelector = CommandId::kStrikeOutColorGrid,
  kImportSignature = CommandId::kImportSignature,
  kDeselectAll = CommandId::kDeSelectAllText,
  kAddNote = CommandId::kPopupMenuAddNote,
  kAddText = CommandId::kPopupMenuAddText,
  kAddLink = CommandId::kPopupMenuAddLink,
  kDeleteVector = CommandId::kDeleteVectorImage,
  kCaretPopup = CommandId::kCaretPopup,
  kCaretDelete = CommandId::kCaretDelete,
};

}  // namespace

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
  void PasteItem() { Captioned(kPopupPaste, kPaste); }
  void HeaderItems() {
    auto popup = std::make_shared<Platform::Ui::Menu>();
    Builder inner(sources_, *popup);
    inner.Item(kAllPagesHeader);
    inner.Item(kOddEvenHeader);
    if (!menu_.Items().empty()) menu_.AppendSeparator();
    menu_.AppendSubmenu(sources_.caption(kCreateHeader), std::move(popup), sources_.enabled(kCreateHeader));
    Item(kHeaderRetain);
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
    ColorItems(kHighlight, L"IDS_HIGHLIGHT_TEXT", kHighlightColor, kHighlightSelector, firstGroup, enabled);
    ColorItems(kUnderline, L"IDS_UNDERLINE_TEXT", kUnderlineColor, kUnderlineSelector, false, enabled);
    ColorItems(kStrikeOut, L"IDS_STRIKEOUT_TEXT", kStrikeOutColor, kStrikeOutSelector, false, enabled);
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
    b.Item(kZoomIn);
    b.Item(kZoomOut);
    if (!s.pageFlip) {
      b.Item(kFlipper, true);
      b.Item(kFullscreen);
    } else {
      b.Item(kFullscreen, true);
    }
    if (s.page >= 0) {
      b.Keyed(kRotateLeft, L"Rotate page clockwise", true);
      b.Keyed(kRotateRight, L"Rotate page counter clockwise");
    }
    b.Item(kPrint, true);
    b.Item(kDocumentProperties, true);
    return result;
  }
  if (s.tool == Command::Tool::kSelectText && !fieldMenu) {
    b.Item(kCopy, false, s.textHit);
    b.Item(kCopyAsTable, false, s.textHit);
    b.Keyed(kSelectAll, L"IDS_SELECT_ALL_TEXT", true);
    b.Keyed(kDeselectAll, L"IDS_DESELECT_ALL_TEXT");
    if (!s.hideMode) b.ColorMenus(true, s.textHit);
    return result;
  }
  switch (s.hit) {
    case ContextHit::kLink: b.Item(kLinkDelete); break;
    case ContextHit::kStamp:
      b.Item(kStampPopup);
      b.Item(kStampDelete);
      if (s.offerSaveDynamic) b.Item(kStampSaveDynamic);
      break;
    case ContextHit::kInk:
      b.Item(kPencilPopup);
      b.Item(kPencilDelete);
      break;
    case ContextHit::kNote:
      b.Item(kStickerPopup);
      b.Item(kStickerDelete);
      break;
    case ContextHit::kShape:
      b.Item(kPolylinePopup);
      b.Keyed(kPolylineDelete, L"IDS_DELETE");
      break;
    case ContextHit::kTextMarkup:
      if (!commentsShown) break;
      b.Item(kHighlightPopup, true);
      b.Item(kHighlightDelete);
      break;
    case ContextHit::kCaretAnnotation:
      if (!commentsShown) break;
      b.Captioned(kCaretPopup, kHighlightPopup, true);
      b.Keyed(kCaretDelete, L"IDS_DELETE");
      break;
    case ContextHit::kSignatureField:
      if (s.tool == Command::Tool::kEdit) {
        if (!s.signedField) b.Item(kImportSignature);
        b.Item(kDeleteSignature);
        b.Item(kSignatureProperties, true);
      } else if (s.verifiable) {
        b.Item(kValidateSignature);
        b.Item(kViewSignedVersion);
        b.Item(kCompareSignedVersion);
      }
      break;
    case ContextHit::kFormField:
      b.Item(kCut);
      b.Item(kCopy);
      break;
    case ContextHit::kFieldText:
      b.Item(kCut);
      b.Item(kCopy);
      b.PasteItem();
      break;
    case ContextHit::kImage:
      b.Item(kCut);
      b.Item(kCopy);
      b.Item(kCopyOriginalImage);
      b.PasteItem();
      b.Item(kClipping, true);
      b.Item(kRecognize, true);
      b.Item(kMoveFront, true);
      b.Item(kMoveBack);
      if (commentsShown) b.Item(kLinkObject, true);
      b.Item(kCustomResolution, true);
      b.HeaderItems();
      break;
    case ContextHit::kVector:
      b.Item(kClipping, true);
      b.Item(kMoveFront, true);
      b.Item(kMoveBack);
      b.Keyed(kDeleteVector, L"IDS_DELETE", true);
      break;
    case ContextHit::kMultiSelection:
      b.Item(kCut);
      b.Item(kCopy);
      b.Item(kCopyAsTable);
      b.PasteItem();
      if (commentsShown) b.Item(kLinkObject, true);
      if (!s.withoutHeaders) b.HeaderItems();
      break;
    case ContextHit::kText:
      b.Item(kCut);
      b.Item(kCopy);
      b.Item(kCopyAsTable);
      b.PasteItem();
      b.Keyed(kSelectAll, L"IDS_SELECT_ALL_TEXT", true);
      b.Keyed(kDeselectAll, L"IDS_DESELECT_ALL_TEXT");
      b.Item(kMergeBlocks, true);
      b.Item(kSplitBlock);
      if (commentsShown) b.Item(kLinkObject, true);
      b.HeaderItems();
      if (!s.hideMode) b.ColorMenus(false, true);
      break;
    case ContextHit::kEmptyPage:
      b.PasteItem();
      b.Keyed(kInsertImage, L"Insert Image", true);
      b.Keyed(kAddText, L"Add Text", true);
      b.Keyed(kAddNote, L"Add Notes");
      b.Keyed(kAddLink, L"Add Link");
      // The page commands carry the page under the pointer.
      result.page = s.page;
      for (const int id : {kMovePage, kInsertPage, kExtractPages, kDeletePage, kRotatePage, kPageBackground,
                           kPageNumber, kPageSize, kPageMargins})
        b.Item(id, id == kMovePage || id == kPageNumber);
      b.Keyed(kRecognizeRange, L"IDS_USE_OCR_FOR_CONVERTER", true);
      break;
    case ContextHit::kNothing: break;
  }
  return result;
}

}  // namespace Tools
