// Real pages parsed into element trees and written back: every page of every sample the reader
// opens whose content draws no XObject, no inline image, no Type 3 text and no optional content
// gets new content written from its tree, the document is saved, qpdf --check passes, and each
// rewritten page renders under pdftoppm like the page saved unchanged (RMS at most 2).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/composite_font_constructors.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "core/objects/write/save_context.h"
#include "testing/page_comparison.h"
#include "testing/password_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace sample_content_round_trip_oracle_test {
namespace {

namespace fs = std::filesystem;

DocumentServices TextServices() {
  DocumentServices services;
  services.resourceFactories[ERK_ColorSpace] = ColorSpace::Factory();
  services.resourceFactories[ERK_ExtGState] = ExtGStateResource::Factory();
  FontConstructors fonts = SimpleFontConstructors();
  AddCompositeFontConstructors(fonts);
  services.resourceFactories[ERK_Font] = FontRepository::MakeFactory(std::make_shared<FontRepository>(fonts));
  return services;
}

// Whether every phrase of the tree has a font that is not a Type 3 font.
bool TextUsesOutlineFonts(const PageElementSequence& sequence) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const PageElement* element = sequence.GetChild(i);
    if (element->GetKind() == EPEK_Sequence || element->IsMarkedContentGroup()) {
      if (!TextUsesOutlineFonts(*static_cast<const PageElementSequence*>(element))) return false;
    } else if (element->GetKind() == EPEK_TextObject) {
      for (const auto& phrase : static_cast<const TextObject*>(element)->GetPhrases()) {
        const auto& font = phrase->GetTextState().font.GetFont();
        if (!font || font->IsType3()) return false;
      }
    }
  }
  return true;
}

// Rewrites the page's content from its tree, as a changed page commits it; false for a page left
// as it is (it draws an XObject or inline image, shows Type 3 text, or its content does not parse).
bool RewritePage(Document& document, PdfPage& leaf) {
  PDFFile& file = document.GetPDFFile();
  const PDFObject* contents = leaf.GetContents();
  if (!contents) return false;
  static const std::regex kExcluded(R"((^|[\s\]>)])(Do|BI)(?=[\s\[</(]|$))");
  // Optional content needs the layer above this one to keep its state through the rewrite.
  static const std::regex kOptional(R"(/OC\s*/[^\s/]+\s*BDC)");
  const std::string text = GatherContent(*contents, &file);
  if (std::regex_search(text, kExcluded) || std::regex_search(text, kOptional)) return false;
  PageRepository resources(document.GetRepository());
  if (CPDF_Dictionary* dictionary = leaf.GetResources()) resources.LoadResources(dictionary->Get_Dictionary(&file));
  PageElementSequence tree;
  try {
    ParseContentStream(tree, *contents, resources);
  } catch (const std::exception&) {
    return false;
  }
  if (!TextUsesOutlineFonts(tree)) return false;

  CMemory_Output_Buffer out(1024);
  resources.ClearEntries();
  GraphicsStateStack written;
  tree.Write(out, resources, written, &file);
  written.WriteEnd(out);
  leaf.SetContents(file.AddIndirectObject(std::make_shared<PDFObjectStream>(out.GetString()))->Clone());
  std::unique_ptr<PDFObjectDictionary> dictionary = resources.BuildResourcesDictionary();
  leaf.SetResources(dictionary ? std::make_unique<CPDF_Dictionary>(dictionary.get(), PageTreeError::Page,
                                                                   "Page object format error: Resources")
                               : nullptr);
  leaf.Save();
  return true;
}

// False for a file the reader refuses (revision 6 encryption).
bool Opens(Document& document, const fs::path& path) {
  try {
    return document.Load(path);
  } catch (const std::exception&) {
    return false;
  }
}

// Pages `first` to `last` of the file as pdftoppm draws them at 72 dpi, in page order: one run per
// file, as each run reads the file and starts its fonts afresh; as uncompressed TIFF, as compressing
// PNG took most of the test's time.
std::vector<KeloTest::PageImage> Render(const fs::path& pdf, int first, int last, const fs::path& folder) {
  fs::create_directories(folder);
  const auto result =
      KeloTest::RunTool("pdftoppm", {"-r", "72", "-f", std::to_string(first), "-l", std::to_string(last), "-upw",
                                     "user", "-tiff", pdf.string(), (folder / "page").string()});
  EXPECT_TRUE(result.Succeeded()) << result;
  // pdftoppm pads the page numbers to one width: the names sort in page order.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<KeloTest::PageImage> images;
  for (const fs::path& file : files) images.push_back(KeloTest::LoadPageImage(file));
  return images;
}

TEST(SampleContentRoundTripOracleTest, RewrittenPagesStaySoundAndRenderLikeTheOriginal) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  std::vector<fs::path> samples;
  for (const auto& entry : fs::directory_iterator(KeloTest::SamplesFolder())) {
    if (entry.path().extension() == ".pdf") samples.push_back(entry.path());
  }
  std::sort(samples.begin(), samples.end());
  KeloTest::ScratchFolder scratch;
  int rewritten = 0;
  for (const fs::path& sample : samples) {
    SCOPED_TRACE(sample.filename().string());
    // The reference is the file as the reader reads it (damaged samples come out mended), saved
    // unchanged.
    const fs::path plain = scratch / ("plain-" + sample.filename().string());
    {
      KeloTest::PasswordDocument unchanged(TextServices());
      if (!Opens(unchanged, sample)) continue;
      SaveContext context;
      ASSERT_EQ(unchanged.SaveTo(plain, false, context), Document::kSaved) << unchanged.GetLastSaveError();
    }
    KeloTest::PasswordDocument document(TextServices());
    ASSERT_TRUE(Opens(document, sample));
    std::vector<int> pages;
    for (int i = 0; i < document.GetPageCount(); ++i) {
      if (RewritePage(document, document.GetPage(i)->GetLeaf())) pages.push_back(i + 1);
    }
    if (pages.empty()) continue;
    const fs::path saved = scratch / sample.filename();
    SaveContext context;
    ASSERT_EQ(document.SaveTo(saved, false, context), Document::kSaved) << document.GetLastSaveError();
    const auto check = KeloTest::RunTool("qpdf", {"--check", "--password=user", saved.string()});
    EXPECT_TRUE(check.Succeeded()) << check << check.output;
    const std::string stem = sample.stem().string();
    const auto originals = Render(plain, pages.front(), pages.back(), scratch / (stem + "-original"));
    const auto writtens = Render(saved, pages.front(), pages.back(), scratch / (stem + "-written"));
    const auto count = static_cast<std::size_t>(pages.back() - pages.front() + 1);
    ASSERT_EQ(originals.size(), count);
    ASSERT_EQ(writtens.size(), count);
    for (const int page : pages) {
      SCOPED_TRACE("page " + std::to_string(page));
      const auto index = static_cast<std::size_t>(page - pages.front());
      const auto comparison = KeloTest::ComparePages(originals[index], writtens[index]);
      EXPECT_TRUE(comparison.sizesMatch && comparison.rms <= 2) << comparison.Describe();
      ++rewritten;
    }
  }
  // The text samples alone have dozens of such pages.
  EXPECT_GT(rewritten, 20);
}

}  // namespace
}  // namespace sample_content_round_trip_oracle_test
}  // namespace Core
