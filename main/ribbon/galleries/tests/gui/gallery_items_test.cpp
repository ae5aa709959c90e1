// The galleries' items as their builders make them: the colour palette's numbers and the way a
// cell draws, the layout and unit items, the papers and margins in the user's unit, the sizes.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "main/command/command_ids.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "main/ribbon/galleries/gallery_builders.h"
#include "main/ribbon/galleries/gallery_item_default_layout.h"
#include "main/ribbon/galleries/gallery_item_font_color.h"
#include "main/ribbon/galleries/gallery_item_font_face.h"
#include "main/ribbon/galleries/gallery_item_page_margin.h"
#include "main/ribbon/galleries/gallery_item_page_size.h"
#include "main/ribbon/galleries/gallery_measurement_unit.h"
#include "platform/registry.h"
#include "platform/ui/paint_surface.h"
#include "testing/temp_store_home.h"

namespace gallery_items_test {
namespace {

using Platform::Ui::GalleryItems;

// The settings the language writes go to a home of the test's own.
struct English {
  // As a member, the home is set up before the constructor's body and removed after the
  // destructor's body, so both SetLanguage calls happen while it exists.
  KeloTest::TempStoreHome home;
  English() {
    Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
    // The manager is shared by the whole process, so a later test finds it already initialized and
    // only sets the language.
    if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
    texts.SetLanguage(0);
  }
  // Runs also when a failed ASSERT leaves the test early, so a language switched in the middle
  // does not reach the next test.
  ~English() { Common::LocalizationManager::Instance().SetLanguage(0); }
};

struct Rgb {
  unsigned r, g, b;
  bool operator==(const Rgb&) const = default;
};
// Red is in the lowest byte: 0x7D491F gives {31, 73, 125}.
Rgb ToRgb(unsigned colorRef) { return {colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF}; }
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << '(' << c.r << ',' << c.g << ',' << c.b << ')';
}

// Cells are stored row by row, ten to a row, so row 3, column 4 is item 34. An item of another
// class makes the reference cast throw, which fails the test.
const Ribbon::CGallery_Item_Font_Color& CellAt(const GalleryItems& items, int row, int column) {
  return dynamic_cast<const Ribbon::CGallery_Item_Font_Color&>(*items.At(static_cast<std::size_t>(row * 10 + column)));
}

TEST(GalleryItemsTest, ThePaletteOfTheme0) {
  GalleryItems items(CommandId::kPaletteGallery);
  Ribbon::GalleryBuilders::AddThemeColorItems(items, 0);
  ASSERT_EQ(items.Count(), 60u);
  EXPECT_EQ(CellAt(items, 0, 0).GetColor(), 0xFFFFFFu);
  EXPECT_EQ(CellAt(items, 0, 1).GetColor(), 0u);
  EXPECT_EQ(CellAt(items, 0, 2).GetColor(), 0x7D491Fu);
  // Column 4 from top to bottom: the base colour, three tints that darken towards it, then two
  // shades darker than it.
  const std::vector<Rgb> column = {{79, 129, 189},  {219, 229, 241}, {184, 204, 228},
                                   {149, 179, 215}, {59, 96, 141},   {39, 64, 94}};
  // White can only be darkened, so the greys fall steadily from 255. Black can only be lightened,
  // so the second list starts at 0, jumps to 127 and falls again to 25.
  const std::array<unsigned, 6> greys = {255, 229, 204, 178, 153, 127}, darks = {0, 127, 102, 76, 51, 25};
  // The heights belong to rows, not columns: the first row is a full 17, the second and last are
  // 15, and those between are 13.
  const std::array<int, 6> heights = {17, 15, 13, 13, 13, 15};
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(ToRgb(CellAt(items, row, 4).GetColor()), column[row]) << row;
    EXPECT_EQ(ToRgb(CellAt(items, row, 0).GetColor()), (Rgb{greys[row], greys[row], greys[row]})) << row;
    EXPECT_EQ(ToRgb(CellAt(items, row, 1).GetColor()), (Rgb{darks[row], darks[row], darks[row]})) << row;
    for (int cell = 0; cell < 10; ++cell) {
      EXPECT_EQ(CellAt(items, row, cell).GetWidth(), 17);
      EXPECT_EQ(CellAt(items, row, cell).GetHeight(), heights[row]) << row;
      EXPECT_TRUE(CellAt(items, row, cell).GetCaption().empty());
    }
  }
  GalleryItems other(1);
  Ribbon::GalleryBuilders::AddThemeColorItems(other, 3);
  // Theme 3 adds no items, so the ten standard colours that follow are the collection's only
  // content and index 4 counts from the first of them.
  EXPECT_EQ(other.Count(), 0u);
  Ribbon::GalleryBuilders::AddStandardColorItems(other);
  ASSERT_EQ(other.Count(), 10u);
  EXPECT_EQ(other.At(4)->GetCaption(), L"Light Green");
  // A standard colour's id is the colour value itself, with red again in the low byte.
  EXPECT_EQ(ToRgb(static_cast<unsigned>(other.At(4)->GetId())), (Rgb{146, 208, 80}));
}

// A selected cell: the orange frame, then the pale one inside it. An unselected cell of the
// block's middle rows: grey lines left and right only.
TEST(GalleryItemsTest, AColourCellDrawsItsFramesAndGridLines) {
  GalleryItems items(CommandId::kPaletteGallery);
  Ribbon::GalleryBuilders::AddThemeColorItems(items, 0);
  Platform::Ui::PaintSurface surface;
  surface.Resize(17, 17);
  const Math::RECT rect{0, 0, 17, 17};
  // Surface pixels hold red in the high byte, the reverse of GetColor. The base colour {79, 129,
  // 189} therefore reads 0x4F81BD here.
  const auto opaque = [](unsigned rgb) { return 0xFF000000u | rgb; };

  surface.Fill(rect, 0xFFFFFFFF);
  CellAt(items, 0, 4).Draw(surface, rect, {true, true, false, false});
  // The swatch runs from x 2 to 14 and y 2 to 14 (both edges).
  EXPECT_EQ(surface.Pixel(2, 2), opaque(0xF29436));
  EXPECT_EQ(surface.Pixel(14, 14), opaque(0xF29436));
  EXPECT_EQ(surface.Pixel(3, 3), opaque(0xFFE294));
  EXPECT_EQ(surface.Pixel(8, 8), opaque(0x4F81BD));
  // Outside the swatch the white fill must survive: the cell leaves its surroundings alone.
  EXPECT_EQ(surface.Pixel(1, 8), 0xFFFFFFFFu);

  // The surface is filled anew before each draw, so that a frame from the previous state cannot be
  // taken for this one's.
  surface.Fill(rect, 0xFFFFFFFF);
  // The rectangle is 13 high to match row 3, whose colour {149, 179, 215} is 0x95B3D7. That colour
  // at y 0 and y 12 shows that it runs through to the rows above and below.
  CellAt(items, 3, 4).Draw(surface, {0, 0, 17, 13}, {});
  EXPECT_EQ(surface.Pixel(2, 6), opaque(0xC5C5C5));
  EXPECT_EQ(surface.Pixel(14, 6), opaque(0xC5C5C5));
  EXPECT_EQ(surface.Pixel(8, 0), opaque(0x95B3D7));  // no top line
  EXPECT_EQ(surface.Pixel(8, 12), opaque(0x95B3D7));  // no bottom line

  surface.Fill(rect, 0xFFFFFFFF);
  CellAt(items, 0, 4).Draw(surface, rect, {true, false, false, true});
  EXPECT_EQ(surface.Pixel(2, 2), opaque(0xEF4810));  // checked
}

TEST(GalleryItemsTest, LayoutZoomAndUnitItems) {
  English english;
  struct Case {
    int command;
    bool made;
    int value;
  };
  // Fit page and flipper both carry 4, so a value alone does not identify a layout item. The last
  // command has no item, and the builder answers null.
  for (const Case& c :
       {Case{CommandId::kFitWidth, true, 2}, Case{CommandId::kFitPage, true, 4}, Case{CommandId::kActualSize, true, 1},
        Case{CommandId::kSingle, true, 0}, Case{CommandId::kFlipper, true, 4}, Case{2321, false, 0}}) {
    const auto item = Ribbon::GalleryBuilders::CreateLayoutItem(c.command);
    ASSERT_EQ(item != nullptr, c.made) << c.command;
    if (item) {
      EXPECT_EQ(dynamic_cast<Ribbon::CGallery_Item_Default_Layout&>(*item).GetValue(), c.value) << c.command;
    }
  }
  EXPECT_EQ(Ribbon::GalleryBuilders::CreateLayoutItem(CommandId::kFitWidth)->GetCaption(), L"Fit Width");
  // The loop goes one past each end of the valid range. Text 2759 gives unit 1 and 2762 gives unit
  // 4, while 2758 and 2763 must give null.
  for (int text = 2758; text <= 2763; ++text) {  // the units rows' texts and the two beside: not command ids
    const auto item = Ribbon::GalleryBuilders::CreateMeasurmentUnitItem(text);
    ASSERT_EQ(item != nullptr, text >= 2759 && text <= 2762) << text;
    if (item) {
      EXPECT_EQ(dynamic_cast<Ribbon::CGallery_Measurment_Unit&>(*item).GetUnit(), text - 2758);
    }
  }
  EXPECT_EQ(Ribbon::GalleryBuilders::CreateMeasurmentUnitItem(2759)->GetCaption(), L"Inches");
  // The caption follows the language at the next look.
  const auto fitWidth = Ribbon::GalleryBuilders::CreateLayoutItem(CommandId::kFitWidth);
  // The item was made while English was set, so a different caption now shows that the text is
  // looked up at each call and not stored at creation.
  Common::LocalizationManager::Instance().SetLanguage(2);
  EXPECT_NE(fitWidth->GetCaption(), L"Fit Width");
  Common::LocalizationManager::Instance().SetLanguage(0);
}

TEST(GalleryItemsTest, PapersAndMarginsInTheUsersUnit) {
  English english;
  int unit = Measurment::Point;
  GalleryItems sizes(CommandId::kPageSizeGallery);
  // The function captures the local by reference, so a later change of unit shows in items already
  // built. The local is declared before the collections and so outlives them.
  Ribbon::GalleryBuilders::AddPageSizeItems(sizes, [&] { return unit; });
  ASSERT_EQ(sizes.Count(), 13u);
  const auto& a4 = dynamic_cast<const Ribbon::GalleryItemPageSize&>(*sizes.At(4));
  EXPECT_EQ(a4.GetId(), 9);
  EXPECT_EQ(a4.GetCaption(), L"A4");
  // 210 mm is 210 / 25.4 * 72 = 595.28 points. The space at the end belongs to the text.
  EXPECT_EQ(a4.GetSizeLine(), L"595.28 pt x 841.89 pt ");
  EXPECT_EQ(sizes.At(7)->GetCaption(), L"Japanese Postcard Rotated");
  EXPECT_EQ(sizes.At(7)->GetId(), 81);
  unit = Measurment::Millimeter;
  // The same item, not rebuilt, now answers in millimetres.
  EXPECT_EQ(a4.GetSizeLine(), L"210.00 mm x 297.00 mm ");

  GalleryItems defaults(CommandId::kDefaultPageSizeGallery);
  Ribbon::GalleryBuilders::AddDefaultPageSizeItems(defaults);
  std::vector<int> ids;
  for (std::size_t i = 0; i < defaults.Count(); ++i) ids.push_back(defaults.At(i)->GetId());
  // The ids are compared in gallery order, which is not numeric: 71 and 72 come after 82. Position
  // 12 is therefore id 87, whose tooltip is checked next.
  EXPECT_EQ(ids, (std::vector<int>{0, 2, 7, 8, 9, 11, 43, 81, 82, 71, 72, 86, 87}));
  EXPECT_EQ(defaults.At(12)->GetTooltip(), L"Japanese Envelope Chou #4 Rotated");

  GalleryItems margins(CommandId::kPageMarginGallery);
  Ribbon::GalleryBuilders::AddPageMarginItems(margins, [&] { return unit; });
  ASSERT_EQ(margins.Count(), 4u);
  const auto& standard = dynamic_cast<const Ribbon::GalleryItemPageMargin&>(*margins.At(0));
  EXPECT_EQ(standard.GetId(), 2607);
  EXPECT_EQ(standard.GetMarginTexts(), (std::array<std::wstring, 4>{L"Top: 20.07 mm", L"Bottom: 20.07 mm",
                                                                    L"Left: 29.97 mm", L"Right: 14.99 mm"}));
  // 144 is one and a half times 96, and the halves are dropped: 375 * 1.5 = 562.5 gives 562, and
  // 55 * 1.5 = 82.5 gives 82.
  EXPECT_EQ(Ribbon::GalleryBuilders::MarginItemSize(144, 144), (std::pair<int, int>{562, 82}));
  EXPECT_EQ(Ribbon::GalleryBuilders::MarginItemSize(96, 96), (std::pair<int, int>{375, 55}));

  GalleryItems fontSizes(CommandId::kFontSizeGallery);
  Ribbon::GalleryBuilders::AddFontSizeItems(fontSizes);
  // Joining the captions lets one comparison check their number, order and text.
  std::wstring all;
  for (std::size_t i = 0; i < fontSizes.Count(); ++i) all += fontSizes.At(i)->GetCaption() + L" ";
  EXPECT_EQ(all, L"8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72 ");
}

// Document families first, each as its last filled style is drawn; families without any style are
// left out on both sides.
TEST(GalleryItemsTest, FontFacesOfTheDocumentAndTheSystem) {
  Core::FontFamilyTable document, system;
  document[{"Alpha", Core::EFPT_TrueType}].styles[0] = std::make_shared<Core::FontHandle>();
  // Indexing the table is enough to insert a family; its styles stay null, which is the case to be
  // left out.
  document[{"Empty", Core::EFPT_TrueType}];
  system[{"DejaVu Sans", 1}].styles[2] = std::make_shared<Core::FontHandle>();
  system[{"Hollow", 1}];
  GalleryItems items(CommandId::kFontFaceGallery);
  // This label must be gone afterwards, as filling replaces the collection's content instead of
  // adding to it.
  items.AddLabel(L"left over");
  Ribbon::GalleryBuilders::FillFontFaceItems(document, system, items);
  std::vector<std::wstring> captions;
  for (std::size_t i = 0; i < items.Count(); ++i) captions.push_back(items.At(i)->GetCaption());
  EXPECT_EQ(captions, (std::vector<std::wstring>{L"Document Fonts", L"Alpha", L"System Fonts", L"DejaVu Sans"}));
  const auto& alpha = dynamic_cast<const Ribbon::CGallery_Item_Font_Face&>(*items.At(1));
  EXPECT_EQ(alpha.GetFamily(), (Core::FontFamily{"Alpha", Core::EFPT_TrueType}));
  // Alpha has only style 0 filled, so that is also its last filled style.
  EXPECT_EQ(alpha.GetSubstitution(), 0);
  EXPECT_TRUE(items.At(2)->IsLabel());
}

// A collection tells its watchers of every change; a watcher removed hears nothing more.
TEST(GalleryItemsTest, ACollectionTellsItsWatchers) {
  GalleryItems items(CommandId::kLayoutGallery);
  int told = 0;
  // The token is needed later to remove this watcher.
  const int token = items.Watch([&] { ++told; });
  items.Add(Ribbon::GalleryBuilders::CreateLayoutItem(CommandId::kSingle));
  items.Add(Ribbon::GalleryBuilders::CreateLayoutItem(2399));  // none: nothing added, nothing told
  items.AddLabel(L"Heading");
  EXPECT_EQ(items.Count(), 2u);
  EXPECT_EQ(items.Find(0), items.At(0));
  EXPECT_EQ(items.Find(12345), nullptr);
  items.RemoveAll();
  // Three notices: the added item, the label and the removal. The null item between them counted
  // for nothing.
  EXPECT_EQ(told, 3);
  {
    // A batch, nested too, tells once at its end; one that changed nothing tells nothing.
    const GalleryItems::Batch outer(items);
    {
      const GalleryItems::Batch inner(items);
      items.Add(Ribbon::GalleryBuilders::CreateLayoutItem(CommandId::kSingle));
      items.Add(Ribbon::GalleryBuilders::CreateLayoutItem(CommandId::kContinuous));
    }
    // The inner batch has ended, but the outer one still holds the notice back.
    EXPECT_EQ(told, 3);
  }
  // Two additions inside nested batches make a single notice, given when the outer batch ends.
  EXPECT_EQ(told, 4);
  { const GalleryItems::Batch idle(items); }
  EXPECT_EQ(told, 4);
  items.Unwatch(token);
  items.Add(Ribbon::GalleryBuilders::CreateLayoutItem(CommandId::kContinuous));
  // The item was added, but the count stays at 4 because the watcher is gone.
  EXPECT_EQ(told, 4);
}

}  // namespace
}  // namespace gallery_items_test
