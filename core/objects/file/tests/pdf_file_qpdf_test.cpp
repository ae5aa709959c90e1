// Files opened by the file reader, every object loaded: the cross-reference table, the trailer
// values and every object equal what qpdf reports for the same file (--show-xref, --json=2).
// Damaged copies are made here from real samples; for damage that qpdf cannot recover from, the
// undamaged source file is the reference (every object must still be found, at whatever offset).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace pdf_file_qpdf_test {
namespace {

using namespace Core;
namespace fs = std::filesystem;
using KeloTest::Json;

struct QpdfEntry {
  bool compressed = false;
  std::int64_t offsetOrStream = 0;
  std::int32_t generationOrIndex = 0;
};

std::map<std::int32_t, QpdfEntry> ReadQpdfXref(const std::string& text) {
  std::map<std::int32_t, QpdfEntry> entries;
  const std::regex plain(R"((\d+)/(\d+): uncompressed; offset = (\d+))");
  const std::regex packed(R"((\d+)/(\d+): compressed; stream = (\d+), index = (\d+))");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_match(line, match, plain)) {
      entries[std::stoi(match[1])] = {false, std::stoll(match[3]), std::stoi(match[2])};
    } else if (std::regex_match(line, match, packed)) {
      entries[std::stoi(match[1])] = {true, std::stoll(match[3]), std::stoi(match[4])};
    }
  }
  return entries;
}

// Damage made from a sample: the edited bytes.
using Damage = std::function<std::string(const std::string&)>;

struct Fixture {
  const char* name;
  const char* sample;
  Damage damage;  // null: the sample itself
  bool qpdfIsOracle;  // false: qpdf cannot read it, the undamaged `reference` file is the oracle
  const char* reference;
  std::vector<const char*> trailerKeys;  // trailer values compared (all when empty)
  std::set<std::int32_t> lost = {};  // objects of the reference file that the damage destroyed
};

std::string ReplaceLast(std::string bytes, const std::string& from, const std::string& to) {
  const std::size_t at = bytes.rfind(from);
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

// Every 10-digit offset of in-use entries of the classic tables raised by 10.
std::string ShiftXrefOffsets(std::string bytes) {
  const std::regex entry(R"((\d{10}) (\d{5}) n)");
  std::string out;
  std::sregex_iterator it(bytes.begin(), bytes.end(), entry);
  std::size_t last = 0;
  for (; it != std::sregex_iterator(); ++it) {
    const auto& match = *it;
    out.append(bytes, last, static_cast<std::size_t>(match.position()) - last);
    char shifted[24];
    std::snprintf(shifted, sizeof shifted, "%010lld", std::stoll(match[1]) + 10);
    out += std::string(shifted) + " " + match[2].str() + " n";
    last = static_cast<std::size_t>(match.position() + match.length());
  }
  out.append(bytes, last, std::string::npos);
  return out;
}

// startxref names a position in the middle of object 5.
std::string StartxrefIntoObject(const std::string& bytes) {
  const std::size_t object = bytes.find("\n5 0 obj");
  const std::size_t startxref = bytes.rfind("startxref");
  return bytes.substr(0, startxref) + "startxref\n" + std::to_string(object + 20) + "\n%%EOF\n";
}

// An incremental update of truetype-quartz-v13.pdf that frees one object (the Info dictionary,
// 130) and replaces another (the catalog, 129, given a PageMode).
std::string FreeAndReplace(const std::string& bytes) {
  const std::regex startxref(R"(startxref\s+(\d+))");
  std::smatch match;
  const std::string tail = bytes.substr(bytes.rfind("startxref"));
  std::regex_search(tail, match, startxref);
  const std::string previous = match[1];

  KeloTest::PdfBuilder update(bytes.back() == '\n' ? bytes : bytes + '\n');
  const std::size_t catalog = bytes.find("\n129 0 obj") + 1;
  const std::size_t bodyStart = bytes.find("<<", catalog);
  const std::size_t bodyEnd = bytes.find("endobj", bodyStart);
  std::string body = bytes.substr(bodyStart, bodyEnd - bodyStart);
  update.AddObject(129, body.substr(0, body.rfind(">>")) + " /PageMode /UseNone >>");
  update.AddXrefSection("/Size 132 /Root 129 0 R /Info 130 0 R /ID 131 0 R /Prev " + previous, {130});
  return update.Bytes();
}

void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.name; }

const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"classic", "truetype-quartz-v13.pdf", nullptr, true, nullptr, {}},
      {"classic_pdftex", "ccitt-pdftex-v14.pdf", nullptr, true, nullptr, {}},
      {"object_streams", "pdftex-outlines-labels.pdf", nullptr, true, nullptr, {}},
      {"object_streams_catalog_inside", "luatex-v16-outlines.pdf", nullptr, true, nullptr, {}},
      {"linearized", "linearized-groff-gs.pdf", nullptr, true, nullptr, {}},
      {"linearized_xref_streams", "linearized-xrefstm-xetex.pdf", nullptr, true, nullptr, {}},
      {"incremental_classic", "form-text-js-incremental.pdf", nullptr, true, nullptr, {}},
      {"incremental_xref_streams", "incremental-quartz-xrefstm.pdf", nullptr, true, nullptr, {}},
      {"incremental_free_and_replace", "truetype-quartz-v13.pdf", FreeAndReplace, true, nullptr, {}},
      {"hybrid", "word-cid-truetype-hybrid.pdf", nullptr, true, nullptr, {}},
      {"garbage_before_header",
       "truetype-quartz-v13.pdf",
       [](const std::string& bytes) { return std::string(100, 'G') + bytes; },
       true,
       nullptr,
       {}},
      {"junk_before_header_xref_stream", "damaged-junk-before-header.pdf", nullptr, true, nullptr, {}},
      {"startxref_into_object", "truetype-quartz-v13.pdf", StartxrefIntoObject, true, nullptr, {}},
      {"startxref_plus_10", "damaged-startxref-plus10.pdf", nullptr, true, nullptr, {}},
      {"offsets_off_by_10", "truetype-quartz-v13.pdf", ShiftXrefOffsets, true, nullptr, {}},
      {"no_startxref",
       "truetype-quartz-v13.pdf",
       [](const std::string& bytes) { return ReplaceLast(bytes, "startxref", "startxrex"); },
       true,
       nullptr,
       {}},
      {"no_header",
       "truetype-quartz-v13.pdf",
       [](const std::string& bytes) { return ReplaceLast(bytes.substr(0, 16), "%PDF-", "%XDF-") + bytes.substr(16); },
       true,
       nullptr,
       {}},
      {"truncated_linearized", "damaged-truncated-linearized.pdf", nullptr, true, nullptr, {}},
      {"truncated_tail", "damaged-truncated-tail.pdf", nullptr, false, "truetype-quartz-v13.pdf", {"Root"}},
      {"truncated_xref_stream",
       "damaged-truncated-xrefstm.pdf",
       nullptr,
       false,
       "luatex-v16-outlines.pdf",
       {"Root"},
       {561}},
      {"xref_offsets_zeroed",
       "damaged-xref-zeroed.pdf",
       nullptr,
       false,
       "type3-type1c-v12.pdf",
       {"Root", "Info", "ID", "Size"}},
  };
  return fixtures;
}

class PdfFileQpdfOracleTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(PdfFileQpdfOracleTest, TableTrailerAndObjectsEqualQpdf) {
  const Fixture& fixture = GetParam();
  const fs::path samples = KeloTest::SamplesFolder();
  KELO_REQUIRE_FILE(samples / fixture.sample);
  KELO_REQUIRE_TOOL("qpdf");

  KeloTest::ScratchFolder scratch;
  fs::path file = samples / fixture.sample;
  if (fixture.damage) {
    file = scratch / "damaged.pdf";
    KeloTest::WriteFile(file, fixture.damage(KeloTest::ReadFile(samples / fixture.sample)));
  }
  const fs::path oracle = fixture.qpdfIsOracle ? file : samples / fixture.reference;
  const auto xref = KeloTest::RunTool("qpdf", {"--show-xref", oracle.string()});
  ASSERT_TRUE(xref.QpdfSucceeded()) << xref;
  const Json theirObjects = KeloTest::QpdfObjectsReport(oracle);
  ASSERT_FALSE(theirObjects.is_null());
  const auto theirTable = ReadQpdfXref(xref.output);
  ASSERT_FALSE(theirTable.empty());

  CriticalSection documentLock;
  PDFFile pdf(documentLock);
  ASSERT_NO_THROW(pdf.Load(file));

  // Every object qpdf knows; loading them first lets a rebuild that a misplaced object asks for
  // settle the table before it is compared.
  std::map<std::int32_t, const Json*> expected;
  for (const auto& [key, value] : theirObjects.items()) {
    if (key == "trailer") continue;
    int number = 0;
    int generation = 0;
    ASSERT_EQ(std::sscanf(key.c_str(), "obj:%d %d R", &number, &generation), 2) << key;
    // qpdf also reports the cross-reference streams it read, which no table entry names; and
    // objects the damage destroyed are not looked for.
    if (!theirTable.count(number) || fixture.lost.count(number)) continue;
    expected[number] = &value;
    pdf.LoadObjByRef(PDFObjectReference(number, static_cast<std::uint16_t>(generation)));
  }

  // The table. An object that qpdf lists but reads as null (cut off by the damage) may be
  // missing from ours: a reference to it resolves to null all the same.
  const auto& ours = pdf.GetXrefTable()->GetEntries();
  for (const auto& [number, theirs] : theirTable) {
    if (fixture.lost.count(number)) continue;
    const auto found = ours.find(number);
    if (found == ours.end()) {
      const auto object = expected.find(number);
      EXPECT_TRUE(object != expected.end() && object->second->contains("value") &&
                  object->second->at("value").is_null())
          << "object " << number << " has no entry";
      continue;
    }
    const XrefEntry& entry = found->second;
    if (theirs.compressed) {
      EXPECT_EQ(entry.type, 2) << "object " << number;
      EXPECT_EQ(entry.offset, theirs.offsetOrStream) << "object " << number;
      EXPECT_EQ(entry.generation, theirs.generationOrIndex) << "object " << number;
    } else {
      EXPECT_EQ(entry.type, 1) << "object " << number;
      EXPECT_EQ(entry.generation, theirs.generationOrIndex) << "object " << number;
      if (fixture.qpdfIsOracle) {
        EXPECT_EQ(entry.offset, theirs.offsetOrStream) << "object " << number;
      }
    }
  }
  for (const auto& [number, entry] : ours) {
    EXPECT_TRUE(theirTable.count(number)) << "object " << number << " is not in qpdf's table";
  }

  // The trailer values.
  const Json& theirTrailer = theirObjects.at("trailer").at("value");
  const CPDF_Xref_Table& table = *pdf.GetXrefTable();
  const std::vector<std::pair<const char*, std::shared_ptr<const PDFObject>>> values = {
      {"Root", table.GetRoot()}, {"Info", table.GetInfo()}, {"ID", table.GetID()}, {"Encrypt", table.GetEncrypt()}};
  auto compared = [&](const char* key) {
    if (fixture.trailerKeys.empty()) return true;
    for (const char* name : fixture.trailerKeys) {
      if (std::string(name) == key) return true;
    }
    return false;
  };
  for (const auto& [key, value] : values) {
    if (!compared(key)) continue;
    const std::string jsonKey = std::string("/") + key;
    if (!theirTrailer.contains(jsonKey)) {
      // qpdf leaves out a value that resolves to null.
      EXPECT_TRUE(value == nullptr || value->Resolve(&pdf)->GetType() == EPOT_Null) << "trailer " << key;
      continue;
    }
    // An ID given by reference is not taken into the table.
    if (std::string(key) == "ID" && theirTrailer.at(jsonKey).is_string()) {
      EXPECT_EQ(value, nullptr) << "trailer ID";
      continue;
    }
    ASSERT_NE(value, nullptr) << "trailer " << key;
    KeloTest::ExpectSame(*value, theirTrailer.at(jsonKey), std::string("trailer ") + key, &pdf);
  }
  if (compared("Size") && theirTrailer.contains("/Size")) {
    EXPECT_EQ(table.GetSize(), theirTrailer.at("/Size").get<std::int64_t>());
  }

  // Every object, streams with their stored bytes.
  std::set<std::int32_t> seen;
  for (const auto& [number, theirs] : expected) {
    const std::string where = "object " + std::to_string(number);
    XrefEntry entry;
    const std::uint16_t generation = table.Find(number, entry) && entry.type == 1 ? entry.generation : 0;
    PDFObject* object = pdf.LoadObjByRef(PDFObjectReference(number, generation));
    if (theirs->contains("stream")) {
      ASSERT_EQ(object->GetType(), EPOT_Stream) << where;
      auto& stream = static_cast<PDFObjectStream&>(*object);
      std::unique_ptr<PDFObjectInt> dl;
      KeloTest::ExpectSameEntries(KeloTest::StreamEntriesOf(stream, dl), theirs->at("stream").at("dict"), where, &pdf);
      ASSERT_TRUE(pdf.LoadStreamData(stream)) << where;
      const std::string stored(stream.GetBuffer().begin(), stream.GetBuffer().end());
      EXPECT_EQ(stored, KeloTest::Base64Decode(theirs->at("stream").at("data").get<std::string>())) << where;
      stream.ReleaseData();
    } else {
      KeloTest::ExpectSame(*object, theirs->at("value"), where, &pdf);
    }
  }
  // Damaged structure is read by the rebuild, sound structure never.
  static const std::set<std::string> rebuilt = {
      "startxref_into_object", "startxref_plus_10", "offsets_off_by_10",     "no_startxref",       "no_header",
      "truncated_linearized",  "truncated_tail",    "truncated_xref_stream", "xref_offsets_zeroed"};
  EXPECT_EQ(pdf.IsRebuilt(), rebuilt.count(fixture.name) != 0);
  // And each repair is listed: the rebuild once, a header that does not start the file; a sound
  // file lists none.
  static const std::set<std::string> headerMoved = {"garbage_before_header", "junk_before_header_xref_stream"};
  EXPECT_EQ(pdf.CountRepairs(FileRepair::Kind::TableRebuilt), rebuilt.count(fixture.name));
  EXPECT_EQ(pdf.CountRepairs(FileRepair::Kind::HeaderMoved), headerMoved.count(fixture.name));
  if (!rebuilt.count(fixture.name) && !headerMoved.count(fixture.name)) {
    for (const FileRepair& repair : pdf.GetRepairs()) ADD_FAILURE() << "a sound file lists: " << repair.text;
  }
  // Nothing beyond what qpdf has (a freed object stays freed).
  for (const auto& [number, object] : pdf.GetObjectTable()->GetLoaded()) {
    EXPECT_TRUE(expected.count(number)) << "object " << number << " is not in qpdf's report";
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PdfFileQpdfOracleTest, ::testing::ValuesIn(Fixtures()),
                         [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pdf_file_qpdf_test
