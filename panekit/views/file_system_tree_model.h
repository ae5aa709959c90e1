#pragma once
// The tree model of the local file system: the listing's roots at the top, each folder's entries
// (folders first, then files, in listing order) loaded when it is expanded. Item texts are full
// paths. Events are raised at once, on the caller's thread; one thread only.

#include <boost/core/noncopyable.hpp>
#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>

#include "panekit/views/directory_listing.h"
#include "panekit/views/i_tree_model.h"
#include "panekit/views/tree_item_base.h"

namespace Panekit {

class FileSystemTreeModel : public ITreeModel, private boost::noncopyable {
 public:
  FileSystemTreeModel();
  explicit FileSystemTreeModel(std::shared_ptr<IDirectoryListing> listing);
  virtual ~FileSystemTreeModel();

  // The new slot gets every item the model holds at once, then later events.
  boost::signals2::connection AttachOnEvent(const EventSlot& slot) override;
  // These fail with std::out_of_range for a path that names no item.
  std::wstring GetItem(const Path& path) override;
  bool HasChildren(const Path& path) override;
  void LoadChildren(const Path& path) override;
  // Drops every item and shows the roots again, all collapsed.
  void Refresh() override;

  // The native path of an item's text, with its bytes as found.
  static std::string NativePath(const std::wstring& text) { return WidePathToNative(text); }

 private:
  void LoadRoots();

  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace Panekit
