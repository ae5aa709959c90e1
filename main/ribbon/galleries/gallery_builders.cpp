#include "main/ribbon/galleries/gallery_builders.h"

#include <algorithm>
#include <array>

#include "core/fonts/base/font_resource.h"
#include "core/text/margin_presets.h"
#include "core/text/paper_sizes.h"
#include "main/command/command_ids.h"
#include "main/ribbon/galleries/gallery_default_page_size.h"
#include "main/ribbon/galleries/gallery_item_default_layout.h"
#include "main/ribbon/galleries/gallery_item_font_color.h"
#include "main/ribbon/galleries/gallery_item_font_face.h"
#include "main/ribbon/galleries/gallery_item_page_margin.h"
#include "main/ribbon/galleries/gallery_item_page_size.h"
#include "main/ribbon/galleries/gallery_measurement_unit.h"

namespace Ribbon {

namespace {

using Platform::Ui::GalleryItem;
using Platform::Ui::GalleryItems;

// The theme's base colours, 0x00BBGGRR, in column order.
constexpr std::array<unsigned, 8> kTheme0 = {0x7D491F, 0xE1ECEE, 0xBD814F, 0x4D50C0,
                                             0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7};

struct NamedColor {
  const wchar_t* name;
  unsigned color;
};
constexpr NamedColor kStandard[] = {
    {L"Dark Red", 0x0000C0},    {L"Red", 0x0000FF},    {L"Orange", 0x00C0FF},     {L"Yellow", 0x00FFFF},
    {L"Light Green", 0x50D092}, {L"Green", 0x50B000},  {L"Light Blue", 0xF0B000}, {L"Blue", 0xC07000},
    {L"Dark Blue", 0x602000},   {L"Purple", 0xA03070},
};

unsigned Grey(unsigned channel) { return channel | (channel << 8) | (channel << 16); }

// Each of the three bytes through `f`, in its place.
template <typename F>
unsigned PerChannel(unsigned color, F f) {
  unsigned result = 0;
  for (int shift : {0, 8, 16}) result |= (static_cast<unsigned>(f((color >> shift) & 0xFF)) & 0xFF) << shift;
  return result;
}

std::unique_ptr<GalleryItem> Cell(unsigned color, bool top, bool bottom) {
  auto cell = std::make_unique<CGallery_Item_Font_Color>(color, top, bottom);
  cell->SetSize(17, 13 + (top ? 2 : 0) + (bottom ? 2 : 0));
  return cell;
}

}  // namespace

void GalleryBuilders::AddThemeColorItems(GalleryItems& items, int theme) {
  if (theme != 0) return;
  for (int i = 0; i < 6; ++i) {
    const double n = 100 - 10 * i, c = 40 + 10 * i, a = 20 * i;
    const bool top = i <= 1, bottom = i == 0 || i == 5;
    const unsigned grey = i == 0 ? 0xFFFFFF : Grey(static_cast<unsigned>(static_cast<int>(n * 0.01 * 255)) & 0xFF);
    const unsigned dark = i == 0 ? 0 : Grey(static_cast<unsigned>(static_cast<int>(255 - c * 0.01 * 255)) & 0xFF);
    items.Add(Cell(grey, top, bottom));
    items.Add(Cell(dark, top, bottom));
    for (unsigned base : kTheme0) {
      unsigned color = base;
      if (i >= 1 && i <= 3) {
        color = PerChannel(base, [&](unsigned v) { return static_cast<int>(255 - (255 - v) * a * 0.01); });
      } else if (i >= 4) {
        const double factor = i == 4 ? 0.75 : 0.50;
        color = PerChannel(base, [&](unsigned v) { return static_cast<int>(v * factor); });
      }
      items.Add(Cell(color, top, bottom));
    }
  }
}

void GalleryBuilders::AddStandardColorItems(GalleryItems& items) {
  for (const NamedColor& standard : kStandard) {
    auto cell = Cell(standard.color, true, true);
    cell->SetCaption(standard.name);
    cell->SetTooltip(standard.name);
    items.Add(std::move(cell));
  }
}

std::unique_ptr<GalleryItem> GalleryBuilders::CreateLayoutItem(int command) {
  // Layouts: single 0 to flipper 4; fittings: actual size 1, fit width 2, fit page 4.
  switch (command) {
    case CommandId::kSingle:
    case CommandId::kContinuous:
    case CommandId::kFacing:
    case CommandId::kFacingContinuous:
    case CommandId::kFlipper:
      return std::make_unique<CGallery_Item_Default_Layout>(command, command - CommandId::kSingle);
    case CommandId::kActualSize: return std::make_unique<CGallery_Item_Default_Layout>(command, 1);
    case CommandId::kFitPage: return std::make_unique<CGallery_Item_Default_Layout>(command, 4);
    case CommandId::kFitWidth: return std::make_unique<CGallery_Item_Default_Layout>(command, 2);
    default: return nullptr;
  }
}

std::unique_ptr<GalleryItem> GalleryBuilders::CreateMeasurmentUnitItem(int textId) {
  if (textId < 2759 || textId > 2762) return nullptr;
  auto item = std::make_unique<CGallery_Measurment_Unit>(textId, textId - 2758);
  item->SetCaption(item->GetCaption());
  return item;
}

void GalleryBuilders::AddDefaultPageSizeItems(GalleryItems& items) {
  for (int paper : Papers()) items.Add(std::make_unique<CGallery_Default_Page_Size>(Core::FindPaperSize(paper)));
}

void GalleryBuilders::AddPageSizeItems(GalleryItems& items, const std::function<int()>& unit) {
  for (int paper : Papers()) items.Add(std::make_unique<GalleryItemPageSize>(Core::FindPaperSize(paper), unit));
}

void GalleryBuilders::AddPageMarginItems(GalleryItems& items, const std::function<int()>& unit) {
  for (const Core::MarginPreset& preset : Core::MarginPresets())
    items.Add(std::make_unique<GalleryItemPageMargin>(preset, unit));
}

void GalleryBuilders::FillFontFaceItems(const Core::FontFamilyTable& document, const Core::FontFamilyTable& system,
                                        GalleryItems& items) {
  const GalleryItems::Batch batch(items);
  items.RemoveAll();
  items.AddLabel(L"Document Fonts");
  for (const auto& [key, family] : document) {
    // A family with no style filled is left out, here as for the system.
    int substitution = -1;
    for (const std::shared_ptr<Core::FontHandle>& style : family.styles) {
      if (!style) continue;
      substitution = style->documentFont ? style->documentFont->GetProgramSource() : 0;
    }
    if (substitution < 0) continue;
    items.Add(std::make_unique<CGallery_Item_Font_Face>(Core::FontFamily{key.name, key.kind}, substitution));
  }
  items.AddLabel(L"System Fonts");
  for (const auto& [key, family] : system) {
    const bool any = std::any_of(family.styles.begin(), family.styles.end(), [](const auto& style) { return !!style; });
    if (any) items.Add(std::make_unique<CGallery_Item_Font_Face>(Core::FontFamily{key.name, key.kind}, 0));
  }
}

void GalleryBuilders::AddFontSizeItems(GalleryItems& items) {
  for (const wchar_t* size :
       {L"8", L"9", L"10", L"11", L"12", L"14", L"16", L"18", L"20", L"22", L"24", L"26", L"28", L"36", L"48", L"72"}) {
    auto item = std::make_unique<GalleryItem>();
    item->SetCaption(size);
    items.Add(std::move(item));
  }
}

const std::vector<int>& GalleryBuilders::LayoutCommands() {
  static const std::vector<int> commands{CommandId::kSingle, CommandId::kContinuous, CommandId::kFacing,
                                         CommandId::kFacingContinuous, CommandId::kFlipper};
  return commands;
}

const std::vector<int>& GalleryBuilders::ZoomCommands() {
  static const std::vector<int> commands{CommandId::kActualSize, CommandId::kFitPage, CommandId::kFitWidth};
  return commands;
}

const std::vector<int>& GalleryBuilders::UnitTexts() {
  static const std::vector<int> texts{2759, 2760, 2761, 2762};
  return texts;
}

const std::vector<int>& GalleryBuilders::Papers() {
  static const std::vector<int> papers{0, 2, 7, 8, 9, 11, 43, 81, 82, 71, 72, 86, 87};
  return papers;
}

std::pair<int, int> GalleryBuilders::MarginItemSize(int dpiX, int dpiY) { return {375 * dpiX / 96, 55 * dpiY / 96}; }

}  // namespace Ribbon
