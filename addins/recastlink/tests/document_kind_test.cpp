// Which program prints a file: the extension, the installed Office programs (here the office
// suite's modules) and their generation.

#include <gtest/gtest.h>

#include <set>

#include "addins/recastlink/document_kind.h"
#include "common/installer/office_suite_products.h"
#include "common/installer/product_list.h"

namespace document_kind_test {
namespace {

using Common::SuiteModule;
using RecasterLib::DocumentKind;

TEST(DocumentKindTest, TheSuitesModulesDecideTheKind) {
  const std::set<SuiteModule> all = {SuiteModule::Writer, SuiteModule::Calc, SuiteModule::Impress};
  const std::set<SuiteModule> writerOnly = {SuiteModule::Writer};
  const struct {
    const wchar_t* path;
    std::set<SuiteModule> modules;
    DocumentKind kind;
  } cases[] = {
      {L"/home/u/REPORT.DOCX", all, DocumentKind::Word},
      {L"/home/u/letter.rtf", writerOnly, DocumentKind::Word},
      {L"/home/u/README", all, DocumentKind::Other},
      {L"/home/u/archive.tar.gz", all, DocumentKind::Other},
      {L"/home/u/v1.2/notes", all, DocumentKind::Other},  // a dot in a folder is no extension
      {L"/home/u/page.htm", writerOnly, DocumentKind::WordHtml},
      {L"/home/u/page.HTML", {}, DocumentKind::Other},
      {L"/home/u/sheet.xls", writerOnly, DocumentKind::Other},
      {L"/home/u/sheet.xlsx", all, DocumentKind::Excel},
      {L"/home/u/slides.pptx", all, DocumentKind::PowerPoint},
      {L"/home/u/slides.ppt", writerOnly, DocumentKind::Other},
      {L"/home/u/report.docx", {}, DocumentKind::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "path " << std::string(c.path, c.path + std::wcslen(c.path)));
    EXPECT_EQ(c.kind, RecasterLib::GetDocumentKind(c.path, Common::OfficeSuiteProducts(c.modules)));
  }
}

TEST(DocumentKindTest, TheOldestGenerationPrintsTheNewerFormatsOnlyWithTheCompatibilityPack) {
  using Product = Common::ProductList::Product;
  const Product word{L"{901B0409-6000-11D3-8CFE-0150048383C9}", {}, {}};
  const Product pack{L"{90120000-0020-0409-0000-0000000FF1CE}", {}, {}};
  const Common::ProductList word2003(std::vector<Product>{word});
  const Common::ProductList withPack(std::vector<Product>{word, pack});
  EXPECT_EQ(DocumentKind::Word, RecasterLib::GetDocumentKind(L"a.doc", word2003));
  EXPECT_EQ(DocumentKind::Other, RecasterLib::GetDocumentKind(L"a.docx", word2003));
  EXPECT_EQ(DocumentKind::Word, RecasterLib::GetDocumentKind(L"a.docx", withPack));
}

}  // namespace
}  // namespace document_kind_test
