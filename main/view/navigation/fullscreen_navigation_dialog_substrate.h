#pragma once
// The controls of the full-screen navigation bar: the first, previous, next and last page buttons
// and the full-screen button, each bound to its command and drawn by its four pictures, and the
// two page boxes, each followed by a label with the page count. It lies inside the bar's overlay,
// cut down to its controls, so the bar's picture shows through everywhere else and drags the bar.
// Enter and Escape never close it. GUI thread only.

#include <array>
#include <boost/signals2/connection.hpp>
#include <functional>
#include <memory>

#include "graphics/smart_bitmap.h"
#include "main/command/command_ids.h"
#include "main/controls/edits/unborder_button.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/view/navigation/fullscreen_navigation_page_edit.h"

namespace View {

class FullscreenNavigationDialogSubstrate : public Dialogs::SkinDialog {
 public:
  static constexpr int kPictureId = 10371;
  static constexpr int kWidth = 498, kHeight = 59;
  // Controls.
  static constexpr int kFirst = 10351, kPrevious = 10361, kNext = 10356, kLast = 10366, kFullScreen = 10301;
  static constexpr int kRightLabel = 10372, kLeftLabel = 10373, kRightBox = 10374, kLeftBox = 10375;

  struct ButtonRow {
    int control;
    int command;
    int firstImage;  // normal, then hot, pressed and disabled
    int width, height;
  };
  static constexpr std::array<ButtonRow, 5> kButtons{{{kFirst, CommandId::kGoToHomePage, 10352, 72, 31},
                                                      {kPrevious, CommandId::kGoToPrevPage, 10362, 53, 43},
                                                      {kNext, CommandId::kGoToNextPage, 10357, 53, 43},
                                                      {kLast, CommandId::kGoToEndPage, 10367, 72, 31},
                                                      {kFullScreen, CommandId::kFullscreen, 10302, 30, 30}}};

  // Loads a product picture by id into the bitmap; false when there is none.
  using PictureLoader = std::function<bool(int id, Graphics::SmartBitmap& picture)>;

  // Takes the bar's picture and the buttons' pictures from `loader` (none: no pictures).
  explicit FullscreenNavigationDialogSubstrate(const PictureLoader& loader = {});
  ~FullscreenNavigationDialogSubstrate() override;

  // Binds the controls, lays them out and cuts the window to them.
  void Create();
  // Puts the bar's picture into `picture`.
  void PaintInto(Graphics::SmartBitmap& picture) const;
  // Connects `handler` to both page boxes.
  std::array<boost::signals2::connection, 2> ConnectPageEntered(const std::function<void(int page)>& handler);
  // The box shows the page and its label "/" and the count when 0 < page <= count; else both are empty.
  void SetLeftPageNumber(int page, int count);
  void SetRightPageNumber(int page, int count);

  Controls::UnborderButton* GetButton(int control);

 protected:
  void OnInitDialog() override;
  // A button runs its command; OK and Cancel do nothing.
  bool OnCommand(int id) override;
  void OnClose() override {}

 private:
  void LayoutControls();
  void SetPageNumber(int box, int label, int page, int count);

  PictureLoader loader_;
  Graphics::SmartBitmap picture_;
  std::array<std::unique_ptr<Controls::UnborderButton>, 5> buttons_;
  FullscreenNaviPageEdit left_;
  FullscreenNaviPageEdit right_;
  bool created_ = false;
};

}  // namespace View
