// The view's page changes on a real document in the program: deleting (pages 2, 5 and 2 again),
// moving, rotating and a background are each one undo step, a deletion of every page is refused,
// and the saved result reads back in poppler and qpdf as the pages, order, rotation and colour
// chosen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/document/history/action_history.h"
#include "main/dialogs/messages/ask_password_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/page_images.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_encryption.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace page_operations_oracle_test {
namespace {

using Json = nlohmann::json;

constexpr const char* kSample = "pdftex-outlines-labels.pdf";
constexpr int kSamplePages = 17;

// The words of one page as pdftotext reads them, sorted: the order of lines changes on a turned
// page and the blank lines with a rewritten content stream.
std::vector<std::string> PageText(const std::filesystem::path& pdf, int page) {
  const auto result =
      KeloTest::RunTool("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page), pdf.string(), "-"});
  if (!result.Succeeded()) return {"pdftotext failed: " + result.errors};
  std::istringstream in(result.output);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  std::sort(words.begin(), words.end());
  return words;
}

int PageCount(const std::filesystem::path& pdf) {
  const auto info = KeloTest::RunTool("pdfinfo", {pdf.string()});
  const auto at = info.output.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.output.substr(at + 6));
}

// Which page of the list each leaf is, by identity.
std::vector<const void*> Leaves(Core::Document& document) {
  std::vector<const void*> leaves;
  for (int i = 0; i < document.GetPageCount(); ++i) leaves.push_back(&document.GetPage(i)->GetLeaf());
  return leaves;
}

std::vector<const void*> Pick(const std::vector<const void*>& from, const std::vector<int>& order) {
  std::vector<const void*> picked;
  for (const int index : order) picked.push_back(from.at(static_cast<std::size_t>(index)));
  return picked;
}

// The /Rotate of every page as qpdf reads the file (0 where a page has none).
std::vector<int> Rotations(const std::filesystem::path& pdf) {
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", "--json-key=qpdf", pdf.string()});
  const Json report = Json::parse(shown.output, nullptr, false);
  std::vector<int> rotations;
  if (report.is_discarded()) return rotations;
  for (const Json& page : report["pages"]) {
    const Json& value = report["qpdf"][1]["obj:" + page["object"].get<std::string>()]["value"];
    rotations.push_back(value.contains("/Rotate") ? value["/Rotate"].get<int>() : 0);
  }
  return rotations;
}

// The red, green and blue of a pixel of a binary PPM.
std::array<int, 3> Pixel(const std::string& ppm, int x, int y) {
  std::istringstream in(ppm);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  const std::size_t at = static_cast<std::size_t>(in.tellg()) + 3 * static_cast<std::size_t>(y * width + x);
  if (magic != "P6" || at + 2 >= ppm.size()) return {-1, -1, -1};
  return {static_cast<unsigned char>(ppm[at]), static_cast<unsigned char>(ppm[at + 1]),
          static_cast<unsigned char>(ppm[at + 2])};
}

TEST(PageOperationsOracleTest, EachChangeIsOneUndoStepAndTheSavedPagesReadBack) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  const auto source = program.scratch / "Документы Café.pdf";
  std::filesystem::copy_file(sample, source);
  ASSERT_TRUE(program.Open(source));
  Core::Document& document = *program.document;
  Documents::DocumentViewBinding& view = *program.binding;
  ASSERT_EQ(document.GetPageCount(), kSamplePages);
  const std::vector<const void*> original = Leaves(document);

  // Pages 2, 5 and 2 again: two pages go.
  view.DeletePages({1, 4, 1});
  EXPECT_EQ(document.GetPageCount(), kSamplePages - 2);
  std::vector<int> kept;
  for (int i = 0; i < kSamplePages; ++i)
    if (i != 1 && i != 4) kept.push_back(i);
  EXPECT_EQ(Leaves(document), Pick(original, kept));
  view.Undo();
  EXPECT_EQ(Leaves(document), original);

  // Every page, or every page named twice: refused, nothing recorded.
  std::vector<unsigned> all;
  for (unsigned i = 0; i < kSamplePages; ++i) all.push_back(i);
  all.push_back(3);
  const int steps = document.GetActionHistory().GetLast();
  view.DeletePages(all);
  EXPECT_EQ(document.GetPageCount(), kSamplePages);
  EXPECT_EQ(document.GetActionHistory().GetLast(), steps);

  // Pages 5 and 6 after page 1, and pages 2 and 3 after page 6.
  view.MovePages({4, 5}, 0);
  EXPECT_EQ(Leaves(document), Pick(original, {0, 4, 5, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  view.Undo();
  EXPECT_EQ(Leaves(document), original);
  view.MovePages({1, 2}, 5);
  EXPECT_EQ(Leaves(document), Pick(original, {0, 3, 4, 5, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  view.Undo();
  EXPECT_EQ(Leaves(document), original);

  EXPECT_TRUE(view.RotatePages({1, 3}, 90));
  EXPECT_EQ(view.GetPageRotation(1), 90);
  EXPECT_EQ(view.GetPageRotation(3), 90);
  EXPECT_FALSE(view.RotatePages({1}, 90));
  view.Undo();
  EXPECT_EQ(view.GetPageRotation(1), 0);
  EXPECT_EQ(view.GetPageRotation(3), 0);

  EXPECT_FALSE(view.PageHasBackground(0));
  view.SetPageBackground({0}, 0x0000FF);
  EXPECT_TRUE(view.PageHasBackground(0));
  view.Undo();
  EXPECT_FALSE(view.PageHasBackground(0));

  // Kept: page 3 deleted, page 2 turned, a red background on page 1, page 8 moved in front.
  view.DeletePages({2});
  view.RotatePages({1}, 90);
  view.SetPageBackground({0}, 0x0000FF);
  view.MovePages({6}, -1);
  const auto saved = program.scratch / "Café сохранён.pdf";
  ASSERT_TRUE(program.controller->SaveToPath(saved, true));

  const std::vector<int> order{7, 0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  EXPECT_EQ(PageCount(saved), 16);
  for (std::size_t page = 0; page < order.size(); ++page)
    EXPECT_EQ(PageText(saved, static_cast<int>(page) + 1), PageText(sample, order[page] + 1)) << "page " << page + 1;
  std::vector<int> rotations(order.size(), 0);
  rotations[2] = 90;
  EXPECT_EQ(Rotations(saved), rotations);
  const KeloTest::PageImages pages = KeloTest::RenderPages(saved, 12);
  ASSERT_TRUE(pages.count("page-02.ppm")) << pages.size();
  // The corner of page 2 (the old first page) is red, that of page 1 white.
  EXPECT_EQ(Pixel(pages.at("page-02.ppm"), 0, 0), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Pixel(pages.at("page-01.ppm"), 0, 0), (std::array<int, 3>{255, 255, 255}));
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
}

// The crop box of every page as qpdf reads the file, else its media box (inherited boxes are not
// looked up).
std::vector<Json> CropBoxes(const std::filesystem::path& pdf) {
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", "--json-key=qpdf", pdf.string()});
  const Json report = Json::parse(shown.output, nullptr, false);
  std::vector<Json> boxes;
  if (report.is_discarded()) return boxes;
  for (const Json& page : report["pages"]) {
    const Json& value = report["qpdf"][1]["obj:" + page["object"].get<std::string>()]["value"];
    boxes.push_back(value.contains("/CropBox") ? value["/CropBox"] : value.value("/MediaBox", Json()));
  }
  return boxes;
}

TEST(PageOperationsOracleTest, PagesOfAnotherFileInsertedAfterPageFourTakeItsSizeAndUndoInOneStep) {
  const auto sample = KeloTest::SamplePath(kSample);
  const auto other = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_FILE(other);
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  const auto source = program.scratch / "Документы.pdf";
  std::filesystem::copy_file(sample, source);
  ASSERT_TRUE(program.Open(source));
  Core::Document& document = *program.document;
  Documents::DocumentViewBinding& view = *program.binding;
  const std::vector<const void*> original = Leaves(document);
  const std::shared_ptr<Core::Document> inserted = view.OpenDocumentFile(other);
  ASSERT_NE(inserted, nullptr);

  view.InsertPages(inserted, 3, {1, 2}, true);
  ASSERT_EQ(document.GetPageCount(), kSamplePages + 2);
  view.Undo();
  EXPECT_EQ(Leaves(document), original);
  view.Redo();
  ASSERT_EQ(document.GetPageCount(), kSamplePages + 2);
  const auto saved = program.scratch / "Café вставлено.pdf";
  ASSERT_TRUE(program.controller->SaveToPath(saved, true));

  EXPECT_EQ(PageCount(saved), kSamplePages + 2);
  EXPECT_EQ(PageText(saved, 5), PageText(other, 2));
  EXPECT_EQ(PageText(saved, 6), PageText(other, 3));
  EXPECT_EQ(PageText(saved, 4), PageText(sample, 4));
  EXPECT_EQ(PageText(saved, 7), PageText(sample, 5));
  // The neighbour's crop box is not US Letter here: the new pages take its size.
  const std::vector<Json> boxes = CropBoxes(saved);
  ASSERT_EQ(boxes.size(), static_cast<std::size_t>(kSamplePages + 2));
  const auto size = [](const Json& box) {
    return box.is_array() && box.size() == 4 ? std::pair<double, double>(box[2].get<double>() - box[0].get<double>(),
                                                                         box[3].get<double>() - box[1].get<double>())
                                             : std::pair<double, double>(-1, -1);
  };
  const auto neighbour = size(CropBoxes(sample).at(3));
  ASSERT_GT(neighbour.first, 0);
  ASSERT_NE(neighbour, (std::pair<double, double>(612, 792)));
  for (const std::size_t page : {4u, 5u}) {
    EXPECT_NEAR(size(boxes[page]).first, neighbour.first, 0.01) << page;
    EXPECT_NEAR(size(boxes[page]).second, neighbour.second, 0.01) << page;
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
}

TEST(PageOperationsOracleTest, AFileWithAPermissionsPasswordGivesPagesOnlyOnceItIsTyped) {
  const auto sample = KeloTest::SamplePath(kSample);
  const auto other = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_FILE(other);
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::OpenedProgram program;
  const auto source = program.scratch / "Документы.pdf";
  std::filesystem::copy_file(sample, source);
  const auto locked = program.scratch / "Café geschützt.pdf";
  ASSERT_TRUE(KeloTest::QpdfEncrypt(other, {"", "owner", "128", "--use-aes=y", "--modify=none"}, locked));
  ASSERT_TRUE(program.Open(source));
  Documents::DocumentViewBinding& view = *program.binding;
  const auto type = [](const std::wstring& password, int button) {
    return [password, button](Platform::Ui::Dialog& d) {
      EXPECT_NE(dynamic_cast<Dialogs::AskPasswordDialog*>(&d), nullptr) << "the password prompt";
      d.SetItemText(Dialogs::AskPasswordDialog::EditId, password);
      d.Click(button);
    };
  };
  {
    // A wrong password is asked again; Cancel leaves no source.
    KeloTest::ScriptedResponder responder;
    responder.Dialog(type(L"wrong", Platform::Ui::DialogResult::Ok));
    responder.Dialog(type(L"", Platform::Ui::DialogResult::Cancel));
    EXPECT_EQ(view.OpenDocumentFile(locked), nullptr);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  std::shared_ptr<Core::Document> inserted;
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog(type(L"owner", Platform::Ui::DialogResult::Ok));
    inserted = view.OpenDocumentFile(locked);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  ASSERT_NE(inserted, nullptr);
  view.InsertPages(inserted, 0, {2}, false);
  const auto saved = program.scratch / "вставлено.pdf";
  ASSERT_TRUE(program.controller->SaveToPath(saved, true));
  EXPECT_EQ(PageCount(saved), kSamplePages + 1);
  EXPECT_EQ(PageText(saved, 2), PageText(other, 3));
}

}  // namespace
}  // namespace page_operations_oracle_test
