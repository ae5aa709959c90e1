// Every object of real files, parsed by us, equals what qpdf reports for it. The files are
// written by qpdf in its QDF form without object streams, so every object stands in the file
// at the offset that qpdf lists, with its stream data uncompressed where qpdf could do so.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/syntax/file_input_buffer.h"
#include "core/objects/syntax/object_parser.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace object_parser_qpdf_test {
namespace {

using namespace Core;
using Json = nlohmann::json;
namespace fs = std::filesystem;
using KeloTest::Base64Decode;
using KeloTest::ExpectSame;
using KeloTest::ExpectSameEntries;
using KeloTest::ReadFile;
using KeloTest::StreamEntriesOf;

// Objects of one file, read through file buffers at the offsets qpdf lists, as the file reader
// reads them; Length references resolve through it.
class OffsetSource : public IObjectSource {
 public:
  // Keeps the file in two forms that share the same offsets: file_ holds all bytes, for the
  // trailer search and for cutting out stream data, while handle_ serves the buffers the parser
  // reads from. The parser is given this object as its source, so nothing may be parsed before the
  // body has opened the handle.
  OffsetSource(const fs::path& path, std::map<std::int32_t, std::int64_t> offsets)
      : file_(ReadFile(path)), offsets_(std::move(offsets)), parser_(this) {
    EXPECT_TRUE(handle_.Open(path, true));
  }

  const std::string& File() const { return file_; }

  // The object, parsed once; null when it cannot be read.
  PDFObject* Load(std::int32_t number) {
    // Reading a stream whose Length is a reference comes back here through LoadObjByRef, while the
    // outer object is still being read and not yet in loaded_.
    if (const auto found = loaded_.find(number); found != loaded_.end()) return found->second.get();
    const auto offset = offsets_.find(number);
    if (offset == offsets_.end()) return nullptr;
    // Each call has its own buffer, started at the object's offset, so a nested call does not
    // share its reading position with the outer one.
    FileInputBuffer input(&handle_, offset->second);
    std::int32_t readNumber = 0;
    std::int32_t generation = 0;
    // An object opens with a header such as "12 0 obj", read here in that order. The number in the
    // file must equal the one asked for, which shows that the offset leads to the right object.
    // The checks are EXPECT and not ASSERT because ASSERT needs a function that returns void;
    // after a failure the reading goes on.
    EXPECT_TRUE(CToken::Load_Int(input, readNumber) && readNumber == number) << "object " << number;
    EXPECT_TRUE(CToken::Load_Int(input, generation)) << "object " << number;
    EXPECT_TRUE(CToken::Pass_Keyword(input, EKW_Obj)) << "object " << number;
    std::unique_ptr<PDFObject> object = parser_.Load_Object(input, number, static_cast<std::uint16_t>(generation));
    EXPECT_TRUE(CToken::Pass_Keyword(input, EKW_EndObj)) << "object " << number;
    // The map owns the object, so the returned pointer is valid as long as this source. A null
    // result is stored as well, and a later call returns it without reading again.
    return (loaded_[number] = std::move(object)).get();
  }

  std::unique_ptr<PDFObject> LoadTrailer() {
    // The last "trailer" in the file is taken, and reading starts 7 bytes on, the length of the
    // word: found at 1000, the dictionary is read from 1007. Unlike Load, the result belongs to
    // the caller and is parsed anew on each call.
    const std::size_t at = file_.rfind("trailer");
    if (at == std::string::npos) return nullptr;
    FileInputBuffer input(&handle_, static_cast<std::int64_t>(at) + 7);
    return parser_.Load_Object(input, 0, 0);
  }

  // Only the number is looked up; the generation of the reference plays no part.
  PDFObject* LoadObjByRef(const PDFObjectReference& reference) override { return Load(reference.GetNumber()); }
  // Stream data is not loaded through this source; the test cuts it out of File() by position and
  // length.
  bool EnsureStreamLoaded(PDFObjectStream&) override { return false; }

 private:
  std::string file_;
  FileHandle handle_;
  std::map<std::int32_t, std::int64_t> offsets_;
  std::map<std::int32_t, std::unique_ptr<PDFObject>> loaded_;
  ObjectParser parser_;
};

class ObjectParserQpdfOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ObjectParserQpdfOracleTest, EveryObjectEqualsQpdfJson) {
  const fs::path source = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(source);
  KELO_REQUIRE_TOOL("qpdf");

  KeloTest::ScratchFolder scratch;
  const fs::path qdf = scratch / "qdf.pdf";
  // Without object streams every object gets a plain offset in the cross-reference table. An
  // object inside an object stream would have none, and the pattern below would pass over its
  // line.
  const auto written = KeloTest::RunTool("qpdf", {"--qdf", "--object-streams=disable", source.string(), qdf.string()});
  ASSERT_TRUE(written.QpdfSucceeded()) << written;
  // The report is made from the rewritten file, not from the source, since qpdf may number the
  // objects anew when it writes and the offsets belong to the new file.
  const Json objects = KeloTest::QpdfObjectsReport(qdf);
  ASSERT_FALSE(objects.is_null());
  const auto xref = KeloTest::RunTool("qpdf", {"--show-xref", qdf.string()});
  ASSERT_TRUE(xref.QpdfSucceeded()) << xref;

  std::map<std::int32_t, std::int64_t> offsets;
  std::istringstream lines(xref.output);
  // A line "12/0: uncompressed; offset = 3456" gives offsets[12] = 3456. The whole line must
  // match, so other output is ignored. The generation is matched but not kept, as Load reads it
  // from the file.
  const std::regex entry(R"((\d+)/(\d+): uncompressed; offset = (\d+))");
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_match(line, match, entry)) offsets[std::stoi(match[1])] = std::stoll(match[3]);
  }
  ASSERT_FALSE(offsets.empty());

  OffsetSource file(qdf, offsets);

  std::size_t compared = 0;
  for (const auto& [key, theirs] : objects.items()) {
    // The trailer has no object number and no line in the cross-reference table, so it is compared
    // by itself and not counted.
    if (key == "trailer") {
      const auto trailer = file.LoadTrailer();
      ASSERT_NE(trailer, nullptr);
      ExpectSame(*trailer, theirs.at("value"), "trailer");
      continue;
    }
    // Keys look like "obj:12 0 R": the first 4 characters are cut off and stoi stops at the space,
    // which leaves 12.
    const std::int32_t number = std::stoi(key.substr(4));
    const std::string where = key;
    PDFObject* ours = file.Load(number);
    ASSERT_NE(ours, nullptr) << where;
    // qpdf puts a stream's dictionary and data under "stream", and any other object under "value".
    if (theirs.contains("stream")) {
      ASSERT_EQ(ours->GetType(), EPOT_Stream) << where;
      const auto& stream = static_cast<const PDFObjectStream&>(*ours);
      std::unique_ptr<PDFObjectInt> dl;
      ExpectSameEntries(StreamEntriesOf(stream, dl), theirs["stream"].at("dict"), where);
      // The data position counts from the start of the file, not of the object, so it indexes the
      // file's bytes directly.
      const std::string data =
          file.File().substr(stream.GetDataPosition(), static_cast<std::size_t>(stream.GetLength()));
      // Comparing the bytes checks position and length together: a length off by one would already
      // make the strings differ.
      EXPECT_EQ(data, Base64Decode(theirs["stream"].at("data").get<std::string>())) << where;
    } else {
      ExpectSame(*ours, theirs.at("value"), where);
    }
    ++compared;
  }
  // An object of the report without an offset has already stopped the test as null, so equal
  // counts mean that no object of the table was left out of the comparison.
  EXPECT_EQ(compared, offsets.size());
}

INSTANTIATE_TEST_SUITE_P(Samples, ObjectParserQpdfOracleTest,
                         ::testing::Values("std14-helloworld-v17.pdf", "fpdf-images-smask.pdf",
                                           "fpdf-embedded-files.pdf", "ccitt-pdftex-v14.pdf", "type3-type1c-v12.pdf",
                                           "linearized-groff-gs.pdf", "linearized-xrefstm-xetex.pdf",
                                           "truetype-quartz-v13.pdf", "word-cid-truetype-hybrid.pdf",
                                           "cjk-korean-xetex.pdf", "pdftex-outlines-labels.pdf",
                                           "pagelabels-pdftex.pdf", "luatex-v16-outlines.pdf", "tagged-v20.pdf",
                                           "incremental-quartz-xrefstm.pdf", "form-checkbox.pdf",
                                           "form-text-js-qdf.pdf", "form-text-js-incremental.pdf",
                                           "highlight-math-pdftex.pdf", "ocg-js-lecturer.pdf", "text-notes-pdftex.pdf",
                                           "truetype-quartz-objstm.pdf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ from each other: "std14-helloworld-v17.pdf" becomes
                           // "std14_helloworld_v17".
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace object_parser_qpdf_test
