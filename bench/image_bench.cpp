// Image decoding to a drawable bitmap, in megapixels per second: the filter chain, the image's
// samples and the conversion to the imaging library's bitmap, for DCT, Flate with a PNG
// predictor, CCITT fax (the sample file's scan) and JPEG 2000.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/codecs/dct/dct_encoder.h"
#include "core/codecs/jpx/jpx_codec.h"
#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/images/core_image.h"
#include "core/content/images/image_decoding.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document.h"
#include "core/document/document/document_services.h"
#include "core/document/document/repository.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A document that opens files without asking for a password.
class BenchDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};
constexpr int kSide = 1024;

Bytes Photo() {
  Bytes data(static_cast<std::size_t>(kSide) * kSide * 3);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double d = std::hypot(x - kSide / 2.0, y - kSide / 3.0);
      for (int c = 0; c < 3; ++c) {
        const double v = 128 + 90 * std::sin(d / (19.0 + c * 7)) + ((x * 7 + y * 3) % 9);
        data[(static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
      }
    }
  }
  return data;
}

// PNG Up rows, Flate-compressed.
Bytes PredictedFlate(const Bytes& photo) {
  const std::size_t row = kSide * 3;
  Bytes filtered;
  for (std::size_t y = 0; y < kSide; ++y) {
    filtered.push_back(2);
    for (std::size_t i = 0; i < row; ++i) {
      const std::uint8_t up = y ? photo[(y - 1) * row + i] : 0;
      filtered.push_back(static_cast<std::uint8_t>(photo[y * row + i] - up));
    }
  }
  uLongf length = compressBound(static_cast<uLong>(filtered.size()));
  Bytes out(length);
  compress2(out.data(), &length, filtered.data(), static_cast<uLong>(filtered.size()), 6);
  out.resize(length);
  return out;
}

void DecodeToBitmap(benchmark::State& state, const Core::PDFObjectStream& stream, const Core::ImageParams& params) {
  for (auto _ : state) {
    auto image = Core::DecodeImage(stream, nullptr, params);
    auto bitmap = Core::Image::ToBitmap(image);
    benchmark::DoNotOptimize(bitmap);
    if (!bitmap) state.SkipWithError("no bitmap");
  }
  state.counters["MP/s"] = benchmark::Counter(static_cast<double>(params.width) * params.height / 1e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

Core::ImageParams RGBParams() {
  Core::ImageParams params;
  params.width = kSide;
  params.height = kSide;
  params.bitsPerComponent = 8;
  params.colorSpace = Core::ColorSpaceDeviceRgb::Instance();
  return params;
}

// A width x height RGB picture as DCT data (JPEG quality 75), ready to decode, with its parameters;
// the picture's memory goes with the call.
struct EncodedPicture {
  std::unique_ptr<Core::PDFObjectStream> stream;
  Core::ImageParams params;
};
EncodedPicture EncodedRGB(Bytes picture, int width, int height) {
  auto encoded = Core::EncodeDCT({width, height, 3, picture, static_cast<std::size_t>(width) * 3}, 1);
  Bytes().swap(picture);
  EncodedPicture made{std::make_unique<Core::PDFObjectStream>(std::move(encoded.data), Core::FilterCode::DCT),
                      RGBParams()};
  made.stream->SetState(Core::StreamState::Decrypted);
  made.params.width = width;
  made.params.height = height;
  return made;
}

void BM_DCT(benchmark::State& state) {
  const Bytes photo = Photo();
  auto encoded = Core::EncodeDCT({kSide, kSide, 3, photo, kSide * 3}, 2);
  Core::PDFObjectStream stream(std::move(encoded.data), Core::FilterCode::DCT);
  stream.SetState(Core::StreamState::Decrypted);
  DecodeToBitmap(state, stream, RGBParams());
}

void BM_FlatePredictor(benchmark::State& state) {
  Core::PDFObjectStream stream(PredictedFlate(Photo()), Core::FilterCode::Flate);
  stream.SetState(Core::StreamState::Decrypted);
  auto parms = std::make_unique<Core::PDFObjectDictionary>();
  parms->Set("Predictor", std::make_unique<Core::PDFObjectInt>(12));
  parms->Set("Colors", std::make_unique<Core::PDFObjectInt>(3));
  parms->Set("Columns", std::make_unique<Core::PDFObjectInt>(kSide));
  stream.GetEntries().decodeParmsDict = std::move(parms);
  DecodeToBitmap(state, stream, RGBParams());
}

void BM_JPX(benchmark::State& state) {
  const Bytes photo = Photo();
  auto encoded = Core::EncodeJPX({kSide, kSide, 3, photo, kSide * 3}, 2, 256);
  Core::PDFObjectStream stream(std::move(encoded.data), Core::FilterCode::JPX);
  stream.SetState(Core::StreamState::Decrypted);
  DecodeToBitmap(state, stream, RGBParams());
}

// The 1-bit fax scan of the sample file, through the document's own image XObject.
void BM_CCITT(benchmark::State& state) {
  const std::filesystem::path pdf = std::filesystem::path(KELO_SAMPLES_DIR) / "ccitt-pdftex-v14.pdf";
  Core::PDFCore::Initialize({}, "", L"");
  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::XObjectImage::Factory();
  BenchDocument document(std::move(services));
  if (!std::filesystem::exists(pdf) || !document.Load(pdf)) {
    state.SkipWithError("the sample ccitt-pdftex-v14.pdf is absent");
    return;
  }
  const Core::PDFObjectReference reference(71, 0);
  auto xobject = document.GetRepository()->GetResourceAs<Core::XObjectImage>(Core::ERK_XObject, &reference);
  if (!xobject) {
    state.SkipWithError("object 71 is no image");
    return;
  }
  double pixels = 0;
  for (auto _ : state) {
    xobject->Release();
    document.GetRepository()->EnsureLoaded(xobject);
    auto image = xobject->GetImage();
    auto bitmap = Core::Image::ToBitmap(image);
    benchmark::DoNotOptimize(bitmap);
    pixels = image ? static_cast<double>(image->GetWidth()) * image->GetHeight() : 0;
  }
  state.counters["MP/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// A 10,000 x 10,000 RGB image (DCT data) decoded and drawn over a page of 720 points at 72 dpi;
// reports the process's peak resident size, so run it alone (--benchmark_filter=Draw10k).
void BM_Draw10k(benchmark::State& state) {
  constexpr int kBig = 10000;
  Bytes rows(static_cast<std::size_t>(kBig) * 3 * 64);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>((i * 7) % 251);
  // Every band of 64 rows repeats the same samples: the encoder reads them through the stride.
  Bytes picture(static_cast<std::size_t>(kBig) * kBig * 3);
  for (std::size_t y = 0; y < kBig; ++y)
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((y % 64) * kBig * 3), kBig * 3,
                picture.begin() + static_cast<std::ptrdiff_t>(y * kBig * 3));
  const auto [stream, params] = EncodedRGB(std::move(picture), kBig, kBig);
  struct rusage before {};
  getrusage(RUSAGE_SELF, &before);
  for (auto _ : state) {
    auto image = Core::DecodeImage(*stream, nullptr, params);
    auto xobject = std::make_shared<Core::XObjectImage>(image);
    image.reset();
    Core::GraphicsStateParams graphics;
    graphics.matrix = Math::Matrix(720, 0, 0, 720, 0, 0);
    Core::RasterImage element("Im0", xobject, graphics);
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(720, 720), Graphics::PixelFormat::PARGB32, 72, 72);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(0xFFFFFFFFu);
    target->SetTransform(Graphics::Matrix(1, 0, 0, -1, 0, 720));
    const bool cancel = false;
    element.Draw(Core::DrawContext(target), cancel);
    target->EndPaint();
    benchmark::DoNotOptimize(bitmap);
  }
  struct rusage after {};
  getrusage(RUSAGE_SELF, &after);
  state.counters["peak RSS MB"] = static_cast<double>(after.ru_maxrss) / 1024.0;
  state.counters["DCT data MB"] = static_cast<double>(stream->GetBuffer().size()) / 1e6;
}

// A 4000 x 3000 photograph (DCT data) placed at 540 x 405 points and drawn at 150 dpi, as a
// camera picture in a document is: decoded at the reduced size the drawing asks for, turned into
// a bitmap and box-filtered down to its 1125 x 844 device pixels.
void BM_DrawPhoto(benchmark::State& state) {
  constexpr int kWidth = 4000, kHeight = 3000;
  Bytes picture(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        const double v = 128 + 80 * std::sin((x + 2 * y) / (37.0 + 11 * c)) + 30 * std::cos(x * y / 90000.0);
        picture[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3 +
                static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
      }
    }
  }
  const auto [stream, params] = EncodedRGB(std::move(picture), kWidth, kHeight);
  constexpr int kDeviceWidth = 1125, kDeviceHeight = 844;
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(kDeviceWidth, kDeviceHeight),
                                                   Graphics::PixelFormat::PARGB32, 150, 150);
  for (auto _ : state) {
    auto image =
        Core::DecodeImageReduced(*stream, nullptr, params, kWidth / kDeviceWidth, kHeight / kDeviceHeight, false);
    auto xobject = std::make_shared<Core::XObjectImage>(image);
    image.reset();
    Core::GraphicsStateParams graphics;
    graphics.matrix = Math::Matrix(kDeviceWidth, 0, 0, kDeviceHeight, 0, 0);
    Core::RasterImage element("Im0", xobject, graphics);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(0xFFFFFFFFu);
    target->SetTransform(Graphics::Matrix(1, 0, 0, -1, 0, kDeviceHeight));
    const bool cancel = false;
    element.Draw(Core::DrawContext(target), cancel);
    target->EndPaint();
    benchmark::DoNotOptimize(bitmap);
  }
  state.counters["MP/s"] =
      benchmark::Counter(static_cast<double>(kWidth) * kHeight / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_DCT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatePredictor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CCITT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JPX)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw10k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
