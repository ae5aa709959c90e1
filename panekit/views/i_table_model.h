#pragma once
// Rows of column texts that a table view shows. The model raises an event for every change of its
// rows, on any thread.

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/slot.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "panekit/views/i_table_model_event.h"

namespace Panekit {

class ITableModel {
 public:
  using Cells = std::vector<std::wstring>;
  using EventSlot = boost::signals2::slot<void(boost::shared_ptr<const ITableModelEvent>)>;

  // Read once, when a view takes the model.
  virtual std::uint32_t GetColumnCount() = 0;
  // The number of data rows; views do not rely on it.
  virtual std::uint32_t GetRowCount() = 0;
  // Writes the row's texts into `cells`, which holds one entry per column (still the texts of the
  // row asked before).
  virtual void GetRow(std::uint32_t row, boost::shared_ptr<Cells> cells) = 0;
  virtual boost::signals2::connection AttachOnEvent(const EventSlot& slot) = 0;

 protected:
  ITableModel() = default;
  ITableModel(const ITableModel&) = default;
  ITableModel& operator=(const ITableModel&) = default;
  ~ITableModel() = default;
};

}  // namespace Panekit
