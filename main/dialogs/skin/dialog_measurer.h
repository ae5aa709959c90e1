#pragma once
// A TextMeasurer over a dialog's own font.

#include "main/dialogs/skin/text_measurer.h"
#include "platform/ui/dialog.h"

namespace Dialogs {

class DialogMeasurer : public TextMeasurer {
 public:
  explicit DialogMeasurer(const Platform::Ui::Dialog& dialog) : dialog_(dialog) {}
  TextExtent Extent(std::wstring_view text) const override {
    const Platform::Ui::TextSize size = dialog_.MeasureText(std::wstring(text));
    return {size.cx, size.cy};
  }

 private:
  const Platform::Ui::Dialog& dialog_;
};

}  // namespace Dialogs
