/*
 * Checks how destination arrays are read and written, and how named destinations are found. The
 * first tests parse an array from text, read it and compare the text written back; the next ones
 * look names up in hand-made dictionaries and trees; the last two compare the results for sample
 * files with what qpdf reports. The expected error codes also tell which layer refused the input:
 * 37 comes from the array wrapper, 39 from the destination or the Dests lookup.
 */
#include "core/document/names/destination.h"

#include <gtest/gtest.h>

#include <string>

#include "core/document/names/name_tree.h"
#include "core/document/names/named_destinations.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/wrappers/cpdf_array.h"
#include "testing/memory_object_store.h"
#include "testing/qpdf_object_source.h"
#include "testing/qpdf_report.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace destination_test {
namespace {

using namespace Core;
using KeloTest::Json;
using KeloTest::MemoryObjectStore;

// A text that does not parse is reported but still returned as null, so the caller goes on with
// it.
std::unique_ptr<PDFObject> Parse(std::string_view text) {
  auto object = KeloTest::ParsePdfObject(text);
  EXPECT_NE(object, nullptr) << text;
  return object;
}

// Saves a clone, so the object being checked stays untouched.
std::string Text(const PDFObject& object) {
  CMemory_Output_Buffer out;
  object.Clone()->Save(out);
  return out.GetString();
}

// The parsed array is gone once this returns, so the destination has to own its page reference.
// The wrapper is given code 37, which differs from the 39 the destination raises itself. Without a
// file only direct arrays can be read.
CPDF_Destination Read(std::string_view text, IObjectSource* file = nullptr) {
  const auto array = Parse(text);
  CPDF_Array wrapper(array.get(), 37, "Wrong Destination");
  return CPDF_Destination(file, wrapper);
}

// Numbers are written back as reals and 0 as null, so the text is not always the one read: [5 0 R
// /XYZ 100 0 0] returns as [5 0 R /XYZ 100.0 null null]. A given 0 and a missing number cannot be
// told apart afterwards.
TEST(DestinationTest, EveryFitKindRoundTrips) {
  struct Case {
    const char* array;
    const char* written;
    CPDF_Destination::Kind kind;
  };
  const Case cases[] = {
      {"[5 0 R /XYZ null null null]", "[5 0 R /XYZ null null null]", CPDF_Destination::kXYZ},
      {"[5 0 R /XYZ 100 0 0]", "[5 0 R /XYZ 100.0 null null]", CPDF_Destination::kXYZ},
      {"[5 0 R /XYZ 10.5 720 1.25]", "[5 0 R /XYZ 10.5 720.0 1.25]", CPDF_Destination::kXYZ},
      {"[3 /Fit]", "[3 /Fit]", CPDF_Destination::kFit},
      {"[5 0 R /FitB]", "[5 0 R /FitB]", CPDF_Destination::kFitB},
      {"[5 0 R /FitH 700]", "[5 0 R /FitH 700.0]", CPDF_Destination::kFitH},
      {"[0 /FitH null]", "[0 /FitH null]", CPDF_Destination::kFitH},
      {"[5 0 R /FitBH 650.5]", "[5 0 R /FitBH 650.5]", CPDF_Destination::kFitBH},
      {"[5 0 R /FitV 50]", "[5 0 R /FitV 50.0]", CPDF_Destination::kFitV},
      {"[5 0 R /FitBV 60]", "[5 0 R /FitBV 60.0]", CPDF_Destination::kFitBV},
      {"[5 0 R /FitR 10 20 300 400]", "[5 0 R /FitR 10.0 20.0 300.0 400.0]", CPDF_Destination::kFitR},
      {"[5 0 R /FitR -10 0 300 400]", "[5 0 R /FitR -10.0 null 300.0 400.0]", CPDF_Destination::kFitR},
  };
  for (const auto& c : cases) {
    const CPDF_Destination destination = Read(c.array);
    EXPECT_EQ(destination.GetKind(), c.kind) << c.array;
    EXPECT_EQ(Text(*destination.ToArray()), c.written) << c.array;
    // The page reference is held by a unique_ptr, so copying needs its own code; the copy must
    // write the same text as its source.
    EXPECT_EQ(Text(*CPDF_Destination(destination).ToArray()), c.written) << c.array;
  }

  // A page is held in one of two ways: an index leaves the page object null, and a page object
  // leaves the index at -1.
  const CPDF_Destination byIndex = Read("[3 /Fit]");
  EXPECT_TRUE(byIndex.IsByIndex());
  EXPECT_EQ(byIndex.GetPageIndex(), 3);
  EXPECT_EQ(byIndex.GetPageObject(), nullptr);
  const CPDF_Destination byObject = Read("[5 0 R /FitR 10 20 300 400]");
  EXPECT_FALSE(byObject.IsByIndex());
  ASSERT_NE(byObject.GetPageObject(), nullptr);
  EXPECT_EQ(byObject.GetPageObject()->GetNumber(), 5);
  EXPECT_EQ(byObject.GetPageIndex(), -1);
  // Four different numbers reveal any swap. The array gives left, bottom, right, top, so 20 must
  // land in bottom and 400 in top.
  EXPECT_EQ(byObject.GetLeft(), 10);
  EXPECT_EQ(byObject.GetBottom(), 20);
  EXPECT_EQ(byObject.GetRight(), 300);
  EXPECT_EQ(byObject.GetTop(), 400);
  EXPECT_EQ(Read("[5 0 R /XYZ 1 2 3]").GetZoom(), 3);
}

// The element count decides which check fails, with 5 0 R counting as one element. Fewer than two
// is a broken array; then the second element must be a name. [5 0 R /XYZ 10 20] has four elements
// and [5 0 R /FitR 1 2 3 4 5] has seven, counts that no kind uses. With two or three elements the
// name must suit the count, so /FitH without its number and /Fit with one are unknown formats.
// Names are case-sensitive, as /fit shows.
TEST(DestinationTest, BrokenArraysFail) {
  struct Case {
    const char* array;
    const char* message;
  };
  const Case cases[] = {
      {"[]", "Destination array is broken"},
      {"[5 0 R]", "Destination array is broken"},
      {"[5 0 R 7]", "Destination type not Name"},
      {"[5 0 R (XYZ) 1 2 3]", "Destination type not Name"},
      {"[5 0 R /XYZ 10 20]", "Wrong Destination Array Count"},
      {"[5 0 R /FitR 1 2 3 4 5]", "Wrong Destination Array Count"},
      {"[5 0 R /FitH]", "Unknown Destination format"},
      {"[5 0 R /XYZ]", "Unknown Destination format"},
      {"[5 0 R /fit]", "Unknown Destination format"},
      {"[5 0 R /Fit 1]", "Unknown Destination format"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.array);
      ADD_FAILURE() << "no failure for " << c.array;
    } catch (const COutline_Hierarchy_Exception& e) {
      // 39 and not the wrapper's 37: these are arrays, so the wrapper accepts them and the
      // destination refuses them.
      EXPECT_EQ(e.GetErrorCode(), 39) << c.array;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.array << ": " << e.what();
    }
  }
}

// These inputs must not raise, which makes the written text the record of what was dropped. In the
// last case 4294967299 is 2^32 + 3, so the index becomes 3.
TEST(DestinationTest, OddArraysReadWithoutFailure) {
  struct Case {
    const char* array;
    bool hasPage;
    const char* written;
  };
  const Case cases[] = {
      // Five or six elements under another name: no numbers taken, the default kind stays.
      {"[5 0 R /Fit 1 2 3]", true, "[5 0 R /XYZ null null null]"},
      {"[5 0 R /XYZ 1 2 3 4]", true, "[5 0 R /XYZ null null null]"},
      // References among the numbers are not followed.
      {"[5 0 R /FitH 6 0 R]", true, "[5 0 R /FitH null]"},
      {"[5 0 R /XYZ (1) true 2]", true, "[5 0 R /XYZ null null 2.0]"},
      // No page: reading stops there.
      {"[(x) /Fit]", false, "[-1 /XYZ null null null]"},
      {"[/Fit 1 2]", false, "[-1 /XYZ null null null]"},
      // The page index keeps the low 32 bits of the integer.
      {"[4294967299 /Fit]", true, "[3 /Fit]"},
  };
  for (const auto& c : cases) {
    const CPDF_Destination destination = Read(c.array);
    // A destination without a page still writes an array, with -1 in the page's place, so the text
    // has to be checked together with HasPage.
    EXPECT_EQ(destination.HasPage(), c.hasPage) << c.array;
    EXPECT_EQ(Text(*destination.ToArray()), c.written) << c.array;
  }
}

// Covers an array that is only reached through the file, and the constructors that take their
// numbers directly.
TEST(DestinationTest, ArraysGivenByReferenceAndPlainConstructors) {
  MemoryObjectStore store;
  const PDFObjectReference array = store.Put(8, Parse("[5 0 R /FitBH 300]"));
  const PDFObjectReference null = store.Put(9, Parse("null"));
  CPDF_Array wrapper(&array, 37, "Wrong Destination");
  EXPECT_EQ(Text(*CPDF_Destination(&store, wrapper).ToArray()), "[5 0 R /FitBH 300.0]");
  CPDF_Array toNull(&null, 37, "Wrong Destination");
  // The wrapper takes any reference without following it. That object 9 is null shows only when
  // the destination resolves it, so the failure comes from the second constructor.
  EXPECT_THROW(CPDF_Destination(&store, toNull), COutline_Hierarchy_Exception);

  const PDFObjectReference page(12, 0);
  EXPECT_EQ(Text(*CPDF_Destination(page, 10, 20, 1.5f).ToArray()), "[12 0 R /XYZ 10.0 20.0 1.5]");
  // The type of the first argument picks the constructor: a plain integer is a page index, a
  // PDFObjectReference a page object. Numbers passed as 0 are written as null here too.
  EXPECT_EQ(Text(*CPDF_Destination(2, 0, 700, 0).ToArray()), "[2 /XYZ null 700.0 null]");
  EXPECT_EQ(Text(*CPDF_Destination(page, CPDF_Destination::kFitBV).ToArray()), "[12 0 R /FitBV null]");
  const CPDF_Destination empty;
  EXPECT_FALSE(empty.HasPage());
  EXPECT_EQ(empty.GetKind(), CPDF_Destination::kXYZ);
  EXPECT_EQ(Text(*empty.ToArray()), "[-1 /XYZ null null null]");
}

// Find accepts an array, or a dictionary with D, given directly or by reference. Entries of
// another type and unknown names give null, while a dictionary without a usable D raises.
TEST(NamedDestinationsTest, FindsArraysAndDictionariesByName) {
  MemoryObjectStore store;
  // chap2 needs two references followed: 7 0 R leads to the dictionary, and its D, 8 0 R, to the
  // array.
  store.Put(7, Parse("<< /D 8 0 R >>"));
  store.Put(8, Parse("[5 0 R /XYZ 1 2 3]"));
  const PDFObjectReference dests =
      store.Put(20, Parse("<< /chap1 [5 0 R /Fit] /chap2 7 0 R /chap3 << /D [5 0 R /FitH 100] >> /bad << /S /GoTo >>"
                          " /badD << /D /Name >> /num 5 /broken [5 0 R /FitH] >>"));
  CPDF_Named_Destinations named(&store, CPDF_Dictionary(dests));

  struct Case {
    const char* name;
    const char* written;  // null: no destination
  };
  const Case cases[] = {
      {"chap1", "[5 0 R /Fit]"},
      {"chap2", "[5 0 R /XYZ 1.0 2.0 3.0]"},
      {"chap3", "[5 0 R /FitH 100.0]"},
      {"num", nullptr},
      {"missing", nullptr},
  };
  for (const auto& c : cases) {
    const auto found = named.Find(c.name);
    if (!c.written) {
      EXPECT_EQ(found, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_EQ(Text(*found->ToArray()), c.written) << c.name;
  }

  // Catches the general exception type, so the code and the message have to tell the failures
  // apart.
  auto expectFailure = [&](const char* name, std::int32_t code, const char* message) {
    try {
      named.Find(name);
      ADD_FAILURE() << "no failure for " << name;
    } catch (const CDocument_Exception& e) {
      EXPECT_EQ(e.GetErrorCode(), code) << name;
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  };
  // Each name fails at a later step: bad has no D, badD has a D that the array wrapper refuses,
  // and broken has a real array that the destination refuses.
  expectFailure("bad", 39, "Destination Wrong Structure");
  expectFailure("badD", 39, "Bad Destination");
  expectFailure("broken", 39, "Unknown Destination format");

  // An empty wrapper yields no dictionary, so the lookup ends before any name is compared.
  EXPECT_EQ(CPDF_Named_Destinations(&store, CPDF_Dictionary()).Find("chap1"), nullptr);
}

// The entry's type alone chooses where to look: strings go to the tree, names to the dictionary.
// The two never stand in for each other.
TEST(NamedDestinationsTest, DestinationEntriesResolveByKind) {
  MemoryObjectStore store;
  store.Put(7, Parse("<< /D [5 0 R /FitV 40] >>"));
  store.Put(8, Parse("[6 0 R /Fit]"));
  NameTree tree;
  // The tree holds references, as a loaded one usually does, so the lookup must resolve them
  // through the store before it can see an array or a dictionary.
  tree.Set(L"Kapitel", std::make_shared<PDFObjectReference>(8, 0));
  tree.Set(L"\x4E2D", std::make_shared<PDFObjectReference>(7, 0));
  // In the tree a dictionary without D gives null, whereas the same value in the Dests dictionary
  // raises.
  tree.Set(L"nod", std::make_shared<PDFObjectDictionary>());
  tree.Set(L"badD", std::shared_ptr<PDFObject>(Parse("<< /D 5 >>")));
  const PDFObjectReference dests = store.Put(20, Parse("<< /old [9 0 R /FitB] >>"));
  CPDF_Named_Destinations named(&store, CPDF_Dictionary(dests));

  struct Case {
    const char* entry;
    const char* written;  // null: no destination
  };
  const Case cases[] = {
      {"(Kapitel)", "[6 0 R /Fit]"},
      {"<FEFF4E2D>", "[5 0 R /FitV 40.0]"},  // a UTF-16 string finds the decoded name
      {"(missing)", nullptr},
      {"(nod)", nullptr},
      {"/old", "[9 0 R /FitB]"},
      {"/missing", nullptr},
      {"[4 /FitH 10]", "[4 /FitH 10.0]"},
      {"8 0 R", nullptr},  // callers resolve references themselves
      {"12", nullptr},
  };
  for (const auto& c : cases) {
    const auto entry = Parse(c.entry);
    const auto found = ReadDestinationEntry(*entry, &store, &tree, &named);
    if (!c.written) {
      EXPECT_EQ(found, nullptr) << c.entry;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.entry;
    EXPECT_EQ(Text(*found->ToArray()), c.written) << c.entry;
  }
  // Without the place its type is looked up in, an entry is simply not found, even though the
  // other place is given.
  EXPECT_EQ(ReadDestinationEntry(*Parse("/old"), &store, &tree, nullptr), nullptr);
  EXPECT_EQ(ReadDestinationEntry(*Parse("(Kapitel)"), &store, nullptr, &named), nullptr);
  try {
    ReadDestinationEntry(*Parse("(badD)"), &store, &tree, &named);
    ADD_FAILURE() << "no failure for a D that is a number";
  } catch (const CDocument_Exception& e) {
    // The wrapper refuses the number 5 as D and raises the outline code. The same fault met
    // through the Dests dictionary gives 39.
    EXPECT_EQ(e.GetErrorCode(), 37);
  }
}

// Reads the Dests dictionary of a real file and compares each entry with the object qpdf shows for
// it.
TEST(NamedDestinationsOracleTest, SampleDestsDictionaryMatchesQpdf) {
  const std::string pdf = KeloTest::SamplePath("type3-type1c-v12.pdf");
  KELO_REQUIRE_FILE(pdf);
  KELO_REQUIRE_TOOL("qpdf");
  const KeloTest::QpdfReport report(pdf);
  ASSERT_TRUE(report.Ok());
  const Json& dests = report.Resolve(report.Catalog().at("/Dests"));
  ASSERT_FALSE(dests.empty());

  KeloTest::QpdfObjectSource source(pdf);
  const auto* catalog = static_cast<const PDFObjectDictionary*>(source.Load(report.RootNumber()));
  ASSERT_NE(catalog, nullptr);
  CPDF_Named_Destinations named(&source, CPDF_Dictionary(catalog->Get("Dests"), 35, "Dests"));
  for (const auto& [key, value] : dests.items()) {
    // qpdf shows a name with its slash, while the lookup wants the bare bytes: "/chap1" becomes
    // "chap1".
    const std::string name = key.substr(1);
    // Name entries never use the tree, so none is passed.
    const auto ours = ReadDestinationEntry(PDFObjectName(name), &source, nullptr, &named);
    ASSERT_NE(ours, nullptr) << name;
    // Relies on every entry of this sample being a dictionary with D; a plain array would make the
    // at call fail.
    KeloTest::ExpectSameDestination(*ours, report.Resolve(report.Resolve(value).at("/D")), name);
  }
}

// Does the same for string destinations held in a name tree, with qpdf's flat list of the tree as
// the reference.
TEST(NamedDestinationsOracleTest, SampleDestsNameTreeMatchesQpdf) {
  const std::string pdf = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(pdf);
  KELO_REQUIRE_TOOL("qpdf");
  const KeloTest::QpdfReport report(pdf);
  ASSERT_TRUE(report.Ok());
  const auto entries = report.NameTreeEntries(report.Resolve(report.Catalog().at("/Names")).at("/Dests"));
  ASSERT_GE(entries.size(), 8u);

  KeloTest::QpdfObjectSource source(pdf);
  const auto* catalog = static_cast<const PDFObjectDictionary*>(source.Load(report.RootNumber()));
  ASSERT_NE(catalog, nullptr);
  const auto* names = static_cast<const PDFObjectDictionary*>(catalog->Get("Names")->Resolve(&source));
  NameTree tree;
  tree.Load(names->Get("Dests"), &source);
  // Every eighth name keeps the number of objects qpdf has to show small.
  for (std::size_t i = 0; i < entries.size(); i += 8) {
    const auto& [key, value] = entries[i];
    ASSERT_TRUE(key.starts_with("u:")) << key;
    // The key's text is used directly as the literal's bytes. This fits ASCII names, where UTF-8
    // and the PDF text encoding agree.
    const auto ours = ReadDestinationEntry(PDFObjectLiteral(key.substr(2)), &source, &tree, nullptr);
    ASSERT_NE(ours, nullptr) << key;
    const Json& theirs = report.Resolve(value);
    // A tree value is either the destination array itself or a dictionary that holds it under D,
    // so qpdf's side is unwrapped in the same way before comparing.
    KeloTest::ExpectSameDestination(*ours, report.Resolve(theirs.is_object() ? theirs.at("/D") : theirs), key);
  }
}

}  // namespace
}  // namespace destination_test
