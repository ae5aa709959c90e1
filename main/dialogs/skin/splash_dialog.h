#pragma once
// The window shown while the program starts: the product picture with the copyright line and
// "Application initialization…" drawn into it, 32 pixels left of the desktop's centre, above other
// windows, with a task bar entry titled with the product name. It never fades and never runs
// modally. GUI thread only.

#include <functional>
#include <string>

#include "main/dialogs/skin/layered_dialog.h"

namespace Dialogs {

class SplashDialog : public LayeredDialog {
 public:
  static constexpr int kPictureId = 65200;
  static constexpr int kIconId = 1;
  static constexpr int kOffsetX = -32;
  static constexpr std::uint32_t kTextColor = 0xFF0072C6;
  static constexpr int kTextSize = 11;

  // Loads a product picture by id into the bitmap; false when there is none.
  using PictureLoader = std::function<bool(int id, Graphics::SmartBitmap& picture)>;

  // Takes the picture from `loader` (none: an empty picture, a window of no size). No window yet.
  explicit SplashDialog(const PictureLoader& loader = {});

  // The splash may not be made modal: throws std::logic_error ("the splash may not be modal").
  int DoModal();

  // The face the texts are drawn in: "Segoe" on the systems that have it (version codes 11, 14 and
  // 15), else the interface face of `language`.
  static std::wstring TextFace(int windowsVersion, int language);

 protected:
  bool OnInitDialog() override;
  void Draw(Platform::Ui::PaintSurface& surface) override;

 private:
  void SetIcons();

  PictureLoader loader_;
  std::wstring face_;
};

}  // namespace Dialogs
