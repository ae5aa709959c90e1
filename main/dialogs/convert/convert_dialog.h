#pragma once
// The file list of the dialogs that collect files to convert: one row per file with its name,
// its pages ("All pages") and its size, moved up and down and removed by selection. A plain
// controller: its view shows the rows and hands it the clicks. Rows are indices in list order.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Dialogs {

class ConvertDialog {
 public:
  struct Row {
    std::filesystem::path path;
    std::wstring name;  // the file name shown
    std::wstring pages;  // "All pages"
    std::wstring size;  // see SizeText
  };

  virtual ~ConvertDialog() = default;

  // "1023 B", "1 KB", "3 MB", "2 GB": the size in the largest unit it reaches, truncated; the low
  // 32 bits of the size count, as the list always showed them.
  static std::wstring SizeText(std::uint64_t bytes);

  const std::vector<Row>& Rows() const { return rows_; }
  const std::vector<int>& Selection() const { return selection_; }
  void Select(std::vector<int> rows);

  // A row for the file; its size text is empty when the file cannot be read.
  void AddFileRow(const std::filesystem::path& path);
  // Each selected row one place up (down); nothing moves once a selected row is at the top
  // (bottom). The moved rows stay selected.
  void MoveUp();
  void MoveDown();
  virtual void RemoveSelected();
  virtual void RemoveAll();

  virtual bool IsSupportedFile(const std::filesystem::path& path) const = 0;

 protected:
  std::vector<Row> rows_;
  std::vector<int> selection_;  // ascending
};

}  // namespace Dialogs
