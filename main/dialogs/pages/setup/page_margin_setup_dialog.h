#pragma once
// Four margins for a set of pages, in the current measurement unit, handed back in points. OK is
// refused, after a message, for a list that is empty or names a page twice, and when the margins
// leave less than one point of a chosen page's width or height. Every run starts from margins of
// 0. GUI thread only.

#include <array>
#include <functional>

#include "common/math/point.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class PageMarginSetupDialog : public RangeDialogOwner {
 public:
  static constexpr int TemplateId = 9200;
  static constexpr int LeftLabelId = 9201, RightLabelId = 9202, TopLabelId = 9203, BottomLabelId = 9204;
  static constexpr int LeftId = 9205, RightId = 9206, TopId = 9207, BottomId = 9208;
  // Each edit's spin: the up buttons, and the down buttons beside them.
  static constexpr int LeftUpId = 9209, RightUpId = 9210, TopUpId = 9211, BottomUpId = 9212;
  static constexpr int LeftDownId = 9214, RightDownId = 9215, TopDownId = 9216, BottomDownId = 9217;
  static constexpr int GroupId = 9213;
  static constexpr int LeftUnitId = 9250, RightUnitId = 9251, TopUnitId = 9252, BottomUnitId = 9253;

  // The crop-box size of a page (0-based) in points.
  using PageSize = std::function<Math::Point(unsigned page)>;

  // `unit` tells the current measurement unit; by default the application's.
  PageMarginSetupDialog(int pageCount, int currentPage, PageSize pageSize, Platform::Ui::Window* parent = nullptr,
                        std::function<int()> unit = {});

  // Left, top, right and bottom in points; 0 until OK.
  const std::array<float, 4>& GetMargins() const { return margins_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  PageSize pageSize_;
  std::function<int()> unit_;
  std::array<float, 4> margins_{};
};

}  // namespace Dialogs
