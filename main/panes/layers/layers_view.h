#pragma once
// A document's layers pane: the tree of its groups (LayersTreeView), rebuilt when the interface
// language changes and when the controller relayouts it (after the document is loaded or saved,
// after a script renamed a group); its pictures refreshed when a group is switched elsewhere (an
// action, a script). One per document, made by its controller on request. GUI thread only.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <memory>

#include "main/controls/layers_pane_port.h"
#include "main/panes/layers/layers_tree_view.h"

namespace Documents {
class DocumentController;
}

namespace Panes {

class LayersView : public Controls::LayersPanePort {
 public:
  struct Services {
    LayersTreeView::Services tree;
    std::function<boost::signals2::connection(std::function<void()>)> connectLanguageChanged;
  };

  explicit LayersView(Services services, std::shared_ptr<Controls::TreeTextPainter> painter = nullptr,
                      Controls::TreeView::Metrics metrics = Controls::TreeView::SystemMetrics());
  ~LayersView() override;

  // The program's pane of a document: its optional content, every page drawn again and every view
  // laid out after a switch, the program's pictures and language.
  static std::shared_ptr<LayersView> Program(const std::weak_ptr<Documents::DocumentController>& document,
                                             std::function<bool(int id, Graphics::SmartBitmap&)> loadPicture);

  Platform::Ui::Window* GetWindow() override;
  void Relayout() override { Rebuild(); }
  void RefreshStates() override { tree_->RefreshStates(); }
  void Rebuild() { tree_->Rebuild(); }

  LayersTreeView& Tree() { return *tree_; }

 private:
  std::unique_ptr<LayersTreeView> tree_;
  boost::signals2::scoped_connection language_;
};

}  // namespace Panes
