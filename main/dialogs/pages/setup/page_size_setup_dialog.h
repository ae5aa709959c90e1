#pragma once
// A new size for a set of pages: a paper of the built-in table ("Fixed") or a width and height of
// the user's own ("Custom") in the current measurement unit, handed back in points. OK is refused,
// after a message, for a list that is empty or names a page twice, and for a custom side outside
// 1/24 inch to 200 inches. Every run starts from the first paper name and custom values of 0.
// GUI thread only.

#include <functional>
#include <string>
#include <vector>

#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class PageSizeSetupDialog : public RangeDialogOwner {
 public:
  static constexpr int TemplateId = 9100;
  static constexpr int FixedId = 9101, CustomId = 9102, PaperId = 9103, HeightId = 9104, HeightLabelId = 9105,
                       WidthId = 9106, WidthLabelId = 9107, GroupId = 9108, WidthUnitId = 9110, HeightUnitId = 9111;
  // Each edit's spin: the up and the down button.
  static constexpr int WidthUpId = 3614, HeightUpId = 3615, WidthDownId = 3616, HeightDownId = 3617;
  // The custom sides' bounds in inches.
  static constexpr float MinimumInches = 0.041667f, MaximumInches = 200.0f;

  // `unit` tells the current measurement unit; by default the application's.
  PageSizeSetupDialog(int pageCount, int currentPage, Platform::Ui::Window* parent = nullptr,
                      std::function<int()> unit = {});

  // In points; 0 until OK.
  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }
  // The names of the paper list, sorted: the table's entries but the two unused ones.
  static std::vector<std::wstring> PaperNames();

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void UpdateEnabled();
  bool TakeCustomSize();

  std::function<int()> unit_;
  std::vector<std::wstring> papers_;
  float width_ = 0;
  float height_ = 0;
};

}  // namespace Dialogs
