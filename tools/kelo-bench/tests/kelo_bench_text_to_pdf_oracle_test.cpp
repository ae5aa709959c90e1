// Text files converted to PDF by kelo-bench as a user runs it, read back with pdftotext: every
// character that an installed face has is on the page, whatever the file's encoding and script;
// one that no installed face has is left out and named.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "platform/child_process.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_text_to_pdf_oracle_test {
namespace {

namespace fs = std::filesystem;

// Czech, German, Cyrillic, Greek, CJK, an emoji and U+0378, which is no character at all.
const std::wstring kLine =
    L"P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148 Gr\u00fc\u00dfe aus K\u00f6ln "
    L"\u041f\u0440\u0438\u0432\u0435\u0442 \u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \u6771\u4eac "
    L"\U0001F600 x\u0378y";

std::string Utf16le(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  const auto unit = [&](unsigned value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
  };
  for (const wchar_t c : text) {
    const auto code = static_cast<unsigned>(c);
    if (code < 0x10000) {
      unit(code);
    } else {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

std::string Hex(wchar_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
  return code;
}

// Whether fontconfig knows an outline face with the character that can be embedded as a subset.
bool Installed(wchar_t c) {
  return !KeloTest::RunTool("fc-list", {":charset=" + Hex(c) + ":fontformat=TrueType", "file"}).output.empty();
}

std::string Squeezed(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

TEST(KeloBenchTextToPdfOracleTest, EveryCharacterAnInstalledFaceHasIsOnThePage) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("fc-list");
  std::wstring expected;
  std::vector<std::string> leftOut;
  for (const wchar_t c : kLine) {
    if (c == L' ' || Installed(c))
      expected += c;
    else
      leftOut.push_back("U+" + Hex(c));
  }
  ASSERT_FALSE(leftOut.empty()) << "U+0378 is no character";
  // A paragraph longer than the slices the text goes into blocks by, and a page's worth more.
  std::wstring longParagraph;
  for (int word = 0; word < 1200; ++word) longParagraph += L"w" + std::to_wstring(word) + L" ";
  std::wstring lines;
  for (int line = 0; line < 120; ++line) lines += L"line" + std::to_wstring(line) + L"\n";
  const std::wstring text = kLine + L"\n" + longParagraph + L"\n" + lines;
  std::wstring crlf;
  for (const wchar_t c : text) crlf += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);

  struct Row {
    const char* name;
    std::string bytes;
  };
  const Row rows[] = {
      {"UTF-8 without a mark", Common::WideToUtf8(text)},
      {"UTF-8 after its mark", "\xEF\xBB\xBF" + Common::WideToUtf8(text)},
      {"UTF-16 after its mark, CRLF line ends", Utf16le(crlf)},
  };
  KeloTest::ScratchFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path in = folder / "Příliš Документы.txt";
    const fs::path out = folder / "out.pdf";
    KeloTest::WriteFile(in, row.bytes);
    const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"convert", "--to", "pdf", in.string(), out.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    for (const std::string& code : leftOut) EXPECT_NE(run.errors.find(code), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("left out of the pages"), std::string::npos) << run.errors;
    const KeloTest::ToolResult read = KeloTest::RunTool("pdftotext", {"-enc", "UTF-8", out.string(), "-"});
    ASSERT_TRUE(read.Succeeded()) << read;
    EXPECT_EQ(read.errors, "");
    const std::string words = Squeezed(read.output);
    EXPECT_EQ(words, Squeezed(Common::WideToUtf8(expected + L"\n" + longParagraph + L"\n" + lines)));
  }
}

}  // namespace
}  // namespace kelo_bench_text_to_pdf_oracle_test
