// Drawing time at 288 dpi of a page of mesh shadings (a lattice, a free-form mesh and a grid of
// curved Coons patches) and of a page of tiling and shading patterns, and a page that fills 100
// rectangles with one shading pattern, whose counters tell how often the shading's brush cache
// was hit. The files are left in $TMPDIR/kelo-shading-bench for timing the peer tools
// (pdftoppm -r 288) on the same pages.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/patterns/pattern.h"
#include "core/content/patterns/pattern_shading.h"
#include "core/content/resources/page_repository.h"
#include "core/content/shadings/shading.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/document/document/document.h"
#include "core/document/document/document_services.h"
#include "core/document/document/repository.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/element_pages.h"
#include "testing/pdf_builder.h"
#include "testing/whole_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Page size in PDF units, the same as the /MediaBox [0 0 400 300] written in Page; change them
// together.
constexpr float kWidth = 400, kHeight = 300;
// With 72 units to the inch, 288 dpi is 4 pixels a unit, so the 400 x 300 page covers 1600 x 1200
// pixels.
constexpr int kDpi = 288;

class BenchDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  // Answers at once without asking anyone, so a run cannot stall on a prompt.
  bool RequestPassword() override { return true; }
};

// Two digits a byte, high half first, then the ">" that ends ASCIIHex data: 0A FF becomes "0AFF>".
// An empty input still yields the end mark.
std::string Hex(const Bytes& bytes) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out + ">";
}

// /Length counts `data` alone, not the line break before "endstream". For hex data that includes
// the closing ">".
std::string Stream(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Maps 0..400 onto the full 16-bit range, high byte first as mesh data requires: 10 gives 1638,
// written 06 66. The 400 must match the coordinate ranges of /Decode in `kMesh`, or the mesh is
// scaled wrongly. Values outside the range are pulled to its ends.
void Put16(Bytes& out, double value) {
  const auto code = static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 400.0) / 400.0 * 65535.0));
  out.push_back(static_cast<std::uint8_t>(code >> 8));
  out.push_back(static_cast<std::uint8_t>(code & 0xFF));
}

const std::string kMesh =
    "/ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 /Decode [0 400 0 400 0 1 0 1 0 1]";

// Like the other builders, appends its objects, sets the resource dictionary and returns the
// content stream. Page puts four objects of its own first, so the first one appended here is
// object 5.
std::string MeshesPage(std::vector<std::string>& objects, std::string& resources) {
  Bytes lattice;
  // A lattice has no edge flags: vertices come row by row, and the inner count must equal
  // /VerticesPerRow 20 below.
  for (int row = 0; row < 20; ++row) {
    for (int column = 0; column < 20; ++column) {
      Put16(lattice, 10 + column * 9.5 + std::sin(row * 0.7) * 4);
      Put16(lattice, 10 + row * 6.5);
      lattice.insert(lattice.end(), {static_cast<std::uint8_t>(column * 13), static_cast<std::uint8_t>(row * 13), 160});
    }
  }
  Bytes free;
  for (int i = 0; i < 60; ++i) {
    const double angle = i * 0.21;
    for (int k = 0; k < 3; ++k) {
      // Flag 0 on every vertex starts a new triangle, so none shares an edge with the one before.
      // The corners lie 2.1 radians apart, about a third of a turn.
      free.push_back(0);
      Put16(free, 300 + std::cos(angle + k * 2.1) * (20 + i));
      Put16(free, 70 + std::sin(angle + k * 2.1) * (20 + i) * 0.6);
      free.insert(free.end(), {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(k * 120), 90});
    }
  }
  Bytes coons;
  for (int py = 0; py < 4; ++py) {
    for (int px = 0; px < 4; ++px) {
      // One patch is 61 bytes: flag 0 for a patch of its own, 12 points of 4 bytes, 4 colours of 3
      // bytes.
      coons.push_back(0);
      const double x0 = 20 + px * 90, y0 = 150 + py * 35, w = 90, h = 35;
      auto point = [&](double u, double v) {
        // The sine is 0 at one end of an edge and nearly 0 at the other, so the corners stay about
        // on the grid while the middle of each edge bows out.
        Put16(coons, x0 + u * w + std::sin(v * 3.1) * 8);
        Put16(coons, y0 + v * h + std::sin(u * 3.1) * 6);
      };
      // The boundary control points in the order a Coons patch stores them: up the side u = 0,
      // along v = 1, down u = 1 and back along v = 0. The colours that follow belong to the
      // corners in that same order.
      const double boundary[][2] = {{0, 0}, {0, 1 / 3.0}, {0, 2 / 3.0}, {0, 1}, {1 / 3.0, 1}, {2 / 3.0, 1},
                                    {1, 1}, {1, 2 / 3.0}, {1, 1 / 3.0}, {1, 0}, {2 / 3.0, 0}, {1 / 3.0, 0}};
      for (const auto& uv : boundary) point(uv[0], uv[1]);
      for (int c = 0; c < 4; ++c)
        coons.insert(coons.end(), {static_cast<std::uint8_t>((px + c) * 50), static_cast<std::uint8_t>(py * 60),
                                   static_cast<std::uint8_t>(255 - c * 60)});
    }
  }
  // The order of these three calls gives the meshes object numbers 5, 6 and 7, which the resource
  // dictionary names.
  objects.push_back(Stream("/ShadingType 5 /VerticesPerRow 20 /Filter /AHx " + kMesh, Hex(lattice)));
  objects.push_back(Stream("/ShadingType 4 /BitsPerFlag 8 /Filter /AHx " + kMesh, Hex(free)));
  objects.push_back(Stream("/ShadingType 6 /BitsPerFlag 8 /Filter /AHx " + kMesh, Hex(coons)));
  resources = "<< /Shading << /L 5 0 R /F 6 0 R /C 7 0 R >> >>";
  return "/L sh /F sh /C sh\n";
}

std::string PatternsPage(std::vector<std::string>& objects, std::string& resources) {
  auto tiling = [](const std::string& entries, const std::string& cell) {
    return Stream("/PatternType 1 /TilingType 1 /Resources << >> " + entries, cell);
  };
  objects.push_back(
      tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10", "1 0 0 rg 0 0 5 5 re f 0 0 1 rg 5 5 5 5 re f"));
  // An uncoloured cell: it sets no colour itself and takes the one given before /B in the content,
  // which is why /U carries /DeviceRGB as its underlying space. Steps of 12 around a box of 8
  // leave gaps of 4.
  objects.push_back(tiling("/PaintType 2 /BBox [0 0 8 8] /XStep 12 /YStep 12", "0 0 7 7 re f"));
  objects.push_back(
      tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Matrix [3 0 0 3 0 0]", "1 0.5 0 rg 0 0 5 10 re f"));
  // A cell larger than the page, of which only a 40 x 40 square is painted; that square lies
  // inside the rectangle filled with /D.
  objects.push_back(
      tiling("/PaintType 1 /BBox [0 0 1100 1100] /XStep 1100 /YStep 1100", "0 0 1 rg 110 160 40 40 re f"));
  objects.push_back(
      "<< /PatternType 2 /Shading << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [300 70 0 300 70 "
      "60] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0 1] /N 1 >> >> >>");
  resources =
      "<< /ColorSpace << /U [/Pattern /DeviceRGB] >> /Pattern << /A 5 0 R /B 6 0 R /C 7 0 R /D 8 0 R /E 9 0 R "
      ">> >>";
  return "/Pattern cs /A scn 10 160 180 130 re f /U cs 0 0.5 1 /B scn 210 160 180 130 re f "
         "/Pattern cs /C scn 10 10 180 130 re f /D scn 100 150 100 100 re f /E scn 210 10 180 130 re f\n";
}

// The pattern is set once and each rectangle has its own `f`, so one shading serves 100 separate
// fills. Fill 37 is column 7, row 3, at 276 94.
std::string FillsPage(std::vector<std::string>& objects, std::string& resources) {
  objects.push_back("<< /PatternType 2 /Shading 6 0 R >>");
  objects.push_back(
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 400 0] /Function << /FunctionType 2 "
      "/Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  resources = "<< /Pattern << /S 5 0 R >> >>";
  std::ostringstream content;
  content << "/Pattern cs /S scn\n";
  for (int i = 0; i < 100; ++i) content << 10 + (i % 10) * 38 << " " << 10 + (i / 10) * 28 << " 30 20 re f\n";
  return content.str();
}

// A page file of the builder's content, opened and parsed into elements.
class Page {
 public:
  using Builder = std::string (*)(std::vector<std::string>&, std::string&);

  Page(const char* name, Builder build) {
    Core::PDFCore::Initialize({}, "", L"");
    std::vector<std::string> objects;
    std::string resources;
    const std::string content = build(objects, resources);
    // Position gives the object number: catalog 1, page tree 2, page 3, content 4, then the
    // builder's objects from 5.
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Resources " + resources + " /Contents 4 0 R >>",
        Stream("", content)};
    bodies.insert(bodies.end(), objects.begin(), objects.end());
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder = std::filesystem::path(tmp ? tmp : "/tmp") / "kelo-shading-bench";
    std::filesystem::create_directories(folder);
    path_ = folder / (std::string(name) + ".pdf");
    KeloTest::WriteFile(path_, KeloTest::BuildPdf(bodies));

    Core::DocumentServices services;
    services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
    services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
    services.resourceFactories[Core::ERK_Shading] = Core::Shading::Factory();
    services.resourceFactories[Core::ERK_Pattern] = Core::Pattern::Factory();
    // The factories must be in place by now, as `services` is moved into the document.
    document_ = std::make_unique<BenchDocument>(std::move(services));
    document_->Load(path_);
    auto* page = static_cast<const Core::PDFObjectDictionary*>(
        document_->GetRepository()->GetPDFFile()->LoadObjByRef(Core::PDFObjectReference(3, 0)));
    resources_ = std::make_unique<Core::PageRepository>(document_->GetRepository());
    // Resources are loaded before parsing, because the content refers to its shadings and patterns
    // by name.
    resources_->LoadResources(page->Get("Resources"));
    Core::ParseContentStream(root_, *page->Get("Contents"), *resources_);
  }
  Core::PageElementSequence& Root() { return root_; }
  Core::Repository& Store() { return *document_->GetRepository(); }

 private:
  // Members are destroyed in reverse order: the elements first, then the resources, and the
  // document they came from after both.
  std::filesystem::path path_;
  std::unique_ptr<BenchDocument> document_;
  std::unique_ptr<Core::PageRepository> resources_;
  Core::PageElementSequence root_;
};

// The page is written, loaded and parsed before the loop, so only drawing is timed. Every
// iteration draws the same element tree.
void Render(benchmark::State& state, Page& page) {
  for (auto _ : state) benchmark::DoNotOptimize(KeloTest::DrawTree(page.Root(), kWidth, kHeight, kDpi));
}

void BM_MeshPage288(benchmark::State& state) {
  Page page("meshes", MeshesPage);
  Render(state, page);
}

void BM_PatternPage288(benchmark::State& state) {
  Page page("patterns", PatternsPage);
  Render(state, page);
}

// Counters: brush requests per page that the shading's cache answered, and brushes built.
void BM_HundredFillsOneShading(benchmark::State& state) {
  Page page("fills", FillsPage);
  // Object 5 is the pattern, the first object FillsPage appends.
  const Core::PDFObjectReference reference(5, 0);
  auto pattern =
      std::dynamic_pointer_cast<Core::PatternShading>(page.Store().GetResource(Core::ERK_Pattern, &reference));
  Render(state, page);
  // If the lookup or the cast yields nothing, the timing is still reported, without the counters.
  if (pattern && pattern->GetShading()) {
    const auto& cache = pattern->GetShading()->GetBrushCache();
    // The cache counts run over the whole loop, so they are divided by its iterations: one brush
    // built in 50 drawings would show as 0.02.
    const double pages = static_cast<double>(state.iterations());
    state.counters["hits/page"] = static_cast<double>(cache.GetHits()) / pages;
    state.counters["built/page"] = static_cast<double>(cache.GetMisses()) / pages;
  }
}

BENCHMARK(BM_MeshPage288)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternPage288)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredFillsOneShading)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
