#pragma once
// The action list editor: the kinds of action that can be added (a web page, a file, a page of
// the document, a script), and the actions the tree holds in the order they run, with buttons that move the
// selected one up or down, remove it or remove them all. Every change goes to the tree at once and
// is told to the owner. A borderless child page placed in its host dialog. GUI thread only.

#include <functional>
#include <memory>

#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class PDFActionTree;
}
namespace Graphics {
class SmartBitmap;
}

namespace Controls {
class TreeView;
}

namespace Dialogs {

class ActionTreeController;

class PDFActionControl : public SkinDialog {
 public:
  static constexpr int kTemplateId = 7250;
  static constexpr int kChooseLabel = 7251, kArrangeLabel = 7252, kAdd = 7253, kMoveUp = 7254, kMoveDown = 7255;
  static constexpr int kRemove = 7256, kRemoveAll = 7257, kActions = 7258, kKinds = 7260;
  // The action list's width in pixels at 96 dots per inch.
  static constexpr int kTreeWidth = 199;
  // The entries of the kind list.
  enum Kind : int { kWebPage = 0, kFile = 1, kPage = 2, kScript = 3 };

  struct Services {
    // After every change of the tree (the document is then modified).
    std::function<void()> changed;
    // "Go to a Page": starts picking the destination in the document view, which adds the action;
    // false when no view can pick one.
    std::function<bool(const std::shared_ptr<Core::PDFActionTree>&)> pickDestination;
    // The picture of the action rows; without it the rows show none.
    std::function<bool(Graphics::SmartBitmap& icon)> rowIcon;
  };

  PDFActionControl(Platform::Ui::Dialog* host, Services services);
  ~PDFActionControl() override;

  // Sets the page up once its window is placed in the host.
  void Initialize();
  // Replaces the tree shown and edited; the first action is selected.
  void SetActionTree(std::shared_ptr<Core::PDFActionTree> tree);
  // Which buttons apply to the tree and the selections now.
  void UpdateButtons();
  Controls::TreeView& GetTreeView() { return *tree_; }
  const std::shared_ptr<Core::PDFActionTree>& GetActionTree() const { return actions_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override {}

 private:
  void OnAdd();
  void OnMoveUp();
  void OnMoveDown();
  void OnRemove();
  void OnRemoveAll();
  void NotifyChanged();
  void Redraw();

  Platform::Ui::Dialog* host_;
  Services services_;
  std::shared_ptr<Core::PDFActionTree> actions_;
  std::unique_ptr<Controls::TreeView> tree_;
  std::shared_ptr<ActionTreeController> controller_;
  bool initialized_ = false;
};

}  // namespace Dialogs
