// The page's editable text blocks over a fake builder: when they are built, what a failed build
// leaves, the edits, that unloading drops them, and the blocks read once from a page's text alone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/mp_element.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/document/document/resource_kind.h"
#include "core/fonts/base/text_state.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/page/page/page.h"
#include "core/page/page/tests/fake_parser.h"
#include "core/page/page/tests/page_fixture.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/text_block_limit_reached.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace page_text_blocks_test {
namespace {

using Core::Page;
using Core::TextBlock;

// Makes `count` blocks, each at x = its number and holding a phrase of its own; reports 50 per
// cent on the way, and can be told to raise after its first block, or to end at the ceiling of
// what a page's blocks may hold once all are made.
class FakeBuilder {
 public:
  int calls = 0;
  int count = 2;
  bool raise = false;
  bool reachCeiling = false;
  // Blocks the last build made hold these phrases, in order.
  std::vector<std::shared_ptr<Core::CPhrase>> phrases;
  bool contentWasLoaded = false;

  void Build(Core::PageElementSequence& content, std::vector<TextBlock>& blocks,
             const std::function<void(float)>& progress) {
    ++calls;
    contentWasLoaded = content.GetCount() > 0;
    phrases.clear();
    for (int i = 0; i < count; ++i) {
      blocks.push_back(Block(static_cast<float>(i)));
      if (raise) throw std::runtime_error("the builder breaks off");
    }
    if (progress) progress(50.0f);
    if (reachCeiling) throw Core::TextBlockLimitReached("the ceiling is reached");
  }

  TextBlock Block(float x) {
    auto phrase = std::make_shared<Core::CPhrase>(nullptr, Core::TextState(), Core::GraphicsStateParams());
    phrases.push_back(phrase);
    Core::Paragraph paragraph{Core::ParagraphFormat()};
    paragraph.AppendWord(Core::Word(Core::TrailingSymbol(0.0f, phrase, nullptr)));
    TextBlock block(Math::Point(x, 0.0f), 100.0f, 0.0f, false);
    block.AppendParagraph(paragraph);
    return block;
  }
};

// The x of each block, in order.
std::string Origins(Page& page) {
  std::string out;
  for (int i = 0; i < page.GetTextBlockCount(); ++i) {
    out += std::to_string(static_cast<int>(page.GetTextBlock(i).GetOrigin().x)) + ";";
  }
  return out;
}

class PageTextBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_ / "fixture.pdf", PageTest::FixtureBytes());
    Core::PageSupport support = parser_.Support();
    support.buildTextBlocks = [this](Core::PageElementSequence& content, std::vector<TextBlock>& blocks,
                                     const std::function<void(float)>& progress) {
      builder_.Build(content, blocks, progress);
    };
    support.parseContentText = [this](Core::PageElementSequence& target, const Core::PDFObject&,
                                      Core::PageRepository& resources) {
      ++textParses_;
      resources.GetResource("F1", Core::ERK_Font);
      if (storedHeader_) {
        Core::PDFObjectDictionary properties;
        properties.Set("Type", Core::PDFObjectName("Pagination"));
        properties.Set("Subtype", Core::PDFObjectName("Header"));
        target.Append(std::make_unique<Core::BDCElement>("Artifact", &properties));
      }
      target.Append(std::make_unique<Core::MPElement>("Text"));
      if (breakText_) throw std::runtime_error("content breaks off here");
    };
    document_ = PageTest::OpenWithPages(folder_ / "fixture.pdf", std::move(support));
  }
  Page& ThePage() { return PageTest::PageOf(*document_, PageTest::kPlain); }

  KeloTest::ScratchFolder folder_{"kelo_page_text_blocks_"};
  PageTest::FakeParser parser_;
  FakeBuilder builder_;
  int textParses_ = 0;
  bool storedHeader_ = false;
  bool breakText_ = false;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

// The x of each block handed to a read, and what the page held meanwhile.
struct TextRead {
  std::string origins;
  std::size_t fonts = 0;
  bool loaded = false;
};

TextRead ReadOnce(Page& page) {
  TextRead read;
  page.ReadTextBlocks([&](std::vector<TextBlock>& blocks) {
    for (const TextBlock& block : blocks) read.origins += std::to_string(static_cast<int>(block.GetOrigin().x)) + ";";
    read.fonts = page.GetRepository().GetEntries(Core::ERK_Font).size();
    read.loaded = page.IsLoaded();
  });
  return read;
}

// A page that is not loaded is read from its text alone and stays unloaded, its resources given
// back after the read; even a parse that breaks off gives the blocks of what it built, as a load
// keeps it.
TEST_F(PageTextBlocksTest, ReadingOnceLeavesAnUnloadedPageUnloaded) {
  Page& page = ThePage();
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "the parse breaks off" : "whole");
    breakText_ = broken;
    const int parsesBefore = textParses_;
    const TextRead read = ReadOnce(page);
    EXPECT_EQ(textParses_, parsesBefore + 1);
    EXPECT_EQ(read.origins, "0;1;");
    EXPECT_EQ(read.fonts, 1u);
    EXPECT_FALSE(read.loaded);
    EXPECT_TRUE(builder_.contentWasLoaded);
    EXPECT_FALSE(page.IsLoaded());
    EXPECT_FALSE(page.AreTextBlocksBuilt());
    EXPECT_TRUE(page.GetRepository().GetEntries(Core::ERK_Font).empty());
  }
  EXPECT_TRUE(parser_.Parses().empty());
}

// A loaded page gives its own blocks; one whose content holds stored headers or footers (taken out
// of a loaded page) is loaded for them, as is a page whose support has no text parser.
TEST_F(PageTextBlocksTest, ReadingOnceLoadsWhereTheLoadedPageDiffers) {
  Page& page = ThePage();
  page.PrepareTextBlocks();
  const int calls = builder_.calls;
  TextRead read = ReadOnce(page);
  EXPECT_EQ(read.origins, "0;1;");
  EXPECT_TRUE(read.loaded);
  EXPECT_EQ(builder_.calls, calls);
  EXPECT_EQ(textParses_, 0);

  page.Unload();
  storedHeader_ = true;
  read = ReadOnce(page);
  EXPECT_EQ(textParses_, 1);
  EXPECT_TRUE(read.loaded);
  EXPECT_TRUE(page.AreTextBlocksBuilt());
  EXPECT_EQ(read.origins, "0;1;");
  EXPECT_EQ(parser_.Parses().size(), 1u);
}

TEST_F(PageTextBlocksTest, ABuilderThatRaisesOnAReadLeavesThePageAsItWas) {
  Page& page = ThePage();
  builder_.raise = true;
  EXPECT_THROW(ReadOnce(page), std::runtime_error);
  EXPECT_FALSE(page.IsLoaded());
  EXPECT_TRUE(page.GetRepository().GetEntries(Core::ERK_Font).empty());
  builder_.raise = false;
  EXPECT_EQ(ReadOnce(page).origins, "0;1;");
}

TEST_F(PageTextBlocksTest, PreparingBuildsOnceFromLoadedContentThenOnlyReportsTheEnd) {
  Page& page = ThePage();
  std::vector<float> reports;
  const auto progress = [&reports](float value) { reports.push_back(value); };
  page.PrepareTextBlocks(progress);
  EXPECT_TRUE(page.IsLoaded());
  EXPECT_TRUE(builder_.contentWasLoaded);
  EXPECT_TRUE(page.AreTextBlocksBuilt());
  EXPECT_EQ(Origins(page), "0;1;");
  EXPECT_EQ(reports, (std::vector<float>{50.0f, 100.0f}));

  reports.clear();
  page.PrepareTextBlocks(progress);
  EXPECT_EQ(builder_.calls, 1);
  EXPECT_EQ(reports, (std::vector<float>{100.0f}));
  page.PrepareTextBlocks();  // no callback
  EXPECT_EQ(builder_.calls, 1);
}

TEST_F(PageTextBlocksTest, FindingInsertingAndRemovingBlocks) {
  Page& page = ThePage();
  FakeBuilder other;
  const TextBlock extra = other.Block(7.0f);
  // Inserting builds first.
  page.InsertTextBlock(1, extra);
  EXPECT_EQ(builder_.calls, 1);
  EXPECT_EQ(Origins(page), "0;7;1;");

  struct Case {
    const char* name;
    const Core::CPhrase* phrase;
    int found;
  };
  const Core::CPhrase stranger(nullptr, Core::TextState(), Core::GraphicsStateParams());
  const Case cases[] = {
      {"the first block's phrase", builder_.phrases[0].get(), 0},
      {"the inserted block's phrase", other.phrases[0].get(), 1},
      {"the last block's phrase", builder_.phrases[1].get(), 2},
      {"a phrase no block holds gives the count", &stranger, 3},
      {"no phrase gives the count", nullptr, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(page.FindTextBlock(c.phrase), c.found);
  }

  page.InsertTextBlock(99, extra);
  EXPECT_EQ(Origins(page), "0;7;1;7;");
  page.RemoveTextBlock(0);
  EXPECT_EQ(Origins(page), "7;1;7;");
  page.RemoveTextBlock(3);
  page.RemoveTextBlock(-1);
  EXPECT_EQ(Origins(page), "7;1;7;");
  EXPECT_EQ(builder_.calls, 1);
}

TEST_F(PageTextBlocksTest, AskingForABlockThePageDoesNotHaveRaisesOutOfRange) {
  Page& page = ThePage();
  page.PrepareTextBlocks();
  ASSERT_EQ(page.GetTextBlockCount(), 2);
  const int indices[] = {2, 3, -1};
  for (int index : indices) {
    SCOPED_TRACE(index);
    EXPECT_THROW(page.GetTextBlock(index), std::out_of_range);
  }
  // Unloaded, the page has none: what was block 0 is not handed out.
  page.Unload();
  EXPECT_THROW(page.GetTextBlock(0), std::out_of_range);
  page.PrepareTextBlocks();
  EXPECT_EQ(page.GetTextBlock(1).GetOrigin().x, 1.0f);
}

TEST_F(PageTextBlocksTest, UnloadingDropsTheBlocksAndTheNextPreparationBuildsAgain) {
  Page& page = ThePage();
  page.PrepareTextBlocks();
  ASSERT_EQ(page.GetTextBlockCount(), 2);
  page.Unload();
  EXPECT_FALSE(page.AreTextBlocksBuilt());
  EXPECT_EQ(page.GetTextBlockCount(), 0);
  page.PrepareTextBlocks();
  EXPECT_EQ(builder_.calls, 2);
  EXPECT_EQ(Origins(page), "0;1;");
}

TEST_F(PageTextBlocksTest, ABuilderThatRaisesLeavesNoBlocksAndThePageNotBuilt) {
  Page& page = ThePage();
  page.PrepareTextBlocks();
  builder_.raise = true;
  // A rebuild that fails does not keep the old blocks either: they may point at split phrases.
  EXPECT_THROW(page.BuildTextBlocks(), std::runtime_error);
  EXPECT_FALSE(page.AreTextBlocksBuilt());
  EXPECT_EQ(page.GetTextBlockCount(), 0);
  EXPECT_THROW(page.InsertTextBlock(0, builder_.Block(5.0f)), std::runtime_error);
  EXPECT_EQ(page.GetTextBlockCount(), 0);

  builder_.raise = false;
  page.PrepareTextBlocks();
  EXPECT_TRUE(page.AreTextBlocksBuilt());
  EXPECT_EQ(Origins(page), "0;1;");
}

// The blocks made up to the ceiling stand for the page, loaded or read once; every read of them
// is told, until the page is built again without reaching it.
TEST_F(PageTextBlocksTest, ABuilderAtItsCeilingLeavesItsBlocksAndEachReadIsTold) {
  Page& page = ThePage();
  builder_.reachCeiling = true;
  const auto readTold = [&page](TextRead& read) {
    try {
      page.ReadTextBlocks([&](std::vector<TextBlock>& blocks) {
        for (const TextBlock& block : blocks)
          read.origins += std::to_string(static_cast<int>(block.GetOrigin().x)) + ";";
        read.loaded = page.IsLoaded();
      });
    } catch (const Core::TextBlockLimitReached& error) {
      return std::string(error.what());
    }
    return std::string("not told");
  };
  TextRead once;
  EXPECT_EQ(readTold(once), "the ceiling is reached");
  EXPECT_EQ(once.origins, "0;1;");
  EXPECT_FALSE(page.IsLoaded());
  EXPECT_TRUE(page.GetRepository().GetEntries(Core::ERK_Font).empty());

  page.PrepareTextBlocks();
  EXPECT_TRUE(page.AreTextBlocksBuilt());
  EXPECT_EQ(Origins(page), "0;1;");
  TextRead loaded;
  EXPECT_EQ(readTold(loaded), "the ceiling is reached");
  EXPECT_EQ(loaded.origins, "0;1;");
  EXPECT_TRUE(loaded.loaded);
  EXPECT_EQ(builder_.calls, 2);

  builder_.reachCeiling = false;
  page.BuildTextBlocks();
  EXPECT_EQ(ReadOnce(page).origins, "0;1;");
}

TEST(PageTextBlocksWithoutTextParserTest, ReadingOnceLoadsThePage) {
  KeloTest::ScratchFolder folder{"kelo_page_text_blocks_loaded_"};
  KeloTest::WriteFile(folder / "fixture.pdf", PageTest::FixtureBytes());
  PageTest::FakeParser parser;
  FakeBuilder builder;
  Core::PageSupport support = parser.Support();
  support.buildTextBlocks = [&builder](Core::PageElementSequence& content, std::vector<TextBlock>& blocks,
                                       const std::function<void(float)>& progress) {
    builder.Build(content, blocks, progress);
  };
  const auto document = PageTest::OpenWithPages(folder / "fixture.pdf", std::move(support));
  Page& page = PageTest::PageOf(*document, PageTest::kPlain);
  const TextRead read = ReadOnce(page);
  EXPECT_TRUE(read.loaded);
  EXPECT_EQ(read.origins, "0;1;");
  EXPECT_EQ(parser.Parses().size(), 1u);
}

TEST(PageTextBlocksWithoutBuilderTest, APageWithoutBuilderHasNoBlocksOnceBuilt) {
  KeloTest::ScratchFolder folder{"kelo_page_text_blocks_none_"};
  KeloTest::WriteFile(folder / "fixture.pdf", PageTest::FixtureBytes());
  const auto document = PageTest::OpenWithPages(folder / "fixture.pdf");
  Page& page = PageTest::PageOf(*document, PageTest::kPlain);
  page.PrepareTextBlocks();
  EXPECT_TRUE(page.AreTextBlocksBuilt());
  EXPECT_EQ(page.GetTextBlockCount(), 0);
}

}  // namespace
}  // namespace page_text_blocks_test
