#pragma once
// Items of a tree that a tree view shows, named by paths. Children are loaded on demand: the
// model announces them with an Insert event. Events may come on any thread.

#include <boost/signals2/connection.hpp>
#include <boost/signals2/slot.hpp>

#include <string>

#include "panekit/views/i_tree_model_event.h"

namespace Panekit {

class ITreeModel {
 public:
  using Path = ITreeModelEvent::Path;
  using EventSlot = boost::signals2::slot<void(boost::shared_ptr<const ITreeModelEvent>)>;

  virtual boost::signals2::connection AttachOnEvent(const EventSlot& slot) = 0;
  virtual std::wstring GetItem(const Path& path) = 0;
  virtual bool HasChildren(const Path& path) = 0;
  virtual void LoadChildren(const Path& path) = 0;
  virtual void Refresh() = 0;

 protected:
  ITreeModel() = default;
  ITreeModel(const ITreeModel&) = default;
  ITreeModel& operator=(const ITreeModel&) = default;
  ~ITreeModel() = default;
};

}  // namespace Panekit
