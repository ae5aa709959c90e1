#pragma once
// A node of a model's tree: its text, its children in order and a weak link to its parent (the
// parent owns its children). Always held through shared pointers (Create). No locking.

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "panekit/views/i_tree_model_event.h"

namespace Panekit {

class TreeItemBase : public boost::enable_shared_from_this<TreeItemBase> {
 public:
  using Path = ITreeModelEvent::Path;
  using Paths = ITreeModelEvent::Paths;
  static constexpr std::uint32_t kNoIndex = 0xFFFFFFFF;

  explicit TreeItemBase(const std::wstring& text);
  virtual ~TreeItemBase() = default;

  static boost::shared_ptr<TreeItemBase> Create(const std::wstring& text);

  // Appends a child with the text; answers its path.
  boost::shared_ptr<Path> AddChild(const std::wstring& text);
  // Leaves the parent's children; nothing for a root.
  void Remove();
  void RemoveChild(const boost::shared_ptr<TreeItemBase>& node);
  std::uint32_t GetChildIndex(const boost::shared_ptr<TreeItemBase>& node) const;
  // std::out_of_range past the end.
  boost::shared_ptr<TreeItemBase> Child(std::uint32_t index) const;
  // The node's path from the root, put in front of the indices `path` already holds.
  boost::shared_ptr<Path> GetPath(boost::shared_ptr<Path> path = {});
  // The node that the path leads to from this one; std::out_of_range on a bad index.
  boost::shared_ptr<TreeItemBase> GetItem(const Path& path);
  // The paths of this subtree in pre-order (a root not itself).
  void Collect(Paths& paths);
  void GetChildPathes(Paths& paths);
  std::wstring Data() const { return data_; }
  bool HasChildren() const { return !children_.empty(); }
  boost::shared_ptr<TreeItemBase> Parent() const { return parent_.lock(); }

 private:
  boost::weak_ptr<TreeItemBase> parent_;
  std::vector<boost::shared_ptr<TreeItemBase>> children_;
  std::wstring data_;
};

}  // namespace Panekit
