// Text editing at the document's caret: placing it with the edit tool, typing, deleting and
// moving it by keys, a new text block with the type-text tool, the transformer kept over the
// caret's block and the view kept on the caret; and the addresses written in page text.

#include <algorithm>
#include <cmath>

#include "common/product_name.h"
#include "core/content/elements/page_element.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/objects/base/core_exception.h"
#include "core/page/actions/action_page.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "core/text/text_position.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/edits/content/content_edits.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/edit/quick_finder.h"
#include "main/tools/edit/text_block_build_mng.h"
#include "main/tools/edit/text_link_handler.h"
#include "main/tools/headers_footers/colontitle_commit.h"
#include "main/tools/headers_footers/colontitle_multi_transformer.h"
#include "main/tools/headers_footers/colontitle_text_transformer.h"
#include "main/tools/page_content_services.h"
#include "main/tools/transform/text_block_transformer.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"
#include "platform/ui/input_event.h"

namespace Tools {

namespace {

// The operations here act on the caret that Caret() finds, which counts as editing text while it
// is bound to a container and has a position. PlaceCaret and StartTextAt bring it into that state
// and EndTextEditing takes it out. Typing, deleting and pasting end in AfterTextChange, key moves
// in AfterCaretMove; both rebuild the transformer from the caret's position, then scroll, then
// update the drawn caret. Header and footer text lives in a container of its own, so shownPage_
// and the transformer carry the page on which the view shows it.
constexpr int kModifyContent = Command::Permission::kModifyContents;
constexpr char32_t kEscape = 0x1B;
constexpr char32_t kCarriageReturn = 0x0D;

// The item of the document's headers and footers whose text holds the phrase; null for page text.
std::shared_ptr<Core::Colontitle> ItemOf(Core::Document* document, const Core::CPhrase* phrase) {
  // A null document or phrase simply gives no item, so callers can pass the result of a failed hit
  // test straight in.
  Core::CoreColontitleMng* items = document && phrase ? Core::CoreColontitleMng::Of(*document) : nullptr;
  return items ? items->FindColontitle(phrase) : nullptr;
}

}  // namespace

// The document comes from the content services, or from the annotation services when those give
// none. The result is null without a document or when its caret is not a CCaret, so callers test
// it before use.
Core::CCaret* EditTools::Caret() const {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (!document && annotations_) document = annotations_->GetDocument();
  return document ? dynamic_cast<Core::CCaret*>(&document->GetCaret()) : nullptr;
}

// Being bound is not enough: a caret can have a container and still no position in it. Code that
// reads GetPosition() or the current page checks this first.
bool EditTools::IsTextEditing() const {
  const Core::CCaret* caret = Caret();
  return caret && caret->GetBoundContainer() && caret->HasPosition();
}

// Gives -1 when no text is edited. A result of 0 or more therefore also proves that Caret() is not
// null, which GetCaretLine and ScrollCaretIntoView rely on.
int EditTools::CaretPage() const {
  if (!IsTextEditing()) return -1;
  // A header or footer's text lies on its own page; the view shows it on the transformer's.
  if (const auto* item = dynamic_cast<const ColontitleTextTransformer*>(transformer_.get()))
    return item->GetPageIndex();
  return Caret()->GetCurrentPageIndex();
}

// Takes the caret's two ends in page coordinates and converts them for the visible page. The
// points mean something only when the result is true: if the page is not visible, they may already
// have been overwritten with page coordinates.
bool EditTools::GetCaretLine(Math::Point& top, Math::Point& bottom) {
  Core::CCaret* caret = Caret();
  const int page = CaretPage();
  if (!view_ || page < 0 || !caret->GetCaretLine(top, bottom)) return false;
  const auto info = view_->GetPageManager().GetVisiblePage(page);
  if (!info) return false;
  top = view_->PageToView(*info, top, true);
  bottom = view_->PageToView(*info, bottom, true);
  return true;
}

// The point handed back is the bottom end of the caret line; the top end is dropped.
bool EditTools::GetCaretPoint(Math::Point& viewPoint) {
  Math::Point top;
  if (!GetCaretLine(top, viewPoint)) return false;
  return true;
}

bool EditTools::IsColontitleText(int index, const Math::Point& pagePoint) const {
  Core::CCaret* caret = Caret();
  Core::Document* document = caret ? &caret->GetDocument() : nullptr;
  Core::Page* page = LoadedPage(document, index);
  if (!page) return false;
  Core::PageElement* hit = nullptr;
  // The kind is tested before the cast below, since static_cast itself checks nothing.
  if (!page->HitTest(pagePoint, &hit) || !hit || hit->GetKind() != Core::EPEK_Phrase) return false;
  return ItemOf(document, static_cast<Core::CPhrase*>(hit)) != nullptr;
}

// Puts the caret at the character under a page point, switching text containers when the point
// falls in other text than before. With extend the selection grows to the new place, but only
// within the same container. Returns false, with the caret left as it was, if the page has no
// usable text at the point.
bool EditTools::PlaceCaret(int index, const Math::Point& pagePoint, bool extend) {
  Core::CCaret* caret = Caret();
  Core::Document* document = caret ? &caret->GetDocument() : nullptr;
  Core::Page* page = LoadedPage(document, index);
  // The text blocks have to be built before the container is asked for a position, because a
  // TextPosition is expressed in blocks and symbols.
  if (!view_ || !page || !TextBlockBuildMng(*page).Run()) return false;
  Core::PageElement* hit = nullptr;
  page->HitTest(pagePoint, &hit);
  const auto* phrase = hit && hit->GetKind() == Core::EPEK_Phrase ? static_cast<Core::CPhrase*>(hit) : nullptr;
  // A header or footer's text: the caret walks the item's own page.
  const std::shared_ptr<Core::Colontitle> item = ItemOf(document, phrase);
  const Core::PageContainer* container = item ? LayoutContainer(document, item.get()) : &caret->GetPageContainer();
  if (!container) return false;
  // An item's text sits on the first page of its own layout, so the hit test there uses 0,
  // whatever document page was pressed.
  const int textPage = item ? 0 : index;
  Core::TextPosition target = container->HitTest(textPage, pagePoint);
  if (target.IsEnd()) return false;
  // Past the middle of a character the caret stands after it.
  if (const Core::Symbol* symbol = target.GetSymbol()) {
    // The point is brought into the block's own coordinates to match the symbol's rectangle. With
    // a rectangle from 100 to 110 the middle is 105: a press at 107 moves the target to the next
    // symbol, one at exactly 105 stays before this one.
    Core::Page::ContentLock lock(*target.GetPage());
    const Math::Rectangle rect = symbol->GetRect();
    const Math::Point local = target.GetTextBlock()->FromPage(pagePoint);
    if (local.x > (rect.left + rect.right) / 2) target.NextSymbol();
  }
  if (caret->GetBoundContainer() != container) {
    // Another text container: the old selection goes, the new one starts unselected.
    if (caret->GetBoundContainer()) caret->Detach();
    // Binding starts with the page container in both cases; an item's container then replaces it.
    // A selection cannot span two containers, which is why extend is dropped here.
    caret->BindPageContainer();
    if (container != &caret->GetPageContainer()) caret->SetBoundContainer(container);
    extend = false;
  }
  // Binding is checked by its outcome, since the target belongs to this container and must not be
  // given to a caret bound to another.
  if (caret->GetBoundContainer() != container) return false;
  // Remembered before the transformer is synced below: for an item's text the caret's own page
  // index says nothing about the page pressed.
  shownPage_ = index;
  // The extend state has to be settled before MoveTo, which either stretches the selection from
  // its anchor or starts afresh.
  if (extend)
    caret->SetExtendSelection();
  else
    caret->ClearExtendSelection();
  caret->SetSelectionHighlight(false);
  caret->MoveTo(target);
  caret->ShowSelection();
  if (!extend) caret->ClearExtendSelection();
  SyncTextTransformer();
  view_->UpdateCaret();
  view_->RefreshCommands({CommandId::kFontGrow, CommandId::kFontShrink});
  return true;
}

// Releases the caret from its container, after which IsTextEditing() is false. A caret drag is
// ended even when there is no bound caret; the transformer is left alone.
void EditTools::EndTextEditing() {
  caretDrag_ = false;
  Core::CCaret* caret = Caret();
  if (!caret || !caret->GetBoundContainer()) return;
  caret->ClearExtendSelection();
  caret->Detach();
  if (view_) {
    view_->UpdateCaret();
    view_->Invalidate();
  }
}

// Runs one edit and tells whether it recorded a step. For page text that is all; for a header or
// footer the step is taken back out of the edits and passed to CommitColontitleItemStep with its
// item and page. An exception from the edit passes through before anything is committed, which
// Char relies on for missing fonts.
bool EditTools::EditCaretText(const std::function<void()>& edit) {
  Core::CCaret* caret = Caret();
  if (!caret) return false;
  Core::Document& document = caret->GetDocument();
  // The item whose text is edited: the shown header/footer transformer's, else the caret's.
  std::shared_ptr<Core::Colontitle> item;
  if (const auto* text = dynamic_cast<const ColontitleTextTransformer*>(transformer_.get()))
    item = text->GetItem();
  else if (const auto* several = dynamic_cast<const ColontitleMultiTransformer*>(transformer_.get()))
    item = several->GetItem();
  else if (IsTextEditing())
    item = ItemOf(&document, caret->GetPosition().GetPhrase());
  Documents::Edits::ContentEdits edits(document);
  const Documents::Edits::ContentEdits::Mark before = edits.GetMark();
  edit();
  const bool recorded = edits.RecordedOneStepSince(before);
  if (!item || !recorded) return recorded;
  // The page the user sees the item on: the transformer's while there is one, else the page last
  // pressed.
  const int shown = transformer_ ? transformer_->GetPageIndex() : shownPage_;
  CommitColontitleItemStep(&document, item, shown, edits.TakeLast());
  return true;
}

// Returns true when the edit must stop, having told the user why. As it opens a message box,
// callers put it last among their checks, so that it appears only when an edit would otherwise go
// ahead.
bool EditTools::RefusedInPlacedText(const Core::CCaret& caret) {
  if (!caret.IsInPlacedText()) return false;
  Message::Show(Common::kProductNameW,
                Dialogs::DialogText(L"ID_TYPE_IN_PLACED_TEXT",
                                    L"This text belongs to a form drawn on the page and cannot be edited here."),
                Message::Id::Ok, Message::Icon::Information);
  return true;
}

// Replaces the transformer with a new one for the block the caret is in now, of the kind that fits
// page text or header and footer text. It does nothing while no text is edited, so an earlier
// transformer then stays.
void EditTools::SyncTextTransformer() {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret || !IsTextEditing()) return;
  Core::Document* document = &caret->GetDocument();
  const Core::TextPosition& position = caret->GetPosition();
  const std::shared_ptr<Core::Colontitle> item = ItemOf(document, position.GetPhrase());
  int page = caret->GetCurrentPageIndex();
  if (item) {
    // Shown where the press was made (the item's own page is no page of the list).
    page = shownPage_ >= 0 ? shownPage_ : view_->GetCurrentPage() - 1;
  }
  const int block = position.GetBlockIndex();
  std::unique_ptr<Transformer> transformer;
  if (item)
    transformer = std::make_unique<ColontitleTextTransformer>(document, item, page, block);
  else
    transformer = std::make_unique<TextBlockTransformer>(document, page, block);
  SetTransformer(std::move(transformer));
  // Activation goes through transformer_, so it has to follow SetTransformer.
  transformer_->SetActive(true);
  // The page is part of the key because block numbers repeat from page to page: block 2 of page 0
  // and block 2 of page 1 are different blocks.
  if (std::make_pair(page, block) != lastBlock_) {
    lastBlock_ = {page, block};
    // The warning was about the block the caret left.
    view_->SetMissingFontWarning(false);
  }
  view_->RefreshCommands({CommandId::kHighlight, CommandId::kUnderline, CommandId::kStrikeOut});
  view_->Invalidate();
}

// Returns true if the view was moved, false if the caret was already in view or has no line to
// show. A page that is not visible is brought up at the caret's top; otherwise the view scrolls
// just by the missing distance.
bool EditTools::ScrollCaretIntoView() {
  Core::CCaret* caret = Caret();
  const int page = CaretPage();
  Math::Point top;
  Math::Point bottom;
  if (!view_ || page < 0 || !caret->GetCaretLine(top, bottom)) return false;
  View::PageManager& pages = view_->GetPageManager();
  if (!pages.IsPageVisible(page)) {
    view_->ShowPagePoint(page, top, false);
    return true;
  }
  const Math::Point client = view_->GetClientSize();
  const Math::Point a = view_->PageToView(page, top, true);
  const Math::Point b = view_->PageToView(page, bottom, true);
  const float width = client.x;
  const float height = client.y;
  // Coordinates are cut to whole pixels before the margin is applied. At x 3.7 the shift is 3 - 15
  // = -12, to the left; in a view 800 wide, x 790.6 gives 790 - 800 + 15 = 5, to the right.
  int dx = 0;
  if (a.x < 15)
    dx = static_cast<int>(std::trunc(a.x)) - 15;
  else if (a.x > width - 15)
    dx = static_cast<int>(std::trunc(a.x) - width) + 15;
  // The caret's top end need not have the smaller y in view coordinates, so the two ends are
  // sorted first.
  const float upper = std::min(a.y, b.y);
  const float lower = std::max(a.y, b.y);
  int dy = 0;
  if (upper < 10)
    dy = static_cast<int>(std::trunc(upper)) - 10;
  else if (lower > height - 15)
    dy = static_cast<int>(std::trunc(lower) - height) + 10;
  if (dx == 0 && dy == 0) return false;
  view_->InvalidateAnnotations(false);
  pages.ScrollBy(dx, dy);
  view_->GetHost().RelayoutViews();
  view_->Relayout();
  return true;
}

// Follows an edit that was really made: it marks page and document as modified and refreshes what
// shows the text. The caret is updated last, since both the new transformer and the scrolling can
// change where it is drawn.
void EditTools::AfterTextChange() {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret) return;
  Core::Document& document = caret->GetDocument();
  // Read before SyncTextTransformer replaces the transformer, from which the page of a header or
  // footer is taken.
  const int page = CaretPage();
  if (Core::IDocumentPage* shown = page >= 0 ? Core::PageOf(&document, page) : nullptr) shown->SetModified(true);
  document.OnModified();
  view_->NotifyCommands(CommandId::kEditGroup);
  view_->RefreshCommands({CommandId::kSaveFile});
  SyncTextTransformer();
  ScrollCaretIntoView();
  view_->GetHost().RelayoutViews();
  view_->UpdateCaret();
}

// The counterpart of AfterTextChange for a caret that only moved: nothing is marked as modified,
// but the text properties shown by the host are brought up to date.
void EditTools::AfterCaretMove() {
  if (!view_) return;
  SyncTextTransformer();
  ScrollCaretIntoView();
  view_->GetHost().RelayoutViews();
  view_->UpdateCaret();
  view_->RefreshCommands({CommandId::kFontGrow, CommandId::kFontShrink});
  view_->GetHost().ShowCaretTextProperties();
}

// Offers the character to the form field first and types it into page text only if no field took
// it. The checks run from the silent ones to those that may speak to the user, so a character that
// could not be typed anyway raises no message.
void EditTools::Char(char32_t character) {
  if (!view_) return;
  // The select-text tool types nothing; Escape is no text.
  if (view_->GetTool() == View::DocumentView::kSelectText || character == kEscape) return;
  View::ViewHost& host = view_->GetHost();
  bool missingFont = false;
  if (view_->GetAnnotationManager(View::GUIAnnotationsManager::kWidget).OnChar(character, missingFont)) {
    host.RelayoutViews();
    view_->RefreshCommands({CommandId::kSaveFile});
    return;
  }
  if (missingFont) view_->SetMissingFontWarning(true);
  // The hand tool fills forms but never types over the page text it selected.
  if (view_->GetTool() == View::DocumentView::kHand) return;
  Core::CCaret* caret = Caret();
  if (!caret || !caret->GetDocument().IsLoaded()) return;
  // Control characters are no text: Tab (0x09) and Backspace (0x08) stop here, while a carriage
  // return goes on to the caret.
  if (character < 0x20 && character != kCarriageReturn) return;
  if (!view_->GetCaret().IsActive() || !IsTextEditing()) return;
  if (!host.IsAllowed(kModifyContent, true)) return;
  if (RefusedInPlacedText(*caret)) return;
  bool typed = false;
  try {
    typed = EditCaretText([caret, character] { caret->TypeCharacter(character); });
  } catch (const Core::AbsentProperSystemFontException&) {
    // No installed font shows the character: nothing was typed, the message bar tells why.
    view_->SetMissingFontWarning(true);
    return;
  }
  if (typed) AfterTextChange();
}

// IsTextEditing() has to come before the placed-text check, which looks at the caret's text.
// Without a recorded step, as when there was nothing to delete, the document is not marked as
// modified.
void EditTools::DeleteBackward() {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret || !IsTextEditing() || RefusedInPlacedText(*caret)) return;
  if (EditCaretText([caret] { caret->DeleteBackward(); })) AfterTextChange();
}

void EditTools::DeleteForward() {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret || !IsTextEditing() || RefusedInPlacedText(*caret)) return;
  if (EditCaretText([caret] { caret->DeleteForward(); })) AfterTextChange();
}

// Returns true when the key is used up, false when there is no view or no text being edited. Moves
// leave the switch by break and share the ending that shows the selection; keys that move nothing
// return from inside it.
bool EditTools::CaretKey(int key, unsigned modifiers) {
  namespace Key = Platform::Ui::VirtualKey;
  if (!view_) return false;
  // Checked before the caret, so without permission these two keys are used up even when no text
  // is being edited.
  if ((key == Key::Back || key == Key::Delete) && !view_->GetHost().IsAllowed(kModifyContent, false)) return true;
  Core::CCaret* caret = Caret();
  if (!caret || !IsTextEditing()) return false;
  if (key == Key::Shift) {
    caret->SetExtendSelection();
    return true;
  }
  const bool ctrl = (modifiers & Platform::Ui::Modifier::Control) != 0;
  const int tool = view_->GetTool();
  const bool textTool = tool == View::DocumentView::kEdit || tool == View::DocumentView::kSelectText;
  // Shift held with the key extends the selection even when its own press went elsewhere.
  if ((modifiers & Platform::Ui::Modifier::Shift) != 0) caret->SetExtendSelection();
  switch (key) {
    case 'D':
      // Ctrl+D drops the selection; D alone is used up here without moving anything.
      if (!ctrl) return true;
      caret->SetSelectionHighlight(false);
      caret->CollapseSelection();
      break;
    case Key::Left:
      if (ctrl)
        caret->MoveWordLeft();
      else
        caret->MoveLeft();
      break;
    case Key::Right:
      if (ctrl)
        caret->MoveWordRight();
      else
        caret->MoveRight();
      break;
    case Key::Up: caret->MoveLineUp(); break;
    case Key::Down: caret->MoveLineDown(); break;
    case Key::Home:
      // Ctrl+Home and Ctrl+End go to the block's ends with the edit and select-text tools. With
      // another tool they move nothing, yet still pass through the common ending.
      if (!ctrl)
        caret->MoveLineStart();
      else if (textTool)
        caret->MoveBlockStart();
      break;
    case Key::End:
      if (!ctrl)
        caret->MoveLineEnd();
      else if (textTool)
        caret->MoveBlockEnd();
      break;
    // Back and Delete also land here when permitted: this method deletes nothing, that is the work
    // of DeleteBackward and DeleteForward.
    default: return true;
  }
  caret->ShowSelection();
  AfterCaretMove();
  return true;
}

// Up goes to the start of the page and down to its end. An extend state set earlier by Shift is
// left in force.
void EditTools::MoveCaretByPage(bool up) {
  Core::CCaret* caret = Caret();
  if (!caret || !IsTextEditing()) return;
  if (up)
    caret->MovePageStart();
  else
    caret->MovePageEnd();
  caret->ShowSelection();
  AfterCaretMove();
}

// Undoes the extend state that CaretKey sets for Shift; until then further moves go on stretching
// the selection.
void EditTools::ClearShiftAnchor() {
  if (Core::CCaret* caret = Caret()) caret->ClearExtendSelection();
}

// Creates an empty text block at the point and leaves the caret in it for typing. New blocks
// belong to page text, so a caret bound to a header or footer is first moved to the page
// container; that change stays even if no block is created and the result is false.
bool EditTools::StartTextAt(int index, const Math::Point& pagePoint) {
  Core::CCaret* caret = Caret();
  Core::Document* document = caret ? &caret->GetDocument() : nullptr;
  Core::Page* page = LoadedPage(document, index);
  if (!view_ || !page || !TextBlockBuildMng(*page).Run()) return false;
  const Core::PageContainer& container = caret->GetPageContainer();
  if (caret->GetBoundContainer() != &container) {
    if (caret->GetBoundContainer()) caret->Detach();
    caret->BindPageContainer();
  }
  const Documents::Edits::ContentEdits edits(*document);
  const Documents::Edits::ContentEdits::Mark before = edits.GetMark();
  caret->CreateTextBlock(container, index, pagePoint);
  // CreateTextBlock reports nothing here, so a recorded step is the sign that the block exists.
  if (!edits.StepRecordedSince(before)) return false;
  // The font controls show what the new text will be typed in.
  view_->GetHost().ShowCaretTextProperties();
  SyncTextTransformer();
  return true;
}

// Returns 0 when a new block was started, otherwise -1. A click while text is being edited, or off
// the pages, starts no block but still switches to edit mode; a refused permission returns before
// that switch.
int EditTools::TypeTextClick(const Math::Point& point) {
  if (!view_) return -1;
  Core::CCaret* caret = Caret();
  int result = -1;
  const auto info = view_->GetPageManager().FindVisiblePage(point);
  if (caret && caret->GetDocument().IsLoaded() && info && !IsTextEditing()) {
    if (!view_->GetHost().IsAllowed(kModifyContent, true)) return -1;
    const Math::Point pagePoint = view_->ViewToPage(*info, point, true);
    if (StartTextAt(info->GetPageIndex(), pagePoint)) {
      view_->Invalidate();
      if (Core::IDocumentPage* page = Core::PageOf(&caret->GetDocument(), info->GetPageIndex()))
        page->SetModified(true);
      caret->GetDocument().OnModified();
      view_->NotifyCommands(CommandId::kEditGroup);
      view_->RefreshCommands({CommandId::kSaveFile});
      result = 0;
    }
  }
  view_->RunCommand(CommandId::kEditMode);
  view_->UpdateCaret();
  return result;
}

void EditTools::DoubleClick(int tool, const Math::Point& point, int page) {
  if (!view_) return;
  const auto info = view_->GetPageManager().GetVisiblePage(page);
  if (!info) return;
  const Math::Point pagePoint = view_->ViewToPage(*info, point, true);
  // A comment under the point opens its pop-up note before any text is selected.
  if (!view_->AreCommentsHidden() && annotations_ && annotations_->OpenCommentAt(pagePoint, page)) return;
  if (tool != View::DocumentView::kEdit && tool != View::DocumentView::kSelectText) return;
  // Extend is false so that the word is selected from a fresh position. Success also means that
  // Caret() is not null for the call below.
  if (!PlaceCaret(page, pagePoint, false)) return;
  // A double click selects the word it lands on.
  Caret()->SelectWord();
  view_->GetHost().ShowCaretTextProperties();
  view_->NotifyCommands(CommandId::kTextGroup);
  view_->NotifyCommands(CommandId::kEditGroup);
  view_->UpdateCaret();
  view_->Invalidate();
}

void EditTools::SelectCaretBlockText() {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret || !IsTextEditing()) return;
  caret->SelectAll();
  AfterCaretMove();
}

// Selects from the first to the last page with text inside the given range, page indexes from 0
// and both ends included. An empty range fails silently; report governs only the message for pages
// without text.
bool EditTools::SelectTextOfPages(int first, int last, bool report) {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret || !caret->GetDocument().IsLoaded() || first > last) return false;
  view_->ClearSelection();
  const Core::PageContainer& pages = caret->GetPageContainer();
  // The walk builds each page's text blocks on its way.
  const int from = pages.NextPageWithText(std::max(first, 0));
  const int to = from > last || from >= caret->GetDocument().GetPageCount() ? -1 : pages.PrevPageWithText(last + 1);
  if (to < from || to < 0) {
    if (report)
      Message::Show(Common::kProductNameW,
                    Dialogs::DialogText(L"ID_SELECT_TEXT_NO_TEXT", L"The selected pages contain no text."),
                    Message::Id::Ok, Message::Icon::Information);
    return false;
  }
  caret->SelectPages(from, to);
  caret->ShowSelection();
  Math::Point top;
  Math::Point bottom;
  if (caret->GetCaretLine(top, bottom) && !view_->GetPageManager().IsPageVisible(caret->GetCurrentPageIndex()))
    view_->ShowPagePoint(caret->GetCurrentPageIndex(), top, false);
  SyncTextTransformer();
  view_->Invalidate();
  view_->NotifyCommands(CommandId::kTextGroup);
  view_->NotifyCommands(CommandId::kEditGroup);
  return true;
}

// Drops the selection but keeps the caret bound, so typing can go on, unlike after EndTextEditing.
void EditTools::DeselectText() {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret || !caret->GetBoundContainer()) return;
  caret->SetSelectionHighlight(false);
  caret->CollapseSelection();
  view_->Invalidate();
}

// The address is overwritten in either case once there is a view and a caret, and is empty when no
// link was found. The link's rectangle is not passed on.
bool EditTools::FindTextLink(const Math::Point& point, std::wstring& address) {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret) return false;
  Math::Rectangle rect;
  address = TextLinkHandler(*view_, caret->GetDocument()).FindLinkAt(point, rect);
  return !address.empty();
}

}  // namespace Tools

namespace Tools {

void EditTools::QuickFind(const Core::QuickFindInfo& info) {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret) return;
  // Created at the first search and then kept, so that the pending state and the new-search flag
  // below refer to the same finder.
  if (!finder_) finder_ = std::make_unique<QuickFinder>(*view_, *this);
  finder_->Start(*caret, info);
}

bool EditTools::IsQuickFindPending() const { return finder_ && finder_->IsPending(); }

void EditTools::SetQuickFindNewSearch(bool newSearch) {
  if (finder_) finder_->SetNewSearch(newSearch);
}

// Brings the caret's text into view after a search. Without frameBlock the transformer is left as
// it was.
void EditTools::ShowFoundText(bool frameBlock) {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret) return;
  Math::Point top;
  Math::Point bottom;
  const int page = caret->GetCurrentPageIndex();
  // Page indexes start at 0 and the view's page number at 1: a hit on page index 4 is on the named
  // page when FindCurrentPage() gives 5.
  if (caret->GetCaretLine(top, bottom)) {
    // A hit on another page than the one the view names is centred, as a reader expects, so the
    // page box names the hit's page; a hit on the same page only scrolls as far as it must.
    if (!view_->GetPageManager().IsPageVisible(page) || view_->FindCurrentPage() != page + 1)
      view_->ShowPagePoint(page, top, true);
    view_->Relayout();
    ScrollCaretIntoView();
  }
  if (frameBlock) SyncTextTransformer();
  view_->UpdateCaret();
  view_->Invalidate();
}

}  // namespace Tools

namespace Tools {

// Returns true when a form field or the page text took the paste. If a character has no font or no
// step was recorded, the result is false and AfterTextChange is not run.
bool EditTools::PasteTextAtCaret(const std::wstring& text) {
  if (!view_ || text.empty()) return false;
  // A field being edited takes the paste itself.
  if (view_->GetAnnotationManager(View::GUIAnnotationsManager::kWidget).Paste()) {
    view_->GetHost().RelayoutViews();
    return true;
  }
  Core::CCaret* caret = Caret();
  if (!caret || !caret->GetDocument().IsLoaded() || !IsTextEditing()) return false;
  if (!view_->GetHost().IsAllowed(kModifyContent, true) || RefusedInPlacedText(*caret)) return false;
  const Documents::Edits::ContentEdits edits(caret->GetDocument());
  const Documents::Edits::ContentEdits::Mark before = edits.GetMark();
  try {
    caret->InsertText(text);
  } catch (const Core::AbsentProperSystemFontException&) {
    view_->SetMissingFontWarning(true);
    return false;
  }
  if (!edits.StepRecordedSince(before)) return false;
  AfterTextChange();
  view_->RefreshCommands({CommandId::kFontGrow, CommandId::kFontShrink});
  return true;
}

bool EditTools::ImportClipboardText(const std::wstring& text) {
  Core::CCaret* caret = Caret();
  Core::Document* document = caret ? &caret->GetDocument() : nullptr;
  Core::Page* page = LoadedPage(document, 0);
  if (!view_ || text.empty() || !page) return false;
  // A new block an inch inside the first page's top-left corner.
  Math::Rectangle box = page->GetCropBox();
  // Normalized first, because the offsets below count on left and top being the true edges and on
  // a positive width and height.
  box.Normalize();
  constexpr float kInch = 72;
  // The inset is limited to a quarter of the page side: a box 612 wide gives min(72, 153) = 72,
  // one 200 wide gives 50, so the start stays inside small pages too.
  if (!StartTextAt(0, Math::Point(box.left + std::min(kInch, box.GetWidth() / 4),
                                  box.top - std::min(kInch, box.GetHeight() / 4))))
    return false;
  try {
    caret->InsertText(text);
  } catch (const Core::AbsentProperSystemFontException&) {
    // No return here, unlike in PasteTextAtCaret: the new block has already been created, so the
    // document has changed and AfterTextChange must still run.
    view_->SetMissingFontWarning(true);
  }
  AfterTextChange();
  return true;
}

}  // namespace Tools
