// Page element extraction over real page content: paint indices, groups and what they become
// with the picture and vector limits of the structured converters.

#include "main/convert/preprocessing/classify/page_element_extractor.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/analysis/tables/table.h"
#include "core/content/elements/pe_subpath.h"
#include "core/content/elements/vector_image.h"
#include "core/engine/engine_services.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "main/convert/page_data.h"
#include "main/convert/preprocessing/classify/extractor.h"
#include "main/convert/preprocessing/classify/extractor_set.h"
#include "main/convert/preprocessing/classify/simple_element_extractor.h"
#include "main/convert/preprocessing/text/colontitle_items.h"
#include "main/convert/tests/converter_fixtures.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace page_element_extractor_test {
namespace {

using Converter::Preprocessing::ElementKind;
using Converter::Preprocessing::ElementMap;
using Converter::Preprocessing::PageElementExtractor;

// As the structured converters finish a page: up to 10 neighbouring pictures one by one, up to
// 100 neighbouring vector graphics one by one.
class Extractor : public PageElementExtractor {
 protected:
  void FinishPage() override {
    ProcessGroups(pictureGroups_, 10, [this](const ElementMap& g) { HandlePictureGroup(g); });
    ProcessGroups(vectorGroups_, 100, [this](const ElementMap& g) { HandleVectorGroup(g); });
  }
};

std::string Image(float x, float y, float size = 20) {
  std::ostringstream out;
  out << "q " << size << " 0 0 " << size << " " << x << " " << y
      << " cm BI /W 1 /H 1 /BPC 8 /CS /G /F /AHx ID 80> EI Q\n";
  return out.str();
}

std::string Row(int count, float step) {
  std::string content;
  for (int i = 0; i < count; ++i) content += Image(10 + i * step, 100);
  return content;
}

// A filled path of `items` path items.
std::string Path(int items) {
  std::string content = "10 300 m\n";
  for (int i = 1; i < items; ++i) content += std::to_string(10 + i % 50) + " " + std::to_string(300 + i % 7) + " l\n";
  return content + "f\n";
}

std::string Keys(const ElementMap& map) {
  std::string out;
  for (const auto& entry : map) out += (out.empty() ? "" : ",") + std::to_string(entry.first);
  return out;
}

// The result as "phrases 0,1 raster 2 vector 3 complex 4(11) shadings tables 5 | 2 picture and 1
// vector groups".
std::string Summary(const Extractor& extractor) {
  const auto& r = extractor.GetResult();
  // The phrase map is ordered by address: its indices are listed sorted.
  std::set<int> phraseIndices;
  for (const auto& entry : r.phrases) phraseIndices.insert(entry.second);
  std::string phrases;
  for (int index : phraseIndices) phrases += (phrases.empty() ? "" : ",") + std::to_string(index);
  std::string complex;
  for (const auto& [first, group] : r.complexGroups) {
    complex += (complex.empty() ? "" : ",") + std::to_string(first) + "(" + std::to_string(group.elements.size()) + ")";
  }
  std::string tables;
  for (const auto& entry : r.tables) tables += (tables.empty() ? "" : ",") + std::to_string(entry.first);
  return "phrases " + phrases + " raster " + Keys(r.rasterImages) + " vector " + Keys(r.vectorImages) + " complex " +
         complex + " tables " + tables + " | " + std::to_string(extractor.GetPictureGroups().size()) + " picture and " +
         std::to_string(extractor.GetVectorGroups().size()) + " vector groups";
}

class PageElementExtractorTest : public ::testing::Test {
 protected:
  // Extracts the only page of a document drawing `content`; `tables` picks table elements among
  // the page's collected elements (by position) and the key among them.
  std::string Extract(const std::string& content, const std::vector<std::size_t>& table = {}, std::size_t key = 0) {
    document_ = ConverterFixtures::Open(ConverterFixtures::WritePages(folder_ / "page.pdf", {content}));
    auto& page = static_cast<Core::Page&>(*document_->GetPage(0));
    page.Load();
    data_ = {};
    data_.page = &page;
    Converter::CollectPageElements(page, data_.elements);
    if (!table.empty()) {
      auto found = std::make_shared<Converter::PageTable>();
      for (std::size_t i : table) found->elements.insert(data_.elements.at(i));
      found->key = data_.elements.at(key);
      data_.tables.push_back(found);
    }
    extractor_.ExtractPage(data_);
    return Summary(extractor_);
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  Converter::PageData data_;
  Extractor extractor_;
};

TEST_F(PageElementExtractorTest, ElementsGoWhereTheirKindAndNeighboursSay) {
  const std::string text = "BT /F1 12 Tf 10 10 Td (A) Tj (B) Tj ET\n";
  const struct {
    const char* what;
    std::string content;
    std::string summary;
  } cases[] = {
      {"an empty page", "", "phrases  raster  vector  complex  tables  | 1 picture and 1 vector groups"},
      {"phrases in paint order", text, "phrases 0,1 raster  vector  complex  tables  | 1 picture and 1 vector groups"},
      {"an image clipped away takes no index", "q 300 300 10 10 re W n " + Image(10, 10) + "Q\n" + Image(50, 50),
       "phrases  raster 0 vector  complex  tables  | 1 picture and 1 vector groups"},
      {"eleven overlapping images are one picture", Row(11, 2),
       "phrases  raster  vector  complex 0(11) tables  | 1 picture and 1 vector groups"},
      {"eleven images apart stay apart", Row(11, 26),
       "phrases  raster 0,1,2,3,4,5,6,7,8,9,10 vector  complex  tables  | 1 picture and 1 vector groups"},
      {"ten overlapping images stay apart", Row(10, 2),
       "phrases  raster 0,1,2,3,4,5,6,7,8,9 vector  complex  tables  | 1 picture and 1 vector groups"},
      {"text between two pictures parts their groups", Image(10, 10) + text + Image(10, 10),
       "phrases 1,2 raster 0,3 vector  complex  tables  | 2 picture and 1 vector groups"},
      {"a path of 1001 items is a picture that is written as a vector", Path(1001),
       "phrases  raster  vector 0 complex  tables  | 1 picture and 1 vector groups"},
      {"a path of 1000 items is a simple vector", Path(1000),
       "phrases  raster  vector 0 complex  tables  | 1 picture and 1 vector groups"},
      {"a clipped path is a complex picture of its own", "q 0 0 50 50 re W n 10 10 30 30 re f Q\n" + Image(10, 10),
       "phrases  raster 1 vector  complex 0(1) tables  | 1 picture and 1 vector groups"},
      {"a picture between two vectors parts them", "0 0 5 5 re f\n" + Image(100, 100) + "0 0 5 5 re f\n",
       "phrases  raster 1 vector 0,2 complex  tables  | 1 picture and 2 vector groups"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Extract(c.content), c.summary);
  }
}

TEST_F(PageElementExtractorTest, PathItemsAreCountedAsTheFixtureMeans) {
  for (int items : {1000, 1001}) {
    Extract(Path(items));
    const auto& vector = static_cast<const Core::VectorImage&>(*data_.elements.at(0));
    EXPECT_EQ(vector.GetPath()->GetCount(), static_cast<std::size_t>(items));
    EXPECT_EQ(PageElementExtractor::IsComplexVectorImage(vector), items > 1000);
  }
}

TEST_F(PageElementExtractorTest, ATablesElementsAreSwallowedAndItsKeyRecordsIt) {
  const std::string content = "0 0 5 5 re f\n0 10 5 5 re f\n0 20 5 5 re f\n" + Image(100, 100);
  EXPECT_EQ(Extract(content, {0, 1}, 1),
            "phrases  raster 3 vector 2 complex  tables 1 | 1 picture and 1 vector groups");
}

TEST_F(PageElementExtractorTest, AnEmptyHandlerIsRefused) {
  Extract("");
  EXPECT_THROW(extractor_.ProcessGroups({ElementMap{}}, 10, {}), std::bad_function_call);
}

TEST_F(PageElementExtractorTest, TheSimpleListsKeepKindsAndOrder) {
  Extract("/P <</MCID 0>> BDC 0 0 5 5 re f EMC /X MP BT /F1 12 Tf (A) Tj (B) Tj ET\n" + Image(1, 1));
  const auto lists = Converter::SimpleElementExtractor::ExtractElements(*data_.page);
  EXPECT_EQ(lists->vectorImages.size(), 1u);
  EXPECT_EQ(lists->textObjects.size(), 1u);
  EXPECT_EQ(lists->phrases.size(), 2u);
  EXPECT_EQ(lists->inlineImages.size(), 1u);
  EXPECT_TRUE(lists->rasterImages.empty());
  EXPECT_TRUE(lists->shadingImages.empty());
  ASSERT_EQ(lists->all.size(), 4u);
  EXPECT_EQ(lists->all[0]->GetKind(), Core::EPEK_VectorImage);
  EXPECT_EQ(lists->all[1]->GetKind(), Core::EPEK_Phrase);
  EXPECT_EQ(lists->all[3]->GetKind(), Core::EPEK_InlineImage);
}

TEST_F(PageElementExtractorTest, TheSetMakesObjectsInPaintOrder) {
  Extract("0 0 5 5 re f\n" + Row(11, 2) + "BT /F1 12 Tf (A) Tj ET\n" + Image(300, 300) + "0 0 5 5 re f\n");
  Converter::Preprocessing::ExtractorSet<std::string> set;
  set.elements = std::make_shared<Extractor>();
  const auto named = [](const char* kind) {
    return [kind](const Core::GraphicsObject&) { return std::make_shared<std::string>(kind); };
  };
  set.Register<ElementKind::RasterImage>(named("picture"));
  set.Register<ElementKind::VectorImage>(named("vector"));
  set.Register<ElementKind::ComplexGroup>([](const Converter::Preprocessing::ElementGroup& g) {
    return std::make_shared<std::string>("group of " + std::to_string(g.elements.size()));
  });
  std::string order;
  for (const auto& [index, object] : set.ExtractObjects(data_)) order += std::to_string(index) + " " + *object + "; ";
  EXPECT_EQ(order, "0 vector; 1 group of 11; 13 picture; 14 vector; ");
}

TEST_F(PageElementExtractorTest, ThePageObjectBuilderKeepsTheFirstObjectOfAPaintIndex) {
  Extract("0 0 5 5 re f\n" + Row(11, 2) + "BT /F1 12 Tf (A) Tj ET\n" + Image(300, 300) + "0 0 5 5 re f\n");
  using Builder = Converter::Preprocessing::Extractor<std::string>;
  const auto named = [](const char* kind) {
    return [kind](const Core::GraphicsObject&, const Math::Matrix&) { return std::make_shared<std::string>(kind); };
  };
  Builder::Steps steps;
  steps.Register<ElementKind::RasterImage>(named("picture"));
  steps.Register<ElementKind::VectorImage>(named("vector"));
  steps.Register<ElementKind::ComplexGroup>([](const Converter::Preprocessing::ElementGroup& g, const Math::Matrix&) {
    return std::make_shared<std::string>("group of " + std::to_string(g.elements.size()));
  });
  steps.Register<ElementKind::Table>(
      [](Core::Item&, const Math::Matrix&, int, const Converter::Preprocessing::LinkRecords&) {
        return std::make_shared<std::string>("table");
      });
  const Builder builder(0.0352777f, std::make_shared<Extractor>(), steps);
  // A table found at the picture's paint index is made first and keeps its place.
  const auto table = std::make_shared<Core::Table>(Math::Point(0, 0));
  const std::vector<Core::PageTableResult> tables = {{table, 50}, {table, 13}};
  std::string order;
  for (const auto& object : builder.ExtractPageObjects(data_, tables, Math::Matrix(), 0)) order += *object + "; ";
  EXPECT_EQ(order, "vector; group of 11; table; vector; table; ");
  // Without a page element extractor nothing is made.
  EXPECT_TRUE(Builder(1, nullptr, steps).ExtractPageObjects(data_, tables, Math::Matrix(), 0).empty());
}

// Objects of every kind made under one paint index: the one kept is of the earliest kind that has
// a step, in ElementKind's order.
TEST_F(PageElementExtractorTest, UnderOnePaintIndexTheEarliestKindWithAStepIsKept) {
  // The page's text blocks first, then its elements, as a converter reads a page.
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(
      ConverterFixtures::WritePages(folder_ / "kinds.pdf", {"BT /F1 12 Tf 10 10 Td (A) Tj ET\n" + Image(300, 300)})));
  auto& page = static_cast<Core::Page&>(*document.GetPage(0));
  page.Load();
  page.PrepareTextBlocks();
  Core::Page::ContentLock lock(page);
  Converter::PageData data;
  data.page = &page;
  Converter::CollectPageElements(page, data.elements);
  Extractor extractor;
  extractor.ExtractPage(data);
  const Converter::Preprocessing::ExtractedElements& found = extractor.GetResult();
  ASSERT_EQ(found.phrases.size(), 1u);
  ASSERT_EQ(found.rasterImages.size(), 1u);
  std::vector<Converter::TextBlockEntry> blocks;
  for (int i = 0; i < page.GetTextBlockCount(); ++i) blocks.push_back({&page.GetTextBlock(i), {}});
  ASSERT_FALSE(blocks.empty());
  // The phrase, the picture in each single-element kind and a group of it, all at index 0, and a
  // table that the detection keys at 0.
  const Core::GraphicsObject* picture = found.rasterImages.begin()->second;
  Converter::Preprocessing::ExtractedElements all;
  all.phrases = {{found.phrases.begin()->first, 0}};
  all.rasterImages = {{0, picture}};
  all.vectorImages = {{0, picture}};
  all.shadings = {{0, picture}};
  all.complexGroups[0].elements = {{0, picture}};
  const std::vector<Core::PageTableResult> tables = {{std::make_shared<Core::Table>(Math::Point(0, 0)), 0}};

  using Builder = Converter::Preprocessing::Extractor<std::string>;
  const auto made = [](const char* name) { return std::make_shared<std::string>(name); };
  // Registers the steps of `from` and of every kind after it.
  const auto stepsFrom = [&](ElementKind from) {
    Builder::Steps steps;
    const auto at = [from](ElementKind kind) { return static_cast<int>(kind) >= static_cast<int>(from); };
    if (at(ElementKind::Text))
      steps.Register<ElementKind::Text>([&](const auto&, const auto&, int, const auto&) { return made("text"); });
    if (at(ElementKind::Table))
      steps.Register<ElementKind::Table>([&](Core::Item&, const auto&, int, const auto&) { return made("table"); });
    if (at(ElementKind::RasterImage))
      steps.Register<ElementKind::RasterImage>([&](const auto&, const auto&) { return made("picture"); });
    if (at(ElementKind::ComplexGroup))
      steps.Register<ElementKind::ComplexGroup>([&](const auto&, const auto&) { return made("group"); });
    if (at(ElementKind::VectorImage))
      steps.Register<ElementKind::VectorImage>([&](const auto&, const auto&) { return made("vector"); });
    if (at(ElementKind::Shading))
      steps.Register<ElementKind::Shading>([&](const auto&, const auto&) { return made("shading"); });
    return steps;
  };
  const std::pair<ElementKind, const char*> cases[] = {
      {ElementKind::Text, "text"},          {ElementKind::Table, "table"},        {ElementKind::RasterImage, "picture"},
      {ElementKind::ComplexGroup, "group"}, {ElementKind::VectorImage, "vector"}, {ElementKind::Shading, "shading"},
  };
  for (const auto& [from, kept] : cases) {
    const Builder builder(1, nullptr, stepsFrom(from));
    std::string objects;
    for (const auto& object : builder.BuildObjects(all, blocks, tables, Math::Matrix(), 0)) objects += *object + ";";
    EXPECT_EQ(objects, std::string(kept) + ";") << kept;
  }
}

TEST_F(PageElementExtractorTest, APageShowsTheItemsForAllPagesAndForItsParity) {
  const auto path = ConverterFixtures::WritePages(folder_ / "two.pdf", {"", ""});
  EXPECT_TRUE(Converter::Preprocessing::CollectColontitleItems(*ConverterFixtures::Open(path), 0).empty());
  auto document = ConverterFixtures::Open(path, true);
  auto* manager = Core::CoreColontitleMng::Of(*document);
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(Converter::Preprocessing::CollectColontitleItems(*document, 0).empty());
  for (std::int32_t kind : {Core::AllPages, Core::EvenPages, Core::OddPages}) {
    manager->InsertItem(manager->CreateItem(kind), manager->GetItems().size());
  }
  const std::pair<int, std::vector<std::int32_t>> cases[] = {{0, {1, 3}}, {1, {1, 2}}, {4, {1, 3}}};
  for (const auto& [index, kinds] : cases) {
    std::vector<std::int32_t> found;
    for (const auto& item : Converter::Preprocessing::CollectColontitleItems(*document, index)) {
      EXPECT_EQ(item.page, &item.item->GetColontitlePage());
      found.push_back(item.item->GetKind());
    }
    EXPECT_EQ(found, kinds) << index;
  }
}

}  // namespace
}  // namespace page_element_extractor_test
