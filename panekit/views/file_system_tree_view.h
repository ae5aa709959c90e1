#pragma once
// A tree view of the local file system over a model of its own: folders in brackets, files by
// name, each after an icon span ("shell-icon") that names the entry's path; F5 reloads.

#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <memory>
#include <vector>

#include "panekit/views/file_system_tree_model.h"
#include "panekit/views/tree_view.h"

namespace Panekit {

class FileSystemTreeView : public TreeView {
 public:
  FileSystemTreeView(const std::wstring& page, const Parameters& parameters);
  FileSystemTreeView(const std::wstring& page, const Parameters& parameters,
                     std::shared_ptr<IWindowCreationStrategy> creationStrategy,
                     std::shared_ptr<IDirectoryListing> listing = std::make_shared<DirectoryListing>());
  ~FileSystemTreeView() override;

  // The checked entries (placeholders aside) in page order, their bytes as found on the disk.
  boost::shared_ptr<std::vector<std::filesystem::path>> Selected() const;
  void Refresh();

  int HandleKey(const Engine::Element& element, KeyParams& params) override;

 protected:
  void Insert(jquery::object& item, const std::wstring& text) override;

 private:
  boost::shared_ptr<FileSystemTreeModel> model_;
  std::shared_ptr<IDirectoryListing> listing_;
};

}  // namespace Panekit
