#include "panekit/views/tree_model_event_base.h"

#include <boost/make_shared.hpp>

namespace Panekit {

TreeModelEventBase::TreeModelEventBase(ITreeModelEvent::Type::Enum kind,
                                       boost::shared_ptr<ITreeModelEvent::Paths> items)
    : kind_(kind), items_(std::move(items)) {}

boost::shared_ptr<TreeModelEventBase> TreeModelEventBase::Create(ITreeModelEvent::Type::Enum kind) {
  return boost::make_shared<TreeModelEventBase>(kind, boost::make_shared<ITreeModelEvent::Paths>());
}

boost::shared_ptr<TreeModelEventBase> TreeModelEventBase::CreateInsert() { return Create(Type::Insert); }
boost::shared_ptr<TreeModelEventBase> TreeModelEventBase::CreateDelete() { return Create(Type::Delete); }
boost::shared_ptr<TreeModelEventBase> TreeModelEventBase::CreateUpdate() { return Create(Type::Update); }

boost::shared_ptr<TreeModelEventBase> TreeModelEventBase::CreateInsert(const ITreeModelEvent::Paths& items) {
  auto event = CreateInsert();
  *event->items_ = items;
  return event;
}
boost::shared_ptr<TreeModelEventBase> TreeModelEventBase::CreateDelete(const ITreeModelEvent::Paths& items) {
  auto event = CreateDelete();
  *event->items_ = items;
  return event;
}
boost::shared_ptr<TreeModelEventBase> TreeModelEventBase::CreateUpdate(const ITreeModelEvent::Paths& items) {
  auto event = CreateUpdate();
  *event->items_ = items;
  return event;
}

}  // namespace Panekit
