/*
 * Puts the report interface on a window, so an owner fills, sorts and edits it as a ReportHost
 * while a pane or dialog places it as a Window. The class's own state sits behind impl_, and the
 * callbacks are those inherited from ReportHost.
 */
#pragma once
// The report as a window for a pane or dialog.

#include <memory>

#include "platform/ui/report_host.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class ReportWindow : public Window, public ReportHost {
 public:
  ReportWindow();
  // Needs a body where Impl is complete, since unique_ptr cannot delete a type that is only
  // declared.
  ~ReportWindow() override;

  int AddColumn(const ReportColumn& column) override;
  int ColumnCount() const override;
  ReportColumn GetColumn(int column) const override;
  void SetColumnCaption(int column, const std::wstring& caption) override;
  int AddRow(const std::vector<ReportItem>& items) override;
  // The base version calls AddRow for each row; without this override the code still compiles and
  // uses that loop.
  int AddRows(const std::vector<std::vector<ReportItem>>& rows) override;
  void RemoveAllRows() override;
  int RowCount() const override;
  ReportItem GetItem(int row, int column) const override;
  void SetItemText(int row, int column, const std::wstring& text) override;
  // Number items 3, 1, 2 added as rows 0, 1, 2 and sorted ascending give 1, 2, 0; row 0 still
  // names the 3.
  std::vector<int> ShownRows() const override;
  void SortBy(int column, bool ascending) override;
  std::vector<int> SelectedRows() const override;
  void SelectRows(const std::vector<int>& rows) override;
  void SetEmptyText(const std::wstring& text) override;
  std::wstring GetEmptyText() const override;
  void SetHeaderFont(const std::wstring& face, bool bold) override;
  void SetTextFont(const std::wstring& face) override;
  void SetHeaderTextColor(std::uint32_t rgb) override;
  std::uint32_t GetHeaderTextColor() const override;
  void SetGridColor(std::uint32_t rgb) override;
  void SetEditingAllowed(bool allowed) override;
  void SetAutoSize(bool autoSize) override;
  bool BeginEdit(int row, int column) override;
  bool IsEditing() const override;
  std::wstring EditText() const override;
  bool TypeInEdit(char32_t c) override;
  void CommitEdit() override;
  void CancelEdit() override;

  // Where a cell stands in the window's client area; empty while it is not shown.
  Math::RECT CellRect(int row, int column) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
