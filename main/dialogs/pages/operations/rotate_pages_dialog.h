#pragma once
// Which pages to turn and to what angle: the page-range panel with "All pages", and a dial of four
// radio buttons around a picture of a page (0 at the top, 90 right, 180 at the bottom, 270 left).
// The dial opens on the angle given, the present one of the current page. OK is refused, after a
// message, for a list that is empty or names a page twice. GUI thread only.

#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class RotatePagesDialog : public RangeDialogOwner {
 public:
  static constexpr int TemplateId = 4200;
  static constexpr int TopId = 4201, RightId = 4202, BottomId = 4203, LeftId = 4204, PictureId = 4205, FrameId = 4206,
                       LeftAnchorId = 4207, TopLabelId = 4208, RightAnchorId = 4209, BottomLabelId = 4210,
                       LeftLabelId = 4211, RightLabelId = 4212;

  RotatePagesDialog(int pageCount, int currentPage, int angle, Platform::Ui::Window* parent = nullptr);

  // 0, 90, 180 or 270.
  int GetAngle() const { return angle_; }
  // The radio of an angle: 90, 180 and 270 their own, any other the top one.
  static int RadioOf(int angle);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override;

 private:
  int angle_;
};

}  // namespace Dialogs
