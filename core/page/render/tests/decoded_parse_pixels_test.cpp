// A page whose content is parsed as it is decoded (stored in more than a few kilobytes) draws the
// pixels of the same content gathered whole and then parsed, whole and in bands shared by several
// workers, wherever the parser's window over the decoder ends: inside a string or an operator,
// between streams that split a token, and in a Flate stream cut short in the middle of an operator.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "core/codecs/flate/flate_encode.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/engine/engine_services.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/page_rendering_callback.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/locked_data.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace decoded_parse_pixels_test {
namespace {

constexpr std::size_t kWindow = kParseWindowBytes;

std::string Packed(const std::string& text) {
  const auto packed = FlateEncode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())).data;
  return std::string(packed.begin(), packed.end());
}

// Filled rectangles of many colours at varied places: content that Flate packs poorly, so that it
// is stored in well over the bytes below which content is gathered whole.
std::string Rectangles(std::size_t bytes, std::uint32_t seed) {
  std::string content;
  std::uint32_t state = seed;
  const auto next = [&](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  while (content.size() < bytes) {
    content += "0." + std::to_string(next(1000)) + " 0." + std::to_string(next(1000)) + " 0." +
               std::to_string(next(1000)) + " rg " + std::to_string(next(190)) + " " + std::to_string(next(190)) + " " +
               std::to_string(1 + next(12)) + " " + std::to_string(1 + next(12)) + " re f\n";
  }
  return content;
}

// Rectangles, then spaces, then `token` starting `before` bytes ahead of the end of a window,
// `end` bytes from the content's start.
std::string Straddling(std::size_t end, std::uint32_t seed, const std::string& token, std::size_t before) {
  std::string content = Rectangles(end - 100, seed);
  content.resize(end - before, ' ');
  return content + token;
}

struct Stream {
  std::string dictionary;
  std::string stored;
};

struct Case {
  const char* name;
  std::vector<Stream> streams;
};

std::string PagePdf(const std::vector<Stream>& streams) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  std::string array;
  for (std::size_t i = 0; i < streams.size(); ++i) array += std::to_string(10 + i) + " 0 R ";
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [" + array +
                       "] /Resources << /Font << /F1 4 0 R >> >> >>");
  pdf.AddObject(4, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (std::size_t i = 0; i < streams.size(); ++i)
    pdf.AddStream(static_cast<int>(10 + i), streams[i].dictionary, streams[i].stored);
  pdf.AddXrefSection("/Size " + std::to_string(10 + streams.size()) + " /Root 1 0 R");
  return pdf.Bytes();
}

std::vector<Case> Cases() {
  const std::string flate = "/Filter /FlateDecode";
  const std::string text = "BT /F1 40 Tf 0 0 0 rg 10 90 Td (Straddling) Tj ET\n";
  std::string cut = Packed(Rectangles(400000, 7) + "0 0 1 rg 20 20 150 150 re f\n");
  cut.resize(cut.size() * 3 / 5);
  const std::string garbage(3000, '\x9c');
  return {
      {"a string across the window's end", {{flate, Packed(Straddling(kWindow, 1, text, 30) + Rectangles(200000, 2))}}},
      {"an operator across the window's end",
       {{flate, Packed(Straddling(kWindow, 3, "1 0 0 rg 30 30 80 40 re f\n", 6) + Rectangles(60000, 4))}}},
      {"a token across the window's end in the third block",
       {{flate, Packed(Straddling(3 * kWindow, 8, "0 0 1 rg 40 40 60 60 r", 1) + "e f\n" + Rectangles(10000, 9))}}},
      {"a token split between streams, with an empty and a failing stream between them",
       {{flate, Packed(Rectangles(300000, 5) + "1 0 0 rg 20 20 10")},
        {"", ""},
        {flate, garbage},
        {flate, Packed("0 100 re f\n" + Rectangles(60000, 6))}}},
      {"a Flate stream cut short in the middle of an operator", {{flate, cut}, {"", "0 1 0 rg 5 5 30 30 re f"}}},
  };
}

std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path, bool gathered) {
  DocumentServices services = EngineServices();
  if (gathered) {
    // The content's bytes gathered whole and then parsed.
    PageSupport support;
    support.parseContent = [](PageElementSequence& target, const PDFObject& contents, PageRepository& resources) {
      ParseContentBytes(target, GatherContent(contents, resources.GetFile()), resources);
    };
    PageSupport::Install(services, std::move(support));
  }
  services.createPageRenderer = [](Document& document) {
    return std::unique_ptr<IPageRenderer>(std::make_unique<PageRenderer>(document.GetPDFFile(), 4));
  };
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  if (!document->Load(path)) return nullptr;
  return document;
}

using RenderTest::TopRows;

// The rows of the bands, in the order they are handed on, from workers that share the page.
class Bands : public IPageRenderingCallback {
 public:
  void BeginRendering() override {}
  void EndRendering() override {}
  std::size_t GetBandBytes() const override { return 200u * 4u * 16u; }
  bool SharesBands() const override { return true; }
  void BandDrawn(const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top, int bottom) override {
    const std::vector<std::uint8_t> rows = TopRows(*target->GetBitmap(), bottom - top);
    std::lock_guard<std::mutex> hold(lock);
    pixels.insert(pixels.end(), rows.begin(), rows.end());
  }
  std::mutex lock;
  std::vector<std::uint8_t> pixels;
};

TEST(DecodedParsePixelsTest, ContentParsedAsItIsDecodedDrawsThePixelsOfTheGatheredContent) {
  KeloTest::ScratchFolder folder;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto path = folder / "page.pdf";
    KeloTest::WriteFile(path, PagePdf(c.streams));
    std::vector<std::uint8_t> drawn[2];
    for (const bool gathered : {true, false}) {
      auto document = Open(path, gathered);
      ASSERT_NE(document, nullptr);
      auto& page = static_cast<Page&>(*document->GetPage(0));
      // Past the bytes below which content is gathered whole.
      ASSERT_GT(page.GetStoredContentBytes(), std::size_t{32} << 10);
      Graphics::BitmapRenderTarget screen(RenderTest::WhiteBitmap(1, 72), Graphics::RuntimeMode::Software);
      page.Load();
      page.RenderNow(screen, RenderTest::ZoomForDpi(72), 0.0f, Math::Rectangle(0.0f, 0.0f, 4000.0f, 4000.0f));
      ASSERT_TRUE(page.IsRendered());
      const std::shared_ptr<Graphics::Bitmap> rendering = page.GetCurrentRendering().bitmap;
      ASSERT_EQ(rendering->GetSize().width, 200);
      drawn[gathered ? 0 : 1] = TopRows(*rendering, rendering->GetSize().height);
      if (gathered) continue;
      // The page is heavy: its bands are drawn by the workers from its one parse.
      page.Unload(true);
      Bands bands;
      Graphics::BitmapRenderTarget band(RenderTest::WhiteBitmap(1, 72), Graphics::RuntimeMode::Software);
      ASSERT_TRUE(
          page.PrepareRender(band, RenderTest::ZoomForDpi(72), 0.0f, Math::Rectangle(0.0f, 0.0f, 4000.0f, 4000.0f)));
      auto& renderer = RenderTest::RendererOf(*document);
      renderer.Enqueue(page, &bands);
      ASSERT_TRUE(renderer.WaitUntilIdle(RenderTest::kBound));
      EXPECT_TRUE(bands.pixels == drawn[1]);
    }
    EXPECT_TRUE(drawn[0] == drawn[1]);
    // Something was drawn: the content read before a damaged stream's end too.
    EXPECT_NE(std::count(drawn[1].begin(), drawn[1].end(), std::uint8_t{0}),
              static_cast<std::ptrdiff_t>(drawn[1].size()));
  }
}

}  // namespace
}  // namespace decoded_parse_pixels_test
}  // namespace Core
