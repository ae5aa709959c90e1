// Optional content of a real file against qpdf's report of its objects.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_membership.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
#include "core/objects/model/text_string.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace optional_content_oracle_test {
namespace {

using KeloTest::Json;

// Both factories have to be set before a document loads: the tests cast what GetOCProperties gives
// to OCProperties, and a membership is read as an ERK_Properties resource.
DocumentServices Services() {
  DocumentServices services;
  services.createOptionalContent = OCProperties::Factory();
  services.resourceFactories[ERK_Properties] = OCMembership::Factory();
  return services;
}

// What qpdf says of the properties: each group of OCGs in order with its name, and the default
// configuration's ON, OFF and BaseState.
struct Reported {
  // Parallel to `names`: entry i of one belongs to entry i of the other. The strings here are also
  // the keys looked up in `on` and `off`.
  std::vector<std::string> groups;  // "n g R"
  std::vector<std::string> names;
  std::set<std::string> on;
  std::set<std::string> off;
  std::string baseState;

  // OFF is asked first, so a group listed in both arrays is off. A group in neither follows the
  // base state, and only "/OFF" turns it off: an empty string (no BaseState key) or "/Unchanged"
  // counts as on.
  bool StateOf(const std::string& group) const {
    if (off.count(group)) return false;
    if (on.count(group)) return true;
    return baseState != "/OFF";
  }
};

// Follows one reference: "10 0 R" is looked up as "obj:10 0 R" and its "value" is returned, while
// a direct value comes back as it is. The result refers into `report` or is `value` itself, so
// both must outlive it.
const Json& Value(const Json& report, const Json& value) {
  if (value.is_string() && value.get<std::string>().ends_with(" R")) {
    return report.at("obj:" + value.get<std::string>()).at("value");
  }
  return value;
}

// qpdf marks a text string with "u:" when the rest is UTF-8 and with "b:" when the rest is hex
// digits of the raw bytes. For "b:FEFF0044" the loop starts after the prefix, takes two digits at
// a time to get the bytes FE FF 00 44, and the text-string decoder turns them into "D".
std::string TextOf(const Json& value) {
  const std::string text = value.get<std::string>();
  if (text.starts_with("u:")) return text.substr(2);
  if (text.starts_with("b:")) {
    std::string bytes;
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
      bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return Common::WideToUtf8(DecodeTextString(bytes));
  }
  return text;
}

// An ASSERT cannot be used in a function that returns a value, so a null report is recorded as a
// failure and an empty Reported goes back. The lookups through at() throw when a required key such
// as OCProperties or D is absent.
Reported Report(const std::filesystem::path& pdf) {
  const Json report = KeloTest::QpdfObjectsReport(pdf);
  EXPECT_FALSE(report.is_null());
  Reported reported;
  if (report.is_null()) return reported;
  const Json& catalog = Value(report, report.at("trailer").at("value").at("/Root"));
  const Json& properties = Value(report, catalog.at("/OCProperties"));
  for (const Json& group : Value(report, properties.at("/OCGs"))) {
    // The reference itself is kept, not the object behind it, because it is compared with Key()
    // and with the entries of ON and OFF. Only the name needs the group's dictionary.
    reported.groups.push_back(group.get<std::string>());
    reported.names.push_back(TextOf(Value(report, group).at("/Name")));
  }
  const Json& config = Value(report, properties.at("/D"));
  // ON and OFF are optional and may be references to arrays, hence the check and the Value call.
  // An absent array leaves its set empty, and StateOf then falls through to the base state.
  if (config.contains("/ON"))
    for (const Json& group : Value(report, config.at("/ON"))) reported.on.insert(group.get<std::string>());
  if (config.contains("/OFF"))
    for (const Json& group : Value(report, config.at("/OFF"))) reported.off.insert(group.get<std::string>());
  if (config.contains("/BaseState")) reported.baseState = config.at("/BaseState").get<std::string>();
  return reported;
}

// Spells a group the way qpdf does, so object 5 of generation 0 becomes "5 0 R" and can be
// compared with the report as a string. The group must have a reference.
std::string Key(const OCG& group) {
  return std::to_string(group.GetReference()->GetNumber()) + " " +
         std::to_string(group.GetReference()->GetGeneration()) + " R";
}

TEST(OptionalContentOracleTest, SampleGroupsAndStatesAsQpdfReportsThem) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto path = KeloTest::SamplePath("ocg-js-lecturer.pdf");
  KELO_REQUIRE_FILE(path);
  KeloTest::OpenDocument document(Services());
  ASSERT_TRUE(document.Load(path));
  const auto properties = std::dynamic_pointer_cast<OCProperties>(document.GetOCProperties());
  ASSERT_TRUE(properties);
  const Reported reported = Report(path);
  const auto& groups = properties->GetGroupsInFileOrder();
  // Has to stop the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(groups.size(), reported.groups.size());
  // Pins the sample's size, so that two equally empty lists cannot pass.
  EXPECT_EQ(groups.size(), 32u);
  const OCConfig& config = *properties->GetDefaultConfig();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(reported.groups[i]);
    EXPECT_EQ(Key(*groups[i]), reported.groups[i]);
    EXPECT_EQ(Common::WideToUtf8(groups[i]->GetName()), reported.names[i]);
    EXPECT_EQ(config.GetState(groups[i].get()), reported.StateOf(reported.groups[i]));
  }
}

TEST(OptionalContentOracleTest, SwitchingTwoGroupsAndSavingChangesOnlyTheirStates) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto path = KeloTest::SamplePath("ocg-js-lecturer.pdf");
  KELO_REQUIRE_FILE(path);
  KeloTest::ScratchFolder folder;
  const auto out = folder / "switched.pdf";
  // Read from the source before anything is switched: the expected arrays of the saved copy are
  // derived from it.
  const Reported before = Report(path);
  // Kept as strings outside the block, because the groups belong to the document that ends with
  // it.
  std::string switchedOn;
  std::string switchedOff;
  {
    KeloTest::OpenDocument document(Services());
    ASSERT_TRUE(document.Load(path));
    const auto properties = std::dynamic_pointer_cast<OCProperties>(document.GetOCProperties());
    ASSERT_TRUE(properties);
    OCConfig& config = *properties->GetDefaultConfig();
    const auto& groups = properties->GetGroupsInFileOrder();
    // The first group that is off goes on, the first that is on goes off.
    for (const auto& group : groups) {
      // An empty string means that this switch is still to be made, so each branch runs at most
      // once. Within one pass the else keeps a group that was just switched on from being switched
      // off again.
      if (switchedOn.empty() && !config.GetState(group.get())) {
        switchedOn = Key(*group);
        config.SetState(group.get(), true);
      } else if (switchedOff.empty() && config.GetState(group.get())) {
        switchedOff = Key(*group);
        config.SetState(group.get(), false);
      }
    }
    ASSERT_FALSE(switchedOn.empty());
    ASSERT_FALSE(switchedOff.empty());
    SaveContext context;
    ASSERT_EQ(document.Save(out, false, context), Document::kSaved) << document.GetLastSaveError();
  }
  const KeloTest::ToolResult check = KeloTest::RunTool("qpdf", {"--check", out.string()});
  EXPECT_EQ(check.status, 0) << check;

  const Reported after = Report(out);
  // The switched groups must move between the arrays, not merely end in the right state: the one
  // now on has to be listed in ON even where the base state would make it on anyway. Any third
  // group that moved would fail the comparison too.
  std::set<std::string> expectedOn = before.on;
  expectedOn.erase(switchedOff);
  expectedOn.insert(switchedOn);
  std::set<std::string> expectedOff = before.off;
  expectedOff.erase(switchedOn);
  expectedOff.insert(switchedOff);
  EXPECT_EQ(after.on, expectedOn);
  EXPECT_EQ(after.off, expectedOff);
  EXPECT_EQ(after.baseState, before.baseState);
  // Every group keeps its name; OCGs is written in reference order.
  std::set<std::string> beforeGroups(before.groups.begin(), before.groups.end());
  // Compared as sets, since the saved order may differ from the source's.
  std::set<std::string> afterGroups(after.groups.begin(), after.groups.end());
  EXPECT_EQ(afterGroups, beforeGroups);
}

}  // namespace
}  // namespace optional_content_oracle_test
}  // namespace Core
