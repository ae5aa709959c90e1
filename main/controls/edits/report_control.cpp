#include "main/controls/edits/report_control.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "common/localization/localization_manager.h"
#include "common/text_conversion.h"
#include "main/controls/edits/inplace_edit.h"

namespace Controls {

ReportControl::ReportControl(std::function<std::wstring(const std::wstring&)> text) {
  editFilter = InplaceEdit::Filter();
  const std::wstring key = L"IDS_REPORT_CONTROL_NO_ITEM";
  SetEmptyText(text ? text(key) : Common::LocalizationManager::Instance().GetString(key));
  SetHeaderTextColor(kHeaderColor);
}

Platform::Ui::ReportItem ReportControl::TextItem(const std::wstring& text, int data, const std::wstring& tooltip) {
  Platform::Ui::ReportItem item;
  item.text = text;
  item.data = data;
  item.tooltip = tooltip;
  return item;
}

namespace {

std::chrono::year_month_day Day(const ReportControl::DateTime& date) {
  return std::chrono::year(date.year) / std::chrono::month(static_cast<unsigned>(date.month)) /
         std::chrono::day(static_cast<unsigned>(date.day));
}

bool IsValid(const ReportControl::DateTime& date) {
  return date.valid && Day(date).ok() && date.hour >= 0 && date.hour < 24 && date.minute >= 0 && date.minute < 60 &&
         date.second >= 0 && date.second < 62;
}

}  // namespace

std::wstring ReportControl::FormatDate(const DateTime& date) {
  if (!IsValid(date)) return {};
  std::tm fields{};
  fields.tm_year = date.year - 1900;
  fields.tm_mon = date.month - 1;
  fields.tm_mday = date.day;
  fields.tm_hour = date.hour;
  fields.tm_min = date.minute;
  fields.tm_sec = date.second;
  fields.tm_wday = static_cast<int>(std::chrono::weekday(std::chrono::sys_days(Day(date))).c_encoding());
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, kDateFormat, &fields);
  return Common::Utf8ToWide(std::string(text, length));
}

Platform::Ui::ReportItem ReportControl::DateItem(const DateTime& date) {
  Platform::Ui::ReportItem item;
  item.kind = Platform::Ui::ReportItem::Kind::Date;
  item.text = FormatDate(date);
  if (IsValid(date)) {
    const auto days = std::chrono::sys_days(Day(date)).time_since_epoch().count();
    item.sortKey = static_cast<double>(days) * 86400.0 + date.hour * 3600.0 + date.minute * 60.0 + date.second;
  } else {
    item.sortKey = -1e300;
  }
  return item;
}

Platform::Ui::ReportItem ReportControl::NumberItem(double value) {
  Platform::Ui::ReportItem item;
  item.kind = Platform::Ui::ReportItem::Kind::Number;
  char text[64];
  std::snprintf(text, sizeof text, "%0.f", value);
  item.text = Common::Utf8ToWide(text);
  item.sortKey = value;
  return item;
}

std::vector<std::vector<Platform::Ui::ReportItem>> ReportControl::Records() const {
  std::vector<std::vector<Platform::Ui::ReportItem>> records;
  const int columns = ColumnCount();
  for (const int row : ShownRows()) {
    std::vector<Platform::Ui::ReportItem> items;
    for (int column = 0; column < columns; ++column) items.push_back(GetItem(row, column));
    records.push_back(std::move(items));
  }
  return records;
}

void ReportControl::SetRecords(const std::vector<std::vector<Platform::Ui::ReportItem>>& records) {
  RemoveAllRows();
  AddRows(records);
}

std::vector<int> ReportControl::SelectedIndexes() const {
  const std::vector<int> shown = ShownRows();
  std::vector<int> indexes;
  for (const int row : SelectedRows()) {
    const auto at = std::find(shown.begin(), shown.end(), row);
    if (at != shown.end()) indexes.push_back(static_cast<int>(at - shown.begin()));
  }
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}

namespace {

// Row numbers of a refilled list are its indexes.
void SelectIndexes(ReportControl& list, const std::vector<int>& indexes) { list.SelectRows(indexes); }

}  // namespace

void ReportControl::MoveSelectionUp() {
  const std::vector<int> selected = SelectedIndexes();
  if (selected.empty() || selected.front() == 0) return;
  auto records = Records();
  std::vector<int> moved;
  for (const int index : selected) {
    std::swap(records[index - 1], records[index]);
    moved.push_back(index - 1);
  }
  SetRecords(records);
  SelectIndexes(*this, moved);
}

void ReportControl::MoveSelectionDown() {
  const std::vector<int> selected = SelectedIndexes();
  auto records = Records();
  if (selected.empty() || selected.back() + 1 == static_cast<int>(records.size())) return;
  std::vector<int> moved;
  for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
    std::swap(records[*index], records[*index + 1]);
    moved.push_back(*index + 1);
  }
  SetRecords(records);
  SelectIndexes(*this, moved);
}

void ReportControl::RemoveFirstSelectedRow() {
  const std::vector<int> selected = SelectedIndexes();
  if (selected.empty()) return;
  auto records = Records();
  records.erase(records.begin() + selected.front());
  SetRecords(records);
}

}  // namespace Controls
