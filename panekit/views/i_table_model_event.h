#pragma once
// One change of a table model's rows: which kind, and the data-row indices it concerns.

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Panekit {

class ITableModelEvent {
 public:
  struct Type {
    enum Enum { Insert = 0, Delete = 1, Update = 2 };
  };

  virtual Type::Enum Type() const = 0;
  virtual boost::shared_ptr<const std::vector<std::uint32_t>> RowsChanged() const = 0;

 protected:
  ITableModelEvent() = default;
  ITableModelEvent(const ITableModelEvent&) = default;
  ITableModelEvent& operator=(const ITableModelEvent&) = default;
  ~ITableModelEvent() = default;
};

}  // namespace Panekit
