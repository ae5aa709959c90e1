#pragma once
// Which pages get a background and of what colour: the page-range panel with "All pages" and a
// colour button that opens the colour chooser. OK is refused, after a message, for a list that is
// empty or names a page twice; when a chosen page has a background already, the user confirms its
// replacement first. Nothing is remembered between runs: the colour starts white. GUI thread only.

#include <cstdint>
#include <functional>

#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class PageBackgroundDialog : public RangeDialogOwner {
 public:
  static constexpr int TemplateId = 7500;
  static constexpr int ColorId = 7501, ColorLabelId = 7502;
  static constexpr std::uint32_t kWhite = 0xFFFFFF;

  // `hasBackground` tells whether a page of the loaded document has a background; empty while the
  // document is not loaded.
  PageBackgroundDialog(int pageCount, int currentPage, std::function<bool(unsigned page)> hasBackground,
                       Platform::Ui::Window* parent = nullptr);

  // 0x00BBGGRR; valid after OK.
  std::uint32_t GetColor() const { return color_; }
  // The colour the button shows, as the chooser leaves it.
  std::uint32_t GetPickerColor() const { return picker_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override;

 private:
  std::function<bool(unsigned)> hasBackground_;
  std::uint32_t color_ = kWhite;
  std::uint32_t picker_ = kWhite;
};

}  // namespace Dialogs
