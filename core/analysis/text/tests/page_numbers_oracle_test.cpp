// Page numbers stamped as the page-numbering tool stamps them, in a file written by pikepdf: the
// text extractor for editing leaves them out, the other extractors keep them, and the numbering
// finder reports each with its parent; marks that differ in any way are ordinary marked content.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/analysis/text/except_numbering_text_extractor.h"
#include "core/analysis/text/form_text_elements_extractor.h"
#include "core/analysis/text/tests/text_pages.h"
#include "core/analysis/text/text_element_extractor.h"
#include "core/content/elements/bdc_element.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/numbering_finder.h"
#include "core/document/document/document_services.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace page_numbers_oracle_test {
namespace {

// Writes a one-page file whose content pikepdf serialises from operators: body text, a page number
// inside a BMC group, one at the top level, then the near misses, each showing its own letter.
const char* const kWriter = R"(
import sys
import pikepdf
from pikepdf import Array, Dictionary, Name, Operator, String

def text(letter, x):
    return [([], Operator('BT')), ([Name('/F1'), 10], Operator('Tf')), ([x, 40], Operator('Td')),
            ([String(letter)], Operator('Tj')), ([], Operator('ET'))]

def marked(tag, properties, letter, x):
    return [([Name(tag), Dictionary(properties)], Operator('BDC'))] + text(letter, x) + [([], Operator('EMC'))]

number = {'/Type': Name('/Pagination'), '/Subtype': Name('/Page numbering')}
ops = text('B', 10)
ops += [([Name('/Group')], Operator('BMC'))] + marked('/Artifact', number, '1', 30) + [([], Operator('EMC'))]
ops += marked('/Artifact', number, '2', 50)
ops += marked('/Artifact', {'/Type': String('Pagination'), '/Subtype': Name('/Page numbering')}, 'S', 70)
ops += marked('/Artifact', {'/Type': Name('/Pagination'), '/Subtype': Name('/Header')}, 'H', 90)
ops += marked('/Artifact', {'/Type': Name('/Pagination')}, 'N', 110)
ops += marked('/artifact', number, 'L', 130)

pdf = pikepdf.new()
font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
page = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 100]),
                               Resources=Dictionary(Font=Dictionary(F1=font))))
pdf.pages.append(page)
pdf.pages[0].Contents = pdf.make_stream(pikepdf.unparse_content_stream(ops))
pdf.save(sys.argv[1])
)";

// The page's content as the file stores it.
std::string PageContent(Document& document) {
  PDFFile& file = document.GetPDFFile();
  const PDFObject* contents = document.GetPage(0)->GetLeaf().GetContents();
  const PDFObject* resolved = contents ? contents->Resolve(&file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Stream) return {};
  return const_cast<PDFObjectStream*>(static_cast<const PDFObjectStream*>(resolved))->GetData(&file);
}

TEST(PageNumbersOracleTest, StampedNumbersAreLeftOutOfEditableTextAndFound) {
  // The system interpreter, which has the Debian pikepdf package.
  KELO_REQUIRE_FILE(std::filesystem::path("/usr/bin/python3"));
  KeloTest::ScratchFolder scratch;
  const auto path = scratch / "numbers.pdf";
  const auto written = Platform::RunProgram("/usr/bin/python3", {"-c", kWriter, path.string()});
  ASSERT_EQ(written.exitStatus, 0) << written.errors << " (python3-pikepdf is needed)";
  KeloTest::OpenDocument document{DocumentServices()};
  ASSERT_TRUE(document.Load(path));
  const std::string content = PageContent(document);
  ASSERT_FALSE(content.empty());

  AnalysisTest::TextPages pages;
  const auto page = pages.Parse(content);
  PhraseGroupMap text, editable, forms;
  TextElementExtractor(&text).Extract(*page);
  ExceptNumberingTextExtractor(&editable).Extract(*page);
  FormTextElementsExtractor(&forms).Extract(*page);
  EXPECT_EQ(AnalysisTest::Texts(text), "[B][1][2][S][H][N][L]");
  EXPECT_EQ(AnalysisTest::Texts(forms), "[B][1][2][S][H][N][L]");
  EXPECT_EQ(AnalysisTest::Texts(editable), "[B][S][H][N][L]");

  NumberingFinder finder;
  finder.VisitSequence(*page);
  ASSERT_EQ(finder.GetFound().size(), 2u);
  const auto* group = dynamic_cast<const BMCElement*>(finder.GetFound()[0].first);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetTag(), "Group");
  EXPECT_EQ(finder.GetFound()[1].first, page.get());
  for (const auto& [parent, number] : finder.GetFound()) EXPECT_TRUE(number->IsPageNumberingArtifact());
}

}  // namespace
}  // namespace page_numbers_oracle_test
}  // namespace Core
