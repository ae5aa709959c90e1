#pragma once
// The usual table model event. Copies share the row list.

#include <boost/shared_ptr.hpp>

#include "panekit/views/i_table_model_event.h"

namespace Panekit {

class TableModelEventBase : public ITableModelEvent {
 public:
  using Rows_t = std::vector<std::uint32_t>;

  TableModelEventBase(ITableModelEvent::Type::Enum kind, boost::shared_ptr<Rows_t> rows);
  TableModelEventBase(const TableModelEventBase&) = default;
  TableModelEventBase& operator=(const TableModelEventBase&) = default;
  virtual ~TableModelEventBase() = default;

  ITableModelEvent::Type::Enum Type() const override { return kind_; }
  boost::shared_ptr<const Rows_t> RowsChanged() const override { return rows_; }
  boost::shared_ptr<Rows_t> Rows() const { return rows_; }

  static boost::shared_ptr<TableModelEventBase> CreateInsert();
  static boost::shared_ptr<TableModelEventBase> CreateDelete();
  static boost::shared_ptr<TableModelEventBase> CreateUpdate();
  static boost::shared_ptr<TableModelEventBase> CreateInsert(const Rows_t& rows);
  static boost::shared_ptr<TableModelEventBase> CreateDelete(const Rows_t& rows);
  static boost::shared_ptr<TableModelEventBase> CreateUpdate(const Rows_t& rows);

 private:
  static boost::shared_ptr<TableModelEventBase> Create(ITableModelEvent::Type::Enum kind);

  ITableModelEvent::Type::Enum kind_;
  boost::shared_ptr<Rows_t> rows_;
};

}  // namespace Panekit
