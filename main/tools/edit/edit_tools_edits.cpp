// The edit group on the edit tool's selection: copy, cut and paste through the clipboard (text,
// images, comments and form fields), the Delete key, bringing to front and sending to back, and
// the context menu's note and text.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "common/product_name.h"
#include "core/annots/annotations/annotation.h"
#include "core/content/elements/bdc_element.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/pages/rotate_page_action.h"
#include "core/page/actions/image_action.h"
#include "core/page/actions/page_layout_action.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "graphics/bitmap.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/edits/content/content_edits.h"
#include "main/tools/annotation_services.h"
#include "main/tools/clipboard/clipboard_helpers.h"
#include "main/tools/clipboard/comment_clipboard.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/edit/image_edits.h"
#include "main/tools/page_content_services.h"
#include "main/tools/transform/multi_selection_transformer.h"
#include "main/tools/transform/vector_image_transformer.h"
#include "main/tools/widget_manager_services.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"

namespace Tools {

namespace {

// Permission codes of the document.
constexpr int kEditsModifyContent = Command::Permission::kModifyContents;
constexpr int kEditsNotes = Command::Permission::kModifyAnnotations;
constexpr int kEditsStamps = Command::Permission::kModifyStamps;
constexpr int kEditsShapes = Command::Permission::kModifyShapes;
constexpr int kEditsInk = Command::Permission::kModifyInk;
// The logo marker: a marked-content sequence without properties that stays behind every object.
constexpr const char* kLogoTag = "KeloPDFLogo";
// A pasted bitmap is placed at this resolution.
constexpr float kPastedDpi = 96;

// Tests the annotation bits of a kind, with kOtherAnnotation accepted by equality beside the mask.
// CanCopy, CanCut and Cut test for a form field before they come here, because a field has its own
// record and its own delete call.
bool IsComment(unsigned kind) {
  return (kind & Transformer::kAnnotationMask) != 0 || kind == Transformer::kOtherAnnotation;
}

// The whole text blocks of a multi-selection that holds nothing else, in reading order; empty for
// any other selection (images and drawings have no text to copy, and are not taken away unseen).
std::vector<Core::CCaret::Range> SelectedBlockTexts(const Transformer* transformer) {
  // The cast of a null or other transformer gives null, so callers may pass whatever is selected.
  // IsEmpty() has to be true while text blocks are present: it answers for the objects other than
  // text, and a single image among the blocks makes the result empty.
  const auto* several = dynamic_cast<const MultiSelectionTransformer*>(transformer);
  if (!several || !several->IsEmpty() || several->GetTextBlocks().empty()) return {};
  return several->GetTextRanges(true);
}

// The permission the Delete key needs for a comment of the kind; 0 for none (links).
int DeletePermission(unsigned kind) {
  // DeleteSelectedObject reads 0 as "ask nothing" and goes straight to the deletion. A kind
  // without a case of its own falls under the permission for notes.
  switch (kind) {
    case Transformer::kTextAnnotation: return kEditsNotes;
    case Transformer::kStampAnnotation: return kEditsStamps;
    case Transformer::kInkAnnotation: return kEditsInk;
    case Transformer::kShapeAnnotation: return kEditsShapes;
    case Transformer::kLinkAnnotation: return 0;
    default: return kEditsNotes;
  }
}

// Marked content comes in two forms, BMC without properties and BDC with them, and an artifact may
// open with either. The kind is tested first because the static casts rely on it.
bool IsArtifact(const Core::PageElement& element) {
  if (element.GetKind() == Core::EPEK_BMC) return static_cast<const Core::BMCElement&>(element).GetTag() == "Artifact";
  if (element.GetKind() == Core::EPEK_BDC) return static_cast<const Core::BDCElement&>(element).GetTag() == "Artifact";
  return false;
}

// Looks at the direct children only, and only at BMC elements: a marker nested in another
// sequence, or a BDC with the same tag, does not count.
bool HasLogoMarker(const Core::PageElementSequence& content) {
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    const Core::PageElement* child = content.GetChild(i);
    if (child->GetKind() == Core::EPEK_BMC && static_cast<const Core::BMCElement*>(child)->GetTag() == kLogoTag)
      return true;
  }
  return false;
}

// The first top-level place an object may be sent back to: behind it stay the background
// artifact and the logo marker, as the page's stacking step places them.
std::size_t FirstMovablePlace(const Core::PageElementSequence& content) {
  // The place after the first artifact, or 0 without one, plus one if the logo marker exists. With
  // children [artifact, A, B] the result is 1; with [artifact, marker, A, B] it is 2; with [A, B]
  // it is 0. The result can equal the number of children, so callers compare it with the count
  // before using it as an index.
  std::size_t place = 0;
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    if (IsArtifact(*content.GetChild(i))) {
      place = i + 1;
      break;
    }
  }
  return HasLogoMarker(content) ? place + 1 : place;
}

// The sequence holding `element` and its index there, searched under the caller's content lock.
Core::PageElementSequence* Holder(Core::PageElementSequence& sequence, const Core::PageElement* element,
                                  std::size_t& index) {
  // Searches depth first and compares addresses, not contents. The result is the innermost
  // sequence that directly holds the element, and `index` is written only when the element is
  // found, so it means nothing after a null result.
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    Core::PageElement* child = sequence.GetChild(i);
    if (child == element) {
      index = i;
      return &sequence;
    }
    if (auto* inner = dynamic_cast<Core::PageElementSequence*>(child))
      if (Core::PageElementSequence* found = Holder(*inner, element, index)) return found;
  }
  return nullptr;
}

// The clipboard's pixels as an image of the core (alpha left out).
std::shared_ptr<Core::Image> ImageOf(const Platform::Ui::ClipboardImage& pixels) {
  // The resolution given here belongs to the bitmap alone; the size on the page is worked out
  // separately by Paste from the same constant.
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>{pixels.width, pixels.height},
                                                   Graphics::PixelFormat::ARGB32, kPastedDpi, kPastedDpi);
  // Rows are packed at four bytes a pixel without padding: a picture 100 pixels wide has rows of
  // 400 bytes. The pixel buffer must therefore hold width times height entries, which
  // FillWithPicture checks before it calls.
  bitmap->CopyFromMemory(nullptr, pixels.pixels.data(), pixels.width * 4, pixels.width * 4);
  return Core::Image::FromBitmap(bitmap);
}

// The record's properties on a new field, in the order the field takes them: the common ones,
// then those of its kind.
void ApplyPastedFieldRecord(const AnnotationClipboardRecord& r, PastedFieldSetters& field) {
  // Runs on a field that already exists on the page. If a setter throws, the exception passes
  // through with the field half set, and PasteFormField then discards it.
  field.SetBorderColor(r.borderColor);
  field.SetBorderWidth(r.borderWidth);
  field.SetBackgroundColor(r.backgroundColor);
  field.SetTransparentBackground(r.noBackground);
  field.SetBorderStyle(r.borderStyle);
  field.SetVisible(r.visible);
  field.SetRotation(r.rotation);
  field.SetTooltip(r.tooltip);
  field.SetHighlightMode(r.highlightMode);
  field.SetFontFamily(r.fontFamily, r.fontEntry);
  field.SetFontModifier(r.fontFace);
  field.SetFontSize(r.fontSize);
  field.SetFontColor(r.fontColor);
  field.SetFieldReadOnly(r.readOnly);
  field.SetNoExport(r.noExport);
  field.SetRequired(r.required);
  // Kinds without a case keep just the common properties set above. An alignment is passed on for
  // text, list and combo fields, not for push buttons.
  switch (r.kind) {
    case AnnotationClipboardRecord::kPushButton:
      // An empty caption or icon is not passed on, so the new button keeps what it was created
      // with.
      if (!r.caption.empty()) field.SetCaption(r.caption);
      if (!r.icon.empty()) field.SetIcon(r.icon, r.scaleWhen, r.scaleHow, r.captionPosition, r.iconFlag);
      break;
    case AnnotationClipboardRecord::kText:
      field.SetPassword(r.password);
      field.SetMultiline(r.multiline);
      field.SetObjectText(r.objectText);
      field.SetValueText(r.valueText);
      field.SetTextObjectNumber(r.textObjectNumber);
      field.SetAlignment(r.alignment);
      break;
    case AnnotationClipboardRecord::kListBox:
    case AnnotationClipboardRecord::kComboBox:
      field.SetAlignment(r.alignment);
      field.SetChoiceValue(r.choiceValue);
      field.SetOptions(r.optionsFirst, r.optionsSecond, r.options);
      break;
    default: break;
  }
}

}  // namespace

// The order of the tests matches the order in which Copy tries its sources: the caret's text, the
// text blocks of a multi-selection, then the active object. A selection in the caret is enough
// with no transformer at all, and text need not be under edit.
bool EditTools::CanCopy() const {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (!view_ || !document || !document->IsLoaded()) return false;
  if (const Core::CCaret* caret = Caret(); caret && caret->HasSelection()) return true;
  // Several objects travel through the clipboard as their text: Cut never takes away what it
  // could not copy.
  if (!SelectedBlockTexts(transformer_.get()).empty()) return true;
  if (!transformer_ || !transformer_->IsActive()) return false;
  const unsigned kind = transformer_->GetKind();
  // Any field may be copied, a signature field too, although its record pastes nothing; CanCut is
  // the stricter one here.
  if (kind == Transformer::kWidgetAnnotation) return widgets_ != nullptr;
  return kind == Transformer::kImage || (IsComment(kind) && annotations_ && annotations_->AnnotationOf(*transformer_));
}

// Stricter than CanCopy, since the source is taken away: no cutting with the select-text tool,
// selected text must be under edit, and signature fields and vector drawings are left out.
bool EditTools::CanCut() const {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  // Without a view the tool counts as select-text, which the next test refuses; one test thus
  // covers both cases.
  const int tool = view_ ? view_->GetTool() : View::DocumentView::kSelectText;
  if (!document || !document->IsLoaded() || tool == View::DocumentView::kSelectText) return false;
  if (const Core::CCaret* caret = Caret();
      caret && caret->HasSelection() && tool != View::DocumentView::kHand && IsTextEditing())
    return true;
  if (!SelectedBlockTexts(transformer_.get()).empty()) return true;
  if (!transformer_ || !transformer_->IsActive()) return false;
  const unsigned kind = transformer_->GetKind();
  if (kind == Transformer::kWidgetAnnotation) {
    // A signature field's record pastes nothing: cutting it would only lose it.
    AnnotationClipboardRecord record;
    // The record is filled on trial, as its kind is what tells a signature field from the others.
    // It is thrown away here, and CopyFormField fills a new one for the clipboard.
    return widgets_ && widgets_->FillRecord(*transformer_, record) &&
           record.kind != AnnotationClipboardRecord::kSignature;
  }
  // A vector drawing has the kind of an image too, so only the type of its transformer tells them
  // apart. CanCopy does not make this distinction.
  return (kind == Transformer::kImage && !dynamic_cast<const VectorImageTransformer*>(transformer_.get())) ||
         (IsComment(kind) && annotations_ && annotations_->AnnotationOf(*transformer_));
}

// Depends on both the clipboard and the tool: text needs an open text edit to go into, while
// pictures and annotation records are placed as objects and need the edit tool.
bool EditTools::CanPaste() const {
  if (!view_) return false;
  const int tool = view_->GetTool();
  switch (GetClipboardContentKind()) {
    case kClipboardText:
      return tool != View::DocumentView::kSelectText && tool != View::DocumentView::kHand && IsTextEditing();
    case kClipboardBitmap:
    case kClipboardMetafile:
    case kClipboardAnnotation: return tool == View::DocumentView::kEdit;
    default: return false;
  }
}

// False means that nothing was put on the clipboard. Copy then goes on to the selected object, and
// Cut keeps the blocks it was about to delete.
bool EditTools::CopySelectedText(bool asTable) {
  Core::CCaret* caret = Caret();
  if (!caret || !caret->GetDocument().IsLoaded()) return false;
  // The caret's selected text, else the text blocks of the multi-selection.
  const std::vector<Core::CCaret::Range> ranges = caret->HasSelection()
                                                      ? std::vector<Core::CCaret::Range>{caret->GetSelectionRange()}
                                                      : SelectedBlockTexts(transformer_.get());
  if (ranges.empty()) return false;
  std::wstring text;
  std::string rtf;
  if (asTable)
    caret->CopySelectionAsTable(ranges, text, rtf);
  else
    caret->CopySelection(ranges, text, rtf);
  // A selection may yield no characters. Stopping here leaves the clipboard's earlier contents in
  // place instead of replacing them with nothing.
  if (text.empty()) return false;
  if (!SetClipboardText(text, rtf)) return false;
  view_->RefreshCommands({CommandId::kPaste, CommandId::kPopupPaste});
  return true;
}

// Text wins over an object that is selected at the same time: the transformer is consulted only if
// no text could be copied.
void EditTools::Copy() {
  if (!CanCopy()) return;
  if (CopySelectedText(false)) return;
  // CanCopy may have said yes because of text alone, so a transformer is not certain at this
  // point.
  if (!transformer_ || !transformer_->IsActive()) return;
  if (transformer_->GetKind() == Transformer::kImage) {
    ImageEdits::CopySelectedImage(*this);
    return;
  }
  if (transformer_->GetKind() == Transformer::kWidgetAnnotation) {
    CopyFormField();
    return;
  }
  CopyComment();
}

// The result matters to Cut, which deletes the field only on true. A negative result of the
// clipboard call counts as failure, and then the paste commands are not refreshed.
bool EditTools::CopyFormField() {
  if (!view_ || !widgets_ || !transformer_ || transformer_->GetKind() != Transformer::kWidgetAnnotation) return false;
  AnnotationClipboardRecord record;
  if (!widgets_->FillRecord(*transformer_, record) || CopySelectionToClipboard(record) < 0) return false;
  view_->RefreshCommands({CommandId::kPaste, CommandId::kPopupPaste});
  return true;
}

bool EditTools::CopyComment() {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  // The page content's document is preferred; the annotations' document serves when there is no
  // content service or it has no document.
  if (!document && annotations_) document = annotations_->GetDocument();
  const auto comment = transformer_ && annotations_ ? annotations_->AnnotationOf(*transformer_) : nullptr;
  if (!document || !comment) return false;
  // Encode takes a list, here with a single comment. If it gives no block the clipboard has not
  // been touched yet.
  const std::optional<std::string> block = CommentClipboard::Encode(*document, {comment});
  if (!block) return false;
  Platform::Ui::ClipboardContent content;
  content.privateData[kAnnotationClipboardFormat] = *block;
  Platform::Ui::Clipboard::Set(content);
  view_->RefreshCommands({CommandId::kPaste, CommandId::kPopupPaste});
  return true;
}

bool EditTools::CopyTextAsTable() { return CopySelectedText(true); }

// CanCut vouches for what is used below without a test: a loaded document, and so content_, and
// either selected text or a transformer. Dropping that call would leave null pointers to be
// followed.
void EditTools::Cut() {
  if (!CanCut()) return;
  Core::Document* document = content_->GetDocument();
  if (Core::CCaret* caret = Caret(); caret && caret->HasSelection() && IsTextEditing()) {
    // Asked before the copy, so that a refused cut changes neither the text nor the clipboard.
    if (RefusedInPlacedText(*caret)) return;
    Copy();
    const Documents::Edits::ContentEdits edits(caret->GetDocument());
    // The mark is taken before the deletion and compared after it: if the history has not moved,
    // nothing was deleted and AfterTextChange has nothing to follow up.
    const Documents::Edits::ContentEdits::Mark before = edits.GetMark();
    caret->DeleteSelection();
    if (edits.PositionMovedSince(before)) AfterTextChange();
    return;
  }
  if (auto* several = dynamic_cast<MultiSelectionTransformer*>(transformer_.get());
      several && !SelectedBlockTexts(several).empty()) {
    // The blocks go only once their text is on the clipboard, in one undo step.
    if (!CopySelectedText(false)) return;
    // The transformer holds the list of blocks, so it deletes them first and is destroyed
    // afterwards. The same order holds for fields and comments below.
    several->DeleteSelected();
    DestroyTransformer();
    view_->RefreshCommands({CommandId::kSaveFile});
  } else if (transformer_->GetKind() == Transformer::kImage) {
    Copy();
    ImageEdits::DeleteSelectedElement(*this, document);
  } else if (transformer_->GetKind() == Transformer::kWidgetAnnotation) {
    // A field goes only once its record is on the clipboard.
    if (CopyFormField() && widgets_->DeleteWidgetOf(*transformer_)) {
      // Once the field is gone, the selection and the properties display must let go of it before
      // the commands are asked about their state again.
      DestroyTransformer();
      if (annotations_) annotations_->ShowInProperties(nullptr);
      view_->NotifyCommands(CommandId::kFormDataGroup);
      view_->NotifyCommands(CommandId::kFieldOrderGroup);
      view_->RefreshCommands({CommandId::kSaveFile});
    }
  } else if (CopyComment() && annotations_->DeleteAnnotationOf(*transformer_)) {
    // A comment goes only once it is on the clipboard.
    DestroyTransformer();
  }
  // Object cuts end here, also when a field or comment could not be copied and was therefore left
  // in place; text cuts have returned earlier.
  view_->GetHost().RelayoutViews();
  view_->UpdateCaret();
}

// `at` is a point in view coordinates, as from a context menu; null means a paste without a
// position. Each kind then picks its own place: a picture the centre of the current page, a form
// field the pointer's position, text the caret.
bool EditTools::Paste(const Math::Point* at) {
  if (!CanPaste()) return false;
  switch (GetClipboardContentKind()) {
    case kClipboardText: return PasteTextAtCaret(GetClipboardText());
    // Only a bitmap leaves the switch and goes on to the code below; the other kinds return from
    // inside it.
    case kClipboardBitmap: break;
    case kClipboardAnnotation: {
      // Comments and a form field's record share the type; the block tells which it holds.
      const std::optional<std::string> block = Platform::Ui::Clipboard::Private(kAnnotationClipboardFormat);
      if (block && CommentClipboard::IsCommentBlock(*block)) return PasteComments(at);
      return PasteFormField(at);
    }
    default: return false;
  }
  const std::optional<Platform::Ui::ClipboardImage> pixels = GetClipboardBitmap();
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (!pixels || !document) return false;
  // The view counts pages from 1, the document from 0. A given point overrides the current page,
  // and a point outside the visible pages ends the paste.
  int index = view_->GetCurrentPage() - 1;
  std::optional<Math::Point> centre;
  if (at) {
    const auto info = view_->GetPageManager().FindVisiblePage(*at);
    if (!info) return false;
    index = info->GetPageIndex();
    centre = view_->ViewToPage(*info, *at, true);
  }
  Core::Page* page = LoadedPage(document, index);
  const std::shared_ptr<Core::Image> image = ImageOf(*pixels);
  if (!page || !image) return false;
  Math::Rectangle box = page->GetCropBox();
  // The corners may come in either order. Width, height and the clamping below need left below
  // right and bottom below top.
  box.Normalize();
  // Pixels to points, at 72 points to the inch: a picture 960 by 480 pixels at 96 dpi becomes 720
  // by 360 points.
  float width = static_cast<float>(pixels->width) * 72 / kPastedDpi;
  float height = static_cast<float>(pixels->height) * 72 / kPastedDpi;
  // Larger than the page: shrunk to fit, its proportions kept.
  const float fit = std::min({1.0f, box.GetWidth() / width, box.GetHeight() / height});
  // The 1 in the minimum keeps small pictures from being enlarged. On a page of 612 by 792 points
  // the 720 by 360 picture gets min(1, 0.85, 2.2) = 0.85 and ends up 612 by 306.
  width *= fit;
  height *= fit;
  const Math::Point middle = centre.value_or(Math::Point((box.left + box.right) / 2, (box.bottom + box.top) / 2));
  // Kept on the page.
  const float left = std::clamp(middle.x - width / 2, box.left, box.right - width);
  // The shrinking must come first: std::clamp requires an upper bound not below the lower one. For
  // the picture 306 points high on a page from 0 to 792, a click at y = 700 gives 700 - 153 = 547,
  // which is pulled down to 792 - 306 = 486.
  const float bottom = std::clamp(middle.y - height / 2, box.bottom, box.top - height);
  std::unique_ptr<Core::RasterImage> element = page->CreateImageElement(image, nullptr);
  // Ownership of the element moves into the undo step below, so its address is kept here for
  // selecting it at the end.
  Core::RasterImage* placed = element.get();
  // An image fills the unit square in its own space; this matrix stretches it to width by height
  // and puts its lower left corner at (left, bottom).
  element->EditParams().matrix = Math::Matrix(width, 0, 0, height, left, bottom);
  Core::PageElementSequence* content = nullptr;
  {
    Core::Page::ContentLock lock(*page);
    content = &lock.GetContent();
  }
  auto step = std::make_unique<Core::ImageAction>(index, *content, std::move(element), *page);
  // The step makes the change itself and is then handed over to the history, so it must be applied
  // before the move.
  step->Apply(document);
  CommitContentStep(document, index, nullptr, std::move(step));
  // The earlier selection goes before the new picture is selected in its place.
  DestroyTransformer();
  SelectElement(index, *placed);
  view_->NotifyCommands(CommandId::kEditGroup);
  view_->RefreshCommands({CommandId::kSaveFile});
  view_->GetHost().RelayoutViews();
  return true;
}

// Reads and checks the clipboard again rather than relying on Paste, so it holds up when called by
// itself. Without a point the comments keep their own rectangles on the current page.
bool EditTools::PasteComments(const Math::Point* at) {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  const std::optional<std::string> block = Platform::Ui::Clipboard::Private(kAnnotationClipboardFormat);
  // A form field's record is pasted by the form tools; anything else that does not read pastes
  // nothing.
  if (!document || !block || !CommentClipboard::IsCommentBlock(*block)) return false;
  int index = view_->GetCurrentPage() - 1;
  std::optional<Math::Point> corner;
  if (at) {
    const auto info = view_->GetPageManager().FindVisiblePage(*at);
    if (!info) return false;
    index = info->GetPageIndex();
    corner = view_->ViewToPage(*info, *at, true);
  }
  // The current page number less one can fall outside the document, and the index is passed on to
  // AddAnnotation below.
  if (index < 0 || index >= document->GetPageCount()) return false;
  const auto comments = CommentClipboard::Decode(*block, *document);
  if (comments.empty()) return false;
  bool pasted = false;
  for (const auto& comment : comments) {
    if (corner) {
      // The first comment's top-left corner at the point, the others beside it as they were.
      const Math::Rectangle first = comments.front()->GetPlacementRect();
      const float dx = corner->x - std::min(first.left, first.right);
      const float dy = corner->y - std::max(first.top, first.bottom);
      Math::Rectangle rect = comment->GetPlacementRect();
      rect.left += dx;
      rect.right += dx;
      rect.top += dy;
      rect.bottom += dy;
      comment->SetRect(rect);
    }
    // The call stands to the left of the "or" on purpose: the other way round, the first success
    // would stop the later comments from being added. The result is true if at least one was.
    pasted = annotations_->AddAnnotation(comment, index, *view_) || pasted;
  }
  view_->InvalidateAnnotations(false);
  view_->RefreshCommands({CommandId::kSaveFile});
  view_->GetHost().RelayoutViews();
  return pasted;
}

// Unlike the other pastes it always needs a visible page under a point, the pointer's own position
// if none is given; the current page is not used instead.
bool EditTools::PasteFormField(const Math::Point* at) {
  if (!view_) return false;
  const Math::Point point = at ? *at : view_->GetCursorPosition();
  const auto info = view_->GetPageManager().FindVisiblePage(point);
  if (!info) return false;
  const std::optional<AnnotationClipboardRecord> record = ReadAnnotationClipboardData();
  if (!record || view_->GetTool() != View::DocumentView::kEdit) return false;
  const int index = info->GetPageIndex();
  if (index < 0 || index >= view_->GetPageCount()) return false;
  // This range test leans on the numeric order of the record kinds. A new kind numbered inside the
  // range would be passed to CreateField, one outside it would be refused here.
  if (record->kind < AnnotationClipboardRecord::kText || record->kind > AnnotationClipboardRecord::kComboBox ||
      !widgets_) {
    // A signature field, or no field at all: nothing to make.
    view_->Invalidate();
    return false;
  }
  const Math::Point pagePoint = view_->ViewToPage(*info, point, true);
  // The field is made first, with the record's size at the point, and gets its properties
  // afterwards. A null result leaves nothing to take back.
  const std::shared_ptr<PastedFieldSetters> field =
      widgets_->CreateField(record->kind, index, pagePoint, record->Width(), record->Height());
  if (!field) return false;
  try {
    ApplyPastedFieldRecord(*record, *field);
  } catch (const std::exception& error) {
    // Half a field is no paste: the page goes back to what it was.
    field->Discard();
    view_->Invalidate();
    Message::ShowTextNarrow(error.what());
    return false;
  }
  view_->NotifyCommands(CommandId::kFormDataGroup);
  view_->RefreshCommands({CommandId::kSaveFile});
  view_->GetHost().RelayoutViews();
  view_->Invalidate();
  return true;
}

bool EditTools::FillFromClipboardBitmap() {
  const std::optional<Platform::Ui::ClipboardImage> pixels = GetClipboardBitmap();
  return pixels && FillWithPicture(*pixels);
}

bool EditTools::FillWithPicture(const Platform::Ui::ClipboardImage& picture) {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (!view_ || !document || !document->IsLoaded() || document->GetPageCount() == 0) return false;
  // The buffer must match the dimensions exactly, since ImageOf reads by them. The width is
  // widened before the multiplication: 50000 by 50000 is 2,500,000,000, more than a 32-bit int
  // holds.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    return false;
  const std::shared_ptr<Core::Image> image = ImageOf(picture);
  if (!image) return false;
  // No undo step is recorded here, so the page and the document are marked as changed by hand
  // afterwards.
  document->FillFirstPageWithImage(image, nullptr);
  if (Core::Page* first = LoadedPage(document, 0)) first->SetModified(true);
  document->OnModified();
  view_->GetHost().RelayoutViews();
  return true;
}

// True means the key has been dealt with, which includes a refused permission; false means there
// was nothing to delete or the deletion failed. In the failing cases the selection stays.
bool EditTools::DeleteSelectedObject() {
  if (!view_ || view_->GetTool() == View::DocumentView::kSelectText || !transformer_ || !transformer_->IsActive())
    return false;
  const unsigned kind = transformer_->GetKind();
  // The crop frame is a transformer as well, but there is no object behind it for the key to
  // delete.
  if (kind == Transformer::kCrop) return false;
  View::ViewHost& host = view_->GetHost();
  if (kind == Transformer::kImage || kind == Transformer::kMultiSelection) {
    if (!host.IsAllowed(kEditsModifyContent, true)) return true;
    if (auto* several = dynamic_cast<MultiSelectionTransformer*>(transformer_.get())) {
      // A multi-selection is deleted whole, images and drawings included. Cut is narrower and
      // takes text blocks alone, because it must be able to copy them.
      several->DeleteSelected();
      DestroyTransformer();
    } else {
      ImageEdits::DeleteSelectedElement(*this, content_ ? content_->GetDocument() : nullptr);
    }
  } else if (kind == Transformer::kWidgetAnnotation && widgets_) {
    // A form field is asked under the permission to modify contents, not under one of the comment
    // permissions.
    if (!host.IsAllowed(kEditsModifyContent, true)) return true;
    if (!widgets_->DeleteWidgetOf(*transformer_)) return false;
    DestroyTransformer();
    if (annotations_) annotations_->ShowInProperties(nullptr);
    view_->NotifyCommands(CommandId::kFormDataGroup);
    view_->NotifyCommands(CommandId::kFieldOrderGroup);
  } else if (IsComment(kind) && annotations_) {
    // A link yields 0 here and is deleted without asking.
    if (const int permission = DeletePermission(kind); permission != 0 && !host.IsAllowed(permission, true))
      return true;
    if (!annotations_->DeleteAnnotationOf(*transformer_)) return false;
    DestroyTransformer();
  } else {
    return false;
  }
  host.RelayoutViews();
  view_->RefreshCommands({CommandId::kSaveFile});
  return true;
}

// Tells whether the move would change anything. An object registered as a header or footer item is
// judged by that manager, others by their place among the page's top-level elements.
bool EditTools::CanReorder(bool front) const {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  Core::GraphicsObject* element = GetSelectedElement();
  if (!document || !document->IsLoaded() || !element || !transformer_) return false;
  if (Core::CoreColontitleMng* items = Core::CoreColontitleMng::Of(*document); items && items->FindColontitle(element))
    return items->CanMoveImage(element, front);
  Core::Page* page = LoadedPage(document, transformer_->GetPageIndex());
  if (!page) return false;
  Core::Page::ContentLock lock(*page);
  const Core::PageElementSequence& content = lock.GetContent();
  if (content.GetCount() == 0) return false;
  // The last child is drawn last and so lies in front. An object nested in another sequence is
  // never equal to it, and may therefore be brought to front.
  if (front) return content.GetChild(content.GetCount() - 1) != element;
  const std::size_t place = FirstMovablePlace(content);
  // With children [artifact, A, B] the first movable place is 1: A is already at the back, B can
  // still go there. A place past the end means no top-level object stands there to compare with,
  // so the move is allowed.
  return place >= content.GetCount() || content.GetChild(place) != element;
}

// CanReorder has already made sure of the document, the element, the transformer and the page,
// which is why they are used here untested.
bool EditTools::Reorder(bool front) {
  if (!view_ || !CanReorder(front)) return false;
  Core::Document* document = content_->GetDocument();
  Core::GraphicsObject* element = GetSelectedElement();
  const int index = transformer_->GetPageIndex();
  if (Core::CoreColontitleMng* items = Core::CoreColontitleMng::Of(*document);
      items && items->FindColontitle(element)) {
    // Header and footer items are moved by their manager, and no page step is committed here for
    // them.
    const bool moved = items->MoveImage(element, front);
    view_->GetHost().RelayoutViews();
    return moved;
  }
  Core::Page* page = LoadedPage(document, index);
  Core::PageElementSequence* holder = nullptr;
  std::size_t at = 0;
  bool logo = false;
  {
    Core::Page::ContentLock lock(*page);
    Core::PageElementSequence& content = lock.GetContent();
    // Three outcomes: found at the top level, where the holder is passed on as null; found in an
    // inner sequence, which is passed on itself; or not found, which ends the move. `at` is the
    // index in whichever sequence holds the element.
    holder = Holder(content, element, at);
    logo = HasLogoMarker(content);
    if (holder == &content)
      holder = nullptr;
    else if (!holder)
      return false;
  }
  // The first argument is the direction, 1 to the front and 0 to the back. The old holder and
  // index go along with it, and they have to be read before Apply moves the element.
  auto step = std::make_unique<Core::PageLayoutAction>(front ? 1 : 0, index, *element, holder, at, logo);
  step->Apply(document);
  CommitContentStep(document, index, nullptr, std::move(step));
  RefreshTransformer();
  view_->RefreshCommands({CommandId::kSaveFile, CommandId::kMoveFront, CommandId::kMoveBack});
  view_->GetHost().RelayoutViews();
  return true;
}

// Asks in the order StepHistory acts: the form fields' own history first, then the document's.
// Changing one order without the other would let the command's state and its effect disagree.
bool EditTools::CanStepHistory(bool undo) const {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (!view_ || !document || !document->IsLoaded()) return false;
  const View::GUIAnnotationsManager& fields = view_->GetAnnotationManager(View::GUIAnnotationsManager::kWidget);
  if (undo ? fields.CanUndo() : fields.CanRedo()) return true;
  const Documents::Edits::ContentEdits edits(*document);
  return undo ? edits.CanUndo() : edits.CanRedo();
}

int EditTools::StepHistory(bool undo) {
  if (!view_) return kNothingStepped;
  View::GUIAnnotationsManager& fields = view_->GetAnnotationManager(View::GUIAnnotationsManager::kWidget);
  // While the fields have a step of their own to take, the document's history is left alone, so
  // one call never steps both.
  if (undo ? fields.Undo() : fields.Redo()) return kFieldStepped;
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (!document || !document->IsLoaded()) return kNothingStepped;
  if (view_->GetTool() == View::DocumentView::kCrop) view_->SetTool(View::DocumentView::kEdit);
  view_->InvalidateAnnotations(false);
  Documents::Edits::ContentEdits edits(*document);
  if (undo ? !edits.CanUndo() : !edits.CanRedo()) return kNothingStepped;
  // The selection may stand for what the step takes away.
  DestroyTransformer();
  const Core::ActionLocation location = undo ? edits.Undo() : edits.Redo();
  // The history counts pages from 0 and GoToPage from 1: a change on page index 4 shows page 5. If
  // the location lies outside the document the view stays where it is.
  if (location.page >= 0 && location.page < view_->GetPageCount()) {
    if (location.HasPoint())
      view_->ShowPagePoint(location.page, location.point, true);
    else
      view_->GoToPage(location.page + 1);
  }
  return kDocumentStepped;
}

// True only if the turn was written into the pages; an unturned view, a refusal or a missing
// document gives false and changes nothing.
bool EditTools::AskSaveRotation() {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (!view_ || !document || !document->IsLoaded()) return false;
  // Full turns count as none: 360 becomes 0 and no question is asked.
  const int rotation = view_->GetRotation() % 360;
  if (rotation == 0) return false;
  Message::Buttons buttons;
  Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Yes), Message::Id::No);
  const std::wstring text =
      Dialogs::DialogText(L"IDS_WANT_TO_SAVE_ROTATION",
                          L"The pages are shown turned. Do you want to save the pages turned as they are shown?");
  if (Message::ShowButtons(Common::kProductNameW, text, buttons, Message::Icon::Question, &view_->GetWindow()) !=
      Message::Id::Yes)
    return false;
  DestroyTransformer();
  view_->GetCaret().Hide();
  if (Core::CCaret* caret = Caret()) caret->RefreshSelection();
  // The turns of all pages are gathered in one action, so a single undo brings them all back.
  auto turn = std::make_unique<Core::MultipleAction>();
  for (int index = 0; index < document->GetPageCount(); ++index) {
    const Core::IDocumentPage* page = document->GetPage(index);
    const int current = page ? page->GetLeaf().GetRotate() : 0;
    // Adding 360 keeps the difference from going negative before the remainder is taken. With the
    // view at 90, a page at 0 gets 270 and a page at 90 gets 0.
    turn->Add(std::make_unique<Core::CRotate_Page_Action>(1, index, (current + 360 - rotation) % 360));
  }
  turn->Apply(document);
  content_->RecordStep(std::move(turn));
  document->OnModified();
  view_->InvalidateAnnotations(false);
  // The pages now carry the turn themselves; left as it was, the view's rotation would be added on
  // top of it.
  view_->SetRotation(0);
  return true;
}

// False when the selection is not a multi-selection at all, so false does not prove that several
// objects are selected. A multi-selection of text blocks alone can give true.
bool EditTools::IsMultiSelectionEmpty() const {
  const auto* several = dynamic_cast<const MultiSelectionTransformer*>(transformer_.get());
  return several && several->IsEmpty();
}

bool EditTools::AddNoteAtPoint(const Math::Point& point) {
  if (!view_) return false;
  const auto info = view_->GetPageManager().FindVisiblePage(point);
  if (!info || !CreateNote(view_->ViewToPage(*info, point, true), info->GetPageIndex())) return false;
  view_->InvalidateAnnotations(false);
  view_->GetHost().RelayoutViews();
  return true;
}

// The permission is asked only once a page is known to be under the point, so a click beside the
// pages brings up no prompt. The document is marked as changed after the text has really been
// started.
bool EditTools::AddTextAtPoint(const Math::Point& point) {
  if (!view_) return false;
  const auto info = view_->GetPageManager().FindVisiblePage(point);
  if (!info || !view_->GetHost().IsAllowed(kEditsModifyContent, true)) return false;
  if (!StartTextAt(info->GetPageIndex(), view_->ViewToPage(*info, point, true))) return false;
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (Core::Page* page = LoadedPage(document, info->GetPageIndex())) page->SetModified(true);
  if (document) document->OnModified();
  view_->NotifyCommands(CommandId::kEditGroup);
  view_->RefreshCommands({CommandId::kSaveFile});
  view_->GetHost().RelayoutViews();
  view_->UpdateCaret();
  return true;
}

}  // namespace Tools
