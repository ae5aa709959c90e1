// The right click of the view's tools: the object under the pointer is selected, its context
// menu is built as data and shown modally, and the chosen command runs. Form fields are asked of
// the view's widget manager: signature fields first (the hand tool's unless in hide mode, and the
// edit tool's after the comments), then the field the edit tool selects, and the text field being
// edited under the hand and select-text tools.

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/math/tetragon.h"
#include "core/document/document/document.h"
#include "core/text/caret.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/page_content_services.h"
#include "main/tools/transform/multi_selection_transformer.h"
#include "main/tools/transform/vector_image_transformer.h"
#include "main/tools/widget_manager_services.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"
#include "platform/ui/modal.h"
#include "platform/ui/note_window.h"

namespace Tools {

namespace {

// The page commands of the page menu, which carry the page under the pointer.
constexpr int kPageCommands[] = {CommandId::kMovePage,   CommandId::kInsertPage,    CommandId::kExtractPages,
                                 CommandId::kDeletePage, CommandId::kRotatePage,    CommandId::kPageBackground,
                                 CommandId::kPageNumber, CommandId::kPageSizeSetup, CommandId::kPageMarginSetup};
// Filling in forms, asked without a prompt.
constexpr int kFillFormsPermission = Command::Permission::kFillForms;

ContextHit HitOfKind(unsigned kind, bool vector) {
  switch (kind) {
    case Transformer::kImage: return vector ? ContextHit::kVector : ContextHit::kImage;
    case Transformer::kMultiSelection: return ContextHit::kMultiSelection;
    case Transformer::kTextAnnotation: return ContextHit::kNote;
    case Transformer::kLinkAnnotation: return ContextHit::kLink;
    case Transformer::kStampAnnotation: return ContextHit::kStamp;
    case Transformer::kInkAnnotation: return ContextHit::kInk;
    case Transformer::kShapeAnnotation: return ContextHit::kShape;
    case Transformer::kWidgetAnnotation: return ContextHit::kFormField;
    default: return ContextHit::kNothing;
  }
}

}  // namespace

bool EditTools::SignatureFieldRightClick(ContextMenuState& state, const Math::Point& pagePoint) {
  if (!widgets_ || !view_->GetHost().HasMainWindow()) return false;
  const std::optional<WidgetManagerServices::WidgetHit> hit = widgets_->HitTest(pagePoint, state.page);
  if (!hit || !hit->signature || !widgets_->MakeCurrent(pagePoint, state.page)) return false;
  if (state.tool == View::DocumentView::kEdit) {
    if (auto transformer = widgets_->BuildTransformer()) {
      EndTextEditing();
      SetTransformer(std::move(transformer));
      transformer_->SetActive(true);
    }
    view_->Invalidate();
  }
  view_->RefreshCommands({CommandId::kImportSignature});
  state.signedField = hit->signedField;
  state.verifiable = hit->signedField && hit->verifiable;
  // Other tools than the edit tool offer only what verifies a signature: without one the menu
  // does not open.
  if (state.tool != View::DocumentView::kEdit && !state.verifiable) return false;
  state.hit = ContextHit::kSignatureField;
  return true;
}

bool EditTools::FormFieldRightClick(ContextMenuState& state, const Math::Point& pagePoint) {
  if (!widgets_) return false;
  widgets_->ReleaseActiveWidget();
  const std::optional<WidgetManagerServices::WidgetHit> hit = widgets_->HitTest(pagePoint, state.page);
  if (!hit || !widgets_->MakeCurrent(pagePoint, state.page)) return false;
  auto transformer = widgets_->BuildTransformer();
  if (!transformer) return false;
  EndTextEditing();
  SetTransformer(std::move(transformer));
  transformer_->SetActive(true);
  view_->Invalidate();
  view_->RefreshCommands({CommandId::kCut, CommandId::kCopy});
  state.hit = ContextHit::kFormField;
  return true;
}

bool EditTools::FieldTextRightClick(ContextMenuState& state, const Math::Point& pagePoint) {
  if (!widgets_ || !view_->GetHost().IsAllowed(kFillFormsPermission, false) ||
      !widgets_->IsEditingTextAt(pagePoint, state.page))
    return false;
  view_->InvalidateAnnotations(false);
  view_->Invalidate();
  state.hit = ContextHit::kFieldText;
  return true;
}

ContextMenuState EditTools::RightClickState(int tool, const Math::Point& point) {
  ContextMenuState state;
  state.tool = tool;
  if (!view_) return state;
  state.commentsHidden = view_->AreCommentsHidden();
  state.hideMode = view_->GetHost().IsHiddenMode();
  state.pageFlip = view_->GetLayout() == View::PageManager::kFlipper;
  const auto info = view_->GetPageManager().FindVisiblePage(point);
  if (!info) return state;
  const int page = info->GetPageIndex();
  state.page = page;
  const Math::Point pagePoint = view_->ViewToPage(*info, point, true);
  // The hand tool's signature field, then the field being edited, come before its page menu.
  if (tool == View::DocumentView::kHand && !state.hideMode && SignatureFieldRightClick(state, pagePoint)) return state;
  if ((tool == View::DocumentView::kHand || tool == View::DocumentView::kSelectText) &&
      FieldTextRightClick(state, pagePoint))
    return state;
  // Inside the selected text: the text menus.
  if (Core::CCaret* caret = Caret(); caret && caret->HasSelection()) {
    Math::Rectangle bound;
    std::vector<Math::Tetragon> quads;
    caret->GetSelectionQuads(page, bound, quads, 0);
    bound.Normalize();
    state.textHit = !quads.empty() && bound.Contains(pagePoint);
  }
  if (tool != View::DocumentView::kEdit) return state;
  // A text markup, else a caret mark, under the point has its own menu in place of the page
  // content's.
  const auto markOr = [&](ContextMenuState& content) -> ContextMenuState& {
    if (content.commentsHidden || !annotations_) return content;
    switch (annotations_->SelectMarkAt(pagePoint, page)) {
      case AnnotationServices::Mark::kTextMarkup: content.hit = ContextHit::kTextMarkup; break;
      case AnnotationServices::Mark::kCaret: content.hit = ContextHit::kCaretAnnotation; break;
      case AnnotationServices::Mark::kNone: break;
    }
    return content;
  };
  // The shown selection under the point keeps its menu.
  if (transformer_ && transformer_->IsActive() && transformer_->GetPageIndex() == page &&
      (transformer_->GetKind() == Transformer::kMultiSelection || transformer_->HitTest(pagePoint) != kNoHit ||
       transformer_->GetBound().Contains(pagePoint))) {
    state.hit = HitOfKind(transformer_->GetKind(), dynamic_cast<VectorImageTransformer*>(transformer_.get()));
    const bool content =
        state.hit == ContextHit::kMultiSelection || state.hit == ContextHit::kImage || state.hit == ContextHit::kVector;
    if (content) return markOr(state);
    if (state.hit != ContextHit::kNothing) return state;
  }
  if (!state.commentsHidden && annotations_) {
    if (auto transformer = annotations_->BuildTransformerAt(pagePoint, page, false)) {
      state.hit = HitOfKind(transformer->GetKind(), false);
      // The keys then act on the object shown selected, not on text the caret was in.
      EndTextEditing();
      SetTransformer(std::move(transformer));
      transformer_->SetActive(true);
      view_->Invalidate();
      return state;
    }
  }
  if (!state.commentsHidden && (SignatureFieldRightClick(state, pagePoint) || FormFieldRightClick(state, pagePoint)))
    return state;
  if (auto transformer = BuildContentTransformer(pagePoint, page)) {
    const bool vector = dynamic_cast<VectorImageTransformer*>(transformer.get()) != nullptr;
    EndTextEditing();
    SetTransformer(std::move(transformer));
    transformer_->SetActive(true);
    state.hit = vector ? ContextHit::kVector : ContextHit::kImage;
    view_->Invalidate();
    return markOr(state);
  }
  state.hit = state.textHit ? ContextHit::kText : ContextHit::kEmptyPage;
  return markOr(state);
}

int EditTools::EditRightClick(int tool, const Math::Point& point) {
  if (!view_) return -1;
  const ContextMenuState state = RightClickState(tool, point);
  if (state.page < 0 && state.hit == ContextHit::kNothing) return -1;
  const Tools::ContextMenu built = ViewContextMenus(menuSources_).Build(state);
  if (built.menu.Items().empty()) return -1;
  const Math::RECT screen = Platform::Ui::ClientRectOnScreen(view_->GetWindow());
  const int chosen =
      Platform::Ui::Modal::PopupMenu(built.menu, screen.left + static_cast<int>(std::lround(point.x)),
                                     screen.top + static_cast<int>(std::lround(point.y)), &view_->GetWindow());
  if (chosen <= 0) return 0;
  const bool pageCommand =
      std::find(std::begin(kPageCommands), std::end(kPageCommands), chosen) != std::end(kPageCommands);
  if (pageCommand && built.page >= 0)
    Command::ActionRegistry::RunWith(chosen, Command::Params<int>(built.page + 1));
  else
    view_->RunCommand(chosen);
  return 0;
}

void EditTools::ContextMenu(int tool, const Math::Point& point) {
  // The hand tool's page menu and the select-text tool's text menu; the comment tools have the
  // hand tool's.
  EditRightClick(tool == View::DocumentView::kSelectText ? tool : View::DocumentView::kHand, point);
}

}  // namespace Tools
