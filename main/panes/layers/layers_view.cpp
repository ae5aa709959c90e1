/*
 * Ties the layers tree to one document and to the program's services. The constructor subscribes
 * to language changes and fills the tree at once; Program supplies the callbacks through which the
 * tree finds its document and loads its pictures. After a switch the tree calls layersSwitched,
 * which tells the controller, marks the document modified and refreshes the save command.
 */
#include "main/panes/layers/layers_view.h"

#include "common/localization/localization_manager.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/panes/lists/pane_document_access.h"

namespace Panes {

LayersView::LayersView(Services services, std::shared_ptr<Controls::TreeTextPainter> painter,
                       Controls::TreeView::Metrics metrics)
    : tree_(std::make_unique<LayersTreeView>(std::move(services.tree), std::move(painter), metrics)) {
  if (services.connectLanguageChanged) language_ = services.connectLanguageChanged([this] { Rebuild(); });
  Rebuild();
}

LayersView::~LayersView() {
  // The connection ends before the tree it reaches.
  language_.disconnect();
  tree_.reset();
}

std::shared_ptr<LayersView> LayersView::Program(const std::weak_ptr<Documents::DocumentController>& weak,
                                                std::function<bool(int id, Graphics::SmartBitmap&)> loadPicture) {
  const PaneDocumentAccess access(weak);
  Services services;
  services.tree.document = [access] { return access.Document(); };
  // Held weakly, so this callback does not keep the controller alive; once the controller is gone
  // or its document unloaded, it does nothing.
  services.tree.layersSwitched = [weak] {
    const auto controller = weak.lock();
    if (!controller || !controller->IsLoaded()) return;
    controller->OnOptionalContentChanged();
    // The switch is written into the file's default configuration: a change for Save to keep.
    controller->GetDocument()->SetModifiedFlag(true);
    // Comes after the flag is set, so that the command is refreshed against the modified document.
    Command::ActionRegistry::Refresh(CommandId::kSaveFile);
  };
  services.tree.loadPicture = std::move(loadPicture);
  services.connectLanguageChanged = [](std::function<void()> listener) {
    return Common::LocalizationManager::Instance().ConnectLanguageChanged(std::move(listener));
  };
  return std::make_shared<LayersView>(std::move(services));
}

Platform::Ui::Window* LayersView::GetWindow() { return &tree_->GetWindow(); }

}  // namespace Panes
