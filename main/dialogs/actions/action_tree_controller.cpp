/*
 * Presents an action tree to the tree view without copying it: a row handle is the address of the
 * tree's own node, and a null handle stands for the invisible root above the rows. Texts and
 * neighbours are read from the nodes on request. Activating a row edits the action object itself
 * and then tells the listener and the tree, while a drag relinks nodes and redraws the view.
 */
#include "main/dialogs/actions/action_tree_controller.h"

#include <array>

#include "core/document/actions/pdf_action.h"
#include "core/document/actions/pdf_action_java_script.h"
#include "core/document/actions/pdf_action_uri.h"
#include "main/controls/trees/tree_view.h"
#include "main/dialogs/actions/edit_uri_dialog.h"
#include "main/dialogs/actions/java_script_action_dialog.h"
#include "main/dialogs/actions/typed_address.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

// The English titles of the kinds, by kind code, for a program without its texts loaded.
constexpr std::array<const wchar_t*, 19> kEnglish{
    L"",
    L"Go to a Page",
    L"Go to another Document",
    L"Go to a destination in embedded file",
    L"Open a File",
    L"Read article thread",
    L"Open a Web Page",
    L"Play a sound",
    L"Play a movie",
    L"Hide an annotation",
    L"Execute an action",
    L"Reset form data",
    L"Submit form data",
    L"Import form data",
    L"JavaScript",
    L"View optional content",
    L"Play multimedia content",
    L"Update the view",
    L"Go to 3D view",
};

}  // namespace

ActionTreeController::ActionTreeController(std::shared_ptr<Core::PDFActionTree> tree, Controls::TreeView* treeView,
                                           std::function<void()> changed, IconLoader loadIcon)
    : tree_(std::move(tree)), treeView_(treeView), changed_(std::move(changed)), loadIcon_(std::move(loadIcon)) {
  // Runs in the body because it needs loadIcon_ already moved into its member.
  LoadImages();
}

void ActionTreeController::LoadImages() {
  icon_.Release();
  // A loader that fails may have left something in the bitmap. Releasing it again makes GetImage
  // return null, so the rows show no picture.
  if (loadIcon_ && !loadIcon_(icon_)) icon_.Release();
}

std::wstring ActionTreeController::KindTitle(std::int32_t kind) {
  const std::wstring key = Core::PDFAction::GetDisplayKey(kind);
  // The table covers kinds 0 to 18; a kind outside it, or one without a key, gets an empty title
  // instead of an out-of-range read.
  if (key.empty() || kind < 0 || kind >= static_cast<std::int32_t>(kEnglish.size())) return {};
  return DialogText(key, kEnglish[static_cast<std::size_t>(kind)]);
}

// Just the root has children, so a real row gives null. The last row is found by walking from the
// first; an empty tree gives null.
Controls::TreeItem ActionTreeController::GetLastChild(Controls::TreeItem item) {
  if (item || !tree_) return nullptr;
  Node* last = tree_->GetFirst();
  while (last && last->GetNext()) last = last->GetNext();
  return last;
}

std::wstring ActionTreeController::GetText(Controls::TreeItem item) {
  // A node can be without an action; its row then has an empty title.
  if (!item || !NodeOf(item)->GetValue()) return {};
  return KindTitle(NodeOf(item)->GetValue()->GetKind());
}

void ActionTreeController::Activate() {
  Node* node = treeView_ ? NodeOf(treeView_->GetSelectedItem()) : nullptr;
  // With no row selected, or no action in it, nobody is notified.
  if (!node || !node->GetValue() || !tree_) return;
  // A web page's address and a script are edited in place.
  if (auto* uri = dynamic_cast<Core::PDFActionURI*>(node->GetValue().get())) {
    // The dialog works on a local string in its typed form. The action changes after OK alone,
    // when the text is converted back to a URI.
    std::wstring address = UriToTypedAddress(uri->GetURI());
    if (EditURIDialog(address).DoModal() == Platform::Ui::DialogResult::Ok) uri->SetURI(TypedAddressToUri(address));
  } else if (auto* script = dynamic_cast<Core::PDFActionJavaScript*>(node->GetValue().get())) {
    JavaScriptActionDialog dialog(script->GetScript());
    if (dialog.DoModal() == Platform::Ui::DialogResult::Ok) script->SetScript(dialog.GetScript());
  }
  // Told either way, as the list was acted on.
  if (changed_) changed_();
  tree_->NotifyChanged();
}

void ActionTreeController::MoveTo(Controls::TreeItem target, Controls::TreeItem dragged, int position) {
  if (!tree_ || !target || !dragged || target == dragged) return;
  // Position 0 puts the dragged row before the target, any other value after it.
  if (position == 0)
    tree_->MoveBefore(NodeOf(target), NodeOf(dragged));
  else
    tree_->MoveAfter(NodeOf(target), NodeOf(dragged));
  if (treeView_) treeView_->Redraw();
}

}  // namespace Dialogs
