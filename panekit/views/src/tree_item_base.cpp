#include "panekit/views/tree_item_base.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>

namespace Panekit {

TreeItemBase::TreeItemBase(const std::wstring& text) : data_(text) {}

boost::shared_ptr<TreeItemBase> TreeItemBase::Create(const std::wstring& text) {
  return boost::make_shared<TreeItemBase>(text);
}

boost::shared_ptr<TreeItemBase::Path> TreeItemBase::AddChild(const std::wstring& text) {
  auto child = Create(text);
  child->parent_ = shared_from_this();
  children_.push_back(child);
  return child->GetPath();
}

void TreeItemBase::Remove() {
  if (const auto parent = parent_.lock()) parent->RemoveChild(shared_from_this());
}

void TreeItemBase::RemoveChild(const boost::shared_ptr<TreeItemBase>& node) {
  const auto found = std::find(children_.begin(), children_.end(), node);
  if (found == children_.end()) return;
  (*found)->parent_.reset();
  children_.erase(found);
}

std::uint32_t TreeItemBase::GetChildIndex(const boost::shared_ptr<TreeItemBase>& node) const {
  const auto found = std::find(children_.begin(), children_.end(), node);
  return found == children_.end() ? kNoIndex : static_cast<std::uint32_t>(found - children_.begin());
}

boost::shared_ptr<TreeItemBase> TreeItemBase::Child(std::uint32_t index) const {
  if (index >= children_.size()) throw std::out_of_range("invalid vector<T> subscript");
  return children_[index];
}

boost::shared_ptr<TreeItemBase::Path> TreeItemBase::GetPath(boost::shared_ptr<Path> path) {
  if (!path) path = boost::make_shared<Path>();
  for (auto node = shared_from_this(), parent = node->Parent(); parent; node = parent, parent = node->Parent()) {
    path->insert(path->begin(), parent->GetChildIndex(node));
  }
  return path;
}

boost::shared_ptr<TreeItemBase> TreeItemBase::GetItem(const Path& path) {
  auto node = shared_from_this();
  for (const auto index : path) node = node->Child(index);
  return node;
}

void TreeItemBase::Collect(Paths& paths) {
  if (Parent()) paths.push_back(GetPath());
  for (const auto& child : children_) child->Collect(paths);
}

void TreeItemBase::GetChildPathes(Paths& paths) {
  for (const auto& child : children_) paths.push_back(child->GetPath());
}

}  // namespace Panekit
