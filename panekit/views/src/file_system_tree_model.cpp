#include "panekit/views/file_system_tree_model.h"

#include <boost/make_shared.hpp>

#include "panekit/views/tree_model_event_base.h"

namespace Panekit {

struct FileSystemTreeModel::Impl {
  boost::signals2::signal<void(boost::shared_ptr<const ITreeModelEvent>)> changed;
  boost::shared_ptr<TreeItemBase> root = TreeItemBase::Create(L"fs-root");
  std::shared_ptr<IDirectoryListing> listing;
};

FileSystemTreeModel::FileSystemTreeModel() : FileSystemTreeModel(std::make_shared<DirectoryListing>()) {}

FileSystemTreeModel::FileSystemTreeModel(std::shared_ptr<IDirectoryListing> listing) : impl_(std::make_shared<Impl>()) {
  impl_->listing = std::move(listing);
  LoadRoots();
}

FileSystemTreeModel::~FileSystemTreeModel() = default;

void FileSystemTreeModel::LoadRoots() {
  for (const auto& root : impl_->listing->Roots()) impl_->root->AddChild(NativePathToWide(root));
}

boost::signals2::connection FileSystemTreeModel::AttachOnEvent(const EventSlot& slot) {
  auto event = TreeModelEventBase::CreateInsert();
  impl_->root->Collect(*event->Pathes());
  slot(event);
  return impl_->changed.connect(slot);
}

std::wstring FileSystemTreeModel::GetItem(const Path& path) { return impl_->root->GetItem(path)->Data(); }

bool FileSystemTreeModel::HasChildren(const Path& path) {
  return impl_->listing->HasEntries(NativePath(impl_->root->GetItem(path)->Data()));
}

void FileSystemTreeModel::LoadChildren(const Path& path) {
  const auto item = impl_->root->GetItem(path);
  auto event = TreeModelEventBase::CreateInsert();
  std::vector<std::string> folders, files;
  // An entry removed meanwhile, or a folder that became unreadable, lists nothing.
  impl_->listing->List(NativePath(item->Data()), folders, files);
  for (const auto* group : {&folders, &files}) {
    for (const auto& entry : *group) event->Pathes()->push_back(item->AddChild(NativePathToWide(entry)));
  }
  impl_->changed(event);
}

void FileSystemTreeModel::Refresh() {
  auto gone = TreeModelEventBase::CreateDelete();
  impl_->root->Collect(*gone->Pathes());
  impl_->root = TreeItemBase::Create(L"fs-root");
  impl_->changed(gone);
  auto event = TreeModelEventBase::CreateInsert();
  impl_->root = TreeItemBase::Create(L"fs-root");
  LoadRoots();
  impl_->root->Collect(*event->Pathes());
  impl_->changed(event);
}

}  // namespace Panekit
