#pragma once
// Edits a list of name and value pairs (the options of a list box or combo box field): a new name
// is added with itself as its value, selected rows are deleted, OK gives back the rows in the
// order they were added, Close leaves the caller's list as it was. Enter neither adds nor closes;
// Delete removes the selected row wherever the focus is.
// GUI thread only.

#include <string>
#include <utility>
#include <vector>

#include "main/controls/properties/property_values.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class ValueListDlg : public SkinDialog {
 public:
  static constexpr int kTemplateId = 6456, kRows = 6451, kName = 6452, kAdd = 6453, kDelete = 6454, kDeleteAll = 6455,
                       kOk = 1008, kClose = 6450, kHeader = 6457;

  explicit ValueListDlg(Controls::StringPairList list, Platform::Ui::Window* parent = nullptr);

  // The list as OK left it (titles kept); the caller's own before OK.
  Controls::StringPairList GetValueList() const { return list_; }
  // A row of `name` and `value`; an empty value shows (and keeps) the name.
  void AddRow(const std::wstring& name, const std::wstring& value);
  // The rows' texts as shown.
  std::vector<std::wstring> RowTexts() const;

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void ShowRows(int selected);
  void DeleteSelected();

  Controls::StringPairList list_;
  std::vector<std::pair<std::wstring, std::wstring>> rows_;
};

}  // namespace Dialogs
