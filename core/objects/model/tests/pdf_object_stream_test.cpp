// Streams: construction from parsed dictionaries, data states and the exact bytes written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace pdf_object_stream_test {
namespace {

using namespace Core;
using namespace std::string_literals;

// The inflated size is not known beforehand, so the buffer is a guess of twenty times the input
// plus 1024, and uncompress reports an error if that is too small. For the 5000 byte content here,
// at least 199 compressed bytes are needed to fit. The length variable goes in as capacity and
// comes back as the real size, to which the string is then cut.
std::string Inflate(const std::string& compressed) {
  std::string out(compressed.size() * 20 + 1024, '\0');
  uLongf length = out.size();
  const int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                reinterpret_cast<const Bytef*>(compressed.data()), compressed.size());
  EXPECT_EQ(result, Z_OK);
  out.resize(length);
  return out;
}

// The running number makes the lines differ, so the text compresses well without being one
// repeated line. The final resize gives exactly the requested size and may cut the last line
// short.
std::string ContentOf(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i)
    text += "BT /F1 12 Tf 72 " + std::to_string(i) + " Td (line) Tj ET\n";
  text.resize(size);
  return text;
}

// Copies by the string's own length, so NULs inside it are kept.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PDFObjectStreamTest, DecodedStreamIsWrittenFlateCompressed) {
  const std::string content = ContentOf(5000);
  PDFObjectStream stream;
  stream.SetData(Bytes(content));
  // The state decides how Save treats the buffer: Decoded data is compressed on the way out, while
  // Raw data, as in the next test, is written untouched with its filter entries kept.
  stream.SetState(StreamState::Decoded);
  stream.Set("Type", PDFObjectName("XObject"));
  // Filters of the stored form are dropped: the data is written with one Flate filter.
  auto filters = std::make_unique<PDFObjectArray>();
  filters->Add(PDFObjectName("ASCII85Decode"));
  filters->Add(PDFObjectName("LZWDecode"));
  stream.GetEntries().filterArray = std::move(filters);
  auto parms = std::make_unique<PDFObjectDictionary>();
  parms->Set("Predictor", PDFObjectInt(12));
  stream.GetEntries().decodeParmsDict = std::move(parms);
  stream.GetEntries().dl = 5000;

  CMemory_Output_Buffer out(64);  // small blocks: the data spans many of them
  // The ten bytes written first make the data position differ from a count that starts at the
  // stream's own dictionary.
  out.WriteString("12 0 obj\r\n");
  stream.Save(out);
  const std::string text = out.GetString();

  const std::string head = "12 0 obj\r\n<</Length ";
  ASSERT_EQ(text.rfind(head, 0), 0u);
  // The slash of /Filter ends the number. The compressed size depends on zlib, so the test reads
  // it from the output instead of fixing a value.
  const std::size_t lengthEnd = text.find('/', head.size());
  const auto length = std::stoul(text.substr(head.size(), lengthEnd - head.size()));
  const std::string dictTail = "/Filter/FlateDecode/Type/XObject>>stream\r\n";
  EXPECT_EQ(text.substr(lengthEnd, dictTail.size()), dictTail);
  const std::size_t dataStart = lengthEnd + dictTail.size();
  // The position is absolute in the buffer and points at the first data byte, just after the line
  // end that follows the stream keyword.
  EXPECT_EQ(stream.GetDataPosition(), dataStart);
  // Length counts the data alone, without the line end before endstream. With that sum equal to
  // the whole size, nothing can follow endstream either.
  EXPECT_EQ(text.size(), dataStart + length + "\r\nendstream"s.size());
  EXPECT_EQ(text.substr(dataStart + length), "\r\nendstream");
  EXPECT_EQ(Inflate(text.substr(dataStart, length)), content);

  // The stream now describes what was written, and its data has been released.
  EXPECT_EQ(stream.GetState(), StreamState::NotLoaded);
  EXPECT_FALSE(stream.HasData());
  // The length now means the compressed size, not the 5000 bytes that were set, so it agrees with
  // the Flate filter named beside it.
  EXPECT_EQ(stream.GetLength(), static_cast<std::int64_t>(length));
  EXPECT_EQ(stream.GetFilterKind(), FilterCode::Flate);
  EXPECT_FALSE(stream.GetEntries().filterArray);
  EXPECT_FALSE(stream.GetEntries().decodeParmsDict);
  EXPECT_EQ(stream.GetEntries().dl, 0);
}

TEST(PDFObjectStreamTest, StoredStreamWritesItsEntriesInOrder) {
  PDFObjectDictionary parsed;
  parsed.Set("Length", PDFObjectInt(999));  // replaced by the real size when written
  parsed.Set("Filter", PDFObjectName("FlateDecode"));
  auto parms = std::make_unique<PDFObjectDictionary>();
  parms->Set("Columns", PDFObjectInt(4));
  parsed.Set("DecodeParms", std::move(parms));
  parsed.Set("F", PDFObjectReference(8, 0));
  parsed.Set("FFilter", PDFObjectName("A85"));
  auto fparms = std::make_unique<PDFObjectArray>();
  // An array of filter parameters may hold null for a filter without parameters, and this must
  // survive as "[null]" instead of being dropped.
  fparms->Add(PDFObjectNull());
  parsed.Set("FDecodeParms", std::move(fparms));
  parsed.Set("DL", PDFObjectInt(77));
  parsed.Set("Subtype", PDFObjectName("Image"));
  parsed.Set("Width", PDFObjectInt(2));

  PDFObjectStream stream(parsed);
  EXPECT_TRUE(stream.IsLengthKnown());
  // Until data is set, the length is the one the dictionary claimed. Save takes the size of the
  // buffer instead, so 999 becomes 3.
  EXPECT_EQ(stream.GetLength(), 999);
  stream.SetData(Bytes("\x01\x02\x03"s));
  stream.SetState(StreamState::Raw);

  CMemory_Output_Buffer out;
  stream.Save(out);
  // The stream's own entries come first in a fixed order, with a space after the key, as in
  // "/Filter /FlateDecode". The remaining entries follow in the compact dictionary form, as in
  // "/Subtype/Image". Comparing the whole output holds both styles in place.
  EXPECT_EQ(out.GetString(),
            "<</Length 3/Filter /FlateDecode/DecodeParms <</Columns 4>>/F 8 0 R/FFilter /A85"
            "/FDecodeParms [null]/DL 77/Subtype/Image/Width 2>>stream\r\n\x01\x02\x03\r\nendstream");
  // The dictionary text is printable, so the first 0x01 in the output is the first data byte.
  EXPECT_EQ(stream.GetDataPosition(), out.GetString().find("\x01"));
  EXPECT_FALSE(stream.HasData());
}

TEST(PDFObjectStreamTest, ParsedDictionaryEntriesAreRoutedOrRejected) {
  struct Case {
    const char* what;
    std::function<void(PDFObjectDictionary&)> fill;
    const char* error;  // null: accepted
  };
  // Returns a function that puts one value under one key. The key and the factory are captured by
  // value, since the call happens later, in the loop.
  const auto set = [](const char* key, auto make) { return [=](PDFObjectDictionary& d) { d.Set(key, make()); }; };
  const auto name = [] { return std::make_unique<PDFObjectName>("X"); };
  const auto real = [] { return std::make_unique<PDFObjectReal>(1.5f); };
  const auto ref = [] { return std::make_unique<PDFObjectReference>(3, 0); };
  const auto dict = [] { return std::make_unique<PDFObjectDictionary>(); };
  const auto array = [] { return std::make_unique<PDFObjectArray>(); };
  // A row sets a single key, so a rejection can come from that key alone. Messages are compared
  // exactly, including the leading space for Length, and a bad DP is reported under the name
  // DecodeParms. The last three rows show that a filter may be an array or a reference, and that
  // DecodeParms may be a reference although FDecodeParms may not.
  const Case cases[] = {
      {"real Length", set("Length", real), " Wrong stream format. Type Length"},
      {"real Filter", set("Filter", real), "Wrong stream format. Type Filter"},
      {"name DecodeParms", set("DecodeParms", name), "Wrong stream format. Type DecodeParms"},
      {"name DP", set("DP", name), "Wrong stream format. Type DecodeParms"},
      {"direct F", set("F", dict), "Wrong stream format. Type F"},
      {"reference FFilter", set("FFilter", ref), "Wrong stream format. Type FFilter"},
      {"reference FDecodeParms", set("FDecodeParms", ref), "Wrong stream format. Type FDecodeParms"},
      {"real DL", set("DL", real), "Wrong stream format. Type DL"},
      {"array Filter", set("Filter", array), nullptr},
      {"reference Filter", set("Filter", ref), nullptr},
      {"reference DecodeParms", set("DecodeParms", ref), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PDFObjectDictionary parsed;
    c.fill(parsed);
    if (!c.error) {
      // Braces are needed: with parentheses the statement would declare a new variable called
      // parsed instead of building a stream from the existing one.
      EXPECT_NO_THROW(PDFObjectStream{parsed});
      continue;
    }
    try {
      PDFObjectStream stream(parsed);
      // Records the failure without leaving the function, so the remaining rows still run. FAIL
      // would end the test here.
      ADD_FAILURE() << "accepted";
    } catch (const CObjects_Exception& ex) {
      EXPECT_EQ(ex.GetErrorCode(), 19);
      const std::string text = ex.what();
      EXPECT_EQ(text.rfind("Message: "s + c.error + "\n", 0), 0u) << text;
      EXPECT_NE(text.find("In function: Core::PDFObjectStream::PDFObjectStream\n"), std::string::npos);
    }
  }
}

TEST(PDFObjectStreamTest, DecodeParmsWinsOverDPOfTheSameKind) {
  PDFObjectDictionary parsed;
  auto dp = std::make_unique<PDFObjectDictionary>();
  dp->Set("From", PDFObjectName("DP"));
  auto parms = std::make_unique<PDFObjectDictionary>();
  parms->Set("From", PDFObjectName("DecodeParms"));
  auto dpArray = std::make_unique<PDFObjectArray>();
  dpArray->Add(PDFObjectName("DP"));
  parsed.Set("DP", std::move(dp));
  parsed.Set("DecodeParms", std::move(parms));
  // A length given as a reference is not known until it is resolved, so IsLengthKnown is false
  // below while lengthRef is filled.
  parsed.Set("Length", PDFObjectReference(4, 0));

  PDFObjectStream stream(std::move(parsed));
  EXPECT_FALSE(stream.IsLengthKnown());
  ASSERT_TRUE(stream.GetEntries().lengthRef);
  ASSERT_TRUE(stream.GetEntries().decodeParmsDict);
  EXPECT_EQ(stream.GetEntries().decodeParmsDict->Get("From")->AsName(nullptr).GetName(), "DecodeParms");
  // Length, DP and DecodeParms have been taken out of the general entries. If DP stayed there, it
  // would be written a second time beside DecodeParms.
  EXPECT_EQ(stream.GetOtherEntries().size(), 0u);

  // Different kinds each fill their own slot; the dictionary is written first.
  PDFObjectDictionary mixed;
  auto arrayParms = std::make_unique<PDFObjectArray>();
  arrayParms->Add(PDFObjectNull());
  mixed.Set("DP", std::move(arrayParms));
  mixed.Set("DecodeParms", PDFObjectDictionary());
  PDFObjectStream both(mixed);
  EXPECT_TRUE(both.GetEntries().decodeParmsArray);
  EXPECT_TRUE(both.GetEntries().decodeParmsDict);
  CMemory_Output_Buffer out;
  both.Save(out);
  // With both slots filled, the output holds the dictionary form alone; the array stays in memory
  // and is not written. A stream without data still gets Length 0 and both line ends.
  EXPECT_EQ(out.GetString(), "<</Length 0/DecodeParms <<>>>>stream\r\n\r\nendstream");

  // A direct length makes the length known even though the stream was built with a reference.
  stream.SetLength(12);
  EXPECT_TRUE(stream.IsLengthKnown());
}

TEST(PDFObjectStreamTest, BuffersCarryTheirFilterName) {
  // Codes 1 to 9 have a filter name of their own. A code outside the table falls back to Flate, so
  // 42 and -1 both give FlateDecode and read back as 4, not as the number passed in.
  const struct {
    int code;
    const char* name;
  } cases[] = {{1, "ASCIIHexDecode"},  {2, "ASCII85Decode"},  {3, "LZWDecode"},   {4, "FlateDecode"},
               {5, "RunLengthDecode"}, {6, "CCITTFaxDecode"}, {7, "JBIG2Decode"}, {8, "DCTDecode"},
               {9, "JPXDecode"},       {42, "FlateDecode"},   {-1, "FlateDecode"}};
  for (const auto& c : cases) {
    PDFObjectStream stream(Bytes("abc"), c.code);
    ASSERT_TRUE(stream.GetEntries().filterName) << c.code;
    EXPECT_EQ(stream.GetEntries().filterName->GetName(), c.name);
    EXPECT_EQ(stream.GetFilterKind(), c.code == 42 || c.code == -1 ? 4 : c.code);
    EXPECT_EQ(stream.GetState(), StreamState::Raw);
    EXPECT_EQ(stream.GetLength(), 3);
  }
  // None is distinct from an unknown code: no filter name is created, and the kind is 0.
  PDFObjectStream plain(Bytes("abc"), FilterCode::None);
  EXPECT_FALSE(plain.GetEntries().filterName);
  EXPECT_EQ(plain.GetFilterKind(), 0);

  // A wide string is taken as the path of an external file, not as content. The stream is Raw and
  // marked as Flate although no bytes are in memory, so HasData must be checked apart from the
  // state.
  PDFObjectStream external(std::wstring(L"/tmp/picture.bin"));
  EXPECT_EQ(external.GetExternalPath(), L"/tmp/picture.bin");
  EXPECT_EQ(external.GetState(), StreamState::Raw);
  EXPECT_FALSE(external.HasData());
  EXPECT_EQ(external.GetFilterKind(), FilterCode::Flate);

  PDFObjectStream abbreviated;
  // The short form of the filter name is not recognised and gives kind 0, the same answer as no
  // filter.
  abbreviated.GetEntries().filterName = std::make_unique<PDFObjectName>("Fl");
  EXPECT_EQ(abbreviated.GetFilterKind(), 0);
}

TEST(PDFObjectStreamTest, DataIsReleasedUnlessKeptAndCloned) {
  PDFObjectStream stream("payload");
  stream.SetObjectId(12, 3);
  stream.Set("Metadata", PDFObjectReference(9, 0));
  stream.SetReleasable(false);
  // While the stream is not releasable this call does nothing: data and state both stay.
  stream.ReleaseData();
  EXPECT_TRUE(stream.HasData());
  EXPECT_EQ(stream.GetState(), StreamState::Raw);

  auto clone = stream.Clone();
  auto& copy = static_cast<PDFObjectStream&>(*clone);
  EXPECT_EQ(copy.GetObjectNumber(), 12);
  EXPECT_EQ(copy.GetGeneration(), 3);
  // The clone takes over the releasable flag as well, so a copy of a kept stream is also kept.
  EXPECT_FALSE(copy.IsReleasable());
  EXPECT_EQ(copy.GetState(), StreamState::Raw);
  EXPECT_EQ(copy.GetBuffer(), Bytes("payload"));
  // Compared before the next line removes an entry from the copy.
  EXPECT_TRUE(copy.IsEqual(&stream));
  // The result tells whether there was an entry to remove, so the second call returns false. The
  // original still has its Metadata afterwards, which shows that the clone owns its entries.
  EXPECT_TRUE(copy.RemoveMetadata());
  EXPECT_FALSE(copy.RemoveMetadata());
  EXPECT_NE(stream.Get("Metadata"), nullptr);

  stream.SetReleasable(true);
  stream.ReleaseData();
  EXPECT_FALSE(stream.HasData());
  EXPECT_EQ(stream.GetState(), StreamState::NotLoaded);
  EXPECT_EQ(stream.Clone()->GetType(), EPOT_Stream);
  // Cloning does not bring released data back; the copy is NotLoaded too. The temporary clone
  // lives until the end of the statement, so the reference into it is valid for the comparison.
  EXPECT_EQ(static_cast<PDFObjectStream&>(*stream.Clone()).GetState(), StreamState::NotLoaded);
}

// A minimal object source for the tests below. Reference number 4 resolves to a length that a test
// can change, and other numbers resolve to null. It returns pointers to its own members, so it
// must outlive their use, and the caller must not delete them.
class DecodingFile : public IObjectSource {
 public:
  PDFObject* LoadObjByRef(const PDFObjectReference& reference) override {
    if (reference.GetNumber() == 4) return &length;
    return &null;
  }
  bool EnsureStreamLoaded(PDFObjectStream& stream) override {
    if (fail) return false;
    stream.SetData(Bytes("decoded"));
    stream.SetState(StreamState::Decoded);
    return true;
  }
  // When set, loading reports failure and leaves the stream as it was.
  bool fail = false;
  PDFObjectInt length{0};
  PDFObjectNull null;
};

TEST(PDFObjectStreamTest, GetDataDecodesThroughTheFileAndReleases) {
  DecodingFile file;
  PDFObjectStream stream;
  stream.SetDataPosition(1234);
  // GetData asks the source to load the stream, returns the decoded bytes as a string and releases
  // the buffer again. The returned text is a copy that does not depend on the stream.
  EXPECT_EQ(stream.GetData(&file), "decoded");
  EXPECT_FALSE(stream.HasData());
  // This works on the same stream because its data was released: the next GetData has to go back
  // to the source and meets the failure.
  file.fail = true;
  try {
    stream.GetData(&file);
    FAIL() << "no exception";
  } catch (const std::runtime_error& ex) {
    EXPECT_STREQ(ex.what(), "Load Stream failed.");
  }
  EXPECT_THROW(stream.GetData(nullptr), std::runtime_error);
}

TEST(PDFObjectStreamTest, EmptinessLooksAtTheLengthAndItsReference) {
  DecodingFile file;
  PDFObjectStream stream;
  EXPECT_TRUE(stream.IsEmpty(&file));
  stream.GetEntries().lengthRef = std::make_unique<PDFObjectReference>(4, 0);
  // The reference resolves to 0, and a length of zero counts as empty just like a missing one.
  EXPECT_TRUE(stream.IsEmpty(&file));
  // Changing the value behind the reference changes the answer, so the length is resolved at each
  // call and not remembered.
  file.length.SetValue(10);
  EXPECT_FALSE(stream.IsEmpty(&file));
  stream.GetEntries().lengthRef = std::make_unique<PDFObjectReference>(5, 0);  // resolves to null
  EXPECT_TRUE(stream.IsEmpty(&file));
  // The direct length decides from here on, even though the reference set before it resolves to
  // null.
  stream.SetLength(3);
  EXPECT_FALSE(stream.IsEmpty(&file));
}

TEST(PDFObjectStreamTest, CompressionForWritingInflatesBack) {
  const std::vector<std::uint8_t> data(10, 'a');
  // The lambda keeps the packed bytes in a named variable, so that begin and end come from the
  // same buffer.
  EXPECT_EQ(Inflate([&] {
              const auto packed = CompressForWriting(data);
              return std::string(packed.begin(), packed.end());
            }()),
            "aaaaaaaaaa");
}

// A whole file written from objects, its offsets taken from the running count, must satisfy qpdf.
TEST(PDFObjectStreamOracleTest, WrittenFilePassesQpdfCheck) {
  KELO_REQUIRE_TOOL("qpdf");

  // Objects are numbered 1 to 4 in the order they are added. The cross-reference rows are written
  // in that order without naming the numbers, so a new object must be added in sequence.
  std::vector<std::unique_ptr<PDFObjectIndirect>> objects;
  auto catalog = std::make_shared<PDFObjectDictionary>();
  catalog->Set("Type", PDFObjectName("Catalog"));
  catalog->Set("Pages", PDFObjectReference(2, 0));
  auto pages = std::make_shared<PDFObjectDictionary>();
  pages->Set("Type", PDFObjectName("Pages"));
  auto kids = std::make_unique<PDFObjectArray>();
  kids->Add(PDFObjectReference(3, 0));
  pages->Set("Kids", std::move(kids));
  pages->Set("Count", PDFObjectInt(1));
  auto page = std::make_shared<PDFObjectDictionary>();
  page->Set("Type", PDFObjectName("Page"));
  page->Set("Parent", PDFObjectReference(2, 0));
  auto box = std::make_unique<PDFObjectArray>();
  for (float v : {0.0f, 0.0f, 612.0f, 792.0f}) box->Add(PDFObjectReal(v));
  page->Set("MediaBox", std::move(box));
  page->Set("Contents", PDFObjectReference(4, 0));
  auto content = std::make_shared<PDFObjectStream>();
  content->SetData(Bytes("0.5 g 72 72 200 100 re f\n"));
  content->SetState(StreamState::Decoded);
  objects.push_back(std::make_unique<PDFObjectIndirect>(1, 0, catalog));
  objects.push_back(std::make_unique<PDFObjectIndirect>(2, 0, pages));
  objects.push_back(std::make_unique<PDFObjectIndirect>(3, 0, page));
  objects.push_back(std::make_unique<PDFObjectIndirect>(4, 0, content));

  CMemory_Output_Buffer out(100);
  out.WriteString("%PDF-1.7\r\n%\xE2\xE3\xCF\xD3\r\n");
  std::vector<std::uint64_t> offsets;
  for (auto& object : objects) {
    // Taken before Save, because a cross-reference entry must point at the object number that
    // opens "1 0 obj".
    offsets.push_back(out.GetPosition());
    object->Save(out);
  }
  const std::uint64_t xref = out.GetPosition();
  // The section covers five numbers starting at 0. Entry 0 is the head of the free list, with
  // generation 65535, and the four saved objects follow.
  out.WriteString("xref\r\n0 5\r\n0000000000 65535 f\r\n");
  for (auto offset : offsets) {
    char line[32];
    // A reader finds entries by multiplication, so each must be 20 bytes: 10 digits, a space, 5
    // digits, a space, the letter and the two line end characters. The buffer of 32 has room for
    // these and the closing NUL.
    std::snprintf(line, sizeof line, "%010llu 00000 n\r\n", static_cast<unsigned long long>(offset));
    out.WriteString(line);
  }
  out.WriteString("trailer\r\n");
  PDFObjectDictionary trailer;
  // Size is one more than the highest object number, 4 + 1, and has to match the count in the
  // section header above.
  trailer.Set("Size", PDFObjectInt(5));
  trailer.Set("Root", PDFObjectReference(1, 0));
  trailer.Save(out);
  out.WriteString("\r\nstartxref\r\n");
  out.WriteUnsigned(xref);
  out.WriteString("\r\n%%EOF\r\n");

  const KeloTest::ScratchFolder folder;
  const auto path = folder / "objects.pdf";
  KeloTest::WriteFile(path, out.GetString());
  EXPECT_TRUE(KeloTest::QpdfCheck(path));
}

}  // namespace
}  // namespace pdf_object_stream_test
