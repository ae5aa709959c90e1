#pragma once
// One-page files for the shading and pattern rendering tests: written with the test builder,
// parsed into elements the way a page parses its content, and drawn beside the oracle tools'
// renderings of the same file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include "core/content/color/color_space.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/patterns/pattern.h"
#include "core/content/resources/page_repository.h"
#include "core/content/shadings/shading.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/document/document/document_services.h"
#include "core/document/document/repository.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "platform/wide_path.h"
#include "testing/element_pages.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace ShadingPages {

inline Core::DocumentServices Services() {
  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  services.resourceFactories[Core::ERK_Shading] = Core::Shading::Factory();
  services.resourceFactories[Core::ERK_Pattern] = Core::Pattern::Factory();
  return services;
}

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out + ">";
}

// A stream object of hex data; `entries` go into its dictionary.
inline std::string HexStream(const std::string& entries, const std::vector<std::uint8_t>& data) {
  const std::string hex = Hex(data);
  return "<< " + entries + " /Filter /AHx /Length " + std::to_string(hex.size()) + " >>\nstream\n" + hex +
         "\nendstream";
}

inline std::string TextStream(const std::string& entries, const std::string& text) {
  return "<< " + entries + " /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream";
}

// A file whose page (object 3, content object 4) has the media box, resources and content; the
// objects follow from number 5 on.
inline std::string PagePdf(float width, float height, const std::string& resources, const std::string& content,
                           const std::vector<std::string>& objects) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"};
  bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " +
                   std::to_string(height) + "] /Resources " + resources + " /Contents 4 0 R >>");
  bodies.push_back(TextStream("", content));
  bodies.insert(bodies.end(), objects.begin(), objects.end());
  return KeloTest::BuildPdf(bodies);
}

// The page's content parsed into elements against its resources.
class LoadedPage {
 public:
  explicit LoadedPage(const std::filesystem::path& pdf) : document_(Services()) {
    Core::PDFCore::Initialize({}, "", L"");
    loaded_ = document_.Load(pdf);
    if (!loaded_) return;
    Core::PDFFile* file = document_.GetRepository()->GetPDFFile();
    const Core::PDFObjectReference pageRef(3, 0);
    const auto* page = static_cast<const Core::PDFObjectDictionary*>(file->LoadObjByRef(pageRef));
    resources_ = std::make_unique<Core::PageRepository>(document_.GetRepository());
    resources_->LoadResources(page->Get("Resources"));
    Core::ParseContentStream(root_, *page->Get("Contents"), *resources_);
  }
  bool IsLoaded() const { return loaded_; }
  Core::PageElementSequence& Root() { return root_; }
  Core::PageRepository& Resources() { return *resources_; }
  Core::Repository& Store() { return *document_.GetRepository(); }

 private:
  KeloTest::OpenDocument document_;
  bool loaded_ = false;
  std::unique_ptr<Core::PageRepository> resources_;
  Core::PageElementSequence root_;
};

// Renders the file with the tool ("pdftoppm" or "mutool") at the resolution and compares our
// drawing of the page's elements with it.
inline void ExpectRendersLike(const std::string& tool, const std::filesystem::path& pdf, LoadedPage& page, float width,
                              float height, int dpi, const KeloTest::ScratchFolder& folder) {
  SCOPED_TRACE(testing::Message() << tool << " at " << dpi << " dpi");
  const auto reference = folder / (tool + std::to_string(dpi) + ".png");
  KeloTest::ToolResult rendered;
  if (tool == "pdftoppm") {
    const auto stem = folder / (tool + std::to_string(dpi));
    rendered =
        KeloTest::RunTool("pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), stem.string()});
  } else {
    rendered = KeloTest::RunTool(
        "mutool", {"draw", "-q", "-r", std::to_string(dpi), "-o", reference.string(), pdf.string(), "1"});
  }
  ASSERT_TRUE(rendered.Succeeded()) << rendered;
  const auto drawn = KeloTest::DrawTree(page.Root(), width, height, dpi);
  const auto comparison = KeloTest::ComparePages(KeloTest::LoadPageImage(reference), KeloTest::ToPageImage(drawn));
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  // KELO_RENDER_OUT names a folder that keeps both images of a mismatch.
  if (const char* keep = std::getenv("KELO_RENDER_OUT"); keep && !comparison.Matches()) {
    const std::filesystem::path out(keep);
    const std::string stem = pdf.stem().string() + "-" + tool + std::to_string(dpi);
    drawn->SaveToFile(Platform::FromPath((out / (stem + "-ours.png"))));
    std::filesystem::copy_file(reference, out / (stem + "-tool.png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace ShadingPages
