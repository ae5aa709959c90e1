#pragma once
// The tree of a document's layers: the labels and groups of the default configuration's order,
// each group with the picture of its state (hidden, visible, locked). A click on the picture of a
// group that is not locked switches it and has every page drawn again; a locked group ignores it;
// any other click is the tree's own (selection, opening). A nested list of groups that follows
// the groups of an unlabelled list has no label to hang from and is left out. Rows start open so
// that every group's picture can be reached. GUI thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/smart_bitmap.h"
#include "main/controls/trees/default_tree_controller.h"
#include "main/controls/trees/tree_view.h"

namespace Core {
class Document;
class OCConfig;
class OCGCollections;
class OCGTreeNode;
}  // namespace Core

namespace Panes {

class LayersTreeView : public Controls::TreeView {
 public:
  enum LayerState { kNoPicture = 0, kHidden = 1, kVisible = 2, kLocked = 3 };
  // The picture of a state s is the program picture kStatePictures + s.
  static constexpr int kStatePictures = 6619;

  struct Services {
    // The loaded document; null while there is none.
    std::function<Core::Document*()> document;
    // A group was switched: every page is drawn again.
    std::function<void()> layersSwitched;
    // Loads a program picture; false, and nothing drawn, without one.
    std::function<bool(int id, Graphics::SmartBitmap& picture)> loadPicture;
  };

  explicit LayersTreeView(Services services, std::shared_ptr<Controls::TreeTextPainter> painter = nullptr,
                          Metrics metrics = SystemMetrics());
  ~LayersTreeView() override;

  // Empties the tree and fills it from the document's order; empty without layers.
  void Rebuild();
  // Sets every group's picture to its current state.
  void RefreshStates();
  LayerState GetLayerState(const Core::OCGTreeNode* node) const;
  // Input as the window delivers it: a left click on a group's picture switches it; the rest goes
  // to the tree.
  void HandleInput(const Platform::Ui::InputEvent& event);

  // Every row in tree order, indented by four blanks per level, a group's text after its state in
  // brackets ("[2] A").
  std::vector<std::wstring> ShownTexts();
  // The layer node a row shows; null for none.
  static const Core::OCGTreeNode* NodeOf(Controls::TreeItem item);

 protected:
  void OnInput(const Platform::Ui::InputEvent& event) override { HandleInput(event); }

 private:
  class Row;
  class Controller;

  void Populate(const Core::OCGCollections& collection, Controls::DefaultTreeController::Node* parent);
  void AddRow(Controls::DefaultTreeController::Node* parent, const Core::OCGTreeNode* node);
  const Graphics::SmartBitmap* Picture(LayerState state) const;
  std::shared_ptr<Core::OCConfig> DefaultConfig() const;
  // True when the click hit a group's picture (and was taken).
  bool OnStateClick(Math::IntegerPoint point);

  Services services_;
  std::unique_ptr<Controls::DefaultTreeController::NodeTree> tree_;
  std::shared_ptr<Controller> controller_;
  std::vector<std::unique_ptr<Graphics::SmartBitmap>> pictures_;
};

}  // namespace Panes
