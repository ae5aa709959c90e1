// Office documents become PDFs the whole way round: the client queues the job with the real
// conversion service, the office suite prints to the virtual printer of a private print server,
// and the real server engine writes the PDF that the client asked for.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addins/recastlink/conversion_proxy.h"
#include "addins/recastlink/document_kind.h"
#include "addins/recastlink/office_suite_manager.h"
#include "addins/recastlink/service_connection.h"
#include "common/buses/recaster_bus.h"
#include "common/buses/servitor_bus.h"
#include "common/installer/office_suite_products.h"
#include "common/text_conversion.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "platform/wide_path.h"
#include "testing/file_names.h"
#include "testing/private_bus.h"
#include "testing/private_cups.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace office_conversion_oracle_test {
namespace {

namespace fs = std::filesystem;
using Common::SuiteModule;
using KeloTest::RunTool;

class OfficeConversionOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
    if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
    KELO_REQUIRE_TOOL("gs");
    KELO_REQUIRE_TOOL("pdftotext");
    fs::permissions(spool_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    fs::create_directories(folder_ / "home" / "Documents");
    fs::create_directories(folder_ / "engine");
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("XDG_RUNTIME_DIR", (folder_ / "runtime").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_SPOOL", spool_.Path().string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_HOME", (folder_ / "store").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("INVOCATION_ID", "kelo-recastlink-test"));
    cups_.emplace(
        std::vector<KeloTest::PrivateCups::Backend>{{"kelo-pdf", KELO_PDF_BACKEND}},
        std::vector<KeloTest::PrivateCups::Queue>{{RecasterLib::kVirtualPrinterQueue, "Kelo PDF 5", "kelo-pdf:/"}},
        std::map<std::string, std::string>{{"KELO_PDF_SPOOL", spool_.Path().string()}});
    homeEnv_.push_back(std::make_unique<KeloTest::ScopedEnv>("HOME", (folder_ / "home").string()));
    homeEnv_.push_back(
        std::make_unique<KeloTest::ScopedEnv>("XDG_CONFIG_HOME", (folder_ / "home" / ".config").string()));
    // The engine re-saves each PDF with the workspace program beside it: a stand-in that does nothing.
    fs::copy_file(KELO_SERVITOR, folder_ / "engine" / "kelo-pdf-5-servitor");
    KeloTest::WriteFile(folder_ / "engine" / "kelo-pdf-5", "#!/bin/sh\nexit 0\n");
    fs::permissions(folder_ / "engine" / "kelo-pdf-5", fs::perms::owner_all);
    bus_.emplace(std::vector<KeloTest::PrivateBus::Service>{
        {Common::RecasterBus::kService.busName, KELO_RECASTER},
        {Common::ServitorBus::kService.busName, folder_ / "engine" / "kelo-pdf-5-servitor"}});
  }

  // An office document made by the suite from a text fixture; a presentation from a flat one of
  // one slide, since the suite reads plain text as a presentation without any.
  fs::path MakeDocument(const std::string& stem, const std::string& words, const std::string& format) {
    const fs::path text = folder_ / (stem + (format == "pptx" ? ".fodp" : ".txt"));
    KeloTest::WriteFile(text, format == "pptx" ? OneSlide(words) : words + "\n");
    const fs::path out = folder_ / "made";
    const std::string filter = format == "xlsx"   ? "xlsx:Calc MS Excel 2007 XML"
                               : format == "pptx" ? "pptx:Impress MS PowerPoint 2007 XML"
                                                  : format;
    std::vector<std::string> arguments = {"--headless",
                                          "-env:UserInstallation=" + Platform::FileUri(folder_ / "suite")};
    if (format == "xlsx") arguments.push_back("--calc");
    if (format == "pptx") arguments.push_back("--impress");
    arguments.insert(arguments.end(), {"--convert-to", filter, "--outdir", out.string(), text.string()});
    const auto made = RunTool("soffice", arguments);
    EXPECT_TRUE(made.Succeeded()) << made;
    return out / (stem + "." + format);
  }

  static std::string OneSlide(const std::string& words) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
           " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
           " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
           " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.3\""
           " office:mimetype=\"application/vnd.oasis.opendocument.presentation\">"
           "<office:body><office:presentation><draw:page draw:name=\"page1\">"
           "<draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"20cm\" svg:height=\"3cm\"><draw:text-box><text:p>" +
           words +
           "</text:p></draw:text-box></draw:frame></draw:page></office:presentation></office:body></office:document>\n";
  }

  KeloTest::ScratchFolder folder_{"kelo_office_"};
  KeloTest::ScratchFolder spool_{"kelo_spool_"};
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> env_;
  std::optional<KeloTest::PrivateCups> cups_;
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> homeEnv_;
  std::optional<KeloTest::PrivateBus> bus_;
};

TEST_F(OfficeConversionOracleTest, EachOfficeKindIsPrintedByTheSuiteAndWrittenWhereAsked) {
  const auto modules = Common::InstalledSuiteModules(Platform::FindProgram("soffice"));
  const struct {
    const char* stem;
    const char* words;
    const char* format;
    SuiteModule module;
    bool disablesDefaultPrinter;
  } cases[] = {
      {"report", "Quarterly revenue grew steadily", "docx", SuiteModule::Writer, true},
      {"sheet", "Inventory count seventeen", "xlsx", SuiteModule::Calc, false},
      {"slides", "Roadmap for autumn", "pptx", SuiteModule::Impress, false},
  };
  // A print that never reaches the engine ends the wait well before the program's own limit.
  auto& proxy = RecasterLib::ConversionProxy::Instance();
  proxy.SetWaitLimit(std::chrono::seconds(90));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    if (!modules.contains(c.module)) {
      std::cout << "skipped " << c.format << ": its LibreOffice module is not installed on this machine\n";
      continue;
    }
    const fs::path document = MakeDocument(c.stem, c.words, c.format);
    ASSERT_TRUE(fs::exists(document));
    const fs::path pdf = folder_ / (std::string(c.stem) + ".pdf");
    Common::Conversion::ConversionSettings settings;
    settings.ChooseFile = false;
    settings.ShowResultingPDF = false;
    settings.ShowBaloon = false;
    settings.OutputFile = Platform::FromPath(pdf);
    const bool converted = proxy.ConvertFile(settings, Platform::FromPath(document), true);
    proxy.SetWaitLimit(RecasterLib::ConversionProxy::kDefaultWaitLimit);
    ASSERT_TRUE(converted) << cups_->Log();
    proxy.SetWaitLimit(std::chrono::seconds(90));
    EXPECT_EQ(c.disablesDefaultPrinter, settings.DisableSetDefaultPrinter);
    const std::string text = RunTool("pdftotext", {pdf.string(), "-"}).output;
    EXPECT_NE(text.find(c.words), std::string::npos) << text;
  }
  proxy.SetWaitLimit(RecasterLib::ConversionProxy::kDefaultWaitLimit);
}

// A print job titled with an ordinary user's file name, through the private print server to the
// real engine, with the documents folder named as on a Russian desktop: it lands in that folder's
// "Kelo PDF 5 Files" under its title. A title whose bytes are not UTF-8 is not a print job's name
// (the print server takes only UTF-8 text) and lands under its replacement characters.
TEST_F(OfficeConversionOracleTest, APrintJobLandsInTheDocumentsFolderUnderItsTitle) {
  KELO_REQUIRE_TOOL("lp");
  const fs::path documents = folder_ / "home" / fs::path(KeloTest::kFolderName);
  fs::create_directories(folder_ / "home" / ".config");
  KeloTest::WriteFile(folder_ / "home" / ".config" / "user-dirs.dirs",
                      "XDG_DOCUMENTS_DIR=\"$HOME/" + std::string(KeloTest::kFolderName) + "\"\n");
  const fs::path postscript = folder_ / "job.ps";
  KeloTest::WriteFile(postscript,
                      "%!PS-Adobe-3.0\n/Helvetica findfont 18 scalefont setfont\n72 700 moveto (Harbour board minutes) "
                      "show\nshowpage\n");
  auto& proxy = RecasterLib::ConversionProxy::Instance();
  proxy.SetWaitLimit(std::chrono::seconds(90));
  for (const KeloTest::FileName& name : KeloTest::kFileNames) {
    SCOPED_TRACE(name.label);
    const std::string title(name.bytes);
    Common::Conversion::ConversionSettings settings;
    settings.ChooseFile = false;
    settings.ShowResultingPDF = false;
    settings.ShowBaloon = false;
    std::string printed;
    const bool converted = proxy.Convert(
        settings,
        [&] {
          const auto job = RunTool("lp", {"-d", RecasterLib::kVirtualPrinterQueue, "-t", title, postscript.string()});
          printed = job.output + job.errors;
          return job.Succeeded();
        },
        true, true);
    EXPECT_TRUE(converted) << printed << cups_->Log();
    const fs::path pdf = documents / "Kelo PDF 5 Files" / Platform::ToPath(Common::Utf8ToWide(title));
    ASSERT_TRUE(fs::exists(pdf)) << printed << cups_->Log();
    EXPECT_NE(RunTool("pdftotext", {pdf.string(), "-"}).output.find("Harbour board minutes"), std::string::npos);
  }
  proxy.SetWaitLimit(RecasterLib::ConversionProxy::kDefaultWaitLimit);
}

// A document of an ordinary user's name in a folder named the same way becomes a PDF of that
// name there: the service's ConvertFile from and to such names.
class OfficeConversionNamesOracleTest : public OfficeConversionOracleTest,
                                        public ::testing::WithParamInterface<KeloTest::FileName> {};

TEST_P(OfficeConversionNamesOracleTest, ADocumentOfTheNameBecomesAPdfOfTheName) {
  if (!Common::InstalledSuiteModules(Platform::FindProgram("soffice")).contains(SuiteModule::Writer))
    GTEST_SKIP() << "LibreOffice Writer is not installed on this machine";
  const fs::path folder = folder_ / fs::path(KeloTest::kFolderName);
  fs::create_directories(folder);
  const fs::path made = MakeDocument("letter", "Minutes of the harbour board", "docx");
  ASSERT_TRUE(fs::exists(made));
  const fs::path pdf = folder / KeloTest::PathOf(GetParam());
  const fs::path document = fs::path(pdf).replace_extension(".docx");
  fs::copy_file(made, document);
  Common::Conversion::ConversionSettings settings;
  settings.ChooseFile = false;
  settings.ShowResultingPDF = false;
  settings.ShowBaloon = false;
  settings.OutputFile = Platform::FromPath(pdf);
  // The suite itself loads no file whose name is not UTF-8: its print never comes, and the
  // conversion fails once the wait is over, writing nothing. A short wait shows that as well as a
  // long one.
  const bool loadable = GetParam().bytes != KeloTest::kNotUtf8Name;
  auto& proxy = RecasterLib::ConversionProxy::Instance();
  proxy.SetWaitLimit(std::chrono::seconds(loadable ? 90 : 3));
  const bool converted = proxy.ConvertFile(settings, Platform::FromPath(document), true);
  proxy.SetWaitLimit(RecasterLib::ConversionProxy::kDefaultWaitLimit);
  if (!loadable) {
    EXPECT_FALSE(converted);
    EXPECT_FALSE(fs::exists(pdf));
    return;
  }
  ASSERT_TRUE(converted) << cups_->Log();
  const std::string text = RunTool("pdftotext", {pdf.string(), "-"}).output;
  EXPECT_NE(text.find("Minutes of the harbour board"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Names, OfficeConversionNamesOracleTest, ::testing::ValuesIn(KeloTest::kFileNames),
                         KeloTest::FileNameLabel());

}  // namespace
}  // namespace office_conversion_oracle_test
