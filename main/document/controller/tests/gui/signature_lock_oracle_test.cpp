// A signature field whose format action locks other fields: opened in the program, the fields it
// names are read-only while it holds a signature, and a copy saves them so.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "main/document/tests/gui/opened_program.h"
#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace signature_lock_oracle_test {
namespace {

// The field flags of each field of the file's form, by full name, as qpdf reads them.
std::map<std::string, int> FieldFlags(const std::filesystem::path& pdf) {
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", pdf.string()});
  EXPECT_TRUE(shown.QpdfSucceeded()) << shown;
  std::map<std::string, int> flags;
  if (!shown.QpdfSucceeded()) return flags;
  const nlohmann::json report = nlohmann::json::parse(shown.output);
  for (const auto& field : report["acroform"]["fields"])
    flags[field["fullname"].get<std::string>()] = field["fieldflags"].get<int>();
  return flags;
}

TEST(SignatureLockOracleTest, ASignedFieldLocksTheFieldsItsFormatNames) {
  KELO_REQUIRE_TOOL("qpdf");
  constexpr int kReadOnly = 1;
  for (const bool signed_ : {true, false}) {
    SCOPED_TRACE(signed_ ? "signed" : "unsigned");
    KeloTest::OpenedProgram program;
    const auto fixture = program.scratch / "lock.pdf";
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/document/controller/tests/make_signature_lock_fixture.py").string(),
         fixture.string(), signed_ ? "signed" : "unsigned"});
    ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-pikepdf writes the fixture)";
    ASSERT_TRUE(program.Open(fixture));
    ASSERT_NE(program.form, nullptr);
    const auto a = program.form->FindField(L"a");
    const auto b = program.form->FindField(L"b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ((a->GetFlags() & kReadOnly) != 0, signed_);
    EXPECT_EQ(b->GetFlags() & kReadOnly, 0u);

    const auto copy = program.scratch / "copy.pdf";
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends with the save
      ASSERT_TRUE(program.controller->Save(copy, true));
      EXPECT_EQ(responder.Remaining(), 0u);
    }
    const auto flags = FieldFlags(copy);
    ASSERT_TRUE(flags.count("a") && flags.count("b")) << testing::PrintToString(flags);
    EXPECT_EQ(flags.at("a") & kReadOnly, signed_ ? kReadOnly : 0);
    EXPECT_EQ(flags.at("b") & kReadOnly, 0);
  }
}

}  // namespace
}  // namespace signature_lock_oracle_test
