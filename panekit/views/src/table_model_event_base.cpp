#include "panekit/views/table_model_event_base.h"

#include <boost/make_shared.hpp>

namespace Panekit {

TableModelEventBase::TableModelEventBase(ITableModelEvent::Type::Enum kind, boost::shared_ptr<Rows_t> rows)
    : kind_(kind), rows_(std::move(rows)) {}

boost::shared_ptr<TableModelEventBase> TableModelEventBase::Create(ITableModelEvent::Type::Enum kind) {
  return boost::make_shared<TableModelEventBase>(kind, boost::make_shared<Rows_t>());
}

boost::shared_ptr<TableModelEventBase> TableModelEventBase::CreateInsert() { return Create(Type::Insert); }
boost::shared_ptr<TableModelEventBase> TableModelEventBase::CreateDelete() { return Create(Type::Delete); }
boost::shared_ptr<TableModelEventBase> TableModelEventBase::CreateUpdate() { return Create(Type::Update); }

boost::shared_ptr<TableModelEventBase> TableModelEventBase::CreateInsert(const Rows_t& rows) {
  auto event = CreateInsert();
  *event->rows_ = rows;
  return event;
}
boost::shared_ptr<TableModelEventBase> TableModelEventBase::CreateDelete(const Rows_t& rows) {
  auto event = CreateDelete();
  *event->rows_ = rows;
  return event;
}
boost::shared_ptr<TableModelEventBase> TableModelEventBase::CreateUpdate(const Rows_t& rows) {
  auto event = CreateUpdate();
  *event->rows_ = rows;
  return event;
}

}  // namespace Panekit
