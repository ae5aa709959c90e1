#pragma once
// How the two-page layouts pair pages into rows, by 0-based page index: (0, 1), (2, 3), ... or,
// when the document asks for its first page alone on the right, (0), (1, 2), (3, 4), .... A last
// page without a partner forms a row of one.

#include <algorithm>

namespace View {

class PageRows {
 public:
  PageRows(int count, bool firstOnRight) : count_(std::max(count, 0)), firstOnRight_(firstOnRight) {}

  int Count() const { return count_; }
  bool FirstOnRight() const { return firstOnRight_; }
  int RowStart(int i) const {
    if (!firstOnRight_) return i - i % 2;
    return i <= 0 ? 0 : (i % 2 == 0 ? i - 1 : i);
  }
  // The last page index of the row that starts at r.
  int RowEnd(int r) const {
    if (firstOnRight_ && r == 0) return 0;
    return std::min(r + 1, std::max(count_ - 1, 0));
  }
  bool HasPartner(int r) const { return RowEnd(r) != r; }
  bool IsLeftPage(int i) const { return RowStart(i) == i; }
  int RowNumber(int i) const {
    if (i <= 0) return 0;
    return firstOnRight_ ? (i + 1) / 2 : i / 2;
  }
  int LastRowStart() const { return count_ <= 1 ? 0 : RowStart(count_ - 1); }
  bool InLastRow(int i) const { return RowStart(i) == LastRowStart(); }
  int NextRowStart(int r) const { return RowEnd(r) + 1; }
  int PreviousRowStart(int r) const {
    if (r <= 0) return 0;
    return RowStart(r - 1);
  }
  int RowCount() const { return count_ == 0 ? 0 : RowNumber(count_ - 1) + 1; }

 private:
  int count_;
  bool firstOnRight_;
};

}  // namespace View
