#pragma once
// The quick-access row's fixed set of six file and edit commands and the bit mask that records
// which of them are shown. The row always holds all six, in ascending command id; the mask
// decides only which are visible. Bits of other values are ignored.

#include <cstdint>
#include <functional>
#include <map>

// The ribbon's quick-access controls as the quick-access classes see them.
namespace Ribbon {

class QuickAccessRow {
 public:
  virtual ~QuickAccessRow() = default;
  virtual int Count() const = 0;
  virtual int Id(int index) const = 0;
  virtual bool IsHidden(int index) const = 0;
  virtual void SetHidden(int index, bool hidden) = 0;
  virtual void RemoveAll() = 0;
};

// Adds the button of a command to the row; its index, -1 when none was made.
using QuickAccessFactory = std::function<int(QuickAccessRow& row, int id)>;

class QuickAccessBottonsBase {
 public:
  enum VisibilityState : std::int32_t { New = 1, Open = 2, Save = 4, Print = 8, Undo = 16, Redo = 32 };
  virtual ~QuickAccessBottonsBase() = default;
};

class QuickAccessBottons : public QuickAccessBottonsBase {
 public:
  QuickAccessBottons();

  // The bits of the six commands whose controls are visible; 0 without a row.
  std::int32_t GetVisibleMask(const QuickAccessRow* row) const;
  static std::int32_t GetDefaultMask() { return 63; }
  // Empties the row and makes the six buttons through `factory`, each shown when its bit is set.
  void Restore(std::int32_t mask, QuickAccessRow* row, const QuickAccessFactory& factory) const;

  const std::map<std::uint32_t, VisibilityState>& Commands() const { return commands_; }

 private:
  // Ordered by command id: the row's order.
  std::map<std::uint32_t, VisibilityState> commands_;
};

}  // namespace Ribbon
