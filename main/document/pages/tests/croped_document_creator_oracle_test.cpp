// The snapshot's cropped document, made from a three-page fixture and read back by qpdf and
// poppler: the pages marked, in order, each with its area as crop box; text outside gone and text
// crossing the edge trimmed to the glyphs that meet it, at their old place; annotations outside
// deleted, those crossing kept; a line without height crossing the edge kept; a form drawn once
// cut, one drawn on two pages kept whole; an image drawn once cut to its visible half; pages turned
// against the view's rotation; a cancel keeping the pages completed or nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/observer/event_listener.h"
#include "core/document/document/document.h"
#include "core/objects/write/save_context.h"
#include "main/document/files/pdf_document.h"
#include "main/document/pages/croped_document_creator.h"
#include "main/document/program/program_document_services.h"
#include "main/document/tests/fake_document_ui.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace croped_document_creator_oracle_test {
namespace {

namespace fs = std::filesystem;

// Courier 12: every glyph is 7.2 wide, so "xxxxxxxxxKEPT" from x 30 has its K over 94.8 to 102.
std::string ThreePages() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [10 0 R 20 0 R 30 0 R] /Count 3 >>");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 300 300] /Resources << /Font << /F1 5 0 R >> >>";
  pdf.AddStream(6, form, "BT /F1 12 Tf 120 180 Td (FORMIN) Tj ET BT /F1 12 Tf 10 20 Td (FORMOUT) Tj ET");
  pdf.AddStream(7, form, "BT /F1 12 Tf 120 160 Td (SHAREDIN) Tj ET BT /F1 12 Tf 10 40 Td (SHAREDOUT) Tj ET");
  pdf.AddStream(8, "/Type /XObject /Subtype /Image /Width 10 /Height 10 /ColorSpace /DeviceGray /BitsPerComponent 8",
                std::string(100, '\x40'));
  const std::string resources =
      "/MediaBox [0 0 300 300] /Resources << /Font << /F1 5 0 R >> /XObject << /Fm1 6 0 R /Fm2 7 0 R /Im1 8 0 R >> >>";
  pdf.AddObject(10,
                "<< /Type /Page /Parent 2 0 R " + resources + " /Contents 11 0 R /Annots [12 0 R 13 0 R 14 0 R] >>");
  pdf.AddStream(11, "",
                "BT /F1 12 Tf 20 250 Td (LEFTOUT) Tj ET BT /F1 12 Tf 120 200 Td (INSIDE) Tj ET "
                "BT /F1 12 Tf 30 130 Td (xxxxxxxxxKEPT) Tj ET /Fm1 Do /Fm2 Do q 40 0 0 40 80 80 cm /Im1 Do Q "
                "/Span << /MCID 0 >> BDC BT /F1 12 Tf 10 10 Td (BOTTOMOUT) Tj ET EMC "
                "0 0 1 RG 50 120 m 200 120 l S 1 0 0 RG 10 60 m 60 60 l S");
  pdf.AddObject(12, "<< /Type /Annot /Subtype /Square /NM (out) /Rect [10 10 40 40] /C [1 0 0] >>");
  pdf.AddObject(13, "<< /Type /Annot /Subtype /Square /NM (cross) /Rect [90 90 130 130] /C [0 0 1] >>");
  pdf.AddObject(14, "<< /Type /Annot /Subtype /Text /NM (in) /Rect [150 150 170 170] >>");
  pdf.AddObject(20, "<< /Type /Page /Parent 2 0 R " + resources + " /Contents 21 0 R >>");
  pdf.AddStream(21, "", "BT /F1 12 Tf 60 200 Td (SECOND) Tj ET BT /F1 12 Tf 220 50 Td (GONE) Tj ET /Fm2 Do");
  pdf.AddObject(30, "<< /Type /Page /Parent 2 0 R " + resources + " /Contents 31 0 R >>");
  pdf.AddStream(31, "", "BT /F1 12 Tf 60 200 Td (THIRD) Tj ET");
  pdf.AddXrefSection("/Size 32 /Root 1 0 R");
  return pdf.Bytes();
}

const Math::Rectangle kFirstArea(100, 250, 250, 100);
const Math::Rectangle kSecondArea(50, 280, 200, 150);
const Math::Rectangle kThirdArea(50, 250, 200, 150);

class CropedDocumentCreatorOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!KeloTest::HaveTool("qpdf") || !KeloTest::HaveTool("pdftotext") || !KeloTest::HaveTool("pdfinfo"))
      GTEST_SKIP() << "qpdf or poppler's tools are not installed";
    KeloTest::WriteFile(source_, ThreePages());
  }

  Documents::CropRequest Request(std::map<int, Math::Rectangle> areas, int rotation = 0) {
    fs::copy_file(source_, copy_, fs::copy_options::overwrite_existing);
    return Documents::CropRequest{rotation, std::move(areas), copy_};
  }
  Documents::CropedDocumentCreator::DocumentMaker Maker() {
    return [this] { return std::make_unique<Documents::PDFDocument>(ui_, Documents::ProgramDocumentServices()); };
  }
  // The result saved over the copy, as the snapshot does.
  fs::path Save(Documents::CropedDocumentCreator& creator) {
    std::unique_ptr<Core::Document> result = creator.TakeResult();
    EXPECT_NE(result, nullptr);
    if (!result) return {};
    Core::SaveContext context;
    EXPECT_EQ(result->Save(copy_, false, context), Core::Document::kSaved);
    return copy_;
  }
  // The file's objects with their streams uncompressed, for searching their operators.
  std::string Expanded(const fs::path& pdf) {
    const fs::path qdf = scratch_ / "expanded.pdf";
    KeloTest::RunTool("qpdf", {"--qdf", "--object-streams=disable", pdf.string(), qdf.string()});
    return KeloTest::ReadFile(qdf);
  }

  DocumentTest::FakeUi ui_;
  KeloTest::ScratchFolder scratch_;
  fs::path source_ = scratch_ / "Снимок source.pdf";
  fs::path copy_ = scratch_ / "copy.pdf";
};

std::string Json(const fs::path& pdf) { return KeloTest::RunTool("qpdf", {"--json=2", pdf.string()}).output; }

// Each page's /CropBox, in page order.
std::vector<std::vector<double>> CropBoxes(const std::string& json) {
  const nlohmann::json file = nlohmann::json::parse(json);
  std::vector<std::vector<double>> boxes;
  for (const auto& page : file["pages"]) {
    const std::string object = "obj:" + page["object"].get<std::string>();
    for (const auto& objects : file["qpdf"])
      if (objects.contains(object)) boxes.push_back(objects[object]["value"]["/CropBox"].get<std::vector<double>>());
  }
  return boxes;
}

std::string Words(const fs::path& pdf, int page) {
  const auto n = std::to_string(page);
  return KeloTest::RunTool("pdftotext", {"-f", n, "-l", n, pdf.string(), "-"}).output;
}

TEST_F(CropedDocumentCreatorOracleTest, TwoAreasGiveTwoPagesCutToThem) {
  Documents::CropedDocumentCreator creator(Request({{0, kFirstArea}, {1, kSecondArea}}), Maker());
  struct Recorder : ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel> {
    std::vector<int> seen;
    void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>& event) override {
      seen.push_back(event.source->GetProgress());
    }
  } recorder;
  creator.ObserverGUI::ProgressModel::AddListener(&recorder);
  creator.Start();
  creator.Start();  // waits for the first run, which it then finds done
  creator.Wait();
  creator.ObserverGUI::ProgressModel::RemoveListener(&recorder);
  EXPECT_TRUE(creator.IsDone());
  EXPECT_FALSE(creator.Cancel());
  EXPECT_EQ(recorder.seen, (std::vector<int>{12, 12, 37, 50, 62, 62, 87, 100, 100}));
  const fs::path out = Save(creator);
  ASSERT_FALSE(out.empty());
  EXPECT_TRUE(KeloTest::QpdfCheck(out));
  const std::string info = KeloTest::RunTool("pdfinfo", {out.string()}).output;
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;

  const std::string json = Json(out);
  EXPECT_EQ(CropBoxes(json), (std::vector<std::vector<double>>{{100, 100, 250, 250}, {50, 150, 200, 280}}));
  // The square outside is gone; the one crossing the edge and the note inside stay.
  EXPECT_EQ(json.find("u:out"), std::string::npos);
  EXPECT_NE(json.find("u:cross"), std::string::npos);
  EXPECT_NE(json.find("u:in"), std::string::npos);
  // The image drawn once is cut to its half inside the area.
  EXPECT_NE(json.find("\"/Width\": 5"), std::string::npos);
  EXPECT_EQ(json.find("\"/Width\": 10"), std::string::npos);

  const std::string objects = Expanded(out);
  for (const char* gone : {"(LEFTOUT)", "(BOTTOMOUT)", "(GONE)", "(FORMOUT)", "(xxxxxxxxx", "/Span", "(THIRD)"})
    EXPECT_EQ(objects.find(gone), std::string::npos) << gone;
  // The form drawn on both pages crosses both edges and stays whole.
  for (const char* kept : {"(INSIDE)", "(KEPT)", "(FORMIN)", "(SHAREDIN)", "(SHAREDOUT)", "(SECOND)"})
    EXPECT_NE(objects.find(kept), std::string::npos) << kept;
  // A line without height that crosses the edge stays; one wholly outside goes.
  EXPECT_TRUE(std::regex_search(objects, std::regex(R"(\b50(\.0+)? 120(\.0+)? m\s)")));
  EXPECT_FALSE(std::regex_search(objects, std::regex(R"(\b10(\.0+)? 60(\.0+)? m\s)")));

  EXPECT_NE(Words(out, 1).find("INSIDE"), std::string::npos);
  EXPECT_NE(Words(out, 2).find("SECOND"), std::string::npos);
  // The glyphs kept stand where they stood: K from 94.8 (media box coordinates, from the top).
  const std::string boxes = KeloTest::RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", out.string(), "-"}).output;
  const auto kept = boxes.find(">KEPT<");
  ASSERT_NE(kept, std::string::npos) << boxes;
  const auto line = boxes.rfind("<word", kept);
  const auto xMin = boxes.find("xMin=\"", line);
  EXPECT_NEAR(std::stod(boxes.substr(xMin + 6)), 94.8, 0.01) << boxes.substr(line, kept - line);
}

TEST_F(CropedDocumentCreatorOracleTest, AViewTurnedAQuarterTurnsThePagesBack) {
  for (const auto& [view, rotate] : std::vector<std::pair<int, std::string>>{{90, "270"}, {180, "180"}, {270, "90"}}) {
    SCOPED_TRACE(view);
    Documents::CropedDocumentCreator creator(Request({{2, kThirdArea}}, view), Maker());
    creator.Run();
    const fs::path out = Save(creator);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(Json(out).find("\"/Rotate\": " + rotate), std::string::npos);
    EXPECT_NE(Words(out, 1).find("THIRD"), std::string::npos);
  }
}

TEST_F(CropedDocumentCreatorOracleTest, ACancelKeepsThePagesCompletedOrNothing) {
  struct Row {
    const char* what;
    int cancelAt;  // the first progress at or past which the job is cancelled
    bool keep;
    int completed;
    int pages;  // of the result, 0 when dropped
  };
  const Row rows[] = {
      {"during the second of three pages, kept", 34, true, 1, 1},
      {"during the second of three pages, dropped", 34, false, 1, 0},
      {"during the first page", 0, true, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Documents::CropedDocumentCreator creator(Request({{0, kFirstArea}, {1, kSecondArea}, {2, kThirdArea}}), Maker());
    struct Canceller : ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel> {
      Documents::CropedDocumentCreator* job = nullptr;
      int at = 0;
      void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>& event) override {
        if (event.source->GetProgress() >= at) job->Cancel();
      }
    } canceller;
    canceller.job = &creator;
    canceller.at = row.cancelAt;
    creator.ObserverGUI::ProgressModel::AddListener(&canceller);
    creator.Run();
    creator.ObserverGUI::ProgressModel::RemoveListener(&canceller);
    EXPECT_TRUE(creator.IsCancelled());
    EXPECT_EQ(creator.GetCompletedPages(), row.completed);
    creator.KeepCompletedPages(row.keep);
    if (row.pages == 0) {
      EXPECT_EQ(creator.GetResult(), nullptr);
      continue;
    }
    ASSERT_NE(creator.GetResult(), nullptr);
    EXPECT_EQ(creator.GetResult()->GetPageCount(), row.pages);
    const fs::path out = Save(creator);
    EXPECT_NE(Words(out, 1).find("INSIDE"), std::string::npos);
    EXPECT_TRUE(KeloTest::QpdfCheck(out));
  }
}

TEST_F(CropedDocumentCreatorOracleTest, AFileThatCannotBeReadGivesNothing) {
  KeloTest::WriteFile(copy_, "not a PDF");
  Documents::CropedDocumentCreator creator(Documents::CropRequest{0, {{0, kFirstArea}}, copy_}, Maker());
  creator.Run();
  EXPECT_TRUE(creator.IsDone());
  EXPECT_EQ(creator.GetResult(), nullptr);
  EXPECT_EQ(creator.GetProgress(), 100);
}

}  // namespace
}  // namespace croped_document_creator_oracle_test
