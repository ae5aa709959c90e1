// Page numbers written into page content and taken out again: the texts of every kind, the
// places of every position upright on turned pages (pdftotext -bbox), the marked content as qpdf
// decodes it, removal with its count, one undo step, and numbers named through /Properties, and
// undo and redo of an insert whose pages were written back and unloaded as it went.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "main/document/edits/history_step.h"
#include "main/tools/pages/page_number_inserter.h"
#include "main/tools/pages/page_number_remover.h"
#include "testing/colontitle_fixture.h"
#include "testing/open_document.h"
#include "testing/oracle_stream_data.h"
#include "testing/page_images.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace page_number_test {
namespace {

using Settings = Tools::PageNumberSettings;
using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr float kWidth = 300, kHeight = 400;

// Five 300 x 400 pages with body text: turned by 0, 90 and 270, then one with a header artifact
// ("Keep") and one with a page number named through /Properties ("77").
std::string Fixture() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 >>");
  const std::string common = "/Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 9 0 R ";
  const std::string font = "/Font << /F1 8 0 R >>";
  pdf.AddObject(3, "<< " + common + "/Resources << " + font + " >> >>");
  pdf.AddObject(4, "<< " + common + "/Rotate 90 /Resources << " + font + " >> >>");
  pdf.AddObject(5, "<< " + common + "/Rotate 270 /Resources << " + font + " >> >>");
  pdf.AddObject(
      6, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 10 0 R /Resources << " + font + " >> >>");
  pdf.AddObject(7, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 11 0 R /Resources << " + font +
                       " /Properties << /P1 12 0 R >> >> >>");
  pdf.AddObject(8, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.AddStream(9, "", "BT /F1 12 Tf 100 200 Td (Body) Tj ET");
  pdf.AddStream(10, "",
                "BT /F1 12 Tf 100 200 Td (Body) Tj ET\n/Artifact << /Type /Pagination /Subtype /Header >> BDC "
                "BT /F1 12 Tf 100 300 Td (Keep) Tj ET EMC");
  pdf.AddStream(11, "",
                "BT /F1 12 Tf 100 200 Td (Body) Tj ET\n/Artifact /P1 BDC BT /F1 12 Tf 100 20 Td (77) Tj ET EMC");
  pdf.AddObject(12, "<< /Type /Pagination /Subtype /Page#20numbering >>");
  pdf.AddXrefSection("/Size 13 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(PageNumberTest, EveryKindWritesItsText) {
  KeloTest::ScratchFolder scratch;
  const fs::path source = scratch / "Café.pdf";
  KeloTest::WriteFile(source, Fixture());
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(source));
  struct Row {
    int kind, start, page;
    std::wstring text;
  };
  const Row rows[] = {
      {Settings::kNumber, 1, 0, L"1"},
      {Settings::kDashed, 1, 0, L"-1-"},
      {Settings::kOfTotal, 1, 1, L"2 of 5"},
      {Settings::kSlashTotal, 3, 4, L"7/7"},
      {Settings::kPageNumber, 10, 2, L"Page 12"},
      {Settings::kPageOfTotal, 5, 0, L"Page 5 of 9"},
      {Settings::kPageOfTotal, 5, 4, L"Page 9 of 9"},
  };
  for (const Row& row : rows) {
    Settings settings;
    settings.kind = row.kind;
    settings.startNumber = row.start;
    EXPECT_EQ(
        Tools::PageNumberInserter(document, settings, Documents::Edits::StepRecorder(document)).FormatNumber(row.page),
        row.text)
        << row.kind;
  }
}

std::vector<KeloTest::BoxWord> WordsOf(const fs::path& pdf, int page, const std::string& text) {
  std::vector<KeloTest::BoxWord> found;
  const auto pages = KeloTest::PdftotextWords(pdf);
  if (page < static_cast<int>(pages.size()))
    for (const KeloTest::BoxWord& word : pages[static_cast<std::size_t>(page)])
      if (word.text == text) found.push_back(word);
  return found;
}

TEST(PageNumberOracleTest, EveryPositionReadsUprightAtItsDisplayedPlace) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  const fs::path source = scratch / "Документы.pdf";
  KeloTest::WriteFile(source, Fixture());
  const int positions[] = {Settings::kTopLeft,     Settings::kBottomLeft, Settings::kTopRight,
                           Settings::kBottomRight, Settings::kTopCentre,  Settings::kBottomCentre};
  // Pages 1 to 3: turned by 0, 90 and 270; displayed sizes.
  const struct {
    int page;
    float width, height;
  } pages[] = {{0, kWidth, kHeight}, {1, kHeight, kWidth}, {2, kHeight, kWidth}};
  for (const int position : positions) {
    KeloTest::OpenDocument document(Core::EngineServices());
    ASSERT_TRUE(document.Load(source));
    Settings settings;
    settings.kind = Settings::kDashed;
    settings.position = position;
    Tools::PageNumberInserter(document, settings, Documents::Edits::StepRecorder(document)).InsertIntoPages({0, 1, 2});
    const fs::path saved = scratch / ("numbered " + std::to_string(position) + ".pdf");
    Core::SaveContext context;
    ASSERT_EQ(document.SaveTo(saved, false, context), Core::Document::kSaved) << document.GetLastSaveError();
    for (const auto& page : pages) {
      SCOPED_TRACE("position " + std::to_string(position) + ", page " + std::to_string(page.page + 1));
      const std::string text = "-" + std::to_string(page.page + 1) + "-";
      const auto words = WordsOf(saved, page.page, text);
      ASSERT_EQ(words.size(), 1u) << "one upright word " << text;
      const KeloTest::BoxWord& word = words.front();
      // Upright: wider than tall as displayed.
      EXPECT_GT(word.xMax - word.xMin, word.yMax - word.yMin);
      const bool top =
          position == Settings::kTopLeft || position == Settings::kTopRight || position == Settings::kTopCentre;
      if (top) {
        EXPECT_NEAR(word.yMin, 0, 4);
      } else {
        EXPECT_NEAR(word.yMax, page.height - Tools::PageNumberInserter::kBottomGap, 4);
      }
      if (position == Settings::kTopLeft || position == Settings::kBottomLeft) {
        EXPECT_NEAR(word.xMin, 0, 2);
      } else if (position == Settings::kTopRight || position == Settings::kBottomRight) {
        EXPECT_NEAR(word.xMax, page.width, 2);
      } else {
        EXPECT_NEAR((word.xMin + word.xMax) / 2, page.width / 2, 2);
      }
    }
  }
}

// The page's content as qpdf decodes it, white space taken out.
std::string DecodedContent(const fs::path& pdf, int page) {
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", pdf.string()});
  const Json report = Json::parse(shown.output, nullptr, false);
  if (report.is_discarded()) return "qpdf failed";
  std::string joined;
  for (const Json& stream : report["pages"][page]["contents"]) {
    std::string number = stream.get<std::string>();
    number = number.substr(0, number.find(' '));
    joined += KeloTest::RunTool("qpdf", {"--show-object=" + number, "--filtered-stream-data", pdf.string()}).output;
  }
  joined.erase(
      std::remove_if(joined.begin(), joined.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
      joined.end());
  return joined;
}

TEST(PageNumberOracleTest, RemovalCountsPagesUndoesInOneStepAndFindsNamedProperties) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  const fs::path source = scratch / "Café Документы.pdf";
  KeloTest::WriteFile(source, Fixture());
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(source));
  Settings settings;
  settings.kind = Settings::kPageOfTotal;
  settings.startNumber = 5;
  Tools::PageNumberInserter inserter(document, settings, Documents::Edits::StepRecorder(document));
  const int steps = document.GetActionHistory().GetLast();
  inserter.InsertIntoPages({1, 3});
  inserter.InsertIntoPages({3});
  EXPECT_EQ(document.GetActionHistory().GetLast(), steps + 2);

  const fs::path numbered = scratch / "numbered.pdf";
  {
    Core::SaveContext context;
    KeloTest::OpenDocument copy(Core::EngineServices());
    ASSERT_TRUE(copy.Load(source));
    Tools::PageNumberInserter(copy, settings, Documents::Edits::StepRecorder(copy)).InsertIntoPages({1});
    ASSERT_EQ(copy.SaveTo(numbered, false, context), Core::Document::kSaved);
  }
  // Dictionaries are written with their keys in byte order.
  const std::string decoded = DecodedContent(numbered, 1);
  EXPECT_NE(decoded.find("/Artifact<</Subtype/Page#20numbering/Type/Pagination>>BDCBT"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("(Page6of9)TjETEMC"), std::string::npos) << decoded;

  struct Row {
    std::vector<int> pages;
    int count;
    std::wstring text;
  };
  const Row rows[] = {
      {{0, 2}, 0, L"Numbering is not found in the page range"},
      {{4}, 1, L"Numbering is removed from 1 page"},
  };
  for (const Row& row : rows) {
    std::wstring told;
    Tools::PageNumberRemover remover(
        document, [&](const std::wstring& text) { told = text; }, Documents::Edits::StepRecorder(document));
    const int before = document.GetActionHistory().GetLast();
    EXPECT_EQ(remover.RemoveFromPages(row.pages), row.count);
    EXPECT_EQ(told, row.text);
    EXPECT_EQ(document.GetActionHistory().GetLast(), before + (row.count > 0 ? 1 : 0));
  }
  // Page 5's named number went; now pages 2 and 4 (the latter twice), the header stays.
  std::wstring told;
  Tools::PageNumberRemover remover(
      document, [&](const std::wstring& text) { told = text; }, Documents::Edits::StepRecorder(document));
  // The insert gave back the pages it loaded; RemoveFromPage reads a loaded one.
  dynamic_cast<Core::Page&>(*document.GetPage(3)).EnsureLoaded();
  EXPECT_NE(remover.RemoveFromPage(3), nullptr);
  EXPECT_EQ(remover.RemoveFromPages({0, 1, 2, 3, 4}), 2);
  EXPECT_EQ(told, L"Numbering is removed from 2 pages");
  EXPECT_EQ(remover.RemoveFromPage(1), nullptr);
  EXPECT_EQ(remover.RemoveFromPage(3), nullptr);
  document.GetActionHistory().Undo(&document);
  EXPECT_NE(remover.RemoveFromPage(1), nullptr);
  EXPECT_NE(remover.RemoveFromPage(3), nullptr);
  document.GetActionHistory().Redo(&document);

  const fs::path saved = scratch / "removed.pdf";
  Core::SaveContext context;
  ASSERT_EQ(document.SaveTo(saved, false, context), Core::Document::kSaved) << document.GetLastSaveError();
  const auto text = KeloTest::RunTool("pdftotext", {saved.string(), "-"});
  EXPECT_EQ(text.output.find("Page"), std::string::npos) << text.output;
  EXPECT_EQ(text.output.find("77"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Keep"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Body"), std::string::npos) << text.output;
}

// The file as qpdf lays it out, without the dates and the /ID a save writes.
std::string Qdf(const fs::path& pdf) {
  const auto shown = KeloTest::RunTool("qpdf", {"--qdf", "--static-id", pdf.string(), "-"});
  std::string kept;
  std::size_t from = 0;
  while (from < shown.output.size()) {
    std::size_t end = shown.output.find('\n', from);
    end = end == std::string::npos ? shown.output.size() : end + 1;
    const std::string_view line(shown.output.data() + from, end - from);
    if (line.find("/CreationDate") == std::string_view::npos && line.find("/ModDate") == std::string_view::npos &&
        line.find("/ID [") == std::string_view::npos)
      kept += line;
    from = end;
  }
  return kept;
}

int PageCount(const fs::path& pdf) {
  return std::atoi(KeloTest::RunTool("qpdf", {"--show-npages", pdf.string()}).output.c_str());
}

// The page's content as qpdf decodes it, its streams in order.
std::string PageContent(const fs::path& pdf, int page) {
  const Json pages =
      Json::parse(KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", pdf.string()}).output, nullptr, false);
  if (!pages.contains("pages") || static_cast<int>(pages["pages"].size()) <= page) return "(no page)";
  std::string content;
  for (const Json& stream : pages["pages"][static_cast<std::size_t>(page)]["contents"]) {
    const std::optional<KeloTest::Bytes> data =
        KeloTest::QpdfDecodedStream(pdf, std::atoi(stream.get<std::string>().c_str()));
    if (!data) return "(no content)";
    content.append(data->begin(), data->end());
  }
  return content;
}

std::string PageText(const fs::path& pdf, int page) {
  const std::string number = std::to_string(page + 1);
  return KeloTest::RunTool("pdftotext", {"-f", number, "-l", number, pdf.string(), "-"}).output;
}

// An insert on every page, as the user meets it: some pages loaded before it (shown), some shown
// only after it or between undo and redo, some written back again after it; then undo and redo in
// turns. Pages the insert loaded itself are written back and unloaded as it goes: undo and redo
// give them their earlier or later content again, or, written since, find their numbers in
// content read anew. Each document is saved once (a save ends the history): the insert, the
// insert undone, and undone and redone twice.
TEST(PageNumberOracleTest, UndoAndRedoRestoreEveryPageWhetherOrNotItWasLoaded) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  const fs::path sample = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / "Café Документы";
  fs::create_directories(folder);
  KeloTest::WriteFile(folder / "fixture.pdf", Fixture());
  fs::copy_file(sample, folder / "sample.pdf");

  struct Row {
    const char* name;
    // Shown between undo and redo by the document saved undone and redone; written after the
    // insert: loaded, written back into the file and unloaded again before undo.
    std::vector<int> loadedFirst, shownAfter, shownBetween, writtenAfter;
  };
  const Row rows[] = {
      {"every page loaded first", {0, 1, 2, 3, 4, 5, 6, 7}, {}, {}, {}},
      {"no page loaded", {}, {}, {}, {}},
      {"some loaded first, others shown after the insert or between undo and redo", {0, 3}, {2, 1}, {4, 6}, {}},
      {"some written again after the insert", {}, {}, {}, {1, 4}},
  };
  for (const char* input : {"fixture.pdf", "sample.pdf"}) {
    const fs::path source = folder / input;
    const KeloTest::PageImages before = KeloTest::RenderPages(source, 50);
    ASSERT_FALSE(before.empty()) << input;
    std::string allLoaded;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(input) + ", " + row.name);
      // 0: numbered; 1: undone; 2: undone and redone twice.
      fs::path saved[3];
      for (int job = 0; job < 3; ++job) {
        KeloTest::OpenDocument document(Core::EngineServices());
        ASSERT_TRUE(document.Load(source));
        const int count = document.GetPageCount();
        std::vector<int> all(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) all[static_cast<std::size_t>(i)] = i;
        for (const int index : row.loadedFirst)
          if (index < count) dynamic_cast<Core::Page&>(*document.GetPage(index)).EnsureLoaded();
        Settings settings;
        settings.kind = Settings::kOfTotal;
        Tools::PageNumberInserter(document, settings, Documents::Edits::StepRecorder(document)).InsertIntoPages(all);
        for (int i = 0; i < count; ++i) {
          auto& page = dynamic_cast<Core::Page&>(*document.GetPage(i));
          const bool first = std::find(row.loadedFirst.begin(), row.loadedFirst.end(), i) != row.loadedFirst.end();
          EXPECT_EQ(page.IsLoaded(), first) << "page " << i + 1;
          EXPECT_TRUE(page.IsModified()) << "page " << i + 1;
        }
        for (const int index : row.shownAfter)
          if (index < count) dynamic_cast<Core::Page&>(*document.GetPage(index)).EnsureLoaded();
        for (const int index : row.writtenAfter) {
          if (index >= count) continue;
          auto& page = dynamic_cast<Core::Page&>(*document.GetPage(index));
          page.EnsureLoaded();
          page.SaveContent();
          page.Unload();
        }
        Core::ActionHistory& history = document.GetActionHistory();
        if (job >= 1) history.Undo(&document);
        if (job == 2) {
          for (const int index : row.shownBetween)
            if (index < count) dynamic_cast<Core::Page&>(*document.GetPage(index)).EnsureLoaded();
          history.Redo(&document);
          history.Undo(&document);
          history.Redo(&document);
        }
        // Undo and redo give back the pages nobody has loaded, as the insert did.
        for (int i = 0; i < count; ++i) {
          const auto has = [i](const std::vector<int>& list) {
            return std::find(list.begin(), list.end(), i) != list.end();
          };
          EXPECT_EQ(dynamic_cast<Core::Page&>(*document.GetPage(i)).IsLoaded(),
                    has(row.loadedFirst) || has(row.shownAfter) || (job == 2 && has(row.shownBetween)))
              << "page " << i + 1;
        }
        saved[job] = folder / (std::to_string(job) + " " + input);
        Core::SaveContext context;
        ASSERT_EQ(document.SaveTo(saved[job], false, context), Core::Document::kSaved) << document.GetLastSaveError();
      }
      const std::string total = std::to_string(PageCount(saved[0]));
      for (int i = 0; i < PageCount(saved[0]); ++i) {
        const std::string number = std::to_string(i + 1) + " of " + total;
        EXPECT_NE(PageText(saved[0], i).find(number), std::string::npos) << number;
        EXPECT_NE(PageText(saved[2], i).find(number), std::string::npos) << number;
        EXPECT_EQ(PageText(saved[1], i), PageText(source, i)) << "page " << i + 1 << " undone";
      }
      // A page nobody loaded after the insert gets back the very content it had, the number's
      // and its resources' names too, however often it is undone and redone.
      for (int i = 0; i < PageCount(saved[0]); ++i) {
        const auto has = [i](const std::vector<int>& list) {
          return std::find(list.begin(), list.end(), i) != list.end();
        };
        if (has(row.loadedFirst) || has(row.shownAfter) || has(row.shownBetween) || has(row.writtenAfter)) continue;
        EXPECT_EQ(PageContent(saved[1], i), PageContent(source, i)) << "page " << i + 1 << " undone";
        EXPECT_EQ(PageContent(saved[2], i), PageContent(saved[0], i)) << "page " << i + 1 << " redone";
      }
      EXPECT_EQ(KeloTest::PageDifferences(before, KeloTest::RenderPages(saved[1], 50)), "") << "undone";
      EXPECT_EQ(KeloTest::PageDifferences(KeloTest::RenderPages(saved[0], 50), KeloTest::RenderPages(saved[2], 50)), "")
          << "redone";
      // Written back as it went or at the save, the files are the same. (Content read back and
      // written a second time, as a page shown after the insert is, goes into new objects.)
      if (allLoaded.empty()) {
        allLoaded = Qdf(saved[0]);
      } else if (row.shownAfter.empty() && row.writtenAfter.empty()) {
        EXPECT_EQ(Qdf(saved[0]), allLoaded);
      }
    }
  }
}

// Per page, each font name of the page's /Resources with the /BaseFont of the font it names, as
// qpdf reads them.
std::vector<std::map<std::string, std::string>> PageFonts(const fs::path& pdf) {
  const Json report =
      Json::parse(KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", "--json-key=qpdf", pdf.string()}).output,
                  nullptr, false);
  std::vector<std::map<std::string, std::string>> pages;
  if (report.is_discarded()) return pages;
  const Json& objects = report["qpdf"][1];
  const auto resolve = [&](const Json& value) -> const Json& {
    if (value.is_string() && objects.contains("obj:" + value.get<std::string>()))
      return objects["obj:" + value.get<std::string>()]["value"];
    return value;
  };
  for (const Json& page : report["pages"]) {
    const Json& leaf = objects["obj:" + page["object"].get<std::string>()]["value"];
    std::map<std::string, std::string> fonts;
    if (leaf.contains("/Resources")) {
      const Json& resources = resolve(leaf["/Resources"]);
      if (resources.contains("/Font")) {
        for (const auto& [name, font] : resolve(resources["/Font"]).items())
          fonts[name] = resolve(font).value("/BaseFont", Json()).dump();
      }
    }
    pages.push_back(std::move(fonts));
  }
  return pages;
}

// Pages written back, by the insert as it goes and once more after it, keep every font name they
// had for the same font; only the number's font is new.
TEST(PageNumberOracleTest, PagesWrittenBackKeepTheirFontsNames) {
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / "Café Документы";
  fs::create_directories(folder);
  const fs::path source = folder / "Тезисы.pdf";
  fs::copy_file(sample, source);
  const auto before = PageFonts(source);
  ASSERT_FALSE(before.empty());

  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(source));
  const int count = document.GetPageCount();
  ASSERT_EQ(count, static_cast<int>(before.size()));
  std::vector<int> all;
  for (int i = 0; i < count; ++i) all.push_back(i);
  Settings settings;
  settings.kind = Settings::kOfTotal;
  Tools::PageNumberInserter(document, settings, Documents::Edits::StepRecorder(document)).InsertIntoPages(all);
  for (const int index : {0, count - 1}) {
    auto& page = dynamic_cast<Core::Page&>(*document.GetPage(index));
    page.EnsureLoaded();
    page.SetModified(true);
    page.SaveContent();
    page.Unload();
  }
  const fs::path saved = folder / "Тезисы с номерами.pdf";
  Core::SaveContext context;
  ASSERT_EQ(document.SaveTo(saved, false, context), Core::Document::kSaved) << document.GetLastSaveError();

  const auto after = PageFonts(saved);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_FALSE(before[i].empty());
    for (const auto& [name, font] : before[i]) {
      const auto kept = after[i].find(name);
      ASSERT_NE(kept, after[i].end()) << name;
      EXPECT_EQ(kept->second, font) << name;
    }
    EXPECT_EQ(after[i].size(), before[i].size() + 1);
  }
}

// Headers and footers are taken out of a page's content when it loads and written back with it:
// the numbers of pages written back as the insert goes come and go with undo and redo, and the
// running heads stay, whether the head was added in the program or read from the file.
TEST(PageNumberOracleTest, RunningHeadsStayWhileNumbersOfPagesWrittenBackComeAndGo) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / "Café Документы";
  fs::create_directories(folder);
  constexpr int kPages = 4;
  KeloTest::WriteFile(folder / "plain.pdf", ColontitleTest::PagesPdf(kPages));
  KeloTest::WriteFile(folder / "stored.pdf", ColontitleTest::PagesPdf(kPages, [](int) {
                        return "/Artifact << /Type /Pagination /Subtype /Header >> BDC BT /F1 12 Tf 40 370 Td "
                               "(Running head) Tj ET EMC\n";
                      }));
  for (const char* input : {"plain.pdf", "stored.pdf"}) {
    for (int job = 0; job < 3; ++job) {
      SCOPED_TRACE(std::string(input) + ", job " + std::to_string(job));
      auto document = ColontitleTest::Open(folder / input);
      if (std::string(input) == "plain.pdf")
        ColontitleTest::AddItem(*document, Core::AllPages, "BT /F1 12 Tf 40 370 Td (Running head) Tj ET");
      Settings settings;
      settings.kind = Settings::kOfTotal;
      Tools::PageNumberInserter(*document, settings, Documents::Edits::StepRecorder(*document))
          .InsertIntoPages({0, 1, 2, 3});
      if (job >= 1) document->GetActionHistory().Undo(document.get());
      if (job == 2) document->GetActionHistory().Redo(document.get());
      const fs::path saved = folder / (std::to_string(job) + " " + input);
      Core::SaveContext context;
      ASSERT_EQ(document->SaveTo(saved, false, context), Core::Document::kSaved) << document->GetLastSaveError();
      for (int i = 0; i < kPages; ++i) {
        const std::string text = PageText(saved, i);
        EXPECT_NE(text.find("Running head"), std::string::npos) << "page " << i + 1 << ": " << text;
        EXPECT_NE(text.find("Body " + std::to_string(i + 1)), std::string::npos) << "page " << i + 1;
        EXPECT_EQ(text.find(std::to_string(i + 1) + " of 4") != std::string::npos, job != 1)
            << "page " << i + 1 << ": " << text;
      }
    }
  }
}

}  // namespace
}  // namespace page_number_test
