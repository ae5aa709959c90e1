#include "testing/qpdf_report.h"

#include <cctype>

#include <gtest/gtest.h>
#include "common/text_conversion.h"

#include "core/document/names/destination.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/model/text_string.h"
#include "testing/tool_runner.h"

namespace KeloTest {

namespace {
const Json kNull;

bool IsReference(const Json& value) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  return text.size() > 2 && text.ends_with(" R") && std::isdigit(static_cast<unsigned char>(text[0]));
}
}  // namespace

QpdfReport::QpdfReport(const std::filesystem::path& pdf) {
  // Warnings alone leave the report complete.
  const ToolResult result = RunTool("qpdf", {"--json=2", "--json-key=qpdf", pdf.string()});
  if (!result.QpdfSucceeded()) return;
  const Json report = Json::parse(result.output, nullptr, false);
  if (report.is_discarded() || !report.contains("qpdf")) return;
  maxObjectId_ = report["qpdf"][0].value("maxobjectid", 0);
  objects_ = report["qpdf"][1];
  trailer_ = objects_["trailer"]["value"];
  ok_ = true;
}

const Json& QpdfReport::Resolve(const Json& value) const {
  if (!IsReference(value)) return value;
  const auto it = objects_.find("obj:" + value.get<std::string>());
  if (it == objects_.end()) return kNull;
  if (it->contains("value")) return (*it)["value"];
  if (it->contains("stream")) return (*it)["stream"]["dict"];
  return kNull;
}

int QpdfReport::RootNumber() const {
  const Json root = trailer_.value("/Root", Json());
  return root.is_string() ? std::stoi(root.get<std::string>()) : 0;
}

std::vector<std::pair<std::string, Json>> QpdfReport::NameTreeEntries(const Json& node) const {
  std::vector<std::pair<std::string, Json>> entries;
  const Json& resolved = Resolve(node);
  if (!resolved.is_object()) return entries;
  if (resolved.contains("/Names")) {
    const Json& names = Resolve(resolved["/Names"]);
    for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
      entries.emplace_back(Resolve(names[i]).get<std::string>(), names[i + 1]);
    }
    return entries;
  }
  if (resolved.contains("/Kids")) {
    for (const Json& kid : Resolve(resolved["/Kids"])) {
      auto more = NameTreeEntries(kid);
      entries.insert(entries.end(), more.begin(), more.end());
    }
  }
  return entries;
}

Json ToQpdfJson(const Core::PDFObject& object) {
  using namespace Core;
  switch (object.GetType()) {
    case EPOT_Bool: return static_cast<const PDFObjectBool&>(object).GetValue();
    case EPOT_Int: return static_cast<const PDFObjectInt&>(object).GetValue();
    case EPOT_Real: return static_cast<const PDFObjectReal&>(object).GetValue();
    case EPOT_Literal:
    case EPOT_HexString: return "u:" + Common::WideToUtf8(static_cast<const PDFObjectString&>(object).GetUnicodeText());
    case EPOT_Name: return "/" + static_cast<const PDFObjectName&>(object).GetName();
    case EPOT_Reference: {
      const auto& reference = static_cast<const PDFObjectReference&>(object);
      return std::to_string(reference.GetNumber()) + " " + std::to_string(reference.GetGeneration()) + " R";
    }
    case EPOT_Array: {
      Json array = Json::array();
      const auto& items = static_cast<const PDFObjectArray&>(object);
      for (std::size_t i = 0; i < items.Size(); ++i) array.push_back(ToQpdfJson(*items.Get(i)));
      return array;
    }
    case EPOT_Dictionary: {
      Json dictionary = Json::object();
      for (const auto& [key, value] : static_cast<const PDFObjectDictionary&>(object)) {
        dictionary["/" + key] = ToQpdfJson(*value);
      }
      return dictionary;
    }
    default: return nullptr;
  }
}

void ExpectSameDestination(const Core::CPDF_Destination& ours, const Json& theirs, const std::string& where) {
  const Json written = ToQpdfJson(*ours.ToArray());
  ASSERT_TRUE(theirs.is_array()) << where;
  ASSERT_EQ(written.size(), theirs.size()) << where << ": " << written << " vs " << theirs;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const Json& expected = theirs[i];
    if (!expected.is_number()) {
      EXPECT_EQ(written[i], expected) << where;
    } else if (expected.get<double>() == 0) {
      EXPECT_TRUE(written[i].is_null()) << where;
    } else {
      ASSERT_TRUE(written[i].is_number()) << where;
      EXPECT_NEAR(written[i].get<double>(), expected.get<double>(), 1e-3) << where;
    }
  }
}

}  // namespace KeloTest
