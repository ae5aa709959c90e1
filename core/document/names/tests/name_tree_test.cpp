/*
 * Checks that name trees are read into one flat map and written back as a single leaf. The first
 * tests use small object graphs in a memory store; the later ones let qpdf list the trees of
 * sample files and of files saved here. Two orders matter throughout: the map and its listing
 * follow character values, while written keys follow their encoded bytes. Write answers only a
 * reference, so a test fetches the leaf from the store by its number.
 */
#include "core/document/names/name_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/names/names_dictionary.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "testing/memory_object_store.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_object_source.h"
#include "testing/qpdf_report.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace name_tree_test {
namespace {

using namespace Core;
using KeloTest::Json;
using KeloTest::MemoryObjectStore;

// A text that does not parse is reported but still returned as null.
std::unique_ptr<PDFObject> Parse(std::string_view text) {
  auto object = KeloTest::ParsePdfObject(text);
  EXPECT_NE(object, nullptr) << text;
  return object;
}

std::string Text(const PDFObject& object) {
  CMemory_Output_Buffer out;
  object.Clone()->Save(out);
  return out.GetString();
}

// The tree's entries as "name=value" in map order.
std::vector<std::string> Listing(const NameTree& tree) {
  std::vector<std::string> listing;
  for (const auto& [name, value] : tree.GetEntries()) {
    // The mark stands for an empty pointer; a stored null object is listed as null instead.
    listing.push_back(Common::WideToUtf8(name) + "=" + (value ? Text(*value) : "<none>"));
  }
  return listing;
}

// Leaves are met in the order 4, 5, 3, which gives apple, cherry, banana, date, elder; the map
// then sorts banana before cherry. Kids and Names appear both directly and by reference, since
// each may be indirect. Limits are not used for reading.
TEST(NameTreeTest, TwoLevelTreeWithKidsIsReadFlatAndWrittenFlat) {
  MemoryObjectStore store;
  store.Put(1, Parse("<< /Kids [2 0 R 3 0 R] >>"));
  store.Put(2, Parse("<< /Kids 8 0 R /Limits [(apple) (date)] >>"));
  store.Put(8, Parse("[4 0 R 5 0 R]"));
  store.Put(4, Parse("<< /Names [(apple) 10 0 R (cherry) 11 0 R] /Limits [(apple) (cherry)] >>"));
  store.Put(5, Parse("<< /Names 6 0 R >>"));
  store.Put(6, Parse("[(banana) 12 0 R (date) [20 0 R /Fit]]"));
  // Names wins over Kids in one node: kid 7 is never read.
  store.Put(3, Parse("<< /Names [(elder) 13 0 R] /Kids [7 0 R] >>"));
  store.Put(7, Parse("<< /Names [(zzz) 14 0 R] >>"));

  NameTree tree;
  const PDFObjectReference root(1, 0);
  tree.Load(&root, &store);
  const std::vector<std::string> expected = {"apple=10 0 R", "banana=12 0 R", "cherry=11 0 R", "date=[20 0 R /Fit]",
                                             "elder=13 0 R"};
  EXPECT_EQ(Listing(tree), expected);
  ASSERT_NE(tree.Find(L"banana"), nullptr);
  EXPECT_EQ(Text(*tree.Find(L"banana")), "12 0 R");
  // Object 7 hangs below a node that has Names, so its entry must not turn up.
  EXPECT_EQ(tree.Find(L"zzz"), nullptr);

  // A second store shows that writing needs nothing from the first one: the values are cloned as
  // references, and objects 10 to 13 and 20 need not exist here.
  MemoryObjectStore written(nullptr, 30);
  const auto leaf = tree.Write(written);
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(Text(*written.Get(leaf->GetNumber())),
            "<</Names[(apple) 10 0 R (banana) 12 0 R (cherry) 11 0 R (date) [20 0 R /Fit] (elder) 13 0 R]>>");
}

// Each case is one node given directly. Reading moves on two elements at a time, so a skipped key
// takes its value with it and the pairs stay aligned. In the third case the pairs are 5 with 1,
// (b) with 2, 9 0 R with 3, 8 0 R with 4 and /n with 5, and only the second and fourth have string
// keys.
TEST(NameTreeTest, NamesArraysAreReadPairByPair) {
  MemoryObjectStore store;
  // Object 9 exists but is of no use as a key, a Names array or a Kids array. Where a node has it
  // as Names, the Kids beside it are still ignored.
  store.Put(9, Parse("/NotAString"));
  store.Put(8, Parse("(byref)"));
  struct Case {
    const char* node;
    std::vector<std::string> listing;
  };
  const Case cases[] = {
      // An odd count: the last name gets the null object.
      {"<< /Names [(a) 1 (b) 2 (c)] >>", {"a=1", "b=2", "c=null"}},
      // A later duplicate replaces the earlier value.
      {"<< /Names [(a) 1 (a) 2] >>", {"a=2"}},
      // Keys that are no strings are skipped with their values; a reference to a string counts.
      {"<< /Names [5 1 (b) 2 9 0 R 3 8 0 R 4 /n 5] >>", {"b=2", "byref=4"}},
      // Hexadecimal and UTF-16 keys are decoded.
      {"<< /Names [<FEFF0041> 1 <6869> 2] >>", {"A=1", "hi=2"}},
      // Nodes that lead nowhere.
      {"<< /Names 9 0 R /Kids [1 0 R] >>", {}},
      {"<< /Kids 9 0 R >>", {}},
      {"<< /Kids [5 9 0 R 99 0 R] >>", {}},
      {"<< /Limits [(a) (b)] >>", {}},
      {"[(a) 1]", {}},
  };
  for (const auto& c : cases) {
    NameTree tree;
    const auto node = Parse(c.node);
    tree.Load(node.get(), &store);
    EXPECT_EQ(Listing(tree), c.listing) << c.node;
  }
}

// The values number the names in the order they were set, so the expected list shows how sorting
// moves them. U+0141 is the greater character but is encoded as 95, so its value 4 comes before
// the 3 of E9. U+1F600 likewise comes before U+FFFD, because its first UTF-16 byte after the mark
// is D8 and not FF. Strings compare as unsigned bytes, which puts 95 and E9 after the ASCII keys.
TEST(NameTreeTest, WrittenKeysAreTextStringsInByteOrder) {
  NameTree tree;
  tree.Set(L"b", std::make_shared<PDFObjectInt>(2));
  tree.Set(L"a", std::make_shared<PDFObjectInt>(1));
  tree.Set(L"\xE9", std::make_shared<PDFObjectInt>(3));  // PDFDocEncoding E9
  tree.Set(L"\x0141", std::make_shared<PDFObjectInt>(4));  // PDFDocEncoding 95
  tree.Set(L"\x4E2D", std::make_shared<PDFObjectInt>(5));  // FE FF 4E 2D
  tree.Set(L"\U0001F600", std::make_shared<PDFObjectInt>(6));  // FE FF D8 3D DE 00
  tree.Set(L"\xFFFD", std::make_shared<PDFObjectInt>(7));  // FE FF FF FD
  // Set on a name already present replaces its value, so a is written once, with 10.
  tree.Set(L"a", std::make_shared<PDFObjectInt>(10));  // replaces

  MemoryObjectStore store;
  const auto leaf = tree.Write(store);
  ASSERT_NE(leaf, nullptr);
  const auto& names = static_cast<const PDFObjectArray&>(
      *static_cast<const PDFObjectDictionary*>(store.Get(leaf->GetNumber()))->Get("Names"));
  std::vector<std::string> keys;
  std::vector<std::int64_t> values;
  for (std::size_t i = 0; i + 1 < names.Size(); i += 2) {
    ASSERT_EQ(names.Get(i)->GetType(), EPOT_Literal);
    keys.push_back(static_cast<const PDFObjectString*>(names.Get(i))->GetBytes());
    values.push_back(names.Get(i + 1)->AsNumber(nullptr).AsInteger());
  }
  // The length 6 is given because the key ends in a zero byte, at which a plain C string would
  // stop.
  const std::vector<std::string> expectedKeys = {
      "a", "b", "\x95", "\xE9", "\xFE\xFF\x4E\x2D", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xFE\xFF\xFF\xFD"};
  EXPECT_EQ(keys, expectedKeys);
  EXPECT_EQ(values, (std::vector<std::int64_t>{10, 2, 4, 3, 5, 6, 7}));

  // A key given as FE FF 00 41 comes back as the plain literal (A).
  NameTree single;
  const auto node = Parse("<< /Names [<FEFF0041> 1] >>");
  // No file is needed, as nothing in this node is a reference.
  single.Load(node.get(), nullptr);
  const auto reference = single.Write(store);
  EXPECT_EQ(Text(*store.Get(reference->GetNumber())), "<</Names[(A) 1]>>");

  EXPECT_EQ(NameTree().Write(store), nullptr);
}

// Covers a loop over two nodes (1 and 2), a node that is its own kid (4), and a loop closed by a
// Kids array (5). From 6 the reader has 6 and 5 on its path; the direct dictionary inside the
// array names 5 again, which must be found although no node is repeated by reference.
TEST(NameTreeTest, KidsThatLeadBackToAnAncestorFail) {
  MemoryObjectStore store;
  store.Put(1, Parse("<< /Kids [2 0 R] >>"));
  store.Put(2, Parse("<< /Kids [3 0 R 1 0 R] >>"));
  store.Put(3, Parse("<< /Names [(partial) 1] >>"));
  store.Put(4, Parse("<< /Kids [4 0 R] >>"));
  store.Put(5, Parse("[<< /Kids 5 0 R >>]"));  // a loop through a Kids array with no node reference
  store.Put(6, Parse("<< /Kids 5 0 R >>"));

  // Object 5 is no start of its own: it is an array, and a root that is not a dictionary is
  // skipped without failure.
  for (const int root : {1, 2, 4, 6}) {
    NameTree tree;
    tree.Set(L"kept", std::make_shared<PDFObjectInt>(1));
    const PDFObjectReference reference(root, 0);
    try {
      tree.Load(&reference, &store);
      ADD_FAILURE() << "no failure for the loop from " << root;
    } catch (const CDocument_Exception& e) {
      EXPECT_EQ(e.GetErrorCode(), 22);
    }
    // From roots 1 and 2 the leaf with (partial) has been read before the loop is met. It must not
    // appear, because Load gathers entries in a map of its own and merges them only after the
    // whole walk succeeds.
    EXPECT_EQ(Listing(tree), std::vector<std::string>{"kept=1"}) << root;
  }
}

TEST(NameTreeTest, SharedAndDeeplyNestedKidsAreReadOnce) {
  // Every node lists the next one twice: 40 levels would be 2^40 visits if shared nodes were
  // read again.
  MemoryObjectStore shared;
  for (int level = 1; level <= 40; ++level) {
    shared.Put(level,
               Parse("<< /Kids [" + std::to_string(level + 1) + " 0 R " + std::to_string(level + 1) + " 0 R] >>"));
  }
  shared.Put(41, Parse("<< /Names [(leaf) 1] >>"));
  NameTree tree;
  const PDFObjectReference root(1, 0);
  tree.Load(&root, &shared);
  EXPECT_EQ(Listing(tree), std::vector<std::string>{"leaf=1"});
  // The second mention of a node is dropped before it is resolved, so the 41 nodes take one load
  // each; 200 leaves room without hiding repeated reading.
  EXPECT_LT(shared.GetLoadCount(), 200);

  // A chain far deeper than any stack would allow for recursion.
  MemoryObjectStore deep;
  // Each level takes an entry in the reader's own list of frames on the heap, so the depth costs
  // memory but no call stack.
  constexpr int kDepth = 200000;
  for (int level = 1; level < kDepth; ++level)
    deep.Put(level, Parse("<< /Kids [" + std::to_string(level + 1) + " 0 R] >>"));
  deep.Put(kDepth, Parse("<< /Names [(bottom) 2] >>"));
  NameTree deepTree;
  // The root reference is only a number pair, so 1 0 R serves both stores.
  deepTree.Load(&root, &deep);
  EXPECT_EQ(Listing(deepTree), std::vector<std::string>{"bottom=2"});
}

// Each tree holds one entry with its own value, so a tree loaded under the wrong key would show.
// ENT_Ap is not among the known keys: it is not loaded and must be missing from the written
// dictionary.
TEST(NamesDictionaryTest, ReadsAndWritesEveryTreeUnderTheStandardKeys) {
  MemoryObjectStore store(nullptr, 50);
  const auto names = Parse(
      "<< /Dests << /Names [(d) 1] >> /AP << /Names [(ap) 2] >> /JavaScript << /Names [(js) 3] >>"
      " /Pages << /Names [(p) 4] >> /Templates << /Names [(t) 5] >> /IDS << /Names [<0102> 6] >>"
      " /URLS << /Names [(u) 7] >> /EmbeddedFiles << /Names [(e) 8] >>"
      " /AlternatePresentations << /Names [(alt) 9] >> /Renditions << /Names [(r) 10] >>"
      " /ENT_Ap << /Names [(old) 11] >> >>");
  NamesDictionary dictionary(&store);
  dictionary.Load(static_cast<const PDFObjectDictionary&>(*names));
  EXPECT_EQ(Listing(dictionary.GetDests()), std::vector<std::string>{"d=1"});
  EXPECT_EQ(Listing(dictionary.GetTree(NamesDictionary::kAppearances)), std::vector<std::string>{"ap=2"});
  EXPECT_EQ(Listing(dictionary.GetTree(NamesDictionary::kUrls)), std::vector<std::string>{"u=7"});
  EXPECT_EQ(Listing(dictionary.GetEmbeddedFiles()), std::vector<std::string>{"e=8"});

  const auto written = dictionary.Write();
  ASSERT_NE(written, nullptr);
  const auto* result = static_cast<const PDFObjectDictionary*>(store.Get(written->GetNumber()));
  std::vector<std::string> keys;
  // The dictionary gives its keys in sorted order, not in the order in which the trees were set.
  for (const auto& [key, value] : *result) {
    keys.push_back(key);
    const auto* leaf = static_cast<const PDFObjectDictionary*>(store.Get(value->ExpectReference().GetNumber()));
    ASSERT_NE(leaf, nullptr) << key;
    // One key means that the leaf holds Names alone, without Kids or Limits.
    EXPECT_EQ(leaf->Size(), 1u) << key;
  }
  const std::vector<std::string> expectedKeys = {"AP",        "AlternatePresentations",
                                                 "Dests",     "EmbeddedFiles",
                                                 "IDS",       "JavaScript",
                                                 "Pages",     "Renditions",
                                                 "Templates", "URLS"};
  EXPECT_EQ(keys, expectedKeys);

  // Emptied trees write nothing at all.
  MemoryObjectStore emptyStore;
  NamesDictionary empty(&emptyStore);
  // The parsed dictionary lives only to the end of this statement. That is enough, since loading
  // clones the values it keeps.
  empty.Load(static_cast<const PDFObjectDictionary&>(*Parse("<< /Dests << /Names [] >> >>")));
  EXPECT_EQ(empty.Write(), nullptr);
  // Not even an empty leaf may be left behind in the store, since nothing would refer to it.
  EXPECT_EQ(emptyStore.GetAddedCount(), 0);
}

// Lets qpdf read a tree written here, with names that need both text encodings.
TEST(NameTreeOracleTest, WrittenTreesAreReadByQpdf) {
  KELO_REQUIRE_TOOL("qpdf");
  // Names and their values; "\xE9t\xE9" comes before "\x0141\xF3d" by characters, after it by
  // PDFDocEncoding bytes (E9 and 95).
  const std::wstring names[] = {L"zeta",         L"Alpha",     L"\xE9t\xE9", L"\x0141\xF3\x64", L"\x0141\xF3\x64\x017A",
                                L"\x4E2D\x6587", L"\U0001F600"};
  MemoryObjectStore store;
  NamesDictionary dictionary(&store);
  int value = 0;
  // The values count from 1 in the order of the array above, which links each name to its place in
  // the expected list.
  for (const auto& name : names) dictionary.GetDests().Set(name, std::make_shared<PDFObjectInt>(++value));
  KeloTest::ScratchFolder folder;
  const auto path = folder / "names.pdf";
  // The reference that Write returns is a temporary that lasts until this whole call is done, so
  // its raw pointer is still valid while the document is built.
  KeloTest::WriteFile(path, store.WriteNamesDocument(dictionary.Write().get()));
  ASSERT_TRUE(KeloTest::QpdfCheck(path));

  const KeloTest::QpdfReport report(path);
  ASSERT_TRUE(report.Ok());
  const Json& dests = report.Resolve(report.Resolve(report.Catalog().at("/Names")).at("/Dests"));
  EXPECT_FALSE(dests.contains("/Kids"));
  // Keys in the order of their bytes, as qpdf shows them: PDFDocEncoding beyond ASCII as bytes,
  // then the UTF-16 keys (FE FF first), one of them needed for the z with acute accent.
  const std::vector<std::pair<std::string, Json>> expected = {{"u:Alpha", 2},
                                                              {"u:zeta", 1},
                                                              {"b:95f364", 4},
                                                              {"b:e974e9", 3},
                                                              {"u:\xC5\x81\xC3\xB3"
                                                               "d\xC5\xBA",
                                                               5},
                                                              {"u:\xE4\xB8\xAD\xE6\x96\x87", 6},
                                                              {"u:\xF0\x9F\x98\x80", 7}};
  // The values come out as 2, 1, 4, 3, 5, 6, 7. Alpha (41) precedes zeta (7A), and 95 F3 64
  // precedes E9 74 E9. The name with value 5 starts with the same letters as the one with value 4,
  // but its last letter forces UTF-16, so all of it is encoded anew and sorts behind the one-byte
  // keys.
  EXPECT_EQ(report.NameTreeEntries(dests), expected);
}

// A real file's name tree, read flat as qpdf lists its leaves, then written flat into a new file
// in which qpdf finds the same names in the same order with the same values.
void CheckSampleTree(const std::string& sample, NamesDictionary::Tree which) {
  const std::string pdf = KeloTest::SamplePath(sample);
  KELO_REQUIRE_FILE(pdf);
  KELO_REQUIRE_TOOL("qpdf");
  const KeloTest::QpdfReport original(pdf);
  // A failed ASSERT leaves only this function, and gtest allows it here because the function
  // returns void.
  ASSERT_TRUE(original.Ok());
  // qpdf writes dictionary keys with their slash, so Dests is looked up as /Dests.
  const std::string key = "/" + std::string(NamesDictionary::KeyOf(which));
  const Json& originalNames = original.Resolve(original.Catalog().at("/Names"));
  // Keys qpdf reads as text (the samples' names are ASCII), ordered and deduplicated as a flat tree.
  std::map<std::wstring, Json> expected;
  for (const auto& [name, item] : original.NameTreeEntries(originalNames.at(key))) {
    ASSERT_TRUE(name.starts_with("u:")) << name;
    // Assigning lets a later duplicate win, the same rule that loading follows.
    expected[Common::Utf8ToWide(name.substr(2))] = item;
  }
  ASSERT_FALSE(expected.empty());

  KeloTest::QpdfObjectSource source(pdf);
  const PDFObject* catalog = source.Load(original.RootNumber());
  ASSERT_NE(catalog, nullptr);
  const PDFObject* namesObject = static_cast<const PDFObjectDictionary&>(*catalog).Get("Names")->Resolve(&source);
  ASSERT_EQ(namesObject->GetType(), EPOT_Dictionary);
  // The store reaches the sample's objects through the source and numbers its new ones above the
  // highest in use, so a written leaf cannot take the place of an object that the values still
  // refer to.
  MemoryObjectStore store(&source, original.MaxObjectId() + 1);
  NamesDictionary names(&store);
  names.Load(static_cast<const PDFObjectDictionary&>(*namesObject));

  // Both lists are filled from maps keyed by the wide name, so they have the same order and can be
  // compared as a whole.
  std::vector<std::pair<std::string, Json>> expectedList, readList;
  for (const auto& [name, item] : expected) expectedList.emplace_back("u:" + Common::WideToUtf8(name), item);
  for (const auto& [name, item] : names.GetTree(which).GetEntries()) {
    readList.emplace_back("u:" + Common::WideToUtf8(name), KeloTest::ToQpdfJson(*item));
  }
  EXPECT_EQ(readList, expectedList);

  // Leaves only the tree under test, so the saved Names dictionary has a single key.
  for (std::size_t i = 0; i < NamesDictionary::kTreeCount; ++i) {
    if (i != which) names.GetTree(static_cast<NamesDictionary::Tree>(i)).Clear();
  }
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "saved.pdf";
  KeloTest::WriteFile(saved, store.WriteNamesDocument(names.Write().get()));
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::QpdfReport report(saved);
  ASSERT_TRUE(report.Ok());
  const Json& tree = report.Resolve(report.Resolve(report.Catalog().at("/Names")).at(key));
  EXPECT_FALSE(tree.contains("/Kids"));
  // The written order is by bytes and the expected one by characters; for ASCII names the two are
  // the same.
  EXPECT_EQ(report.NameTreeEntries(tree), expectedList);
}

TEST(NameTreeOracleTest, SampleDestsTreeWithKidsRoundTrips) {
  CheckSampleTree("pagelabels-pdftex.pdf", NamesDictionary::kDests);
}

TEST(NameTreeOracleTest, SampleDestsTreeInObjectStreamsRoundTrips) {
  CheckSampleTree("highlight-math-pdftex.pdf", NamesDictionary::kDests);
}

TEST(NameTreeOracleTest, SampleEmbeddedFilesTreeRoundTrips) {
  CheckSampleTree("fpdf-embedded-files.pdf", NamesDictionary::kEmbeddedFiles);
}

}  // namespace
}  // namespace name_tree_test

namespace name_tree_test {
namespace {

// Goes beyond comparing the tree: the sample's whole catalog is saved with a rewritten Names
// entry, and qpdf must still extract the same attachment contents through it.
TEST(NameTreeOracleTest, RewrittenAttachmentTreeKeepsTheAttachmentsReadable) {
  const std::string pdf = KeloTest::SamplePath("fpdf-embedded-files.pdf");
  KELO_REQUIRE_FILE(pdf);
  KELO_REQUIRE_TOOL("qpdf");
  const KeloTest::QpdfReport original(pdf);
  ASSERT_TRUE(original.Ok());
  KeloTest::QpdfObjectSource source(pdf);
  MemoryObjectStore store(&source, original.MaxObjectId() + 1);
  const auto* catalog = static_cast<const PDFObjectDictionary*>(source.Load(original.RootNumber()));
  ASSERT_NE(catalog, nullptr);
  NamesDictionary names(&store);
  // Names is resolved through the store, which passes on to the sample what it does not hold
  // itself.
  names.Load(static_cast<const PDFObjectDictionary&>(*catalog->Get("Names")->Resolve(&store)));

  // The loaded catalog is const, so a clone is changed. Putting it under the original number makes
  // the store's version stand in for the sample's, and references to the catalog stay valid.
  auto rewritten = CloneAs(*catalog);
  rewritten->Set("Names", *names.Write());
  const PDFObjectReference root = store.Put(original.RootNumber(), std::move(rewritten));
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "attachments.pdf";
  KeloTest::WriteFile(saved, store.WritePdf(root, 0));
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));

  // The names are spelled exactly as the sample has them; qpdf finds an attachment only by its
  // exact key.
  for (const char* name : {"Attachement1", "Attachement2"}) {
    const std::string show = std::string("--show-attachment=") + name;
    const auto before = KeloTest::RunTool("qpdf", {show, pdf});
    const auto after = KeloTest::RunTool("qpdf", {show, saved.string()});
    ASSERT_TRUE(before.Succeeded() && after.Succeeded()) << name << ": " << before << "; " << after;
    // Without this check two empty outputs would pass as equal.
    EXPECT_FALSE(before.output.empty());
    EXPECT_EQ(after.output, before.output) << name;
  }
}

}  // namespace
}  // namespace name_tree_test
