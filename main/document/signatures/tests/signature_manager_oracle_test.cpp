// The stored signatures in a private data folder: the files an import writes and how they are
// named, what the folder lists at start, and that a stored page draws as the field's appearance
// does (pdftoppm on both).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/math/rectangle.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/engine/engine_services.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "main/document/signatures/signature_manager.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/page_images.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_json.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace signature_manager_oracle_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLook = "0 0 1 rg 10 10 30 30 re f 1 0 0 rg 50 20 40 20 re f";

// A page with one signature field named `name` whose widget draws kLook over a 100 x 50 box.
std::string SignedLookFile(const std::string& name) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R] >>");
  pdf.AddObject(5, "<< /FT /Sig /T " + name +
                       " /Type /Annot /Subtype /Widget /Rect [20 20 120 70] /P 3 0 R /AP << /N 6 0 R >> >>");
  pdf.AddStream(6, "/Type /XObject /Subtype /Form /BBox [0 0 100 50]", kLook);
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  return pdf.Bytes();
}

// The look alone, as a page of its own size.
std::string LookPageFile() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Contents 4 0 R >>");
  pdf.AddStream(4, "", kLook);
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

class SignatureManagerOracleTest : public ::testing::Test {
 protected:
  // The source document with its widgets bound; the field named by the file.
  std::shared_ptr<Core::FormField> OpenSource(const std::string& name) {
    const fs::path path = scratch_ / ("source" + std::to_string(++sources_) + ".pdf");
    KeloTest::WriteFile(path, SignedLookFile(name));
    auto document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
    if (!document->Load(path)) return nullptr;
    dynamic_cast<Core::Page&>(*document->GetPage(0)).LoadAnnotations();
    auto* form = dynamic_cast<Core::AcroForm*>(document->GetAcroForm());
    auto field = form ? form->GetFirstField() : nullptr;
    sourcesKept_.push_back(std::move(document));
    return field;
  }
  Core::Document& Source() { return *sourcesKept_.back(); }

  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  KeloTest::ScratchFolder scratch_{"kelo_signatures_"};
  KeloTest::ScopedEnv data_{"XDG_DATA_HOME", (scratch_ / "data").string()};
  fs::path folder_;
  int sources_ = 0;
  std::vector<std::unique_ptr<Core::Document>> sourcesKept_;
};

TEST_F(SignatureManagerOracleTest, ImportsAreNumberedAndAStrayPictureBlocksItsName) {
  Documents::SignatureManager manager;
  folder_ = manager.Folder();
  ASSERT_FALSE(folder_.empty());
  EXPECT_EQ(folder_, scratch_ / "data" / "ZOD Edodurov" / "ImportedSignatures");
  EXPECT_EQ(manager.Count(), 0);

  auto field = OpenSource("(Signer)");
  ASSERT_TRUE(field);
  const fs::path first = manager.Import(Source(), *field);
  const fs::path second = manager.Import(Source(), *field);
  EXPECT_EQ(first, folder_ / "Signer.pdf");
  EXPECT_EQ(second, folder_ / "Signer(1).pdf");
  // A picture without its PDF takes the name, and is not listed.
  KeloTest::WriteFile(folder_ / "Other.png", "not a picture");
  KeloTest::WriteFile(folder_ / "Capital.PDF", SignedLookFile("(x)"));
  field = OpenSource("(Other)");
  EXPECT_EQ(manager.Import(Source(), *field), folder_ / "Other(1).pdf");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Capital.PDF", "Other(1).pdf", "Other(1).png", "Other.png",
                                                "Signer(1).pdf", "Signer(1).png", "Signer.pdf", "Signer.png"}));

  // Listed again at the next start: the PDFs with their pictures, in path order.
  Documents::SignatureManager restarted;
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [pdf, entry] : restarted.Entries())
    entries.emplace_back(pdf.filename().string(), entry.preview.filename().string());
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, std::string>>{
                {"Other(1).pdf", "Other(1).png"}, {"Signer(1).pdf", "Signer(1).png"}, {"Signer.pdf", "Signer.png"}}));
  EXPECT_TRUE(restarted.GetDocument(folder_ / "Signer.pdf"));
  EXPECT_FALSE(restarted.GetDocument(folder_ / "Capital.PDF"));
}

TEST_F(SignatureManagerOracleTest, NamesFromFieldsStayInsideTheFolder) {
  struct Row {
    std::string pdfName;  // the field's /T as written in the file
    std::wstring safe;
  };
  const Row rows[] = {
      {"(../../escape)", L"escape"}, {"(a/b\\\\c)", L"abc"},  {"(line\\nbreak\\001)", L"linebreak"},
      {"(..)", L"Signature"},        {"(. .)", L"Signature"},
  };
  Documents::SignatureManager manager;
  folder_ = manager.Folder();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pdfName);
    const auto field = OpenSource(row.pdfName);
    ASSERT_TRUE(field);
    EXPECT_EQ(Documents::SignatureManager::SafeFileName(field->GetFullName()), row.safe);
    const fs::path stored = manager.Import(Source(), *field);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.parent_path(), folder_);
  }
  EXPECT_FALSE(fs::exists(scratch_ / "data" / "escape.pdf"));
}

TEST_F(SignatureManagerOracleTest, TheStoredPageDrawsAsTheFieldsAppearance) {
  KELO_REQUIRE_TOOL("pdftoppm");
  Documents::SignatureManager manager;
  const auto field = OpenSource("(Look)");
  ASSERT_TRUE(field);
  const fs::path stored = manager.Import(Source(), *field);
  ASSERT_FALSE(stored.empty());
  const fs::path look = scratch_ / "look.pdf";
  KeloTest::WriteFile(look, LookPageFile());
  const auto expected = KeloTest::RenderPages(look, 72);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(KeloTest::PageDifferences(expected, KeloTest::RenderPages(stored, 72)), "");
}

// The stored look placed as a new signature field of an empty page, its widget's box the look's
// size and the icon's edge of 1 around it: the saved page, cropped to the look, draws as the look
// does, and the widget's /AP is what draws it.
TEST_F(SignatureManagerOracleTest, APlacedSignatureDrawsAsTheStoredPage) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  Documents::SignatureManager manager;
  const auto field = OpenSource("<FEFF041F043E0434043F04380441044C>");  // "Подпись"
  ASSERT_TRUE(field);
  const fs::path stored = manager.Import(Source(), *field);
  EXPECT_EQ(stored.filename(), Platform::ToPath(L"Подпись.pdf"));
  ASSERT_FALSE(stored.empty());

  const fs::path empty = scratch_ / "empty.pdf";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [] >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  KeloTest::WriteFile(empty, pdf.Bytes());
  KeloTest::OpenDocument target(Core::EngineServices());
  ASSERT_TRUE(target.Load(empty));
  auto* page = dynamic_cast<Core::Page*>(target.GetPage(0));
  auto* form = dynamic_cast<Core::AcroForm*>(target.GetAcroForm());
  ASSERT_TRUE(page && form);
  page->LoadAnnotations();
  const auto placed = form->CreateSignatureField(nullptr);
  const auto widget = manager.PlaceSignature(stored, target, *placed, Math::Rectangle(49, 101, 151, 49));
  ASSERT_TRUE(widget);
  dynamic_cast<Core::AnnotationsManager&>(page->GetAnnotations()).AddWidget(widget);
  page->SetModified(true);
  // Our own import stores the look alone, no field to take settings from.
  EXPECT_FALSE(manager.CopyFieldFromStored(stored, *placed));
  const fs::path out = scratch_ / "placed.pdf";
  Core::SaveContext context;
  ASSERT_EQ(target.Save(out, false, context), 0u);

  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(out);
  int widgetsWithLook = 0;
  for (const auto& [key, value] : objects.items()) {
    const KeloTest::Json& entry = value.contains("value") ? value.at("value") : value;
    if (entry.is_object() && entry.value("/Subtype", std::string()) == "/Widget" && entry.contains("/AP") &&
        entry["/AP"].contains("/N"))
      ++widgetsWithLook;
  }
  EXPECT_EQ(widgetsWithLook, 1);

  const fs::path look = scratch_ / "look.pdf";
  KeloTest::WriteFile(look, LookPageFile());
  const auto render = [this](const fs::path& file, const std::string& name, std::vector<std::string> crop) {
    std::vector<std::string> arguments = {"-png", "-r", "144", "-singlefile"};
    arguments.insert(arguments.end(), crop.begin(), crop.end());
    arguments.insert(arguments.end(), {file.string(), (scratch_ / name).string()});
    const auto made = KeloTest::RunTool("pdftoppm", arguments);
    EXPECT_TRUE(made.Succeeded()) << made;
    return scratch_ / (name + ".png");
  };
  // The look's box, (50, 50) to (150, 100) in page space, from the top left at 144 dpi.
  const fs::path expected = render(look, "expected", {});
  const fs::path actual = render(out, "actual", {"-x", "100", "-y", "200", "-W", "200", "-H", "100"});
  const KeloTest::PageComparison compared = KeloTest::ComparePages(expected, actual);
  EXPECT_TRUE(compared.Matches()) << "sizes " << compared.sizesMatch << ", " << compared.differing << " of "
                                  << compared.compared << " differ, rms " << compared.rms << ", ink missing "
                                  << compared.referenceInkMissing << " / " << compared.candidateInkMissing;
}

}  // namespace
}  // namespace signature_manager_oracle_test
