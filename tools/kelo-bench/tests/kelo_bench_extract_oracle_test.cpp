// kelo-bench extract as a user runs it: on real files the runs of every page hold the characters
// mutool's structured text finds, in the same order; on a fixture of pictures and graphics the
// groups come out as the structured converters write them.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace kelo_bench_extract_oracle_test {
namespace {

Platform::ProgramResult RunBench(const std::vector<std::string>& arguments) {
  return Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
}

std::string WithoutSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
  }
  return out;
}

// Whether `fewer` is `text` with at most `count` characters left out.
bool LeavesOutAtMost(const std::string& text, const std::string& fewer, std::size_t count) {
  if (fewer.size() > text.size() || text.size() - fewer.size() > count) return false;
  std::size_t at = 0;
  for (char c : text) {
    if (at < fewer.size() && fewer[at] == c) ++at;
  }
  return at == fewer.size();
}

// Per page, the text of every run joined.
std::vector<std::string> RunTexts(const std::string& output) {
  std::vector<std::string> pages;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("page ", 0) == 0) {
      pages.emplace_back();
      continue;
    }
    if (line.rfind("text ", 0) != 0 || pages.empty()) continue;
    // The quoted runs after the colon, with \" and \\ escaped.
    bool quoted = false;
    for (std::size_t i = line.find(':') + 1; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"') {
        quoted = !quoted;
      } else if (quoted && c == '\\' && i + 1 < line.size()) {
        pages.back() += line[++i] == 'n' ? '\n' : line[i];
      } else if (quoted) {
        pages.back() += c;
      }
    }
  }
  return pages;
}

std::string XmlText(const std::string& value) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  std::string out = value;
  // Numeric references as UTF-8.
  static const std::regex kNumeric("&#x([0-9a-fA-F]+);");
  std::smatch match;
  while (std::regex_search(out, match, kNumeric)) {
    const unsigned long code = std::stoul(match[1].str(), nullptr, 16);
    std::string utf8;
    if (code < 0x80) {
      utf8 = static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    } else if (code < 0x10000) {
      utf8 = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
              static_cast<char>(0x80 | (code & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
    }
    out.replace(static_cast<std::size_t>(match.position(0)), static_cast<std::size_t>(match.length(0)), utf8);
  }
  for (const auto& [entity, text] : kEntities) {
    for (std::size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + 1)) {
      out.replace(at, std::char_traits<char>::length(entity), text);
    }
  }
  return out;
}

// Per page, mutool's characters in its order.
std::vector<std::string> MutoolTexts(const std::string& stext) {
  std::vector<std::string> pages;
  static const std::regex kToken("<page |c=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(stext.begin(), stext.end(), kToken); it != std::sregex_iterator(); ++it) {
    if ((*it)[0].str() == "<page ") {
      pages.emplace_back();
    } else if (!pages.empty()) {
      pages.back() += XmlText((*it)[1].str());
    }
  }
  return pages;
}

TEST(KeloBenchExtractOracleTest, TheRunsHoldMutoolsCharactersInOrder) {
  KELO_REQUIRE_TOOL("mutool");
  for (const char* name : {"pdftex-outlines-labels.pdf", "fpdf-images-smask.pdf"}) {
    SCOPED_TRACE(name);
    const auto sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    const auto ours = RunBench({"extract", sample.string()});
    ASSERT_EQ(ours.exitStatus, 0) << ours.errors;
    const auto theirs = KeloTest::RunTool("mutool", {"draw", "-F", "stext", "-o", "-", sample.string()});
    ASSERT_TRUE(theirs.Succeeded()) << theirs;
    const auto runs = RunTexts(ours.output);
    const auto chars = MutoolTexts(theirs.output);
    ASSERT_EQ(runs.size(), chars.size());
    for (std::size_t page = 0; page < runs.size(); ++page) {
      const std::string a = WithoutSpaces(runs[page]), b = WithoutSpaces(chars[page]);
      // mutool drops a glyph drawn again on top of the one before (one ">" of a code listing on
      // page 7 of the first file); nothing else may differ.
      EXPECT_TRUE(a == b || LeavesOutAtMost(a, b, 2)) << "page " << page + 1 << "\nours:   " << a << "\nmutool: " << b;
    }
  }
}

std::string Image(int x, int y) {
  return "q 20 0 0 20 " + std::to_string(x) + " " + std::to_string(y) + " cm /Im0 Do Q\n";
}

TEST(KeloBenchExtractOracleTest, PicturesAndGraphicsGroupAsTheConvertersWriteThem) {
  std::string content;
  for (int i = 0; i < 11; ++i) content += Image(10 + 2 * i, 700);  // overlapping: one picture
  content += "BT /F1 12 Tf 10 650 Td (Apart) Tj ET\n";
  for (int i = 0; i < 11; ++i) content += Image(10 + 25 * i, 600);  // 5 units apart: eleven pictures
  content += "BT /F1 12 Tf 10 550 Td (Vector) Tj ET\n";
  content += "10 400 m\n";  // a path of 1001 items: a picture written as a vector
  for (int i = 1; i < 1001; ++i) content += std::to_string(10 + i % 90) + " " + std::to_string(400 + i % 40) + " l\n";
  content += "f\nBT /F1 12 Tf 10 350 Td (Hidden) Tj ET\n";
  content += "q 500 10 5 5 re W n " + Image(10, 300) + "Q\n";  // clipped away
  content += "BT /F1 12 Tf 10 100 Td (End) Tj ET\n";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> "
                "/XObject << /Im0 6 0 R >> >> /Contents 4 0 R >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.AddStream(6, "/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray",
                "\x80");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  KeloTest::ScratchFolder folder;
  const auto path = folder / "groups.pdf";
  std::ofstream(path, std::ios::binary) << pdf.Bytes();

  const auto ours = RunBench({"extract", path.string()});
  ASSERT_EQ(ours.exitStatus, 0) << ours.errors;
  // Paint indices: the overlapping images 0-10, a phrase, the images apart 12-22, a phrase, the
  // path, a phrase; the clipped image takes none.
  EXPECT_EQ(ours.output,
            "page 1\n"
            "phrases 11,23,25-26\n"
            "raster 12\nraster 13\nraster 14\nraster 15\nraster 16\nraster 17\nraster 18\nraster 19\nraster 20\n"
            "raster 21\nraster 22\n"
            "vector 24\n"
            "complex 0 (11)\n"
            "text 0: \"Apart\"\n"
            "text 1: \"Vector\"\n"
            "text 2: \"Hidden\"\n"
            "text 3: \"End\"\n");
}

}  // namespace
}  // namespace kelo_bench_extract_oracle_test
