// Text edits made of the structure, update and block steps over pages built the way the program
// builds them (the engine's services), against independent truths: seeded random edit sequences
// on a reportlab page and on page 1 of a real-world sample, with a model of the text kept beside
// them, undone in history order back to the very content bytes and redone to the bytes of the
// first run; saved states pass qpdf --check and pdftotext reads the words the model predicts.
// Removing a block of the sample takes its words out of pdftotext's output, and undo restores
// the text and the picture pdftoppm draws of the original.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/content/text/phrase.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/engine/engine_services.h"
#include "core/fonts/base/text_state.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/text/actions/merge_text_blocks_action.h"
#include "core/text/actions/move_items_action.h"
#include "core/text/actions/move_symbols_action.h"
#include "core/text/actions/remove_text_blocks_action.h"
#include "core/text/actions/symbol_action.h"
#include "core/text/actions/tests/text_edit_fixture.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/actions/word_action.h"
#include "core/text/actions/word_part_action.h"
#include "core/text/page_container.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace text_edit_oracle_test {
namespace {

namespace fs = std::filesystem;

// The text of a page as the edits see it: blocks of paragraphs of words of parts.
using Word = std::vector<std::string>;
using Paragraph = std::vector<Word>;
using Block = std::vector<Paragraph>;
using Model = std::vector<Block>;

Model ModelOf(Page& page) {
  Model model;
  for (int b = 0; b < page.GetTextBlockCount(); ++b) {
    const TextBlock& block = page.GetTextBlock(b);
    Block blockModel;
    for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
      Paragraph paragraph;
      for (const Core::Word& word : block.GetParagraph(p).GetWords()) {
        Word parts;
        for (const WordPart& part : word.GetParts()) parts.push_back(Common::WideToUtf8(part.GetPhrase()->GetText()));
        paragraph.push_back(parts);
      }
      blockModel.push_back(paragraph);
    }
    model.push_back(blockModel);
  }
  return model;
}

// The words of a model, each word's parts joined, sorted; words without characters left out.
std::vector<std::string> SortedWords(const Model& model) {
  std::vector<std::string> words;
  for (const Block& block : model)
    for (const Paragraph& paragraph : block)
      for (const Word& word : paragraph) {
        std::string text;
        for (const std::string& part : word) text += part;
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        if (!text.empty()) words.push_back(text);
      }
  std::sort(words.begin(), words.end());
  return words;
}

std::vector<std::string> SortedWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  std::sort(words.begin(), words.end());
  return words;
}

// A block's text without the line ends and spaces at its end.
std::string Trimmed(const std::wstring& text) {
  std::string trimmed = Common::WideToUtf8(text);
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r' || trimmed.back() == ' '))
    trimmed.pop_back();
  return trimmed;
}

// Content with every name replaced by one: the writer names the page's resources anew for a
// page read back after a save.
std::string NamesUnnamed(const std::string& content) {
  static const std::regex name(R"(/[A-Za-z0-9_.+-]+)");
  return std::regex_replace(content, name, "/N");
}

std::string PageText(const fs::path& pdf, int number) {
  const KeloTest::ToolResult text =
      KeloTest::RunTool("pdftotext", {"-f", std::to_string(number), "-l", std::to_string(number), pdf.string(), "-"});
  EXPECT_TRUE(text.Succeeded()) << text;
  return text.output;
}

// The page's content stream as qpdf decodes it (the page's first content object).
std::string QpdfContent(const fs::path& pdf, int number) {
  const auto pages = KeloTest::RunTool("qpdf", {"--show-pages", pdf.string()});
  EXPECT_TRUE(pages.Succeeded()) << pages;
  const std::regex content(R"(content:\s+(\d+) 0 R)");
  auto it = std::sregex_iterator(pages.output.begin(), pages.output.end(), content);
  for (int i = 1; i < number && it != std::sregex_iterator(); ++i) ++it;
  if (it == std::sregex_iterator()) return "";
  const auto data =
      KeloTest::RunTool("qpdf", {"--show-object=" + (*it)[1].str(), "--filtered-stream-data", pdf.string()});
  EXPECT_TRUE(data.Succeeded()) << data;
  return data.output;
}

// Makes random edits on one page, keeping `model` as the edits should leave the text. Each edit
// is one compound as the caret builds it: an update step in front and an inverse one at the back
// for every block it touches, the steps applied as they are made.
class RandomEditor {
 public:
  RandomEditor(Document& document, const PageContainer& pages, int page, unsigned seed)
      : document_(document), pages_(pages), page_(page), random_(seed) {}

  Model model;

  std::unique_ptr<MultipleAction> Edit() {
    Page& page = *pages_.GetTextPage(page_);
    model = ModelOf(page);
    auto edit = std::make_unique<MultipleAction>();
    touched_.clear();
    front_.clear();
    steps_.clear();
    switch (Pick(5)) {
      case 0: RemoveWord(page); break;
      case 1: InsertWord(page); break;
      case 2: MoveWords(page); break;
      case 3: MoveSymbols(page); break;
      default: EditSymbol(page); break;
    }
    for (auto& update : front_) edit->Add(std::move(update));
    for (auto& step : steps_) edit->Add(std::move(step));
    for (int block : touched_) {
      auto update = std::make_unique<UpdateTextBlockActionInv>(1, At(block, 0, 0, 0, 0));
      update->Apply(&document_);
      edit->Add(std::move(update));
    }
    return edit;
  }

 private:
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  TextPosition At(int b, int p, int w, int part, int s) const {
    return TextPosition(&pages_, {page_, b, p, w, part, s});
  }
  void Run(std::unique_ptr<RollableAction> step) {
    step->Apply(&document_);
    steps_.push_back(std::move(step));
  }
  // Before the block's first step: the update in front records where its phrases stand.
  void Touch(int block) {
    if (std::find(touched_.begin(), touched_.end(), block) != touched_.end()) return;
    touched_.push_back(block);
    auto update = std::make_unique<UpdateTextBlockAction>(1, At(block, 0, 0, 0, 0));
    update->Apply(&document_);
    front_.push_back(std::move(update));
  }
  // A random word with at least one part (of a paragraph with at least `words` words).
  bool PickWord(int& b, int& p, int& w, std::size_t words = 1) {
    for (int tries = 0; tries < 50; ++tries) {
      b = Pick(static_cast<int>(model.size()));
      if (model[b].empty()) continue;
      p = Pick(static_cast<int>(model[b].size()));
      if (model[b][p].size() < words) continue;
      w = Pick(static_cast<int>(model[b][p].size()));
      if (!model[b][p][w].empty()) return true;
    }
    return false;
  }

  // Symbol indices are byte indices of the model's text only for ASCII.
  static bool Ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  }

  static const FontResource* FontOf(Page& page, int b, int p, int w) {
    const CPhrase* phrase = page.GetTextBlock(b)
                                .GetParagraph(static_cast<std::size_t>(p))
                                .GetWord(static_cast<std::size_t>(w))
                                .GetPart(0)
                                .GetPhrase();
    return phrase->GetTextState().font.GetFont().get();
  }

  void RemoveWord(Page&) {
    int b, p, w;
    if (!PickWord(b, p, w, 2)) return;
    Touch(b);
    for (int part = static_cast<int>(model[b][p][w].size()) - 1; part >= 0; --part)
      Run(std::make_unique<WordPartAction>(At(b, p, w, part, 0)));
    Run(std::make_unique<WordAction>(At(b, p, w, 0, 0)));
    model[b][p].erase(model[b][p].begin() + w);
  }

  void InsertWord(Page& page) {
    int b, p, w;
    if (!PickWord(b, p, w)) return;
    // Letters the word's font shows: its own (subset fonts show no others).
    const std::string shown = model[b][p][w][0];
    if (shown.empty() || !Ascii(shown) || shown.find(' ') != std::string::npos) return;
    const Core::Word& word =
        page.GetTextBlock(b).GetParagraph(static_cast<std::size_t>(p)).GetWord(static_cast<std::size_t>(w));
    // Both made before the model changes: they copy the states of the word beside them.
    auto separator = std::make_unique<WordAction>(At(b, p, w + 1, 0, 0), word.GetTrailingSymbol());
    auto part = std::make_unique<WordPartAction>(At(b, p, w + 1, 0, 0), word.GetPart(0));
    Touch(b);
    Run(std::move(separator));
    Run(std::move(part));
    std::string letters;
    for (int i = 1 + Pick(4); i > 0; --i) {
      const char c = shown[static_cast<std::size_t>(Pick(static_cast<int>(shown.size())))];
      Run(std::make_unique<SymbolAction>(At(b, p, w + 1, 0, static_cast<int>(letters.size())), char32_t(c)));
      letters += c;
    }
    model[b][p].insert(model[b][p].begin() + w + 1, Word{letters});
  }

  void MoveWords(Page&) {
    int b, p, w;
    if (!PickWord(b, p, w, 2)) return;
    const int count = 1 + Pick(static_cast<int>(model[b][p].size()) - w);
    int tb = Pick(static_cast<int>(model.size()));
    if (model[tb].empty()) tb = b;
    const int tp = Pick(static_cast<int>(model[tb].size()));
    Paragraph run(model[b][p].begin() + w, model[b][p].begin() + w + count);
    model[b][p].erase(model[b][p].begin() + w, model[b][p].begin() + w + count);
    const int tw = Pick(static_cast<int>(model[tb][tp].size()) + 1);
    Touch(b);
    Touch(tb);
    Run(std::make_unique<MoveWordAction>(At(b, p, w, 0, 0), At(tb, tp, tw, 0, 0), count));
    model[tb][tp].insert(model[tb][tp].begin() + tw, run.begin(), run.end());
  }

  void MoveSymbols(Page& page) {
    int b, p, w, tb, tp, tw;
    if (!PickWord(b, p, w) || !PickWord(tb, tp, tw)) return;
    if (b == tb && p == tp && w == tw) return;
    // Codes mean the same only in the same font.
    if (FontOf(page, b, p, w) != FontOf(page, tb, tp, tw)) return;
    std::string& from = model[b][p][w][0];
    if (from.size() < 2 || !Ascii(from) || !Ascii(model[tb][tp][tw][0])) return;
    const int n = 1 + Pick(static_cast<int>(from.size()) - 1);
    Touch(b);
    Touch(tb);
    Run(std::make_unique<MoveSymbolsAction>(At(b, p, w, 0, 0), At(tb, tp, tw, 0, 0), n));
    model[tb][tp][tw][0] += from.substr(static_cast<std::size_t>(n));
    from.resize(static_cast<std::size_t>(n));
  }

  void EditSymbol(Page&) {
    int b, p, w;
    if (!PickWord(b, p, w)) return;
    std::string& part = model[b][p][w][0];
    if (part.empty() || !Ascii(part) || part.find(' ') != std::string::npos) return;
    const int at = Pick(static_cast<int>(part.size()) + 1);
    Touch(b);
    if (part.size() > 1 && at < static_cast<int>(part.size()) && Pick(2) == 0) {
      Run(std::make_unique<SymbolAction>(At(b, p, w, 0, at)));
      part.erase(static_cast<std::size_t>(at), 1);
    } else {
      const char c = part[static_cast<std::size_t>(Pick(static_cast<int>(part.size())))];
      Run(std::make_unique<SymbolAction>(At(b, p, w, 0, at), char32_t(c)));
      part.insert(static_cast<std::size_t>(at), 1, c);
    }
  }

  Document& document_;
  const PageContainer& pages_;
  int page_;
  std::mt19937 random_;
  std::vector<int> touched_;
  std::vector<std::unique_ptr<RollableAction>> front_;
  std::vector<std::unique_ptr<RollableAction>> steps_;
};

struct Subject {
  const char* name;
  fs::path file;
  int page;
  // pdftotext splits the page's words as the model does (the sample's page runs some words into
  // each other and has characters without Unicode values).
  bool wordsAlike;
};

class TextEditOracleTest : public ::testing::Test {
 protected:
  fs::path Fixture() {
    const fs::path generator = KeloTest::SourcePath("core/text/actions/tests/make_text_edit_fixture.py");
    const Platform::ProgramResult made =
        Platform::RunProgram("/usr/bin/python3", {generator.string(), folder_.Path().string()});
    EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
    return folder_ / "edit.pdf";
  }
  std::unique_ptr<KeloTest::OpenDocument> Open(const fs::path& file) {
    auto document = std::make_unique<KeloTest::OpenDocument>(EngineServices());
    EXPECT_TRUE(document->Load(file));
    return document;
  }
  fs::path SaveState(Document& document, const std::string& name) {
    const fs::path target = folder_ / (name + ".pdf");
    SaveContext context;
    EXPECT_EQ(document.SaveTo(target, false, context), Document::kSaved) << document.GetLastSaveError();
    return target;
  }

  KeloTest::ScratchFolder folder_;
};

TEST_F(TextEditOracleTest, RandomEditsUndoneInHistoryOrderGiveBackTheContentBytes) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path sample = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(sample);
  std::vector<Subject> subjects = {{"reportlab page", Fixture(), 0, true}, {"sample page 1", sample, 0, false}};
  for (const Subject& subject : subjects) {
    SCOPED_TRACE(subject.name);
    auto document = Open(subject.file);
    PageContainer pages(*document);
    Page& page = *pages.GetTextPage(subject.page);
    ASSERT_GT(page.GetTextBlockCount(), 1);
    page.SetModified(true);
    // A save writes the page and unloads it, which drops the text model the history addresses:
    // a sequence saves only once its history is done with. The page read back from the file is
    // where every sequence starts.
    fs::path baseline = SaveState(*document, "before");
    pages.GetTextPage(subject.page);
    std::string start = TextEditTest::ContentBytes(*document, subject.page);
    Model startModel = ModelOf(page);
    ActionHistory& history = document->GetActionHistory();
    for (unsigned seed = 1; seed <= 150; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      RandomEditor editor(*document, pages, subject.page, seed);
      const int edits = 1 + static_cast<int>(seed % 6);
      for (int i = 0; i < edits; ++i) {
        history.Push(editor.Edit());
        ASSERT_EQ(ModelOf(page), editor.model) << "edit " << i;
      }
      const std::string applied = TextEditTest::ContentBytes(*document, subject.page);
      const Model appliedModel = ModelOf(page);
      while (history.CanUndo()) history.Undo(document.get());
      ASSERT_EQ(ModelOf(page), startModel);
      ASSERT_EQ(TextEditTest::ContentBytes(*document, subject.page), start);
      while (history.CanRedo()) history.Redo(document.get());
      EXPECT_EQ(ModelOf(page), appliedModel);
      EXPECT_EQ(TextEditTest::ContentBytes(*document, subject.page), applied) << "redo gives the first run's bytes";
      if (seed <= 3) {
        // The edited state written out: a sound file with the words the model predicts.
        const fs::path state = SaveState(*document, "applied-" + std::to_string(seed));
        EXPECT_TRUE(KeloTest::QpdfCheck(state));
        if (subject.wordsAlike) {
          EXPECT_EQ(SortedWords(PageText(state, subject.page + 1)), SortedWords(appliedModel));
        }
        history.Clear();
        // The save committed the edited content: the page reads back with the edited words (its
        // blocks grouped anew by the builder), and the next sequences start from there.
        startModel = ModelOf(*pages.GetTextPage(subject.page));
        ASSERT_EQ(SortedWords(startModel), SortedWords(appliedModel));
        start = TextEditTest::ContentBytes(*document, subject.page);
        baseline = state;
        continue;
      }
      while (history.CanUndo()) history.Undo(document.get());
      if (seed <= 6) {
        // Written out, the reverted content is the content written before any edit.
        const fs::path reverted = SaveState(*document, "reverted-" + std::to_string(seed));
        EXPECT_TRUE(KeloTest::QpdfCheck(reverted));
        EXPECT_EQ(NamesUnnamed(QpdfContent(reverted, subject.page + 1)),
                  NamesUnnamed(QpdfContent(baseline, subject.page + 1)));
        EXPECT_EQ(SortedWords(PageText(reverted, subject.page + 1)), SortedWords(PageText(baseline, subject.page + 1)));
        baseline = reverted;
      }
      history.Clear();
      // A save unloaded the page: the next sequence starts from the page read back.
      startModel = ModelOf(*pages.GetTextPage(subject.page));
      start = TextEditTest::ContentBytes(*document, subject.page);
    }
  }
}

TEST_F(TextEditOracleTest, RemovingABlockOfTheSampleTakesItsWordsOutAndUndoRestoresTextAndPicture) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  const fs::path sample = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(sample);
  auto document = Open(sample);
  PageContainer pages(*document);
  Page& page = *pages.GetTextPage(0);
  ASSERT_GT(page.GetTextBlockCount(), 1);
  const std::vector<std::string> before = SortedWords(PageText(sample, 1));
  // The block with the most words among those whose words pdftotext reads alike.
  const Model model = ModelOf(page);
  int chosen = -1;
  std::size_t most = 0;
  for (int b = 0; b < static_cast<int>(model.size()); ++b) {
    const std::vector<std::string> words = SortedWords(Model{model[static_cast<std::size_t>(b)]});
    if (words.size() > most && std::includes(before.begin(), before.end(), words.begin(), words.end())) {
      chosen = b;
      most = words.size();
    }
  }
  ASSERT_GE(chosen, 0);
  const std::vector<std::string> removed = SortedWords(Model{model[static_cast<std::size_t>(chosen)]});
  ASSERT_FALSE(removed.empty());

  // Removed and saved (the save unloads the page, so this document's history ends there).
  RemoveTextBlocksAction removal(TextPosition(&pages, {0, chosen, 0, 0, 0, 0}));
  removal.Apply(document.get());
  const fs::path without = SaveState(*document, "without");
  EXPECT_TRUE(KeloTest::QpdfCheck(without));
  std::vector<std::string> expected;
  std::set_difference(before.begin(), before.end(), removed.begin(), removed.end(), std::back_inserter(expected));
  EXPECT_EQ(SortedWords(PageText(without, 1)), expected);

  // Removed and undone on a fresh document: drawn as poppler draws the original, then saved.
  auto fresh = Open(sample);
  PageContainer freshPages(*fresh);
  ASSERT_EQ(ModelOf(*freshPages.GetTextPage(0)), model);
  ActionHistory& history = fresh->GetActionHistory();
  auto again = std::make_unique<RemoveTextBlocksAction>(TextPosition(&freshPages, {0, chosen, 0, 0, 0, 0}));
  again->Apply(fresh.get());
  history.Push(std::move(again));
  history.Undo(fresh.get());
  const fs::path reference = folder_ / "reference";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", "-f", "1", "-l", "1", sample.string(),
                                             reference.string()})
                  .Succeeded());
  const KeloTest::PageImage original = KeloTest::LoadPageImage(reference.string() + ".png");
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(original.width, original.height),
                                                   Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  const float zoom = 100.0f / (Page::kInchesPerUnit * Page::kPixelsPerInch);
  ASSERT_TRUE(fresh->Draw(0, target, zoom, 0.0f, Math::Matrix(), true, false));
  target->EndPaint();
  const auto comparison = KeloTest::ComparePages(original, KeloTest::ToPageImage(bitmap));
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  history.Clear();
  const fs::path restored = SaveState(*fresh, "restored");
  EXPECT_TRUE(KeloTest::QpdfCheck(restored));
  EXPECT_EQ(SortedWords(PageText(restored, 1)), before);
}

TEST_F(TextEditOracleTest, MergingThreeBlocksJoinsTheirTextsAndUndoGivesTheBlocksAndBytesBack) {
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path fixture = Fixture();
  std::ifstream lines(folder_ / "edit.txt");
  std::vector<std::string> texts;
  for (std::string line; std::getline(lines, line);) texts.push_back(line);
  ASSERT_EQ(texts.size(), 5u);
  auto document = Open(fixture);
  PageContainer pages(*document);
  Page& page = *pages.GetTextPage(0);
  ASSERT_EQ(page.GetTextBlockCount(), 5);
  page.SetModified(true);
  // Saving unloads the page: the merge starts from the page read back.
  const fs::path first = SaveState(*document, "first");
  ASSERT_EQ(pages.GetTextPage(0)->GetTextBlockCount(), 5);
  const std::string start = TextEditTest::ContentBytes(*document, 0);

  MergeTextBlocksAction merge(TextPosition(&pages, {0, 1, 0, 0, 0, 0}), 3);
  merge.Apply(document.get());
  ASSERT_EQ(page.GetTextBlockCount(), 3);
  // One paragraph: its words joined by spaces, the last one ending the paragraph.
  EXPECT_EQ(Trimmed(page.GetTextBlock(1).GetText()), texts[1] + " " + texts[2] + " " + texts[3]);
  merge.Revert(document.get());
  ASSERT_EQ(page.GetTextBlockCount(), 5);
  for (int b = 0; b < 5; ++b) EXPECT_EQ(Trimmed(page.GetTextBlock(b).GetText()), texts[static_cast<std::size_t>(b)]);
  EXPECT_EQ(TextEditTest::ContentBytes(*document, 0), start);

  // Merged again and saved: the words read as before.
  merge.Apply(document.get());
  const fs::path saved = SaveState(*document, "merged");
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  EXPECT_EQ(SortedWords(PageText(saved, 1)), SortedWords(PageText(first, 1)));
}

}  // namespace
}  // namespace text_edit_oracle_test
}  // namespace Core
