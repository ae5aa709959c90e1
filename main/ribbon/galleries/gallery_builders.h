#pragma once
// What fills the galleries' shared collections: the colour palette (a theme block and the standard
// colours), the view layouts and zoom modes, the measurement units, the papers, the margin presets
// and the font sizes. Each builder appends to the collection it is given.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/fonts/cid/font_lookup.h"
#include "platform/ui/gallery_items.h"

namespace Ribbon {

class GalleryBuilders {
 public:
  GalleryBuilders() = delete;

  // Six rows of ten cells: a grey, a dark, then the theme's eight colours lightened in rows 1 to 3
  // and darkened in rows 4 and 5. Only theme 0 exists; another number adds nothing.
  static void AddThemeColorItems(Platform::Ui::GalleryItems& items, int theme);
  static void AddStandardColorItems(Platform::Ui::GalleryItems& items);
  // The layout (2316 to 2320) or zoom (2328, 2326, 2327) item of a command; null for another id.
  static std::unique_ptr<Platform::Ui::GalleryItem> CreateLayoutItem(int command);
  // The unit item of a text id 2759 to 2762 (inches, millimetres, centimetres, points); null else.
  static std::unique_ptr<Platform::Ui::GalleryItem> CreateMeasurmentUnitItem(int textId);
  static void AddDefaultPageSizeItems(Platform::Ui::GalleryItems& items);
  // `unit` gives the unit the sizes and margins are shown in.
  static void AddPageSizeItems(Platform::Ui::GalleryItems& items, const std::function<int()>& unit);
  static void AddPageMarginItems(Platform::Ui::GalleryItems& items, const std::function<int()>& unit);
  // Empties the collection, then "Document Fonts" with a family item per document family (drawn as
  // its last filled style is: own program 0, installed font 1, substitute 2), and "System Fonts"
  // with a family item per system family that has a style at all. Families in key order.
  static void FillFontFaceItems(const Core::FontFamilyTable& document, const Core::FontFamilyTable& system,
                                Platform::Ui::GalleryItems& items);
  // The sixteen font sizes, as labels' texts on plain items.
  static void AddFontSizeItems(Platform::Ui::GalleryItems& items);

  // The layout and zoom commands, the unit texts and the papers, in gallery order.
  static const std::vector<int>& LayoutCommands();
  static const std::vector<int>& ZoomCommands();
  static const std::vector<int>& UnitTexts();
  static const std::vector<int>& Papers();
  // A margin item's size at the screen's resolution: 375 by 55 pixels at 96 dots per inch.
  static std::pair<int, int> MarginItemSize(int dpiX, int dpiY);
};

}  // namespace Ribbon
