#pragma once
// The usual tree model event. Copies share the list of paths; the paths themselves are shared too.

#include "panekit/views/i_tree_model_event.h"

namespace Panekit {

class TreeModelEventBase : public ITreeModelEvent {
 public:
  TreeModelEventBase(ITreeModelEvent::Type::Enum kind, boost::shared_ptr<ITreeModelEvent::Paths> items);
  TreeModelEventBase(const TreeModelEventBase&) = default;
  TreeModelEventBase& operator=(const TreeModelEventBase&) = default;
  virtual ~TreeModelEventBase() = default;

  ITreeModelEvent::Type::Enum Type() const override { return kind_; }
  boost::shared_ptr<const ITreeModelEvent::Paths> ItemsChanged() const override { return items_; }
  boost::shared_ptr<ITreeModelEvent::Paths> Pathes() const { return items_; }

  static boost::shared_ptr<TreeModelEventBase> CreateInsert();
  static boost::shared_ptr<TreeModelEventBase> CreateDelete();
  static boost::shared_ptr<TreeModelEventBase> CreateUpdate();
  static boost::shared_ptr<TreeModelEventBase> CreateInsert(const ITreeModelEvent::Paths& items);
  static boost::shared_ptr<TreeModelEventBase> CreateDelete(const ITreeModelEvent::Paths& items);
  static boost::shared_ptr<TreeModelEventBase> CreateUpdate(const ITreeModelEvent::Paths& items);

 private:
  static boost::shared_ptr<TreeModelEventBase> Create(ITreeModelEvent::Type::Enum kind);

  ITreeModelEvent::Type::Enum kind_;
  boost::shared_ptr<ITreeModelEvent::Paths> items_;
};

}  // namespace Panekit
