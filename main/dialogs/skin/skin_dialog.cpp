/*
 * Gives dialogs their shared behaviour around two process-wide values, the main window and the
 * picture loader, which are set from outside. DoModal and CenterOnMainWindow read the main window
 * when they are called, so a change also counts for dialogs that already exist. Background
 * painting enters through OnRenderBackground, which counts the call and hands the canvas to the
 * virtual PaintBackground.
 */
#include "main/dialogs/skin/skin_dialog.h"

#include <fstream>
#include <sstream>

#include "graphics/smart_bitmap.h"
#include "main/dialogs/skin/dialog_placement.h"
#include "main/dialogs/skin/layered_dialog.h"
#include "main/dialogs/skin/ui_font_provider.h"
#include "platform/ui/window_frame.h"

namespace Dialogs {

namespace {

Platform::Ui::Window* mainWindow = nullptr;

// Built at first use, so the loader can be set or asked for even while other statics are being
// initialised.
SkinDialog::PictureLoader& Pictures() {
  static SkinDialog::PictureLoader loader;
  return loader;
}

}  // namespace

SkinDialog::SkinDialog(const Platform::Ui::DialogTemplate& layout, Platform::Ui::Window* parent)
    : Platform::Ui::Dialog(layout), parent_(parent) {}

void SkinDialog::SetMainWindow(Platform::Ui::Window* window) { mainWindow = window; }
Platform::Ui::Window* SkinDialog::MainWindow() { return mainWindow; }

void SkinDialog::SetPictureLoader(PictureLoader loader) { Pictures() = std::move(loader); }

bool SkinDialog::LoadPicture(int id, Platform::Ui::PaintSurface& surface) {
  Graphics::SmartBitmap picture;
  // No loader, a loader that returns false and a picture without a bitmap all end as null here,
  // and the caller gets an empty surface.
  const auto bitmap = Pictures() && Pictures()(id, picture) ? picture.GetBitmap() : nullptr;
  if (!bitmap) {
    surface.Resize(0, 0);
    return false;
  }
  surface.Resize(bitmap->GetSize().width, bitmap->GetSize().height);
  LayeredDialog::CopyPicture(picture, surface);
  return true;
}

int SkinDialog::DoModal() { return Platform::Ui::Modal::RunDialog(*this, parent_ ? parent_ : mainWindow); }

void SkinDialog::OnInitDialog() { UseOwnBackground(); }

void SkinDialog::SetCaption(const std::wstring& text) { SetTitle(MakeDialogCaption(text)); }

void SkinDialog::CenterOnMainWindow(int width, int height) {
  // Stays empty when no main window is visible and the desktop has no width; CenterDialog then
  // uses a fixed place. With a 1000 x 800 reference at 0,0, a 300 x 200 box lands at 350,300.
  std::optional<Math::RECT> reference;
  // The main window before its first showing has no place on the screen yet: the desktop stands in.
  if (mainWindow && mainWindow->IsVisible()) {
    reference = Platform::Ui::WindowFrame(*mainWindow);
  } else if (const Math::RECT desktop = Platform::Ui::DesktopRect(); desktop.right > desktop.left) {
    reference = desktop;
  }
  // The window's frame is not known before it shows: the layout's size stands for the window's.
  const Math::RECT place = CenterDialog(reference, width, height);
  SetClientSize(width, height);
  MoveTo(place.left, place.top);
}

void SkinDialog::UpdateDialogFont() { SetFontFace(UIFontProvider::GetCurrentFaceName()); }

void SkinDialog::DrawControlBorder(Platform::Ui::DialogCanvas& canvas, int id) const {
  if (!HasItem(id)) return;
  Math::RECT r = ItemRect(id);
  // The frame reaches one pixel further: for a control whose right edge is 70, the line is drawn
  // in column 70, the first one outside it.
  r.right += 1;
  r.bottom += 1;
  canvas.Frame(r, ControlBorderColor);
}

void SkinDialog::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, 0xFFFFFF);
}

void SkinDialog::OnRenderBackground(Platform::Ui::DialogCanvas& canvas) {
  ++renders_;
  PaintBackground(canvas);
}

void LoadApplicationSkin(const std::filesystem::path& stylesFolder) {
  std::ifstream in(stylesFolder / "Office2007.qss", std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  Platform::Ui::SetApplicationStyleSheet(text.str());
}

}  // namespace Dialogs
