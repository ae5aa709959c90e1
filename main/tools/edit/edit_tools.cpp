#include "main/tools/edit/edit_tools.h"

#include <algorithm>

#include "core/content/elements/vector_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/page/page/page.h"
#include "main/dialogs/files/select_destination_dialog.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/quick_finder.h"
#include "main/tools/edit/text_block_build_mng.h"
#include "main/tools/forms/tab_order_editor.h"
#include "main/tools/page_content_services.h"
#include "main/tools/selection/multi_selection.h"
#include "main/tools/transform/crop_transformer.h"
#include "main/tools/transform/image_transformer.h"
#include "main/tools/transform/multi_selection_transformer.h"
#include "main/tools/transform/text_block_transformer.h"
#include "main/tools/transform/vector_image_transformer.h"
#include "main/tools/widget_manager_services.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"
#include "platform/ui/input_event.h"
#include "platform/ui/scroll_view_window.h"

namespace Tools {

namespace {

// The I-beam of the cursor table, over text.
constexpr int kTextCursor = 2;

Math::IntegerPoint Whole(const Math::Point& point) {
  return Math::IntegerPoint{static_cast<std::int32_t>(point.x), static_cast<std::int32_t>(point.y)};
}

}  // namespace

EditTools::EditTools(std::shared_ptr<AnnotationServices> annotations, std::shared_ptr<PageContentServices> content)
    : annotations_(std::move(annotations)), content_(std::move(content)) {}

EditTools::~EditTools() {
  // The picker must not keep a view that is gone.
  Dialogs::SelectDestinationDialog::AbandonView(this);
}

bool EditTools::PageMatrix(int page, Math::Matrix& matrix) const {
  if (!view_) return false;
  const auto info = view_->GetPageManager().GetVisiblePage(page);
  if (!info) return false;
  // Three points give the affine map.
  const Math::Point origin = view_->PageToView(*info, Math::Point(0, 0), true);
  const Math::Point x = view_->PageToView(*info, Math::Point(1, 0), true);
  const Math::Point y = view_->PageToView(*info, Math::Point(0, 1), true);
  matrix = Math::Matrix(x.x - origin.x, x.y - origin.y, y.x - origin.x, y.y - origin.y, origin.x, origin.y);
  return true;
}

bool EditTools::ToPage(int page, const Math::Point& point, Math::Point& pagePoint) const {
  Math::Matrix matrix;
  if (!PageMatrix(page, matrix)) return false;
  const Math::MatrixElements m = matrix.GetElements();
  if (!(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c != 0)) return false;
  pagePoint = point;
  matrix.GetInverse().TransformPoint(pagePoint);
  return true;
}

Math::Rectangle EditTools::PageLimits(int page) const {
  if (!view_) return {};
  const auto info = view_->GetPageManager().GetVisiblePage(page);
  if (!info) return {};
  Math::Rectangle limits = view_->ViewRectToPage(*info, info->GetRect(), true);
  limits.Normalize();
  return limits;
}

void EditTools::Capture(bool on) {
  if (!view_) return;
  if (on)
    view_->GetWindow().SetCapture();
  else
    view_->GetWindow().ReleaseCapture();
}

int EditTools::EditClick(const Math::Point& point) { return Click(point, false); }

int EditTools::TextMarkupClick(int, const Math::Point& point) { return Click(point, true); }

int EditTools::Click(const Math::Point& point, bool markupTool) {
  dragStart_ = Math::Point(-1, -1);
  extendSelection_ = false;
  if (!view_) return -1;
  const bool control = (pressModifiers_ & Platform::Ui::Modifier::Control) != 0;
  const bool shift = (pressModifiers_ & Platform::Ui::Modifier::Shift) != 0;
  pressModifiers_ = 0;
  caretDrag_ = false;
  // A click into the text: the next quick find starts over from there.
  if (!markupTool) SetQuickFindNewSearch(true);
  // Ctrl and a press on the page of a selected text block, image or group: a band that adds to it.
  if (control && !markupTool && transformer_ && transformer_->IsActive() &&
      (transformer_->GetKind() & (Transformer::kTextBlock | Transformer::kImage | Transformer::kMultiSelection)) != 0) {
    const auto info = view_->GetPageManager().FindVisiblePage(point);
    Core::Document* document = content_ ? content_->GetDocument() : nullptr;
    Math::Matrix pageView;
    const int page = transformer_->GetPageIndex();
    if (info && info->GetPageIndex() == page && document && PageMatrix(page, pageView) &&
        (!annotations_ || annotations_->MayModifyContent())) {
      Capture(true);
      selection_ = std::make_unique<MultiSelection>(view_, pageView, document);
      selection_->Begin(Whole(point), page);
      extendSelection_ = true;
      view_->Invalidate();
      return 0;
    }
  }
  // A handle of the shown transformer: its drag starts.
  if (transformer_ && transformer_->IsActive()) {
    Math::Point pagePoint;
    if (ToPage(transformer_->GetPageIndex(), point, pagePoint)) {
      const int hit = transformer_->HitTest(pagePoint);
      if (hit != kNoHit) {
        if (annotations_ && !annotations_->MayModifyContent()) return -1;
        Capture(true);
        transformer_->BeginDrag(pagePoint, true);
        dragStart_ = point;
        return hit;
      }
    }
  }
  DestroyTransformer();
  selection_.reset();
  const auto info = view_->GetPageManager().FindVisiblePage(point);
  if (!info) return 0;
  const int page = info->GetPageIndex();
  Math::Point pagePoint;
  if (annotations_ && !view_->AreCommentsHidden() && ToPage(page, point, pagePoint)) {
    if (auto transformer = annotations_->BuildTransformerAt(pagePoint, page, markupTool)) {
      // The keys then act on the comment shown selected, not on text the caret was in.
      EndTextEditing();
      transformer_ = std::move(transformer);
      RefreshTransformer();
      transformer_->SetActive(true);
      annotations_->ShowInProperties(transformer_.get());
      // A press on an annotation that was not selected moves it at once.
      transformer_->BeginDrag(pagePoint, false);
      Capture(true);
      view_->Invalidate();
      return -1;
    }
  }
  // A form field: made the manager's current widget, framed and shown in the properties pane; a
  // press beside every field lets the last one go.
  if (!markupTool && widgets_ && ToPage(page, point, pagePoint)) {
    if (SelectWidgetAt(pagePoint, page)) {
      if (!annotations_ || annotations_->MayModifyContent()) {
        transformer_->BeginDrag(pagePoint, false);
        Capture(true);
      }
      return -1;
    }
  }
  if (markupTool) {
    // Over text the markup tools select what they will mark.
    Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
    if (!document) return -1;
    auto drag = std::make_unique<TextSelectionDrag>(*view_, *document);
    if (!drag->HitText(point).phrase) return -1;
    textDrag_ = std::move(drag);
    Capture(true);
    return textDrag_->OnButtonDown(point);
  }
  // An image or a drawing: selected, and moved at once like an annotation.
  if ((!annotations_ || annotations_->MayModifyContent()) && ToPage(page, point, pagePoint)) {
    if (auto transformer = BuildContentTransformer(pagePoint, page)) {
      EndTextEditing();
      transformer_ = std::move(transformer);
      RefreshTransformer();
      transformer_->SetActive(true);
      transformer_->BeginDrag(pagePoint, false);
      Capture(true);
      view_->Invalidate();
      return kMoveCursor;
    }
    // A text block: its frame and handles show; a press inside it places the caret there (with
    // Shift the selection runs on to it), and a drag from there selects.
    if (auto transformer = BuildTextBlockTransformer(pagePoint, page)) {
      const bool inside = transformer->HitTest(pagePoint) == kNoHit;
      transformer_ = std::move(transformer);
      RefreshTransformer();
      transformer_->SetActive(true);
      view_->Invalidate();
      if (inside && PlaceCaret(page, pagePoint, shift)) {
        caretDrag_ = true;
        Capture(true);
        return kTextCursor;
      }
      EndTextEditing();
      return kArrowCursor;
    }
  }
  // The text of a header or footer item shown on the page: the caret goes into the item's own
  // text, framed by its header/footer transformer.
  if (!markupTool && ToPage(page, point, pagePoint) && (!annotations_ || annotations_->MayModifyContent()) &&
      IsColontitleText(page, pagePoint) && PlaceCaret(page, pagePoint, shift)) {
    caretDrag_ = true;
    Capture(true);
    return kTextCursor;
  }
  if (!markupTool) EndTextEditing();
  // An empty spot: the rubber band, where content may be changed.
  if (annotations_ && !annotations_->MayModifyContent()) return 0;
  Capture(true);
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  Math::Matrix pageView;
  // Over page content the band selects the text blocks, images and drawings it touches.
  if (document && PageMatrix(page, pageView))
    selection_ = std::make_unique<MultiSelection>(view_, pageView, document);
  else
    selection_ = std::make_unique<ViewSelection>(view_);
  selection_->Begin(Whole(point), page);
  view_->Invalidate();
  return 0;
}

int EditTools::EditMouseMove(int, const Math::Point& point, bool leftDown) {
  if (!view_) return -1;
  if (textDrag_) return textDrag_->OnMove(leftDown, point);
  if (caretDrag_ && leftDown && transformer_) {
    // The selection follows the pointer inside the caret's page.
    Math::Point pagePoint;
    const int page = transformer_->GetPageIndex();
    if (ToPage(page, point, pagePoint)) PlaceCaret(page, pagePoint, true);
    return kTextCursor;
  }
  if (leftDown) {
    if (selection_ && selection_->IsActive()) {
      const Math::Point client = view_->GetClientSize();
      if (selection_->Track(Whole(point), static_cast<int>(client.x), static_cast<int>(client.y))) view_->Invalidate();
      return -1;
    }
    if (transformer_ && transformer_->IsDragging()) {
      // Past the window's edge the view scrolls towards the pointer.
      view_->GetPageManager().UpdateAutoScroll(point);
      Math::Point pagePoint;
      if (ToPage(transformer_->GetPageIndex(), point, pagePoint)) transformer_->Drag(pagePoint);
      view_->Invalidate();
      return -1;
    }
    return -1;
  }
  if (transformer_ && transformer_->IsActive()) {
    Math::Point pagePoint;
    if (ToPage(transformer_->GetPageIndex(), point, pagePoint)) {
      const int hit = transformer_->HitTest(pagePoint);
      if (transformer_->IsRotating()) return kRotateCursor;
      if (hit != kNoHit) return hit;
    }
  }
  return kArrowCursor;
}

int EditTools::EditButtonUp(int, const Math::Point& point) {
  if (!view_) return -1;
  if (caretDrag_) {
    caretDrag_ = false;
    Capture(false);
    ClearShiftAnchor();
    // The font controls show the text just placed in or selected, so that what they show is what
    // a box left unchanged stands for.
    view_->GetHost().ShowCaretTextProperties();
    view_->AfterEditButtonUp(false);
    return kTextCursor;
  }
  if (selection_ && selection_->IsActive()) {
    Capture(false);
    const Math::Point client = view_->GetClientSize();
    const bool ended = selection_->End(Whole(point), static_cast<int>(client.x), static_cast<int>(client.y));
    if (auto* band = dynamic_cast<MultiSelection*>(selection_.get()); band && ended)
      SelectFromBand(*band, band->GetPageNumber());
    selection_.reset();
    view_->Invalidate();
    view_->AfterEditButtonUp(false);
    return kArrowCursor;
  }
  if (transformer_ && transformer_->IsDragging()) {
    Capture(false);
    view_->GetPageManager().StopAutoScroll();
    const int page = transformer_->GetPageIndex();
    Math::Point pagePoint;
    if (!ToPage(page, point, pagePoint)) pagePoint = transformer_->GetCenter();
    transformer_->EndDrag(pagePoint, PageLimits(page));
    RefreshTransformer();
    // A click on a handle without moving drops the selection.
    if (point == dragStart_) DestroyTransformer();
    dragStart_ = Math::Point(-1, -1);
    view_->Invalidate();
    view_->AfterEditButtonUp(true);
    return -1;
  }
  view_->AfterEditButtonUp(false);
  return -1;
}

std::unique_ptr<Transformer> EditTools::BuildContentTransformer(const Math::Point& pagePoint, int index) {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  Core::Page* page = LoadedPage(document, index);
  if (!page) return nullptr;
  Core::PageElement* hit = nullptr;
  if (!page->HitTest(pagePoint, &hit) || !hit) return nullptr;
  switch (hit->GetKind()) {
    case Core::EPEK_VectorImage: return std::make_unique<VectorImageTransformer>(document, index, *hit, true);
    case Core::EPEK_InlineImage:
      return std::make_unique<ImageTransformer>(document, index, static_cast<Core::InlineImage&>(*hit), true);
    case Core::EPEK_RasterImage: {
      // A form XObject drawn by "Do" is not an image.
      auto& image = static_cast<Core::RasterImage&>(*hit);
      if (!dynamic_cast<Core::XObjectImage*>(image.GetXObject().get())) return nullptr;
      return std::make_unique<ImageTransformer>(document, index, image, true);
    }
    default: return nullptr;
  }
}

std::unique_ptr<Transformer> EditTools::BuildTextBlockTransformer(const Math::Point& pagePoint, int index) {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  Core::Page* page = LoadedPage(document, index);
  if (!page || !TextBlockBuildMng(*page).Run()) return nullptr;
  Math::Matrix view;
  if (!PageMatrix(index, view)) return nullptr;
  int count = 0;
  {
    Core::Page::ContentLock lock(*page);
    count = page->GetTextBlockCount();
  }
  for (int block = 0; block < count; ++block) {
    auto transformer = std::make_unique<TextBlockTransformer>(document, index, block);
    transformer->SetViewMatrix(view);
    transformer->Refresh();
    if (!transformer->HasBlock()) continue;
    // The block's frame, its band included.
    if (transformer->GetOutline().Contains(pagePoint) || transformer->HitTest(pagePoint) != kNoHit) return transformer;
  }
  return nullptr;
}

void EditTools::SelectFromBand(const MultiSelection& band, int page) {
  std::vector<int> blocks = band.GetSelectedTextBlocks();
  std::vector<Core::GraphicsObject*> elements;
  for (Core::PageElement* element : band.GetSelectedElements())
    if (auto* graphics = dynamic_cast<Core::GraphicsObject*>(element)) elements.push_back(graphics);
  // With Ctrl the shown selection's objects come too, each once.
  if (extendSelection_ && transformer_ && transformer_->IsActive() && transformer_->GetPageIndex() == page) {
    const auto addBlock = [&](int index) {
      if (std::find(blocks.begin(), blocks.end(), index) == blocks.end()) blocks.push_back(index);
    };
    const auto addElement = [&](Core::GraphicsObject* element) {
      if (element && std::find(elements.begin(), elements.end(), element) == elements.end())
        elements.push_back(element);
    };
    if (const auto* block = dynamic_cast<const TextBlockTransformer*>(transformer_.get()))
      addBlock(block->GetBlockIndex());
    if (const auto* several = dynamic_cast<const MultiSelectionTransformer*>(transformer_.get())) {
      for (int index : several->GetTextBlocks()) addBlock(index);
      for (Core::GraphicsObject* element : several->GetElements()) addElement(element);
    }
    addElement(GetSelectedElement());
  }
  extendSelection_ = false;
  // The old selection lets its marks go before the new one sets them.
  DestroyTransformer();
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  std::unique_ptr<Transformer> transformer;
  if (blocks.size() + elements.size() == 1) {
    if (!elements.empty()) {
      SelectElement(page, *elements.front());
      return;
    }
    transformer = std::make_unique<TextBlockTransformer>(document, page, blocks.front());
  } else {
    auto several = std::make_unique<MultiSelectionTransformer>(document, page);
    for (int block : blocks) several->ToggleTextBlock(block);
    for (Core::GraphicsObject* element : elements) several->ToggleElement(element);
    transformer = std::move(several);
  }
  SetTransformer(std::move(transformer));
  transformer_->SetActive(true);
  RefreshTransformer();
  transformer_->RebuildAnchors();
}

void EditTools::SetTransformer(std::unique_ptr<Transformer> transformer) {
  DestroyTransformer();
  transformer_ = std::move(transformer);
  RefreshTransformer();
  if (transformer_) transformer_->RebuildAnchors();
  if (view_) view_->Invalidate();
}

Core::GraphicsObject* EditTools::GetSelectedElement() const {
  if (const auto* image = dynamic_cast<const ImageTransformer*>(transformer_.get())) return image->GetElement();
  if (const auto* drawing = dynamic_cast<const VectorImageTransformer*>(transformer_.get()))
    return dynamic_cast<Core::GraphicsObject*>(drawing->GetElement());
  return nullptr;
}

void EditTools::SelectElement(int page, Core::GraphicsObject& element) {
  EndTextEditing();
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (element.GetKind() == Core::EPEK_VectorImage)
    SetTransformer(std::make_unique<VectorImageTransformer>(document, page, element, true));
  else
    SetTransformer(std::make_unique<ImageTransformer>(document, page, element, true));
  transformer_->SetActive(true);
}

bool EditTools::StartCrop() {
  auto* image = dynamic_cast<ImageTransformer*>(transformer_.get());
  if (!image || image->GetKind() != Transformer::kImage || !image->IsActive() || !image->IsElementAlive()) return false;
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  auto crop = std::make_unique<CropTransformer>(document, image->GetPageIndex(), *image->GetElement());
  SetTransformer(std::move(crop));
  transformer_->SetActive(true);
  return true;
}

Core::GraphicsObject* EditTools::FinishCrop(int& page) {
  auto* crop = dynamic_cast<CropTransformer*>(transformer_.get());
  if (!crop) return nullptr;
  page = crop->GetPageIndex();
  Core::GraphicsObject* element = crop->GetElement();
  std::unique_ptr<Core::RollableAction> step = crop->CreateCropStep();
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  // The temporary clip goes with the crop transformer, before the step is recorded.
  DestroyTransformer();
  if (!step) return nullptr;
  CommitContentStep(document, page, element, std::move(step));
  return element;
}

void EditTools::ToolChanged(int oldTool, int newTool) {
  if (oldTool == newTool) return;
  // Leaving the tab-order tool records the order given.
  if (oldTool == View::DocumentView::kTabOrder) CommitTabOrder();
  // The next radio button after another tool starts a field of its own.
  if (oldTool == View::DocumentView::kRadioButton && widgets_) widgets_->EndRadioGroup();
  // Another tool gives a destination pick up.
  if (oldTool == View::DocumentView::kPickDestination) CancelDestinationPick();
  // A text drag belongs to the markup tool it began with.
  if (textDrag_) {
    textDrag_->OnButtonUp(Math::Point(-1, -1));
    textDrag_.reset();
  }
  if (newTool == View::DocumentView::kClipping) {
    clipping_.SetTarget(GetSelectedElement(), transformer_ ? transformer_->GetPageIndex() : -1);
    return;
  }
  if (oldTool != View::DocumentView::kClipping) return;
  // Back from the clipping tool: its image is selected again.
  Core::GraphicsObject* element = clipping_.GetTarget();
  const int page = clipping_.GetPage();
  clipping_.Clear();
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (element && PageHoldsElement(document, page, element))
    SelectElement(page, *element);
  else
    DestroyTransformer();
}

int EditTools::ClippingDown(const Math::Point& point) {
  const int page = clipping_.GetPage();
  Math::Point pagePoint;
  if (!view_ || !clipping_.GetTarget() || !ToPage(page, point, pagePoint)) return -1;
  if (annotations_ && !annotations_->MayModifyContent()) return -1;
  Math::Matrix matrix;
  if (PageMatrix(page, matrix)) clipping_.SetViewMatrix(matrix);
  clipping_.OnMouseDown(pagePoint, Whole(point), content_ ? content_->GetDocument() : nullptr);
  view_->Invalidate();
  return clipping_.HitTest(pagePoint);
}

int EditTools::ClippingMove(const Math::Point& point, bool leftDown) {
  const int page = clipping_.GetPage();
  Math::Point pagePoint;
  if (!view_ || !clipping_.GetTarget() || !ToPage(page, point, pagePoint)) return -1;
  const Math::Point client = view_->GetClientSize();
  if (clipping_.OnMouseMove(pagePoint, Whole(point), static_cast<int>(client.x), static_cast<int>(client.y), leftDown))
    view_->Invalidate();
  return leftDown ? -1 : clipping_.HitTest(pagePoint);
}

int EditTools::ClippingUp(const Math::Point& point) {
  const int page = clipping_.GetPage();
  Math::Point pagePoint;
  Math::Matrix matrix;
  if (!view_ || !clipping_.GetTarget() || !ToPage(page, point, pagePoint) || !PageMatrix(page, matrix)) return -1;
  const Math::Point client = view_->GetClientSize();
  clipping_.SetViewMatrix(matrix);
  clipping_.OnMouseUp(pagePoint, Whole(point), static_cast<int>(client.x), static_cast<int>(client.y),
                      content_ ? content_->GetDocument() : nullptr, matrix.GetInverse(), PageLimits(page));
  view_->Invalidate();
  return -1;
}

void EditTools::DrawClipping(Graphics::RenderTarget& target, int page) {
  if (!view_ || view_->GetTool() != View::DocumentView::kClipping || page != clipping_.GetPage()) return;
  Math::Matrix matrix;
  if (PageMatrix(page, matrix)) clipping_.SetViewMatrix(matrix);
  clipping_.Draw(target);
}

bool EditTools::SelectedObjectKey(int key) {
  if (!view_ || key != Platform::Ui::VirtualKey::Delete) return false;
  // Several objects selected in the edit tool: all of them go in one step.
  if (auto* several = dynamic_cast<MultiSelectionTransformer*>(transformer_.get());
      several && view_->GetTool() == View::DocumentView::kEdit) {
    if (annotations_ && !annotations_->MayModifyContent()) return true;
    several->DeleteSelected();
    DestroyTransformer();
    view_->Invalidate();
    return true;
  }
  if (view_->GetTool() != View::DocumentView::kClipping) return DeleteSelectedObject();
  if (annotations_ && !annotations_->MayModifyContent()) return true;
  clipping_.DeleteSelectedClip(content_ ? content_->GetDocument() : nullptr);
  view_->Invalidate();
  return true;
}

int EditTools::CropDown(const Math::Point& point) {
  dragStart_ = Math::Point(-1, -1);
  if (!view_ || !transformer_ || transformer_->GetKind() != Transformer::kCrop) return -1;
  Math::Point pagePoint;
  if (!ToPage(transformer_->GetPageIndex(), point, pagePoint)) return -1;
  const int hit = transformer_->HitTest(pagePoint);
  if (hit == kNoHit) return -1;
  transformer_->BeginDrag(pagePoint, true);
  dragStart_ = point;
  return hit;
}

int EditTools::CropMove(const Math::Point& point, bool leftDown) {
  if (!view_ || !transformer_ || transformer_->GetKind() != Transformer::kCrop) return -1;
  Math::Point pagePoint;
  if (!ToPage(transformer_->GetPageIndex(), point, pagePoint)) return -1;
  if (leftDown && transformer_->IsDragging()) {
    transformer_->Drag(pagePoint);
    view_->Invalidate();
    return -1;
  }
  const int hit = transformer_->HitTest(pagePoint);
  return hit != kNoHit ? hit : kArrowCursor;
}

int EditTools::CropUp(const Math::Point& point) {
  if (!view_ || !transformer_ || !transformer_->IsDragging()) return -1;
  Math::Point pagePoint;
  if (!ToPage(transformer_->GetPageIndex(), point, pagePoint)) pagePoint = transformer_->GetCenter();
  transformer_->EndDrag(pagePoint, PageLimits(transformer_->GetPageIndex()));
  RefreshTransformer();
  dragStart_ = Math::Point(-1, -1);
  view_->Invalidate();
  return -1;
}

void EditTools::DrawSelection(Graphics::RenderTarget& target) {
  if (selection_ && view_) selection_->Draw(target, view_->GetPageManager());
  if (pencil_) pencil_->Draw(target);
}

bool EditTools::IsTransformerAnchorActive() const { return transformer_ && transformer_->GetActiveAnchor() != nullptr; }

bool EditTools::SelectAt(const Math::Point& pagePoint, int page, bool active) {
  if (!view_ || !annotations_) return false;
  DestroyTransformer();
  selection_.reset();
  auto transformer = annotations_->BuildTransformerAt(pagePoint, page, false);
  if (!transformer) return false;
  EndTextEditing();
  transformer_ = std::move(transformer);
  RefreshTransformer();
  transformer_->SetActive(active);
  if (active) annotations_->ShowInProperties(transformer_.get());
  view_->Invalidate();
  return true;
}

void EditTools::DeactivateTransformer() {
  if (transformer_) transformer_->SetActive(false);
}

void EditTools::DestroyTransformer() {
  if (!transformer_) return;
  if (transformer_->IsActive() && annotations_) annotations_->ShowInProperties(nullptr);
  transformer_.reset();
  if (view_) view_->Invalidate();
}

void EditTools::RefreshTransformer() {
  if (!transformer_) return;
  Math::Matrix matrix;
  if (PageMatrix(transformer_->GetPageIndex(), matrix)) transformer_->SetViewMatrix(matrix);
  transformer_->Refresh();
}

void EditTools::DrawTransformer(Graphics::RenderTarget& target) {
  if (transformer_) transformer_->Paint(target);
}

bool EditTools::NudgeTransformer(int direction) {
  if (!transformer_) return false;
  RefreshTransformer();
  const int page = transformer_->GetPageIndex();
  transformer_->Nudge(direction, PageLimits(page));
  RefreshTransformer();
  if (view_) view_->Invalidate();
  return true;
}

}  // namespace Tools
