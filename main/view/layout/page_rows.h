#pragma once
// How the layouts arrange pages into rows, by 0-based page index. The two-page layouts pair them:
// (0, 1), (2, 3), ... or, when the document asks for its first page alone on the right, (0), (1, 2),
// (3, 4), ...; a last page without a partner forms a row of one. The single-column layouts have a
// row for each page (Column).

#include <algorithm>

namespace View {

class PageRows {
 public:
  PageRows(int count, bool firstOnRight) : count_(std::max(count, 0)), firstOnRight_(firstOnRight) {}
  static PageRows Column(int count) {
    PageRows rows(count, false);
    rows.column_ = true;
    return rows;
  }

  int Count() const { return count_; }
  bool FirstOnRight() const { return firstOnRight_; }
  int RowStart(int i) const {
    if (column_) return i;
    if (!firstOnRight_) return i - i % 2;
    return i <= 0 ? 0 : (i % 2 == 0 ? i - 1 : i);
  }
  // The last page index of the row that starts at r.
  int RowEnd(int r) const {
    if (column_) return r;
    if (firstOnRight_ && r == 0) return 0;
    return std::min(r + 1, std::max(count_ - 1, 0));
  }
  bool HasPartner(int r) const { return RowEnd(r) != r; }
  bool IsLeftPage(int i) const { return RowStart(i) == i; }
  int RowNumber(int i) const {
    if (column_) return i;
    if (i <= 0) return 0;
    return firstOnRight_ ? (i + 1) / 2 : i / 2;
  }
  // In a column without pages no row is the last.
  int LastRowStart() const {
    if (column_) return count_ - 1;
    return count_ <= 1 ? 0 : RowStart(count_ - 1);
  }
  bool InLastRow(int i) const { return RowStart(i) == LastRowStart(); }
  int NextRowStart(int r) const { return RowEnd(r) + 1; }
  int PreviousRowStart(int r) const {
    if (r <= 0) return 0;
    return RowStart(r - 1);
  }
  int RowCount() const { return count_ == 0 ? 0 : RowNumber(count_ - 1) + 1; }
  // The first page index of the row with that number.
  int RowStartAt(int number) const {
    if (column_ || number == 0) return number;
    // After a lone first page, row k starts at 2k - 1.
    return firstOnRight_ ? 2 * number - 1 : 2 * number;
  }

 private:
  int count_;
  bool firstOnRight_;
  bool column_ = false;
};

}  // namespace View
