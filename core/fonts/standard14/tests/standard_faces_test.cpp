// A standard font without a program of its own is opened in FreeType once for the process: the
// fonts of every page, document and render worker share that face, and pages drawn by two workers
// at once come out as a single thread draws them.

#include "core/fonts/standard14/standard_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/document/document/repository.h"
#include "core/engine/engine_services.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/simple/type1_font_resource.h"
#include "core/fonts/standard14/standard_fonts.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace standard_faces_test {
namespace {

constexpr int kPages = 12;
constexpr int kDpi = 72;

// Page i is object 3 + 3i, its content 4 + 3i and its own Times-Roman dictionary 5 + 3i, as a
// producer that writes each page on its own repeats the font.
int FontObject(int page) { return 5 + 3 * page; }

std::string RepeatedFontPdf() {
  KeloTest::PdfBuilder pdf;
  std::string kids;
  for (int i = 0; i < kPages; ++i) kids += std::to_string(3 + 3 * i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>");
  for (int i = 0; i < kPages; ++i) {
    const int page = 3 + 3 * i;
    pdf.AddObject(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents " + std::to_string(page + 1) +
                            " 0 R /Resources << /Font << /F1 " + std::to_string(FontObject(i)) + " 0 R >> >> >>");
    std::string text = "BT /F1 " + std::to_string(10 + i) + " Tf 8 60 Td (Page " + std::to_string(i + 1) +
                       ": quick brown fox) Tj 0 -24 Td (jumps over the lazy dog) Tj ET";
    pdf.AddStream(page + 1, "", text);
    pdf.AddObject(FontObject(i), "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  }
  pdf.AddXrefSection("/Size " + std::to_string(3 + 3 * kPages) + " /Root 1 0 R");
  return pdf.Bytes();
}

class StandardFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StandardFonts::Record(0).Description.HasFontFile()) GTEST_SKIP() << "no substitute programs installed";
    KeloTest::WriteFile(path_, RepeatedFontPdf());
  }

  std::unique_ptr<KeloTest::OpenDocument> Open(unsigned workers) {
    DocumentServices services = EngineServices();
    services.createPageRenderer = [workers](Document& document) {
      return std::unique_ptr<IPageRenderer>(std::make_unique<PageRenderer>(document.GetPDFFile(), workers));
    };
    auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    EXPECT_TRUE(document->Load(path_));
    return document;
  }

  static std::shared_ptr<FreeTypeFace> FaceOf(KeloTest::OpenDocument& document, int page) {
    const PDFObjectReference reference(FontObject(page), 0);
    const auto font = document.GetRepository()->GetResourceAs<Type1FontResource>(ERK_Font, &reference);
    return font ? font->GetFace() : nullptr;
  }

  static KeloTest::PageImage OnPaper(Page& page) {
    return KeloTest::ToPageImage(RenderTest::OnPaper(page.GetCurrentRendering().bitmap, 200, kDpi));
  }

  KeloTest::ScratchFolder folder_;
  std::filesystem::path path_ = folder_ / "repeated-font.pdf";
  Graphics::BitmapRenderTarget screen_{RenderTest::WhiteBitmap(1, kDpi), Graphics::RuntimeMode::Software};
  const Math::Rectangle whole_{0.0f, 0.0f, 4000.0f, 4000.0f};
};

TEST_F(StandardFacesTest, OnlyTheRecordsOwnProgramsAreShared) {
  const FontProgramBytes& times = StandardFonts::Record(0).Description.FontFile;
  const auto face = StandardFaces::Find(times);
  ASSERT_TRUE(face);
  EXPECT_EQ(StandardFaces::Find(times), face);
  EXPECT_EQ(face->GetType(), FaceType::Type1);
  // The same bytes embedded in a file are that file's program, opened for it alone.
  EXPECT_FALSE(StandardFaces::Find(std::make_shared<const std::vector<std::uint8_t>>(*times)));
  EXPECT_FALSE(StandardFaces::Find(nullptr));
  EXPECT_FALSE(StandardFaces::Find(std::make_shared<const std::vector<std::uint8_t>>()));
}

TEST_F(StandardFacesTest, EveryPagesDictionaryInEveryDocumentGetsTheOneFace) {
  auto first = Open(1);
  const auto face = FaceOf(*first, 0);
  ASSERT_TRUE(face);
  const std::size_t opened = StandardFaces::OpenedCount();
  auto second = Open(1);
  for (int i = 0; i < kPages; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(FaceOf(*first, i), face);
    EXPECT_EQ(FaceOf(*second, i), face);
  }
  EXPECT_EQ(StandardFaces::OpenedCount(), opened);
  EXPECT_LE(opened, std::size_t{StandardFonts::kCount});
}

TEST_F(StandardFacesTest, EveryPagesDictionaryReadsTheFacesNamesOnce) {
  auto first = Open(1);
  auto second = Open(1);
  const auto fontOf = [](KeloTest::OpenDocument& document, int page) {
    const PDFObjectReference reference(FontObject(page), 0);
    return document.GetRepository()->GetResourceAs<Type1FontResource>(ERK_Font, &reference);
  };
  const auto font = fontOf(*first, 0);
  ASSERT_TRUE(font && font->GetGlyphNames());
  const auto& names = font->GetGlyphNames();
  ASSERT_FALSE(names->Names().empty());
  // The table the font would have indexed for itself: the same names in the same glyph order.
  EXPECT_EQ(names->Names(), font->GetFace()->GetGlyphNames());
  const std::int32_t glyphOfA = font->GetGlyphIndex("A");
  ASSERT_GT(glyphOfA, 0);
  EXPECT_EQ(names->Names()[static_cast<std::size_t>(glyphOfA)], "A");
  for (int i = 0; i < kPages; ++i) {
    SCOPED_TRACE(i);
    for (auto* document : {first.get(), second.get()}) {
      const auto other = fontOf(*document, i);
      ASSERT_TRUE(other);
      EXPECT_EQ(other->GetGlyphNames(), names);
      EXPECT_EQ(other->GetGlyphIndex("A"), glyphOfA);
    }
  }
}

TEST_F(StandardFacesTest, PagesDrawnByTwoWorkersAtOnceMatchThoseDrawnOneByOne) {
  // One by one on this thread, then every page queued at once for two workers of another
  // document, whose fonts share the same face.
  auto alone = Open(1);
  std::vector<KeloTest::PageImage> expected;
  for (int i = 0; i < kPages; ++i) {
    auto& page = static_cast<Page&>(*alone->GetPage(i));
    page.Load();
    page.RenderNow(screen_, RenderTest::ZoomForDpi(kDpi), 0.0f, whole_);
    ASSERT_TRUE(page.IsRendered());
    expected.push_back(OnPaper(page));
  }
  // The text is drawn: the page is not all paper.
  const auto& first = expected.front().pixels;
  ASSERT_FALSE(first.empty());
  EXPECT_NE(std::count(first.begin(), first.end(), first.front()), static_cast<std::ptrdiff_t>(first.size()));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    auto together = Open(2);
    auto& renderer = dynamic_cast<PageRenderer&>(*together->GetPageRenderer());
    for (int i = 0; i < kPages; ++i) {
      auto& page = static_cast<Page&>(*together->GetPage(i));
      ASSERT_TRUE(page.PrepareRender(screen_, RenderTest::ZoomForDpi(kDpi), 0.0f, whole_));
      renderer.Enqueue(page, nullptr);
    }
    ASSERT_TRUE(renderer.WaitUntilIdle(std::chrono::seconds(60)));
    for (int i = 0; i < kPages; ++i) {
      SCOPED_TRACE(i);
      auto& page = static_cast<Page&>(*together->GetPage(i));
      ASSERT_TRUE(page.IsRendered());
      const KeloTest::PageImage image = OnPaper(page);
      EXPECT_TRUE(image.pixels == expected[static_cast<std::size_t>(i)].pixels);
    }
    EXPECT_EQ(FaceOf(*together, 0), FaceOf(*alone, kPages - 1));
  }
}

}  // namespace
}  // namespace standard_faces_test
}  // namespace Core
