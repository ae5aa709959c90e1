// Page sizes on a real document: the questions and their answers, Change All, a cancel, progress,
// annotations kept on the page and one undo step for all of it; the saved boxes as qpdf reads them.

#include "main/tools/pages/page_size_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "main/document/edits/history_step.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace page_size_setup_test {
namespace {

using Answer = Tools::PageSizeSetup::Answer;
using Json = nlohmann::json;

constexpr const char* kSample = "pdftex-outlines-labels.pdf";
constexpr float kA4Width = 595, kA4Height = 842;

Core::Page& PageAt(Core::Document& document, int index) { return *dynamic_cast<Core::Page*>(document.GetPage(index)); }

Math::Point SizeOf(Core::Document& document, int index) { return PageAt(document, index).GetSize(); }

bool IsA4(Core::Document& document, int index) {
  const Math::Point size = SizeOf(document, index);
  return size.x == kA4Width && size.y == kA4Height;
}

// The pages (0-based) whose size is A4.
std::vector<int> A4Pages(Core::Document& document) {
  std::vector<int> pages;
  for (int i = 0; i < document.GetPageCount(); ++i)
    if (IsA4(document, i)) pages.push_back(i);
  return pages;
}

// The first link of the document and its page.
std::pair<int, std::shared_ptr<Core::Annotation>> FirstLink(Core::Document& document) {
  for (int i = 0; i < document.GetPageCount(); ++i) {
    Core::Page& page = PageAt(document, i);
    page.EnsureLoaded();
    auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page.GetAnnotations());
    if (annotations && !annotations->GetLinks().empty()) return {i, annotations->GetLinks().front()};
  }
  return {-1, nullptr};
}

struct Script {
  std::vector<Answer> answers;  // one per question; Yes past the end
  int cancelAtQuestion = -1;  // the question (0-based) during which Cancel is pressed
};

struct Asked {
  std::vector<std::wstring> texts;
  std::vector<bool> offeredChangeAll;
  std::vector<int> progress;
};

TEST(PageSizeSetupOracleTest, AnswersDecideWhichPagesTakeTheSizeInOneUndoStep) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  struct Row {
    const char* name;
    std::vector<int> pages;
    Script script;
    std::vector<int> resized;
    std::vector<bool> offered;  // Change All offered at each question
    std::vector<int> progress;  // at each question
  };
  const Row rows[] = {
      {"one page, No", {2}, {{Answer::kNo}}, {}, {false}, {}},
      {"one page, Yes", {2}, {{Answer::kYes}}, {2}, {false}, {}},
      {"three pages, Change All first", {0, 1, 2}, {{Answer::kChangeAll}}, {0, 1, 2}, {true}, {0}},
      {"three pages, No first", {0, 1, 2}, {{Answer::kNo}}, {1, 2}, {true, true, true}, {0, 33, 66}},
      {"ten pages, cancelled at the third",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       {{}, 2},
       {0, 1, 2},
       {true, true, true},
       {0, 10, 20}},
      {"no page", {}, {}, {}, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::OpenDocument document(Core::EngineServices());
    ASSERT_TRUE(document.Load(sample));
    const Math::Point before = SizeOf(document, 0);
    const int steps = document.GetActionHistory().GetLast();
    Asked asked;
    Tools::PageSizeSetup* running = nullptr;
    auto ask = [&](const std::wstring& text, bool offerChangeAll) {
      const std::size_t at = asked.texts.size();
      asked.texts.push_back(text);
      asked.offeredChangeAll.push_back(offerChangeAll);
      asked.progress.push_back(running->GetProgress());
      if (static_cast<int>(at) == row.script.cancelAtQuestion) {
        EXPECT_TRUE(running->Cancel());
      }
      return at < row.script.answers.size() ? row.script.answers[at] : Answer::kYes;
    };
    Tools::PageSizeSetup setup(row.pages, Math::Point(kA4Width, kA4Height), document, ask,
                               Documents::Edits::StepRecorder(document));
    running = &setup;
    if (row.pages.size() < 2) {
      setup.RunSinglePage();
      asked.progress.clear();
    } else {
      EXPECT_TRUE(setup.Run());
      EXPECT_TRUE(setup.IsDone());
    }
    EXPECT_EQ(asked.offeredChangeAll, row.offered);
    EXPECT_EQ(asked.progress, row.progress);
    EXPECT_EQ(A4Pages(document), row.resized);
    if (row.resized.empty()) {
      EXPECT_EQ(document.GetActionHistory().GetLast(), steps);
      continue;
    }
    EXPECT_EQ(document.GetActionHistory().GetLast(), steps + 1);
    document.GetActionHistory().Undo(&document);
    EXPECT_EQ(A4Pages(document), std::vector<int>{});
    EXPECT_EQ(SizeOf(document, row.resized.front()), before);
  }
}

TEST(PageSizeSetupOracleTest, TheQuestionNamesThePageAndTheProgressTextItsLabel) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(sample));
  std::vector<std::wstring> texts;
  Tools::PageSizeSetup setup(
      {4, 5}, Math::Point(kA4Width, kA4Height), document,
      [&](const std::wstring& text, bool) { return texts.push_back(text), Answer::kNo; },
      Documents::Edits::StepRecorder(document));
  EXPECT_EQ(setup.GetText(), L"\"1\" (Page 1  of  2) ");
  setup.Run();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find(L"page 5 "), std::wstring::npos) << testing::PrintToString(texts[0]);
  EXPECT_NE(texts[1].find(L"page 6 "), std::wstring::npos);
  EXPECT_FALSE(setup.Cancel());
}

TEST(PageSizeSetupOracleTest, AStartedAgainJobWaitsForTheEarlierRun) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(sample));
  const int steps = document.GetActionHistory().GetLast();
  Tools::PageSizeSetup setup(
      {0, 1}, Math::Point(kA4Width, kA4Height), document, [](const std::wstring&, bool) { return Answer::kYes; },
      Documents::Edits::StepRecorder(document));
  setup.Start();
  setup.Start();
  setup.Wait();
  EXPECT_EQ(document.GetActionHistory().GetLast(), steps + 2);
  EXPECT_EQ(A4Pages(document), (std::vector<int>{0, 1}));
}

// The /MediaBox and /CropBox of every page as qpdf reads the file.
std::vector<std::pair<Json, Json>> Boxes(const std::filesystem::path& pdf, Json& report) {
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", "--json-key=qpdf", pdf.string()});
  report = Json::parse(shown.output, nullptr, false);
  std::vector<std::pair<Json, Json>> boxes;
  if (report.is_discarded()) return boxes;
  for (const Json& page : report["pages"]) {
    const Json& value = report["qpdf"][1]["obj:" + page["object"].get<std::string>()]["value"];
    boxes.emplace_back(value.value("/MediaBox", Json()), value.value("/CropBox", Json()));
  }
  return boxes;
}

TEST(PageSizeSetupOracleTest, ThreeSavedPagesHaveTheA4BoxesAndTheLinkMovedInside) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(sample));
  auto [linkPage, link] = FirstLink(document);
  ASSERT_NE(link, nullptr);
  // Past the right edge of an A4 page, inside the page as it is.
  const Math::Rectangle outside(600, 700, 608, 690);
  link->SetRect(outside);
  const std::vector<int> pages{linkPage, linkPage + 1, linkPage + 2};
  Tools::PageSizeSetup setup(
      pages, Math::Point(kA4Width, kA4Height), document, [](const std::wstring&, bool) { return Answer::kChangeAll; },
      Documents::Edits::StepRecorder(document));
  ASSERT_TRUE(setup.Run());
  const Math::Rectangle moved = link->GetPlacementRect();
  EXPECT_EQ(moved, Math::Rectangle(587, 700, 595, 690));
  document.GetActionHistory().Undo(&document);
  EXPECT_EQ(link->GetPlacementRect(), outside);
  EXPECT_EQ(A4Pages(document), std::vector<int>{});
  document.GetActionHistory().Redo(&document);
  EXPECT_EQ(link->GetPlacementRect(), moved);

  const auto saved = scratch / "Документы Café.pdf";
  Core::SaveContext context;
  ASSERT_EQ(document.SaveTo(saved, false, context), Core::Document::kSaved) << document.GetLastSaveError();
  Json report;
  const auto boxes = Boxes(saved, report);
  ASSERT_EQ(boxes.size(), static_cast<std::size_t>(document.GetPageCount()));
  const Json a4 = Json::array({0, 0, 595, 842});
  for (const int page : pages) {
    EXPECT_EQ(boxes[page].first, a4) << "page " << page + 1;
    EXPECT_EQ(boxes[page].second, a4) << "page " << page + 1;
  }
  EXPECT_NE(boxes[linkPage + 3].first, a4);
  bool found = false;
  for (const auto& [key, object] : report["qpdf"][1].items()) {
    const Json& value = object.value("value", Json());
    if (!value.is_object() || value.value("/Subtype", "") != "/Link") continue;
    const Json& rect = value["/Rect"];
    if (rect[0].get<double>() < 580) continue;
    found = true;
    EXPECT_LE(rect[2].get<double>(), 595.0) << key;
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace page_size_setup_test
