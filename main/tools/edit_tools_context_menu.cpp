// The right click of the view's tools: the object under the pointer is selected, its context
// menu is built as data and shown modally, and the chosen command runs.

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/math/tetragon.h"
#include "core/document/document/document.h"
#include "core/text/caret.h"
#include "main/command/action_params.h"
#include "main/command/action_registry.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit_tools.h"
#include "main/tools/multi_selection_transformer.h"
#include "main/tools/page_content_services.h"
#include "main/tools/vector_image_transformer.h"
#include "main/view/document_view.h"
#include "main/view/page_info.h"
#include "main/view/page_manager.h"
#include "platform/ui/modal.h"
#include "platform/ui/note_window.h"

namespace Tools {

namespace {

// The page commands of the page menu, which carry the page under the pointer.
constexpr int kPageCommands[] = {2376, 2375, 2453, 2377, 2401, 2576, 2612, 2602, 2605};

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
  // Inside the selected text: the text menus.
  if (Core::CCaret* caret = Caret(); caret && caret->HasSelection()) {
    Math::Rectangle bound;
    std::vector<Math::Tetragon> quads;
    caret->GetSelectionQuads(page, bound, quads, 0);
    bound.Normalize();
    state.textHit = !quads.empty() && bound.Contains(pagePoint);
  }
  if (tool != View::DocumentView::kEdit) return state;
  // The shown selection under the point keeps its menu.
  if (transformer_ && transformer_->IsActive() && transformer_->GetPageIndex() == page &&
      (transformer_->GetKind() == Transformer::kMultiSelection || transformer_->HitTest(pagePoint) != kNoHit ||
       transformer_->GetBound().Contains(pagePoint))) {
    state.hit = HitOfKind(transformer_->GetKind(), dynamic_cast<VectorImageTransformer*>(transformer_.get()));
    if (state.hit != ContextHit::kNothing) return state;
  }
  if (!state.commentsHidden && annotations_) {
    if (auto transformer = annotations_->BuildTransformerAt(pagePoint, page, false)) {
      state.hit = HitOfKind(transformer->GetKind(), false);
      SetTransformer(std::move(transformer));
      transformer_->SetActive(true);
      view_->Invalidate();
      return state;
    }
  }
  if (auto transformer = BuildContentTransformer(pagePoint, page)) {
    const bool vector = dynamic_cast<VectorImageTransformer*>(transformer.get()) != nullptr;
    SetTransformer(std::move(transformer));
    transformer_->SetActive(true);
    state.hit = vector ? ContextHit::kVector : ContextHit::kImage;
    view_->Invalidate();
    return state;
  }
  state.hit = state.textHit ? ContextHit::kText : ContextHit::kEmptyPage;
  return state;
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
    ActionRegistry::RunWith(chosen, Params<int>(built.page + 1));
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
