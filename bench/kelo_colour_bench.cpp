// Megapixels per second of colour conversion by row (ToRGBBuffer) for DeviceCMYK, an embedded
// ICC profile, Indexed and 8-bit Separation (its table of 256 tints against a tint-function call
// per pixel), Little CMS called directly on the same profiles as the peer figure, single DeviceCMYK
// colours per second (ToRGB, through the transform evaluated as the profile gives it, against
// SampleToRGB, through the optimised one), and PostScript calculator evaluations per second.

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_separation.h"
#include "core/content/color/default_profiles.h"
#include "core/content/color/icc_profile.h"
#include "core/content/functions/function.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"

namespace {

using namespace Core;

constexpr int kWidth = 2048;  // pixels per row
constexpr int kRows = 64;

class BenchDocument : public Document {
 public:
  using Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};

// Pseudo-random bytes from a linear congruential generator modulo 2^32. The fixed seed gives every
// run the same input, so figures can be compared; the first step leaves state at 87628868, whose
// top byte is 5. The top byte is taken because the low bits of such a generator repeat after short
// cycles.
std::vector<std::uint8_t> Noise(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

// One document holding the spaces the benchmarks convert through.
struct Fixture {
  // Initialize has to come before any document is made. The constructor then writes a small PDF,
  // loads it and keeps the spaces and the function the benchmarks need.
  Fixture() {
    PDFCore::Initialize({}, "", L"");
    std::string table;
    // Three bytes per palette entry, each cut to 8 bits: entry 40 is 40, 215 and 280 - 256 = 24,
    // written below as 28D718.
    for (int i = 0; i < 256; ++i) table += {static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i * 7)};
    std::string hex;
    for (const char c : table) {
      char digits[3];
      // Without the cast a negative char would widen to FFFFFFD7, of which digits has room for
      // just the first two characters.
      std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
      hex += digits;
    }
    // Turns one tint t into four components: 0.9t, 0.2t, then 0.1 above a half or 0.3 otherwise,
    // and 0.05t. A tint of 1 gives 0.9 0.2 0.1 0.05, and 0.5 gives 0.45 0.1 0.3 0.025.
    const std::string program = "{ dup 0.9 mul exch dup 0.2 mul exch dup 0.5 gt { 0.1 } { 0.3 } ifelse exch 0.05 mul }";
    // The position in this list is the object number, counted from 1. The references inside the
    // bodies and the numbers 4, 5 and 6 looked up below depend on it, so a new body belongs at the
    // end.
    const std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
        "[/Indexed /DeviceRGB 255 <" + hex + ">]",
        "[/Separation /Spot /DeviceCMYK 6 0 R]",
        "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Length " + std::to_string(program.size()) +
            " >>\nstream\n" + program + "\nendstream",
    };
    path = std::filesystem::temp_directory_path() / "kelo_colour_bench.pdf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(path, std::ios::binary) << KeloTest::BuildPdf(bodies);
    document = std::make_unique<BenchDocument>(ColourServices());
    document->Load(path);
    indexed = Get(*document, 4);
    separation = Get(*document, 5);
    const PDFObjectReference functionReference(6, 0);
    calculator = Function::Create(&functionReference, &document->GetPDFFile());

    const std::filesystem::path sample = std::filesystem::path(KELO_SAMPLES_DIR) / "truetype-quartz-v13.pdf";
    // The sample is optional: without it iccBased stays null and the two ICC benchmarks report an
    // error instead of running.
    if (std::filesystem::exists(sample)) {
      sampleDocument = std::make_unique<BenchDocument>(ColourServices());
      if (sampleDocument->Load(sample)) iccBased = Get(*sampleDocument, 3);
    }
  }

  static DocumentServices ColourServices() {
    DocumentServices services;
    services.resourceFactories[ERK_ColorSpace] = ColorSpace::Factory();
    return services;
  }

  static std::shared_ptr<ColorSpace> Get(Document& from, int number) {
    const PDFObjectReference reference(number, 0);
    return ColorSpace::Get(from.GetRepository().get(), &reference);
  }

  std::filesystem::path path;
  std::unique_ptr<BenchDocument> document;
  std::unique_ptr<BenchDocument> sampleDocument;
  // Members are destroyed in reverse order, so the spaces and the function, declared after the
  // documents, let go of their objects first.
  std::shared_ptr<ColorSpace> indexed;
  std::shared_ptr<ColorSpace> separation;
  std::shared_ptr<ColorSpace> iccBased;
  std::shared_ptr<Function> calculator;
};

Fixture& Shared() {
  // Built on the first call and shared by the benchmarks after that, so its set-up is paid once.
  static Fixture fixture;
  return fixture;
}

void ConvertRows(benchmark::State& state, const ColorSpace* space) {
  Shared();  // the device profiles are set up with it
  if (!space) {
    state.SkipWithError("the space is not available");
    return;
  }
  // The input holds n bytes per pixel for all 64 rows, made before the timed loop; for four
  // components that is 4 * 2048 * 64 = 524288 bytes. The output is a single RGB row, overwritten
  // by each conversion.
  const auto n = static_cast<std::size_t>(space->GetComponentCount());
  const std::vector<std::uint8_t> in = Noise(n * kWidth * kRows);
  std::vector<std::uint8_t> out(3 * kWidth);
  for (auto _ : state) {
    for (int row = 0; row < kRows; ++row) {
      space->ToRGBBuffer(in.data() + static_cast<std::size_t>(row) * kWidth * n, kWidth, 0, out.data());
    }
    benchmark::DoNotOptimize(out.data());
  }
  // One iteration converts 2048 * 64 = 131072 pixels. kIsRate divides the total by the measured
  // time.
  state.counters["Mpixel/s"] = benchmark::Counter(
      static_cast<double>(kWidth) * kRows * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_DeviceCmyk(benchmark::State& state) { ConvertRows(state, ColorSpaceDeviceCmyk::Instance().get()); }
void BM_IccBased(benchmark::State& state) { ConvertRows(state, Shared().iccBased.get()); }
void BM_Indexed(benchmark::State& state) { ConvertRows(state, Shared().indexed.get()); }
void BM_SeparationTable(benchmark::State& state) { ConvertRows(state, Shared().separation.get()); }

// The 8-bit Separation row as it would be without the table: the tint function per pixel.
void BM_SeparationPerPixel(benchmark::State& state) {
  const auto* separation = static_cast<const ColorSpaceSeparation*>(Shared().separation.get());
  const ColorSpace& alternate = *separation->GetAlternate();
  const std::vector<std::uint8_t> in = Noise(static_cast<std::size_t>(kWidth) * kRows);
  std::vector<std::uint8_t> cmyk(4 * kWidth);
  std::vector<std::uint8_t> out(3 * kWidth);
  for (auto _ : state) {
    for (int row = 0; row < kRows; ++row) {
      const std::uint8_t* tints = in.data() + static_cast<std::size_t>(row) * kWidth;
      for (int x = 0; x < kWidth; ++x) {
        // The fixture's tint function branches at a half, and the noise reaches both sides: byte
        // 127 is 0.498 and takes the 0.3 branch, byte 128 is 0.502 and takes the 0.1 branch.
        const float tint[] = {tints[x] / 255.0f};
        alternate.PackComponents(separation->EvaluateTint(tint), cmyk.data() + 4 * x);
      }
      // The packed CMYK row is converted in one call, so what the loop above adds is the tint
      // evaluation and the packing.
      alternate.ToRGBBuffer(cmyk.data(), kWidth, 0, out.data());
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["Mpixel/s"] = benchmark::Counter(
      static_cast<double>(kWidth) * kRows * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// One DeviceCMYK colour at a time, as fills and text colours are converted.
void SingleColours(benchmark::State& state, bool asProfile) {
  Shared();
  const ColorSpace& space = *ColorSpaceDeviceCmyk::Instance();
  const std::vector<std::uint8_t> noise = Noise(4 * 4096);
  std::vector<std::vector<float>> colours;
  // Four bytes make one colour, giving 4096 of them. They are built as float vectors beforehand so
  // that the timed loop holds the conversion alone; its index wraps round at the end of the list.
  for (std::size_t i = 0; i < noise.size(); i += 4) {
    colours.push_back({noise[i] / 255.0f, noise[i + 1] / 255.0f, noise[i + 2] / 255.0f, noise[i + 3] / 255.0f});
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const std::vector<float>& colour = colours[i++ % colours.size()];
    benchmark::DoNotOptimize(asProfile ? space.ToRGB(colour, 0) : space.SampleToRGB(colour, 0));
  }
  state.counters["colours/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CmykColourAsProfile(benchmark::State& state) { SingleColours(state, true); }
void BM_CmykColourThroughTable(benchmark::State& state) { SingleColours(state, false); }

// The peer: Little CMS called directly with the same profiles and formats.
void Direct(benchmark::State& state, const std::shared_ptr<IccProfile>& profile, cmsUInt32Number format, int n) {
  Shared();
  if (!profile || !profile->IsValid()) {
    state.SkipWithError("the profile is not available");
    return;
  }
  // The format describes the input and must agree with n, the bytes per pixel used to step through
  // the rows: TYPE_CMYK_8 goes with 4, TYPE_RGB_8 with 3. cmsDoTransform counts pixels, not bytes,
  // hence kWidth.
  cmsHTRANSFORM transform = cmsCreateTransform(profile->GetHandle(), format, DefaultRgbProfile()->GetHandle(),
                                               TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
  const std::vector<std::uint8_t> in = Noise(static_cast<std::size_t>(n) * kWidth * kRows);
  std::vector<std::uint8_t> out(3 * kWidth);
  for (auto _ : state) {
    for (int row = 0; row < kRows; ++row) {
      cmsDoTransform(transform, in.data() + static_cast<std::size_t>(row) * kWidth * n, out.data(), kWidth);
    }
    benchmark::DoNotOptimize(out.data());
  }
  cmsDeleteTransform(transform);
  state.counters["Mpixel/s"] = benchmark::Counter(
      static_cast<double>(kWidth) * kRows * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_LittleCmsCmyk(benchmark::State& state) { Direct(state, DefaultCmykProfile(), TYPE_CMYK_8, 4); }
void BM_LittleCmsIcc(benchmark::State& state) {
  const ColorSpace* space = Shared().iccBased.get();
  // A null profile is passed on when the sample's space is absent, and Direct then skips the run.
  Direct(state, space ? space->GetProfile() : nullptr, TYPE_RGB_8, 3);
}

void BM_CalculatorEvaluations(benchmark::State& state) {
  const Function* function = Shared().calculator.get();
  if (!function) {
    state.SkipWithError("the calculator function did not load");
    return;
  }
  std::vector<float> input{0.0f};
  std::size_t i = 0;
  for (auto _ : state) {
    // Steps through 0/255 to 255/255 and starts again at i = 256, which stays inside the
    // function's domain of 0 to 1 and takes both of its branches.
    input[0] = static_cast<float>(i++ & 255) / 255.0f;
    benchmark::DoNotOptimize(function->Evaluate(input));
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// The row benchmarks convert 64 rows per iteration and so report milliseconds. The last three
// handle one colour or one evaluation per iteration and keep the library's default of nanoseconds.
BENCHMARK(BM_DeviceCmyk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCmsCmyk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IccBased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCmsIcc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparationTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparationPerPixel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmykColourAsProfile);
BENCHMARK(BM_CmykColourThroughTable);
BENCHMARK(BM_CalculatorEvaluations);

BENCHMARK_MAIN();
