// The form uses that the crop job gathers for an element crossing the crop rectangle's edge,
// over forms written in the test, and the walk of a whole page under its content lock.

#include "core/page/copy/form_collector.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include "core/content/xobjects/xobject_form.h"

#include "core/page/copy/crop_page_elements.h"
#include "core/page/copy/cropped_form_entry.h"
#include "main/ocr/tests/ocr_fixture.h"
#include "testing/scratch_folder.h"

namespace form_collector_test {
namespace {

// The name of the XObject each collected element draws, in list order.
std::string Names(const Core::CroppedFormEntry& entry) {
  std::string names;
  for (const Core::PageElement* use : entry.uses) {
    const auto* raster = dynamic_cast<const Core::RasterImage*>(use);
    names += (names.empty() ? "" : " ") + (raster ? raster->GetName() : std::string("?"));
  }
  return names;
}

TEST(FormCollectorTest, CollectsTheFormUsesInsideAFormDepthFirst) {
  const std::map<int, std::string> forms{
      // Draws a form, then another inside marked content, then an image.
      {1, "/Fm2 Do /Tag << /MCID 0 >> BDC /Fm3 Do EMC /Im0 Do"},
      {2, "/Fm4 Do"},
      {3, "BT /F1 12 Tf (three) Tj ET"},
      {4, "BT /F1 12 Tf (four) Tj ET"},
      // Draws the same form twice.
      {5, "/Fm3 Do q /Fm3 Do Q"},
      // Draws itself.
      {6, "/Fm6 Do"},
  };
  KeloTest::ScratchFolder folder;
  auto document =
      OcrTest::Open(OcrTest::WritePages(folder / "forms.pdf", {"/Im0 Do /Fm1 Do /Fm3 Do /Fm5 Do /Fm6 Do"}, forms));
  const auto uses = OcrTest::XObjectUses(OcrTest::LoadedPage(*document, 0));
  ASSERT_EQ(uses.size(), 5u);
  const struct {
    const char* what;
    std::size_t use;
    const char* names;
  } cases[] = {
      {"an image XObject adds nothing", 0, ""},
      {"nested forms, the second inside BDC, in content order", 1, "Fm1 Fm2 Fm4 Fm3"},
      {"a form of text only adds itself", 2, "Fm3"},
      {"a form drawn twice is listed twice", 3, "Fm5 Fm3 Fm3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Core::CroppedFormEntry entry;
    entry.uses.push_back(nullptr);
    Core::FormCollector collector(entry);
    collector.Visit(*uses[c.use]);
    entry.uses.erase(entry.uses.begin());
    EXPECT_EQ(Names(entry), c.names);
  }
  // A form that draws itself ends: at most one use per nesting level.
  Core::CroppedFormEntry entry;
  Core::FormCollector(entry).Visit(*uses[4]);
  EXPECT_GE(entry.uses.size(), 1u);
  EXPECT_LE(entry.uses.size(), static_cast<std::size_t>(Core::XObjectForm::kMaxNesting) + 1);
}

TEST(FormCollectorTest, CropPageElementsWalksThePageUnderItsContentLock) {
  KeloTest::ScratchFolder folder;
  auto document = OcrTest::Open(OcrTest::WritePages(folder / "forms.pdf", {"/Im0 Do /Fm1 Do /Tag BMC /Fm2 Do EMC"},
                                                    {{1, "/Fm2 Do"}, {2, "BT /F1 12 Tf (two) Tj ET"}}));
  Core::Page& page = OcrTest::LoadedPage(*document, 0);
  Core::CroppedFormEntry entry;
  Core::FormCollector collector(entry);
  Core::CropPageElements(page, collector);
  EXPECT_EQ(Names(entry), "Fm1 Fm2 Fm2");

  // A walk that raises passes the exception on and leaves the page's content free for others.
  struct Raising : Core::EditablePageElementVisitor {
    void VisitRasterImage(Core::RasterImage&) override { throw std::runtime_error("crop failed"); }
  } raising;
  EXPECT_THROW(Core::CropPageElements(page, raising), std::runtime_error);
  bool locked = false;
  std::thread([&] {
    Core::Page::ContentLock lock(page);
    locked = true;
  }).join();
  EXPECT_TRUE(locked);
}

}  // namespace
}  // namespace form_collector_test
