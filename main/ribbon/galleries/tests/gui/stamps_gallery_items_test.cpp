// The stamps gallery's items as the ribbon shows them: the sections' texts follow the interface
// language while stamp names stay, a business stamp is drawn once its standard form is built, and
// a stored stamp from its thumbnail, taking its file's title as caption.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "core/annots/appearance_streams/predefined_app_streams_man.h"
#include "core/engine/engine_services.h"
#include "main/controls/stamps/stamp_storage.h"
#include "main/controls/stamps/stamps_gallery_manager.h"
#include "main/ribbon/galleries/gallery_item_stamp.h"
#include "main/ribbon/galleries/stamps_gallery.h"
#include "platform/registry.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace stamps_gallery_items_test {
namespace {

namespace fs = std::filesystem;

// Keeps a test at language index 0. The localization manager is a process-wide instance, so the
// destructor sets 0 again; without it a test that switches language would change the texts the
// next one sees. As a member, `home` is ready before the constructor body initializes the texts
// and goes only after the destructor body has run.
struct English {
  KeloTest::TempStoreHome home;
  English() {
    Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
    if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
    texts.SetLanguage(0);
  }
  ~English() { Common::LocalizationManager::Instance().SetLanguage(0); }
};

// Builds a one-page PDF holding a single blue box. The title goes into a PDF literal string
// unescaped, so pass none with backslashes or unbalanced parentheses.
std::string StampPdf(const std::string& title) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 60] /Contents 4 0 R >>");
  // The box covers 180 x 40 of the 200 x 60 page, 60% of its area, with a white border of 10 units
  // on each side.
  pdf.AddStream(4, "", "0 0 1 rg 10 10 180 40 re f");
  pdf.AddObject(5, "<< /Title (" + title + ") >>");
  // Size is the highest object number plus one, so it must grow with any object added above.
  pdf.AddXrefSection("/Size 6 /Root 1 0 R /Info 5 0 R");
  return pdf.Bytes();
}

// The lambdas given to the manager capture `this`, so a Gallery must stay where it was built.
// `manager` is declared last and therefore destroyed first, while the folder and document those
// lambdas read still exist.
struct Gallery {
  Gallery() {
    fs::create_directories(folder / "custom");
    fs::create_directories(folder / "dynamic");
    KeloTest::WriteFile(folder / "page.pdf", StampPdf("Page"));
    document = std::make_shared<KeloTest::OpenDocument>(Core::EngineServices());
    // A constructor cannot use the ASSERT macros, so the result is kept for the tests that need
    // the document to check.
    loaded = document->Load(folder / "page.pdf");
    auto storage = std::make_unique<Controls::StampStorage>([this] { return folder / "custom"; },
                                                            [this] { return folder / "dynamic"; });
    // The items get the document through a lambda, so a later reset of `document` reaches items
    // that already exist. The last argument drops the function it is handed without running it.
    manager = std::make_unique<Controls::StampsGalleryManager>(
        std::move(storage), std::make_shared<Ribbon::StampGalleryItems>([this] { return document.get(); }),
        [](std::function<void()>) {});
  }
  const Platform::Ui::GalleryItem* Item(int id) const { return manager->GetItems()->Find(id); }

  KeloTest::ScratchFolder folder;
  std::shared_ptr<KeloTest::OpenDocument> document;
  bool loaded = false;
  std::unique_ptr<Controls::StampsGalleryManager> manager;
};

// How many pixels of the rectangle are not white.
int Inked(Platform::Ui::GalleryItem const& item, int width = 192, int height = 56) {
  Platform::Ui::PaintSurface surface;
  surface.Resize(width, height);
  const Math::RECT rect{0, 0, width, height};
  item.Draw(surface, rect, Platform::Ui::GalleryItemState{});
  int inked = 0;
  // The mask ignores the top byte: 0xFFFFFFFF and 0x00FFFFFF both count as white, while a pixel
  // slightly off white in one channel counts as inked.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) inked += (surface.Pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
  return inked;
}

// Returns the labels' captions in gallery order, as copies that can be compared after a language
// switch.
std::vector<std::wstring> Labels(const Platform::Ui::GalleryItems& items) {
  std::vector<std::wstring> labels;
  for (std::size_t i = 0; i < items.Count(); ++i)
    if (items.At(i)->IsLabel()) labels.push_back(items.At(i)->GetCaption());
  return labels;
}

TEST(StampsGalleryItemsTest, ALanguageSwitchChangesTheSectionTextsOnly) {
  English english;
  Gallery g;
  const auto labels = Labels(*g.manager->GetItems());
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels.front(), L"Customization");
  EXPECT_EQ(g.Item(Controls::StampsGalleryManager::kCreateCustom)->GetCaption(), L"Create a Custom Stamp");
  Common::LocalizationManager::Instance().SetLanguage(2);
  const auto translated = Labels(*g.manager->GetItems());
  // Must stop the test on a mismatch, since the loop below indexes both lists by the same
  // position.
  ASSERT_EQ(translated.size(), 3u);
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_NE(translated[i], labels[i]);
  EXPECT_NE(g.Item(Controls::StampsGalleryManager::kCreateCustom)->GetCaption(), L"Create a Custom Stamp");
  // Ids 0 and 17 are the first and last of the eighteen business stamps.
  EXPECT_EQ(g.Item(0)->GetCaption(), L"Approved");
  EXPECT_EQ(g.Item(17)->GetCaption(), L"Void");
  EXPECT_EQ(g.Item(0)->GetTooltip(), L"Approved");
}

TEST(StampsGalleryItemsTest, ABusinessStampIsDrawnOnceItsFormIsBuilt) {
  English english;
  Gallery g;
  ASSERT_TRUE(g.loaded);
  auto* stamps = dynamic_cast<Core::PredefinedAppStreamsMan*>(g.document->GetPredefinedAppStreamsMan());
  ASSERT_NE(stamps, nullptr);
  const Platform::Ui::GalleryItem& approved = *g.Item(0);
  // The first look hands the stamp to the loader and shows the background alone.
  EXPECT_EQ(Inked(approved), 0);
  // The wait has to follow a first draw, because that draw is what queues the stamp.
  ASSERT_TRUE(stamps->GetLoader().WaitUntilIdle(std::chrono::seconds(20)));
  const int inked = Inked(approved);
  // A loose bound, under 2% of the 192 x 56 = 10752 pixels, so that it does not depend on exact
  // glyph shapes.
  EXPECT_GT(inked, 200);
  // Within the item less its margin.
  Platform::Ui::PaintSurface surface;
  surface.Resize(192, 56);
  approved.Draw(surface, Math::RECT{0, 0, 192, 56}, Platform::Ui::GalleryItemState{});
  for (int x = 0; x < 192; ++x) EXPECT_EQ(surface.Pixel(x, 5) & 0xFFFFFFu, 0xFFFFFFu) << x;
  // Without a loaded document nothing but the background.
  g.document.reset();
  // The manager still owns the item, so the reference stays valid; `stamps` came from the released
  // document and is not used from here on.
  EXPECT_EQ(Inked(approved), 0);
}

// The eighteen business items in the popup's two columns, as committed (KELO_SCREENSHOT_UPDATE=1
// rewrites the picture).
TEST(StampsGalleryItemsTest, TheBusinessStampsLookAsCommitted) {
  English english;
  Gallery g;
  ASSERT_TRUE(g.loaded);
  auto* stamps = dynamic_cast<Core::PredefinedAppStreamsMan*>(g.document->GetPredefinedAppStreamsMan());
  ASSERT_NE(stamps, nullptr);
  const int width = Controls::StampsGalleryManager::kItemWidth, height = Controls::StampsGalleryManager::kItemHeight;
  Platform::Ui::PaintSurface surface;
  surface.Resize(2 * width, 9 * height);
  const auto draw = [&] {
    for (int index = 0; index < 18; ++index) {
      // Even indices go left and odd ones right: index 5 gives column 1, row 2, hence {width, 2 *
      // height, 2 * width, 3 * height}.
      const Math::RECT rect{(index % 2) * width, (index / 2) * height, (index % 2 + 1) * width,
                            (index / 2 + 1) * height};
      g.Item(index)->Draw(surface, rect, Platform::Ui::GalleryItemState{});
    }
  };
  // This pass only queues the eighteen stamps; the one after the wait paints the finished forms
  // over the same surface.
  draw();
  ASSERT_TRUE(stamps->GetLoader().WaitUntilIdle(std::chrono::seconds(30)));
  draw();
  KeloTest::PageImage shown;
  shown.width = surface.Width();
  shown.height = surface.Height();
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) shown.pixels.push_back(surface.Pixel(x, y));
  KeloTest::ExpectMatchesReference(
      shown, std::filesystem::path(KELO_SOURCE_DIR) / "main/ribbon/tests/data/business_stamps.png");
}

TEST(StampsGalleryItemsTest, AStoredStampIsDrawnFromItsThumbnailAndTakesItsTitle) {
  English english;
  Gallery g;
  ASSERT_TRUE(g.loaded);
  // Written beside the "custom" folder, not into it, so that only AddCustomStamp can put the stamp
  // there.
  KeloTest::WriteFile(g.folder / "stamp.pdf", StampPdf("Blue Box"));
  auto source = std::make_shared<KeloTest::OpenDocument>(Core::EngineServices());
  ASSERT_TRUE(source->Load(g.folder / "stamp.pdf"));
  auto stamp = std::make_shared<Controls::StampInfoCustom>(Controls::StampInfo::kCustom, L"Blue Box", L"", L"");
  stamp->document = source;
  ASSERT_TRUE(g.manager->AddCustomStamp(stamp));
  // Id 18 is the first after the business stamps' 0 to 17.
  EXPECT_GT(Inked(*g.Item(18)), 500);
  // Read back from the folder: no name until the first look opens the file.
  auto storage = std::make_unique<Controls::StampStorage>([&] { return g.folder / "custom"; },
                                                          [&] { return g.folder / "dynamic"; });
  // A second manager over the same two folders shares no items with the first, so what it shows
  // must come from disk. Its document getter returns null: a stored stamp is drawn without an open
  // document.
  Controls::StampsGalleryManager reread(std::move(storage),
                                        std::make_shared<Ribbon::StampGalleryItems>([] { return nullptr; }),
                                        [](std::function<void()>) {});
  const Platform::Ui::GalleryItem* item = reread.GetItems()->Find(18);
  ASSERT_NE(item, nullptr);
  // Has to be checked before Inked, whose Draw call is the first look that fills in the caption.
  EXPECT_TRUE(item->GetCaption().empty());
  EXPECT_GT(Inked(*item), 500);
  EXPECT_EQ(item->GetCaption(), L"Blue Box");
  EXPECT_NE(dynamic_cast<const Ribbon::GalleryItemCustomStamp*>(item), nullptr);
}

}  // namespace
}  // namespace stamps_gallery_items_test
