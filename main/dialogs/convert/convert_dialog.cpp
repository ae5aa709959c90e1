/*
 * Keeps the list of files to convert in step with its selection. The selection is a sorted set of
 * valid row indices, and the moves and removals rely on that order. Select establishes it, and
 * every change to the rows adjusts or clears it.
 */
#include "main/dialogs/convert/convert_dialog.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Dialogs {

std::wstring ConvertDialog::SizeText(std::uint64_t bytes) {
  const std::uint32_t size = static_cast<std::uint32_t>(bytes);
  if (size < 1024u) return std::to_wstring(size) + L" B";
  if (size < 1048576u) return std::to_wstring(size / 1024u) + L" KB";
  if (size < 1073741824u) return std::to_wstring(size / 1048576u) + L" MB";
  return std::to_wstring(size / 1073741824u) + L" GB";
}

void ConvertDialog::Select(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Runs against the present row count: with three rows, {3, 1, 1, -1} ends as {1}.
  std::erase_if(rows, [this](int row) { return row < 0 || row >= static_cast<int>(rows_.size()); });
  selection_ = std::move(rows);
}

void ConvertDialog::AddFileRow(const std::filesystem::path& path) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  // The size can be known for a file that may not be read, so opening it is the second test.
  const bool readable = !error && static_cast<bool>(std::ifstream(path, std::ios::binary));
  rows_.push_back({path, Platform::FromPath(path.filename()), DialogText(L"IDS_ALL_PAGES", L"All pages"),
                   readable ? SizeText(bytes) : std::wstring()});
}

void ConvertDialog::MoveUp() {
  if (selection_.empty() || selection_.front() == 0) return;
  // Ascending order lets each row step into the place just left: with A B C and {1, 2}, the swaps
  // give B A C, then B C A, selection {0, 1}.
  for (int& row : selection_) {
    std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(row - 1)]);
    --row;
  }
}

void ConvertDialog::MoveDown() {
  if (selection_.empty() || selection_.back() + 1 >= static_cast<int>(rows_.size())) return;
  // From the bottom up, else a selected row would be swapped with its selected neighbour.
  for (auto row = selection_.rbegin(); row != selection_.rend(); ++row) {
    std::swap(rows_[static_cast<std::size_t>(*row)], rows_[static_cast<std::size_t>(*row + 1)]);
    ++*row;
  }
}

void ConvertDialog::RemoveSelected() {
  // Backwards, so that an erased row does not shift the indices still to come.
  for (auto row = selection_.rbegin(); row != selection_.rend(); ++row) rows_.erase(rows_.begin() + *row);
  selection_.clear();
}

void ConvertDialog::RemoveAll() {
  rows_.clear();
  selection_.clear();
}

}  // namespace Dialogs
