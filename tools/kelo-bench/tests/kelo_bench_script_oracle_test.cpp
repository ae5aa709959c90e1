// The script command on a real form: a value a script sets reaches the saved file as qpdf and
// pdftk read it, the file's own reset script empties it again, and scripts that do not compile,
// throw or run past their time or memory fail the command without writing anything; layers read
// and switched by scripts.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_script_oracle_test {
namespace {

namespace fs = std::filesystem;

// The value qpdf reads for the field; "(none)" without one.
std::string QpdfValue(const fs::path& pdf, const std::string& name) {
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", pdf.string()});
  EXPECT_TRUE(report.QpdfSucceeded()) << report;
  if (!report.QpdfSucceeded()) return {};
  const nlohmann::json json = nlohmann::json::parse(report.output);
  for (const auto& field : json["acroform"]["fields"])
    if (field["fullname"] == name) return field["value"].is_string() ? field["value"].get<std::string>() : "(none)";
  return "(no field)";
}

// pdftk's FieldValue line of the field; empty without one.
std::string PdftkValue(const fs::path& pdf, const std::string& name) {
  const auto dump = KeloTest::RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
  EXPECT_EQ(dump.status, 0) << dump;
  const std::size_t at = dump.output.find("FieldName: " + name + "\n");
  if (at == std::string::npos) return "(no field)";
  const std::size_t end = dump.output.find("---", at);
  const std::string block = dump.output.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const std::size_t value = block.find("FieldValue: ");
  if (value == std::string::npos) return {};
  return block.substr(value + 12, block.find('\n', value) - value - 12);
}

TEST(KeloBenchScriptOracleTest, AValueSetByAScriptIsSavedAndTheFilesResetScriptEmptiesIt) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  const fs::path sample = KeloTest::SamplePath("form-text-js-incremental.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const fs::path filled = folder / "filled.pdf";
  const auto fill = Platform::RunProgram(
      KELO_BENCH_PROGRAM,
      {"script", sample.string(), "--run", "this.getField(\"txtPINNum\").value = \"1234\"", "--out", filled.string()});
  ASSERT_EQ(fill.exitStatus, 0) << fill.errors;
  EXPECT_EQ(fill.output, "1234\n");
  EXPECT_EQ(QpdfValue(filled, "txtPINNum"), "u:1234");
  EXPECT_EQ(PdftkValue(filled, "txtPINNum"), "1234");

  const fs::path reset = folder / "reset.pdf";
  const auto run = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"script", filled.string(), "--run", "this.resetForm();", "--out", reset.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(QpdfValue(reset, "txtPINNum"), "(none)");
  EXPECT_EQ(PdftkValue(reset, "txtPINNum"), "");
}

TEST(KeloBenchScriptOracleTest, AFailedScriptFailsTheCommandAndWritesNothing) {
  const fs::path sample = KeloTest::SamplePath("form-text-js-incremental.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      // The engine's own words and the place they point at.
      {"1 +", "the script does not compile: Uncaught SyntaxError: Unexpected end of input (line 1, column 4)"},
      {"throw new Error('x')", "threw"},
      {"let a = 1;\nundefinedName.go()",
       "the script threw an exception: Uncaught ReferenceError: undefinedName is not defined (line 2, column 1)"},
      {"throw 'one\\ntwo'", "the script threw an exception: Uncaught one two (line 1, column 1)"},
      {"throw 'x'.repeat(1 << 20)", "the script threw an exception\n"},
      {"while (true) {}", "stopped"},
      // Past the memory cap the script ends, not the program.
      {"new Array(5e7).fill(0)", "stopped"},
      {"try { 'x'.repeat(2 ** 28).split('') } catch (e) {}", "stopped"},
      {"const s = 'x'.repeat(2 ** 28); try { s.match(/x/g) } catch (e) {}", "stopped"},
      {"const s = 'x'.repeat(2 ** 28); s.replace(/x/g, 'y')", "stopped"},
      {"const s = 'x'.repeat(2 ** 28); s.replaceAll('x', 'y')", "stopped"},
      {"new WebAssembly.Memory({ initial: 1 }).grow(65535)", "threw"},
  };
  for (const auto& c : cases) {
    const fs::path out = folder / "out.pdf";
    const auto run =
        Platform::RunProgram(KELO_BENCH_PROGRAM, {"script", sample.string(), "--run", c.script, "--out", out.string()});
    EXPECT_EQ(run.exitStatus, 1) << c.script;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.script << ": " << run.errors;
    EXPECT_FALSE(fs::exists(out)) << c.script;
  }
  const auto usage = Platform::RunProgram(KELO_BENCH_PROGRAM, {"script", sample.string()});
  EXPECT_EQ(usage.exitStatus, 2);
}

// The catalog's JavaScript name tree runs before the command's script, in name order (a stream
// script and a Next chain included); one that throws leaves the others to run.
TEST(KeloBenchScriptOracleTest, DocumentLevelScriptsRunFirst) {
  KeloTest::ScratchFolder folder;
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Names << /JavaScript 4 0 R >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddObject(4, "<< /Names [(0bad) 5 0 R (a) 6 0 R (b) 7 0 R] >>");
  pdf.AddObject(5, "<< /S /JavaScript /JS (throw new Error\\('bad'\\);) >>");
  pdf.AddObject(6, "<< /S /JavaScript /JS (function dbl\\(x\\) { return 2 * x; }) /Next 9 0 R >>");
  pdf.AddObject(7, "<< /S /JavaScript /JS 8 0 R >>");
  pdf.AddStream(8, "", "var base = dbl(10);");
  pdf.AddObject(9, "<< /S /JavaScript /JS (var chained = true;) >>");
  pdf.AddXrefSection("/Size 10 /Root 1 0 R");
  const fs::path sample = folder / "scripts.pdf";
  KeloTest::WriteFile(sample, pdf.Bytes());
  const struct {
    const char* script;
    const char* output;
  } cases[] = {
      {"typeof dbl", "function\n"},
      {"'doubled ' + dbl(21)", "doubled 42\n"},
      {"base", "20\n"},
      {"chained", "true\n"},
      // Document scripts get no WebAssembly.
      {"typeof WebAssembly", "undefined\n"},
  };
  for (const auto& c : cases) {
    const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"script", sample.string(), "--run", c.script});
    EXPECT_EQ(run.exitStatus, 0) << c.script << ": " << run.errors;
    EXPECT_EQ(run.output, c.output) << c.script;
  }
}

// A text field's saved appearance shows its format action's answer while /V keeps the value,
// whether a script sets it or resetForm brings back the default; pdftotext reads the page.
TEST(KeloBenchScriptOracleTest, SavedAppearancesShowTheFormattedValue) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder folder;
  const auto field = [](const std::string& name, int bottom, const std::string& entries, const std::string& format) {
    return "<< /Type /Annot /Subtype /Widget /P 3 0 R /F 4 /Rect [20 " + std::to_string(bottom) + " 380 " +
           std::to_string(bottom + 20) + "] /FT /Tx /T (" + name + ") /DA (/Helv 10 Tf 0 g) " + entries +
           " /AA << /F << /S /JavaScript /JS (" + format + ") >> >> >>";
  };
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R /Names << /JavaScript 5 0 R >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] /Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R] >>");
  pdf.AddObject(
      4, "<< /Fields [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R] /DR << /Font << /Helv 7 0 R >> >> /DA (/Helv 0 Tf 0 g) >>");
  pdf.AddObject(5, "<< /Names [(dbl) 6 0 R] >>");
  pdf.AddObject(6, "<< /S /JavaScript /JS (function dbl\\(x\\) { return 2 * x; }) >>");
  pdf.AddObject(7, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddObject(10, field("num", 160, "/V ()", "AFNumber_Format\\(2, 0, 0, 0, \"\", true\\);"));
  pdf.AddObject(11, field("phone", 120, "/V ()", "AFSpecial_Format\\(2\\);"));
  pdf.AddObject(12, field("twice", 80, "/V ()", "event.value = 'doubled ' + dbl\\(event.value\\);"));
  pdf.AddObject(13, field("back", 40, "/V (7) /DV (5)", "AFNumber_Format\\(2, 0, 0, 0, \"\", true\\);"));
  pdf.AddObject(14, field("max4", 5, "/V () /MaxLen 4", ""));
  pdf.AddXrefSection("/Size 15 /Root 1 0 R");
  const fs::path sample = folder / "format.pdf";
  KeloTest::WriteFile(sample, pdf.Bytes());
  const fs::path out = folder / "out.pdf";
  const auto run = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"script", sample.string(), "--run",
                           "this.getField('num').value = '1234.5'; this.getField('phone').value = '2125551234';"
                           " this.getField('twice').value = '21'; this.resetForm(['back']);"
                           " this.getField('max4').value = 'abcdefgh'; 'done'",
                           "--out", out.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const struct {
    const char* name;
    const char* value;
    const char* shown;
  } cases[] = {
      {"num", "u:1234.5", "1,234.50"},
      {"phone", "u:2125551234", "(212) 555-1234"},
      {"twice", "u:21", "doubled 42"},
      {"back", "u:5", "5.00"},
      // MaxLen bounds the value a script sets.
      {"max4", "u:abcd", "abcd"},
  };
  const auto text = KeloTest::RunTool("pdftotext", {"-layout", out.string(), "-"});
  ASSERT_TRUE(text.Succeeded()) << text;
  for (const auto& c : cases) {
    EXPECT_EQ(QpdfValue(out, c.name), c.value) << c.name;
    EXPECT_NE(text.output.find(c.shown), std::string::npos) << c.name << " shows: " << text.output;
  }
}

// Layers through the script command: names in the script's own text (another script and a
// character beyond the BMP come back unchanged), states from the default configuration with the
// base state for unlisted groups, and a switch saved into the configuration qpdf reads.
TEST(KeloBenchScriptOracleTest, LayersReadAndSwitchThroughScripts) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  const auto layers = [&](const std::string& config) {
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1,
                  "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [7 0 R 5 0 R 6 0 R] /D " + config + " >> >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
    pdf.AddObject(5, "<< /Type /OCG /Name (A) >>");
    pdf.AddObject(6, "<< /Type /OCG /Name <FEFF0421043B043E043900204E2DD83DDE00> >>");  // "Слой 中😀"
    pdf.AddObject(7, "<< /Type /OCG /Name (C) >>");
    pdf.AddXrefSection("/Size 8 /Root 1 0 R");
    const fs::path path = folder / "layers.pdf";
    KeloTest::WriteFile(path, pdf.Bytes());
    return path;
  };
  const std::string list = "getOCGs().map(function (l) { return l.name + '=' + l.state; }).join(',')";
  const struct {
    const char* config;
    const char* output;
  } cases[] = {
      {"<< /OFF [5 0 R] >>", "C=true,A=false,\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB9 \xE4\xB8\xAD\xF0\x9F\x98\x80=true\n"},
      {"<< /BaseState /OFF /ON [5 0 R] >>",
       "C=false,A=true,\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB9 \xE4\xB8\xAD\xF0\x9F\x98\x80=false\n"},
  };
  for (const auto& c : cases) {
    const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"script", layers(c.config).string(), "--run", list});
    EXPECT_EQ(run.exitStatus, 0) << c.config << ": " << run.errors;
    EXPECT_EQ(run.output, c.output) << c.config;
  }
  const fs::path out = folder / "switched.pdf";
  const auto run = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"script", layers("<< /OFF [5 0 R] >>").string(), "--run",
                           "var l = getOCGs(); l[0].state = false; l[1].state = 1; 'ok'", "--out", out.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", out.string()});
  ASSERT_TRUE(report.QpdfSucceeded()) << report;
  const nlohmann::json objects = nlohmann::json::parse(report.output)["qpdf"][1];
  const auto value = [&](const nlohmann::json& entry) -> nlohmann::json {
    if (entry.is_string() && entry.get<std::string>().ends_with(" R"))
      return objects["obj:" + entry.get<std::string>()]["value"];
    return entry;
  };
  const auto defaults = value(value(value(objects["trailer"]["value"]["/Root"])["/OCProperties"])["/D"]);
  EXPECT_EQ(defaults.value("/OFF", nlohmann::json::array()), nlohmann::json::array({"7 0 R"})) << defaults.dump();
  EXPECT_EQ(defaults.value("/ON", nlohmann::json::array()), nlohmann::json::array({"5 0 R"})) << defaults.dump();
}

}  // namespace
}  // namespace kelo_bench_script_oracle_test
