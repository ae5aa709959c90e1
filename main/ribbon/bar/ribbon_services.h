#pragma once
// What the ribbon uses of the main frame and the application above it: the recent-files list,
// the frame's own exit command, the stored signatures and the galleries' collections. The frame
// implements it; tests record.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Ui {
class GalleryItem;
class GalleryItems;
}  // namespace Platform::Ui

namespace Ribbon {

class RibbonServices {
 public:
  virtual ~RibbonServices() = default;

  // The recently opened documents, newest first.
  virtual std::vector<std::wstring> RecentFiles() { return {}; }
  virtual void OpenRecentFile(std::size_t /*index*/) {}
  // The class library's exit command: closes the main window as its close box does.
  virtual void Exit() {}
  // How many signatures the user has stored.
  virtual int StoredSignatureCount() { return 0; }
  // The frame's shared item collection of a gallery; null when the frame has none.
  virtual std::shared_ptr<Platform::Ui::GalleryItems> Gallery(int /*id*/) { return nullptr; }
  // An item of gallery `id` was picked (the frame runs what the gallery stands for).
  virtual void GalleryItemPicked(int /*id*/, const Platform::Ui::GalleryItem& /*item*/) {}
};

}  // namespace Ribbon
