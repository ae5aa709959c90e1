#pragma once
// The program's report (multi-column list) control: the platform's report with the program's
// in-place editor (a page number or range), the localised empty-list text and the captions in
// the program's blue. Its items: texts, dates in the report's default format, whole numbers.
// GUI thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/report_window.h"

namespace Controls {

class ReportControl : public Platform::Ui::ReportWindow {
 public:
  static constexpr std::uint32_t kHeaderColor = 0x2B579A;  // RGB(43, 87, 154)
  // The dates' default format.
  static constexpr const char* kDateFormat = "%a %b/%d/%Y %I:%M %p";

  // `text` gives the localised strings; the localisation manager's when unset.
  explicit ReportControl(std::function<std::wstring(const std::wstring&)> text = {});

  // A date and time of the calendar; `valid` false shows nothing and sorts first.
  struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool valid = false;
  };
  static Platform::Ui::ReportItem TextItem(const std::wstring& text, int data = 0, const std::wstring& tooltip = {});
  static Platform::Ui::ReportItem DateItem(const DateTime& date);
  // Shown as a whole number ("%0.f").
  static Platform::Ui::ReportItem NumberItem(double value);
  // The text of a date in kDateFormat; empty for an invalid one.
  static std::wstring FormatDate(const DateTime& date);

  // The file lists' arrangement buttons. Rows count from 0 at the top, in the order shown; a
  // move is refused whole when a selected row is already at the end it moves to.
  void MoveSelectionUp();
  void MoveSelectionDown();
  // The topmost selected row goes; nothing without a selection.
  void RemoveFirstSelectedRow();
  // Every row's items, top first, and the list refilled with such rows (nothing selected).
  std::vector<std::vector<Platform::Ui::ReportItem>> Records() const;
  void SetRecords(const std::vector<std::vector<Platform::Ui::ReportItem>>& records);

 private:
  // The selected rows as indexes into Records(), top first.
  std::vector<int> SelectedIndexes() const;
};

}  // namespace Controls
