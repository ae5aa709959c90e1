// Name trees and destinations of real files opened by the file reader: every tree of the Names
// dictionary read flat equals qpdf's walk of it, every named destination equals qpdf's array, and
// the trees written back through the file are single leaves that qpdf lists the same way.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/names/name_tree.h"
#include "core/document/names/named_destinations.h"
#include "core/document/names/names_dictionary.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_array.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "testing/memory_object_store.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_report.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace names_in_files_test {
namespace {

using namespace Core;
using KeloTest::Json;
using Listing = std::vector<std::pair<std::string, Json>>;

// The flat form of qpdf's walk: names in order, a later duplicate replacing an earlier one. The
// samples' names are ASCII, which qpdf shows as text.
Listing Flatten(const Listing& walked) {
  // Keyed by the wide text, the form in which NameTree hands out its names, so the sorting
  // compares characters and not UTF-8 bytes.
  std::map<std::wstring, Json> flat;
  for (const auto& [name, value] : walked) {
    // qpdf's JSON marks a text string with "u:" and a binary one with "b:". Only the first kind
    // can be cut and decoded as done below, so another prefix fails the test here.
    EXPECT_TRUE(name.starts_with("u:")) << name;
    flat[Common::Utf8ToWide(name.substr(2))] = value;
  }
  Listing listing;
  for (const auto& [name, value] : flat) listing.emplace_back("u:" + Common::WideToUtf8(name), value);
  return listing;
}

// Brings the tree into the shape Flatten gives qpdf's side: the same "u:" prefix, and values
// turned into qpdf's JSON. The two listings can then be compared with a plain ==, order included.
Listing ListingOf(const NameTree& tree) {
  Listing listing;
  for (const auto& [name, value] : tree.GetEntries()) {
    listing.emplace_back("u:" + Common::WideToUtf8(name), KeloTest::ToQpdfJson(*value));
  }
  return listing;
}

// Empty on purpose: it only carries the sample's file name as the parameter, and the list of
// samples stands at the end of the file.
class NamesInFilesOracleTest : public testing::TestWithParam<const char*> {};

// Runs each sample through three stages that build on each other: reading is compared with qpdf
// first, then the trees are written and read back by the same file object, and last a saved
// document goes to qpdf. `expected`, filled in the first stage, is the yardstick for the other
// two.
TEST_P(NamesInFilesOracleTest, TreesAndDestinationsMatchQpdfAndWriteBackFlat) {
  const std::string pdf = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(pdf);
  KELO_REQUIRE_TOOL("qpdf");
  const KeloTest::QpdfReport report(pdf);
  ASSERT_TRUE(report.Ok());
  const Json& qpdfNames = report.Resolve(report.Catalog().at("/Names"));

  // Declared before the file that is built on it, so it is destroyed after the file.
  CriticalSection documentLock;
  PDFFile file(documentLock);
  file.Load(pdf);
  const PDFObject* root = file.GetXrefTable()->GetRoot()->Resolve(&file);
  ASSERT_EQ(root->GetType(), EPOT_Dictionary);
  const auto& catalog = static_cast<const PDFObjectDictionary&>(*root);
  const PDFObject* namesObject = catalog.Get("Names")->Resolve(&file);
  ASSERT_EQ(namesObject->GetType(), EPOT_Dictionary);
  NamesDictionary names(&file);
  names.Load(static_cast<const PDFObjectDictionary&>(*namesObject));

  std::map<std::string, Listing> expected;
  // Goes over every kind of tree, also those the sample lacks. For these the expected listing is
  // empty, so entries read from nowhere would show up as a difference.
  for (std::size_t i = 0; i < NamesDictionary::kTreeCount; ++i) {
    const auto which = static_cast<NamesDictionary::Tree>(i);
    const std::string key = "/" + std::string(NamesDictionary::KeyOf(which));
    const Listing flat = qpdfNames.contains(key) ? Flatten(report.NameTreeEntries(qpdfNames.at(key))) : Listing();
    EXPECT_EQ(ListingOf(names.GetTree(which)), flat) << key;
    if (!flat.empty()) expected[key] = flat;
  }
  // Without this a sample with no names at all would pass while comparing nothing.
  ASSERT_FALSE(expected.empty());

  // Every named destination reads as qpdf shows its array.
  for (const auto& [name, value] : names.GetDests().GetEntries()) {
    // The name is passed as a string object, so the entry has to be looked up by name. The last
    // argument is null, which leaves the Names tree as the one source for the answer.
    const auto destination =
        ReadDestinationEntry(PDFObjectLiteral(std::wstring_view(name)), &file, &names.GetDests(), nullptr);
    const std::string where = Common::WideToUtf8(name);
    const Json& theirs = report.Resolve(KeloTest::ToQpdfJson(*value));
    // A destination is either the array itself or a dictionary holding it under /D. For other
    // values the reader must return null instead of a half-filled destination.
    if (!theirs.is_array() && !(theirs.is_object() && theirs.contains("/D"))) {
      EXPECT_EQ(destination, nullptr) << where;
      continue;
    }
    ASSERT_NE(destination, nullptr) << where;
    KeloTest::ExpectSameDestination(*destination, report.Resolve(theirs.is_array() ? theirs : theirs.at("/D")), where);
  }

  // Written through the file, read back through it: the same entries, each tree a single leaf.
  const auto written = names.Write();
  ASSERT_NE(written, nullptr);
  const auto* writtenNames = static_cast<const PDFObjectDictionary*>(file.LoadObjByRef(*written));
  ASSERT_EQ(writtenNames->GetType(), EPOT_Dictionary);
  // Ends up as the lowest object number among the names dictionary and its leaves, which is then
  // passed to WriteNamesDocument.
  int firstNew = written->GetNumber();
  for (const auto& [key, value] : *writtenNames) {
    const auto& leafReference = value->ExpectReference();
    firstNew = std::min(firstNew, leafReference.GetNumber());
    const auto* leaf = static_cast<const PDFObjectDictionary*>(file.LoadObjByRef(leafReference));
    ASSERT_EQ(leaf->GetType(), EPOT_Dictionary) << key;
    // A single entry leaves no room for /Kids or /Limits beside the names.
    EXPECT_EQ(leaf->Size(), 1u) << key;
    NameTree again;
    again.Load(&leafReference, &file);
    EXPECT_EQ(ListingOf(again), expected["/" + key]) << key;
  }
  // The loop above sees only the keys that were written. Comparing the sizes also catches a filled
  // tree that Write left out.
  EXPECT_EQ(writtenNames->Size(), expected.size());

  // A file holding the new catalog and what was written: qpdf lists the same names in the same
  // order under every key.
  KeloTest::MemoryObjectStore store(&file, file.GetXrefTable()->GetLargestNumber() + 1000);
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "saved.pdf";
  KeloTest::WriteFile(saved, store.WriteNamesDocument(written.get(), firstNew));
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::QpdfReport savedReport(saved);
  ASSERT_TRUE(savedReport.Ok());
  const Json& savedNames = savedReport.Resolve(savedReport.Catalog().at("/Names"));
  for (const auto& [key, listing] : expected) {
    const Json& tree = savedReport.Resolve(savedNames.at(key));
    EXPECT_FALSE(tree.contains("/Kids")) << key;
    EXPECT_EQ(savedReport.NameTreeEntries(tree), listing) << key;
  }
}

// Checks the three outcomes of resolving a wrapper against a real file: the file's own object, an
// exception for the wrong type, and null for an object that does not exist.
TEST(WrappersInFilesOracleTest, EntriesResolveThroughTheFileReader) {
  const std::string pdf = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(pdf);
  CriticalSection documentLock;
  PDFFile file(documentLock);
  file.Load(pdf);
  const auto& catalog = static_cast<const PDFObjectDictionary&>(*file.GetXrefTable()->GetRoot()->Resolve(&file));
  const PDFObject* namesEntry = catalog.Get("Names");
  ASSERT_EQ(namesEntry->GetType(), EPOT_Reference);

  CPDF_Dictionary names(namesEntry, 35, "Names");
  // Compares pointers: the wrapper must return the very object the file holds, not an equal copy.
  EXPECT_EQ(names.Get_Dictionary(&file), file.LoadObjByRef(namesEntry->ExpectReference()));
  CPDF_Array notAnArray(namesEntry, 35, "Names");
  EXPECT_THROW(notAnArray.Get_Array(&file), CObjects_Exception);
  // A number 50 past the largest in the table belongs to no object, and that gives null where a
  // wrong type throws.
  EXPECT_EQ(CPDF_Dictionary(PDFObjectReference(file.GetXrefTable()->GetLargestNumber() + 50, 0)).Get_Dictionary(&file),
            nullptr);

  // A direct dictionary handed to the file comes back through its new reference.
  PDFObjectDictionary direct;
  direct.Set("Kelo", PDFObjectInt(5));
  CPDF_Dictionary wrapper(&direct, 35, "Test");
  const auto reference = wrapper.MakeIndirect(file);
  ASSERT_NE(reference, nullptr);
  EXPECT_GT(reference->GetNumber(), 0);
  // The same wrapper now resolves to the object behind the new reference, so it is matched with
  // the file's object by address but with `direct` by content.
  const PDFObjectDictionary* resolved = wrapper.Get_Dictionary(&file);
  ASSERT_NE(resolved, nullptr);
  EXPECT_EQ(resolved, file.LoadObjByRef(*reference));
  EXPECT_TRUE(resolved->IsEqual(&direct));
}

INSTANTIATE_TEST_SUITE_P(Samples, NamesInFilesOracleTest,
                         testing::Values("fpdf-embedded-files.pdf", "pagelabels-pdftex.pdf",
                                         "highlight-math-pdftex.pdf", "luatex-v16-outlines.pdf",
                                         "linearized-xrefstm-xetex.pdf", "pdftex-outlines-labels.pdf",
                                         "form-checkbox.pdf", "form-text-js-incremental.pdf", "ocg-js-lecturer.pdf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique. "form-text-js-incremental.pdf"
                           // becomes "form_text_js_incremental"; two samples that differ only
                           // after the first dot would clash.
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace names_in_files_test
