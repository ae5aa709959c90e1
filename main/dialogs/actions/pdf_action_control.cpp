#include "main/dialogs/actions/pdf_action_control.h"

#include <algorithm>

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "core/document/actions/pdf_action_tree.h"
#include "main/controls/trees/tree_view.h"
#include "main/dialogs/actions/action_tree_controller.h"
#include "main/dialogs/actions/edit_uri_dialog.h"
#include "main/dialogs/actions/java_script_action_dialog.h"
#include "main/dialogs/actions/typed_address.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/screen_info.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

using Node = Core::PDFActionTree::Node;

Platform::Ui::DialogTemplate PageTemplate() {
  using Platform::Ui::ControlKind;
  using P = PDFActionControl;
  Platform::Ui::DialogTemplate layout;
  layout.width = 172;
  layout.height = 192;
  layout.controls = {
      {P::kChooseLabel, ControlKind::Static, L"Choose action you want to add:", 7, 5, 158, 16},
      // The list spans the page, so that the longest kind ("Go to a page in this document", and
      // longer in other languages) shows whole; Add sits below its right end.
      {P::kKinds, ControlKind::ListBox, L"", 11, 24, 150, 44},
      {P::kAdd, ControlKind::DefaultPushButton, L"Add Action", 98, 70, 63, 14},
      {P::kArrangeLabel, ControlKind::Static, L"Arrange actions in the order you want them to be executed:  ", 7, 87,
       158, 16},
      {P::kMoveUp, ControlKind::PushButton, L"\u25B2", 7, 109, 19, 18},
      {P::kMoveDown, ControlKind::PushButton, L"\u25BC", 7, 127, 19, 18},
      {P::kRemove, ControlKind::PushButton, L"\u2715", 7, 149, 19, 18},
      {P::kRemoveAll, ControlKind::PushButton, L"\u2715\u2715", 7, 167, 19, 18},
  };
  return layout;
}

// The last top-level action, null for none.
Node* LastOf(Core::PDFActionTree& tree) {
  Node* last = tree.GetFirst();
  while (last && last->GetNext()) last = last->GetNext();
  return last;
}

}  // namespace

PDFActionControl::PDFActionControl(Platform::Ui::Dialog* host, Services services)
    : SkinDialog(PageTemplate(), host),
      host_(host),
      services_(std::move(services)),
      tree_(std::make_unique<Controls::TreeView>()) {}

PDFActionControl::~PDFActionControl() {
  if (initialized_) RemoveItem(kActions);
}

void PDFActionControl::Initialize() {
  if (initialized_) return;
  OnInitDialog();
}

void PDFActionControl::OnInitDialog() {
  SkinDialog::OnInitDialog();
  initialized_ = true;
  SetItemText(kChooseLabel, DialogText(L"ID_PDFACTIONDLG_STR_CHOOSE", L"Choose action you want to add:"));
  SetItemText(kArrangeLabel, DialogText(L"ID_PDFACTIONDLG_STR_ARRANGE",
                                        L"Arrange actions in the order you want them to be executed:  "));
  SetItemText(kAdd, DialogText(L"ID_PDFACTIONDLG_ADD_ACTION", L"Add Action"));
  SetItemStrings(kKinds, {ActionTreeController::KindTitle(6), ActionTreeController::KindTitle(4),
                          ActionTreeController::KindTitle(1), ActionTreeController::KindTitle(14)});
  // Nothing is chosen at first: Add waits for a choice.
  SelectItem(kKinds, -1);
  // Right-aligned with the arrange text, 199 pixels wide at 96 dpi, from the first button's top to
  // the last one's bottom.
  const Math::RECT label = ItemRect(kArrangeLabel);
  const Math::RECT up = ItemRect(kMoveUp);
  const Math::RECT all = ItemRect(kRemoveAll);
  const int wide = kTreeWidth * std::max(1, static_cast<int>(Platform::ScreenInfo::Current().dpi)) / 96;
  EmbedWindow(kActions, tree_->GetWindow(), {label.right - wide, up.top, label.right, all.bottom});
  tree_->SetCaptureMouse(false);
  tree_->SetSelectedTextColor(0xFF15428Bu);
  tree_->dragMode = 2;
  tree_->showRootLines = false;
  tree_->showButtons = false;
  tree_->showLines = false;
  UpdateButtons();
  UpdateDialogFont();
}

void PDFActionControl::SetActionTree(std::shared_ptr<Core::PDFActionTree> tree) {
  actions_ = std::move(tree);
  controller_ = std::make_shared<ActionTreeController>(
      actions_, tree_.get(), [this] { NotifyChanged(); }, services_.rowIcon);
  tree_->SetController(controller_);
  UpdateButtons();
}

void PDFActionControl::UpdateButtons() {
  Node* first = actions_ ? actions_->GetFirst() : nullptr;
  const bool several = first && tree_->GetSelectedItem() && first != LastOf(*actions_);
  EnableItem(kMoveUp, several);
  EnableItem(kMoveDown, several);
  EnableItem(kRemove, first != nullptr);
  EnableItem(kRemoveAll, first != nullptr);
  EnableItem(kAdd, SelectedItem(kKinds) >= 0);
}

bool PDFActionControl::OnCommand(int id) {
  switch (id) {
    case kAdd: OnAdd(); return true;
    case kMoveUp: OnMoveUp(); return true;
    case kMoveDown: OnMoveDown(); return true;
    case kRemove: OnRemove(); return true;
    case kRemoveAll: OnRemoveAll(); return true;
    case kKinds: UpdateButtons(); return true;
    default:
      // Enter and Escape close the host.
      if (host_ && (id == Platform::Ui::DialogResult::Ok || id == Platform::Ui::DialogResult::Cancel)) {
        host_->Click(Platform::Ui::DialogResult::Cancel);
        return true;
      }
      return SkinDialog::OnCommand(id);
  }
}

void PDFActionControl::OnAdd() {
  switch (SelectedItem(kKinds)) {
    case kWebPage: {
      std::wstring address;
      EditURIDialog dialog(address, this);
      if (dialog.DoModal() == Platform::Ui::DialogResult::Ok && actions_) {
        actions_->AddURI(TypedAddressToUri(address));
        NotifyChanged();
      }
      break;
    }
    case kFile: {
      Platform::Ui::FileDialogRequest request;
      request.title = Common::kProductCaptionPrefixW.text + DialogText(L"IDS_SELECT", L"Select");
      request.filters = {{DialogText(L"IDF_ALL_FILES", L"All files"), L"*.*"}};
      const Platform::Ui::FileDialogResult chosen = Platform::Ui::Modal::FileDialog(request, this);
      if (chosen.accepted && !chosen.paths.empty() && actions_) {
        actions_->AddLaunch(Platform::FromPath(chosen.paths.front()));
        NotifyChanged();
      }
      break;
    }
    case kPage:
      // The view adds the action when the user clicks the target; the host comes back then.
      if (services_.pickDestination && actions_) services_.pickDestination(actions_);
      break;
    case kScript: {
      JavaScriptActionDialog dialog(L"");
      if (dialog.DoModal() == Platform::Ui::DialogResult::Ok && actions_) {
        actions_->AddJavaScript(dialog.GetScript());
        NotifyChanged();
      }
      break;
    }
    default: return;
  }
  Redraw();
  UpdateButtons();
}

void PDFActionControl::OnMoveUp() {
  Node* selected = ActionTreeController::NodeOf(tree_->GetSelectedItem());
  if (!actions_ || !selected || selected == actions_->GetFirst()) return;
  tree_->GetWindow().SetFocus();
  Node* previous = selected->GetPrev();
  const bool wasTop = tree_->GetTopItem() == previous;
  actions_->MoveBefore(previous, selected);
  if (wasTop) tree_->SetTopItem(selected);
  Redraw();
  UpdateButtons();
  NotifyChanged();
}

void PDFActionControl::OnMoveDown() {
  Node* selected = ActionTreeController::NodeOf(tree_->GetSelectedItem());
  if (!actions_ || !selected || !selected->GetNext()) return;
  tree_->GetWindow().SetFocus();
  actions_->MoveAfter(selected->GetNext(), selected);
  Redraw();
  UpdateButtons();
  NotifyChanged();
}

void PDFActionControl::OnRemove() {
  if (!actions_) return;
  tree_->GetWindow().SetFocus();
  Node* selected = ActionTreeController::NodeOf(tree_->GetSelectedItem());
  Node* previous = selected ? selected->GetPrev() : nullptr;
  if (selected) {
    // The tree's selection must not outlive the node.
    tree_->SelectItem(nullptr);
    actions_->Remove(selected);
  }
  tree_->SelectItem(previous ? previous : actions_->GetFirst());
  Redraw();
  UpdateButtons();
  NotifyChanged();
}

void PDFActionControl::OnRemoveAll() {
  if (!actions_) return;
  tree_->SelectItem(nullptr);
  tree_->SetTopItem(nullptr);
  actions_->Clear();
  Redraw();
  UpdateButtons();
  NotifyChanged();
}

void PDFActionControl::NotifyChanged() {
  if (services_.changed) services_.changed();
}

void PDFActionControl::Redraw() { tree_->Redraw(); }

}  // namespace Dialogs
