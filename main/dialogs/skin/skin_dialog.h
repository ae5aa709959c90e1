#pragma once
// The base of every dialog of the program: a background drawn once per size (derived dialogs draw
// their decoration in PaintBackground), the interface font of the language, the caption rule and
// centring on the main window. GUI thread only, except PostClose.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "main/dialogs/skin/dialog_font_updater.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal.h"

namespace Graphics {
class SmartBitmap;
}

namespace Dialogs {

class SkinDialog : public Platform::Ui::Dialog, public DialogFontUpdater {
 public:
  // `parent` is the window the dialog runs over; the main window when null.
  explicit SkinDialog(const Platform::Ui::DialogTemplate& layout, Platform::Ui::Window* parent = nullptr);

  // Runs the dialog modally over its parent; the id it ended with.
  virtual int DoModal();

  // "Kelo PDF 5 - " before a text that does not name the product.
  void SetCaption(const std::wstring& text);
  // Gives the client area w x h and centres a w x h box on the main window when it is shown, else
  // on the desktop; the window's frame starts at the box's top left.
  virtual void CenterOnMainWindow(int width, int height);
  // The face of the interface language on the dialog and its controls. Call it after the texts are
  // set and again after adding controls.
  void UpdateDialogFont() override;
  // Outlines control `id` with the controls' border colour, in a PaintBackground override.
  void DrawControlBorder(Platform::Ui::DialogCanvas& canvas, int id) const;

  // How often the background was drawn.
  int BackgroundRenders() const { return renders_; }

  // The program's main window, which dialogs centre on and run over; null when there is none. The
  // frame sets it when its window exists and clears it before the window goes.
  static void SetMainWindow(Platform::Ui::Window* window);
  static Platform::Ui::Window* MainWindow();

  // Where dialogs take the program's drawn pictures from; the program sets it at start. Unset:
  // dialogs show no pictures.
  using PictureLoader = std::function<bool(int id, Graphics::SmartBitmap& picture)>;
  static void SetPictureLoader(PictureLoader loader);
  // Picture `id` into `surface` at its own size; false, and an empty surface, when there is none.
  static bool LoadPicture(int id, Platform::Ui::PaintSurface& surface);

  static constexpr std::uint32_t ControlBorderColor = 0xBDC4D4;

 protected:
  // Derived dialogs call it first.
  void OnInitDialog() override;
  // The base fills the client area with white.
  virtual void PaintBackground(Platform::Ui::DialogCanvas& canvas);
  Platform::Ui::Window* Parent() const { return parent_; }

 private:
  void OnRenderBackground(Platform::Ui::DialogCanvas& canvas) final;

  Platform::Ui::Window* parent_;
  int renders_ = 0;
};

// Skins the whole program with the style sheet "Office2007.qss" of the styles folder, when there is
// one; without it every window keeps the toolkit's look. Nothing is reported.
void LoadApplicationSkin(const std::filesystem::path& stylesFolder);

}  // namespace Dialogs
