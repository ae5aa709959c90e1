#include "common/installer/installed_products.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/child_process.h"
#include "testing/scratch_folder.h"

#include "common/installer/office_file_filter.h"
#include "common/installer/office_suite_products.h"
#include "common/installer/product_list.h"

namespace installed_products_test {
namespace {

using namespace Common;
using Product = ProductList::Product;

// Product codes in the layouts of the three Office generations.
std::wstring Code2003(const std::wstring& id) { return L"{90" + id + L"0409-6000-11D3-8CFE-0150048383C9}"; }
std::wstring Code2007(const std::wstring& id) { return L"{90120000-" + id + L"-0000-0000-0000000FF1CE}"; }
std::wstring Code2010(const std::wstring& id) { return L"{90140000-" + id + L"-0000-0000-0000000FF1CE}"; }

TEST(InstalledProductsTest, ParsesVersionTexts) {
  struct Case {
    const wchar_t* text;
    bool ok;
    ProductVersion expected;
  };
  const ProductVersion untouched = {7, 7, 7, 7};
  const Case cases[] = {
      {L"5.0.1", true, {5, 0, 1, 0}},
      {L"5", true, {5, 0, 0, 0}},
      {L"1.2.3.4", true, {1, 2, 3, 4}},
      {L"4294967295.0", true, {4294967295u, 0, 0, 0}},
      {L"", false, untouched},
      {L"5..1", false, {5, 0, 0, 0}},
      {L"5.", false, {5, 0, 0, 0}},
      {L" 5", false, {0, 0, 0, 0}},
      {L"5.a", false, {5, 0, 0, 0}},
      {L"5. 1", false, {5, 0, 0, 0}},
      {L"4294967296", false, {0, 0, 0, 0}},
      {L"-1", false, {0, 0, 0, 0}},
      {L"1.2.3.4.5", false, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)));
    ProductVersion version = untouched;
    EXPECT_EQ(c.ok, ParseVersionString(c.text, version));
    EXPECT_EQ(c.expected, version);
  }
}

TEST(InstalledProductsTest, TheFirstProductOfANameAnswers) {
  const ProductList db({
      {L"{A}", {{L"ProductName", L"Other"}}, {}},
      {L"{B}", {{L"ProductName", L"Kelo PDF OCR"}, {L"InstallLocation", L"/opt/ocr1"}, {L"VersionString", L"2.1"}}, {}},
      {L"{C}", {{L"ProductName", L"Kelo PDF OCR"}, {L"InstallLocation", L"/opt/ocr2"}, {L"VersionString", L"3.0"}}, {}},
      {L"{D}", {{L"ProductName", L"No Version"}}, {}},
  });
  EXPECT_TRUE(IsMsiProductInstalled(L"Kelo PDF OCR", db));
  EXPECT_FALSE(IsMsiProductInstalled(L"kelo pdf ocr", db));
  EXPECT_EQ(L"/opt/ocr1", GetMsiProductInstallLocation(L"Kelo PDF OCR", db));
  EXPECT_EQ(L"", GetMsiProductInstallLocation(L"Missing", db));
  EXPECT_EQ(L"Other", GetMsiProductName(L"{A}", db));
  ProductVersion version{};
  EXPECT_TRUE(GetMsiProductVersion(L"Kelo PDF OCR", version, db));
  EXPECT_EQ((ProductVersion{2, 1, 0, 0}), version);
  EXPECT_FALSE(GetMsiProductVersion(L"No Version", version, db));
  EXPECT_FALSE(GetMsiProductVersion(L"Missing", version, db));
  // The machine's own database lists only the office suite's modules on Linux.
  EXPECT_FALSE(IsMsiProductInstalled(L"Kelo PDF OCR"));
  EXPECT_EQ(InstalledSuiteModules(Platform::FindProgram("soffice")).contains(SuiteModule::Writer),
            IsOfficeAppInstalledAnyGeneration(OfficeWord));
}

TEST(InstalledProductsTest, DetectsOfficeApplicationsOfEachGeneration) {
  struct Case {
    const char* name;
    std::vector<Product> products;
    int app;
    int generation;
    bool installed;
  };
  const Case cases[] = {
      {"Word 2003 stand-alone, no feature query", {{Code2003(L"1B"), {}, {}}}, OfficeWord, Office2003, true},
      {"Word 2003 is not Word 2007", {{Code2003(L"1B"), {}, {}}}, OfficeWord, Office2007, false},
      {"Excel 2003 in the package 11", {{Code2003(L"11"), {}, {{L"EXCELFiles", 3}}}}, OfficeExcel, Office2003, true},
      {"package 2003 with the feature absent",
       {{Code2003(L"11"), {}, {{L"EXCELFiles", 2}}}},
       OfficeExcel,
       Office2003,
       false},
      {"Word 2007 in package 0013 run from source",
       {{Code2007(L"0013"), {}, {{L"WORDFiles", 4}}}},
       OfficeWord,
       Office2007,
       true},
      {"Word 2007 feature of another application",
       {{Code2007(L"0013"), {}, {{L"EXCELFiles", 3}}}},
       OfficeWord,
       Office2007,
       false},
      {"PowerPoint 2007 stand-alone", {{Code2007(L"0018"), {}, {}}}, OfficePowerPoint, Office2007, true},
      {"Outlook 2010 stand-alone", {{Code2010(L"001A"), {}, {}}}, OfficeOutlook, Office2010, true},
      {"2010 code is not 2007", {{Code2010(L"001A"), {}, {}}}, OfficeOutlook, Office2007, false},
      {"Publisher 2010 in package 002F",
       {{Code2010(L"002F"), {}, {{L"PubPrimary", 3}}}},
       OfficePublisher,
       Office2010,
       true},
      {"2010 package id not in the table",
       {{Code2010(L"0030"), {}, {{L"PubPrimary", 3}}}},
       OfficePublisher,
       Office2010,
       false},
      {"fixed part differs in letter case",
       {{L"{90120000-001B-0000-0000-0000000ff1ce}", {}, {}}},
       OfficeWord,
       Office2007,
       false},
      {"short product code", {{L"{9012}", {}, {}}}, OfficeWord, Office2007, false},
      {"undefined application", {{Code2007(L"001B"), {}, {}}}, 5, Office2007, false},
      {"undefined generation", {{Code2007(L"001B"), {}, {}}}, OfficeWord, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.installed, IsOfficeAppInstalled(c.app, c.generation, ProductList(c.products)));
  }
}

TEST(InstalledProductsTest, CompatibilityPackIsThe2007Package0020) {
  EXPECT_TRUE(IsOfficeCompatibilityPackInstalled(ProductList({{Code2007(L"0020"), {}, {}}})));
  EXPECT_FALSE(IsOfficeCompatibilityPackInstalled(ProductList({{Code2010(L"0020"), {}, {}}})));
}

TEST(InstalledProductsTest, ChoosesWordAndExcelExtensionsFromTheInstalledGenerations) {
  using List = std::vector<std::wstring>;
  struct Case {
    const char* name;
    std::vector<Product> products;
    std::wstring defaultWord;
    List word;
    std::wstring defaultExcel;
    List excel;
  };
  const Case cases[] = {
      {"no Office", {}, L"docx", {L"docx"}, L"xml", {L"xml"}},
      {"Office 2003 Word and Excel",
       {{Code2003(L"1B"), {}, {}}, {Code2003(L"16"), {}, {}}},
       L"doc",
       {L"doc"},
       L"xls",
       {L"xls"}},
      {"Word 2007, Excel 2003",
       {{Code2007(L"001B"), {}, {}}, {Code2003(L"16"), {}, {}}},
       L"docx",
       {L"docx", L"doc"},
       L"xls",
       {L"xls"}},
      {"Word 2003 and 2010, Excel 2010",
       {{Code2003(L"1B"), {}, {}}, {Code2010(L"0011"), {}, {{L"WORDFiles", 3}, {L"EXCELFiles", 3}}}},
       L"docx",
       {L"docx", L"doc"},
       L"xlsx",
       {L"xlsx", L"xls"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProductList db(c.products);
    EXPECT_EQ(c.defaultWord, GetDefaultWordExtension(db));
    EXPECT_EQ(c.word, GetWordExtensions(db));
    EXPECT_EQ(c.defaultExcel, GetDefaultExcelExtension(db));
    EXPECT_EQ(c.excel, GetExcelExtensions(db));
  }
}

TEST(InstalledProductsTest, TheOfficeFiltersFollowTheInstalledGenerations) {
  const struct {
    const char* name;
    std::vector<Product> products;
    const wchar_t* word;
    const wchar_t* excel;
  } cases[] = {
      {"none", {}, L"MS Word Files (*.docx)|*.docx||", L"MS Excel Files (*.xml)|*.xml||"},
      {"Office 2003",
       {{Code2003(L"1B"), {}, {}}, {Code2003(L"16"), {}, {}}},
       L"MS Word Files (*.doc)|*.doc||",
       L"MS Excel Files (*.xls)|*.xls||"},
      {"Word and Excel 2007",
       {{Code2007(L"001B"), {}, {}}, {Code2007(L"0016"), {}, {}}},
       L"MS Word Files (*.docx, *.doc)|*.docx;*.doc||",
       L"MS Excel Files (*.xlsx, *.xls)|*.xlsx;*.xls||"},
  };
  for (const auto& c : cases) {
    const ProductList db(c.products);
    EXPECT_EQ(OfficeFileFilter::GetWordFilter(db), c.word) << c.name;
    EXPECT_EQ(OfficeFileFilter::GetExcelFilter(db), c.excel) << c.name;
  }
  using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;
  EXPECT_EQ(OfficeFileFilter::SplitFilter(L"MS Word Files (*.docx, *.doc)|*.docx;*.doc||"),
            (Pairs{{L"MS Word Files (*.docx, *.doc)", L"*.docx;*.doc"}}));
  EXPECT_EQ(OfficeFileFilter::SplitFilter(L"A|*.a|B|*.b||"), (Pairs{{L"A", L"*.a"}, {L"B", L"*.b"}}));
  EXPECT_TRUE(OfficeFileFilter::SplitFilter(L"broken").empty());
}

TEST(OfficeSuiteProductsTest, EachInstalledModuleIsTheNewestGenerationOfItsApplication) {
  const KeloTest::ScratchFolder folder("kelo_suite_");
  const auto program = folder.Path() / "lib" / "suite" / "program";
  const auto registry = folder.Path() / "lib" / "suite" / "share" / "registry";
  std::filesystem::create_directories(program);
  std::filesystem::create_directories(registry);
  std::ofstream(program / "soffice") << "#!/bin/sh\n";
  std::ofstream(registry / "writer.xcd") << "<oor/>";
  std::ofstream(registry / "impress.xcd") << "<oor/>";
  std::filesystem::create_directories(folder.Path() / "bin");
  std::filesystem::create_symlink(program / "soffice", folder.Path() / "bin" / "soffice");

  const auto modules = Common::InstalledSuiteModules(folder.Path() / "bin" / "soffice");
  EXPECT_EQ((std::set<Common::SuiteModule>{Common::SuiteModule::Writer, Common::SuiteModule::Impress}), modules);
  EXPECT_TRUE(Common::InstalledSuiteModules(std::nullopt).empty());

  const Common::OfficeSuiteProducts db(modules);
  EXPECT_TRUE(IsOfficeAppInstalled(OfficeWord, Office2010, db));
  EXPECT_TRUE(IsOfficeAppInstalled(OfficePowerPoint, Office2010, db));
  EXPECT_FALSE(IsOfficeAppInstalledAnyGeneration(OfficeExcel, db));
  EXPECT_FALSE(IsOfficeAppInstalledAnyGeneration(OfficePublisher, db));
  EXPECT_FALSE(IsOfficeAppInstalled(OfficeWord, Office2007, db));
  EXPECT_FALSE(IsOfficeCompatibilityPackInstalled(db));
  EXPECT_EQ(L"LibreOffice Writer", GetMsiProductName(*db.ProductCode(0), db));
}

}  // namespace
}  // namespace installed_products_test
