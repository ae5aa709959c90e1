#include "testing/qpdf_json.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <algorithm>
#include <cmath>

#include "testing/test_bytes.h"
#include "testing/tool_runner.h"

namespace KeloTest {

using namespace Core;

Json QpdfObjectsReport(const std::filesystem::path& pdf, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments = extra;
  arguments.insert(arguments.end(),
                   {"--json=2", "--json-key=qpdf", "--json-stream-data=inline", "--decode-level=none", pdf.string()});
  const ToolResult result = RunTool("qpdf", arguments);
  if (!result.QpdfSucceeded()) return nullptr;
  const Json report = Json::parse(result.output, nullptr, false);
  if (report.is_discarded() || !report.contains("qpdf")) return nullptr;
  return report["qpdf"][1];
}

std::string Base64Decode(const std::string& text) {
  // The decoder skips what is not of the alphabet, as the line breaks qpdf may put in.
  std::string out;
  CryptoPP::StringSource(text, true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(out)));
  return out;
}

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
// A PDF text string as UTF-8: UTF-16BE after FE FF, UTF-8 after EF BB BF, else PDFDocEncoding.
std::string TextStringToUtf8(const std::string& bytes) {
  std::string out;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
      static_cast<unsigned char>(bytes[1]) == 0xFF) {
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      char32_t unit = (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
      if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
        const char32_t low = (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
      AppendUtf8(out, unit);
    }
    return out;
  }
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
  static const char32_t k18[8] = {0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};
  static const char32_t k80[33] = {0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039,
                                   0x203A, 0x2212, 0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A,
                                   0x2122, 0xFB01, 0xFB02, 0x0141, 0x0152, 0x0160, 0x0178, 0x017D, 0x0131,
                                   0x0142, 0x0153, 0x0161, 0x017E, 0xFFFD, 0x20AC};
  for (const unsigned char c : bytes) {
    if (c >= 0x18 && c <= 0x1F)
      AppendUtf8(out, k18[c - 0x18]);
    else if (c >= 0x80 && c <= 0xA0)
      AppendUtf8(out, k80[c - 0x80]);
    else
      AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

void ExpectSameEntries(const std::vector<std::pair<std::string, const PDFObject*>>& all, const Json& theirs,
                       const std::string& where, IObjectSource* file) {
  ASSERT_TRUE(theirs.is_object()) << where << ": " << theirs.dump();
  // qpdf leaves out the keys whose value is null, also through a reference.
  std::vector<std::pair<std::string, const PDFObject*>> ours;
  for (const auto& entry : all) {
    const PDFObject* value = file ? entry.second->Resolve(file) : entry.second;
    if (!file || (value && value->GetType() != EPOT_Null)) ours.push_back(entry);
  }
  EXPECT_EQ(ours.size(), theirs.size()) << where << ": " << theirs.dump();
  for (const auto& [key, value] : ours) {
    const auto found = theirs.find("/" + key);
    if (found == theirs.end()) {
      ADD_FAILURE() << where << ": qpdf has no key /" << key;
      continue;
    }
    ExpectSame(*value, *found, where + "/" + key, file);
  }
}

void ExpectSame(const PDFObject& ours, const Json& theirs, const std::string& where, IObjectSource* file) {
  switch (ours.GetType()) {
    case EPOT_Bool: EXPECT_EQ(theirs, Json(static_cast<const PDFObjectBool&>(ours).GetValue())) << where; break;
    case EPOT_Int:
      EXPECT_TRUE(theirs.is_number_integer()) << where << ": " << theirs.dump();
      EXPECT_EQ(theirs, Json(static_cast<const PDFObjectInt&>(ours).GetValue())) << where;
      break;
    case EPOT_Real: {
      ASSERT_TRUE(theirs.is_number()) << where << ": " << theirs.dump();
      const auto expected = static_cast<float>(theirs.get<double>());
      const float got = static_cast<const PDFObjectReal&>(ours).GetValue();
      EXPECT_LE(std::fabs(got - expected), 1e-6f * std::max(1.0f, std::fabs(expected)))
          << where << ": " << got << " vs " << theirs.dump();
      break;
    }
    case EPOT_Literal:
    case EPOT_HexString: {
      ASSERT_TRUE(theirs.is_string()) << where << ": " << theirs.dump();
      const std::string text = theirs.get<std::string>();
      const std::string& bytes = static_cast<const PDFObjectString&>(ours).GetBytes();
      if (text.rfind("b:", 0) == 0) {
        EXPECT_EQ(ToHex(bytes), text.substr(2)) << where;
      } else {
        EXPECT_EQ("u:" + TextStringToUtf8(bytes), text) << where;
      }
      break;
    }
    case EPOT_Name: EXPECT_EQ(theirs, Json("/" + static_cast<const PDFObjectName&>(ours).GetName())) << where; break;
    case EPOT_Null: EXPECT_TRUE(theirs.is_null()) << where << ": " << theirs.dump(); break;
    case EPOT_Reference: {
      const auto& reference = static_cast<const PDFObjectReference&>(ours);
      EXPECT_EQ(theirs,
                Json(std::to_string(reference.GetNumber()) + " " + std::to_string(reference.GetGeneration()) + " R"))
          << where;
      break;
    }
    case EPOT_Array: {
      const auto& array = static_cast<const PDFObjectArray&>(ours);
      ASSERT_TRUE(theirs.is_array()) << where << ": " << theirs.dump();
      ASSERT_EQ(array.Size(), theirs.size()) << where;
      for (std::size_t i = 0; i < array.Size(); ++i) {
        ExpectSame(*array.Get(i), theirs[i], where + "[" + std::to_string(i) + "]", file);
      }
      break;
    }
    case EPOT_Dictionary: {
      std::vector<std::pair<std::string, const PDFObject*>> entries;
      for (const auto& [key, value] : static_cast<const PDFObjectDictionary&>(ours))
        entries.emplace_back(key, value.get());
      ExpectSameEntries(entries, theirs, where, file);
      break;
    }
    default: ADD_FAILURE() << where << ": unexpected kind " << ours.GetType(); break;
  }
}

// The stream's dictionary as it was in the file, Length aside (qpdf leaves it out beside
// inline data).
std::vector<std::pair<std::string, const PDFObject*>> StreamEntriesOf(const PDFObjectStream& stream,
                                                                      std::unique_ptr<PDFObjectInt>& dl) {
  std::vector<std::pair<std::string, const PDFObject*>> entries;
  for (const auto& [key, value] : stream.GetOtherEntries()) entries.emplace_back(key, value.get());
  const StreamEntries& slots = stream.GetEntries();
  auto add = [&](const char* key, const PDFObject* value) {
    if (value) entries.emplace_back(key, value);
  };
  add("Filter", slots.filterName.get());
  add("Filter", slots.filterArray.get());
  add("Filter", slots.filterRef.get());
  add("DecodeParms", slots.decodeParmsDict.get());
  add("DecodeParms", slots.decodeParmsArray.get());
  add("DecodeParms", slots.decodeParmsRef.get());
  add("F", slots.fileSpec.get());
  add("FFilter", slots.fFilterName.get());
  add("FFilter", slots.fFilterArray.get());
  add("FDecodeParms", slots.fDecodeParmsDict.get());
  add("FDecodeParms", slots.fDecodeParmsArray.get());
  if (slots.dl != 0) {
    dl = std::make_unique<PDFObjectInt>(slots.dl);
    add("DL", dl.get());
  }
  return entries;
}

}  // namespace KeloTest
