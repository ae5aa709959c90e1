// Real files re-saved by the file writer, judged by independent tools: qpdf's structural check,
// poppler's page list and poppler's rendering.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/document/save_context.h"
#include "core/objects/critical_section.h"
#include "core/objects/file_writer.h"
#include "core/objects/pdf_file.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

struct ToolResult {
  int status = -1;
  std::string output;
};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs a shell command; its standard output and exit status.
ToolResult RunTool(const std::string& command) {
  ToolResult result;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool HaveTools() {
  return RunTool("qpdf --version").status == 0 && RunTool("pdfinfo -v").status == 0 &&
         RunTool("pdftoppm -v").status == 0;
}

// The page count and every page size that pdfinfo reports; empty when it cannot open the file.
std::string PageSizes(const fs::path& file, const std::string& password) {
  const ToolResult info =
      RunTool("pdfinfo -l 100000 " + (password.empty() ? "" : "-upw " + password + " ") + Quoted(file));
  if (info.status != 0) return {};
  std::string lines;
  std::size_t at = 0;
  while (at < info.output.size()) {
    const std::size_t end = info.output.find('\n', at);
    const std::string line = info.output.substr(at, end - at);
    if (line.rfind("Pages:", 0) == 0 || (line.rfind("Page ", 0) == 0 && line.find(" size:") != std::string::npos)) {
      lines += line + "\n";
    }
    at = end == std::string::npos ? info.output.size() : end + 1;
  }
  return lines;
}

// Every page rendered at 50 dpi, as PPM files by name.
std::map<std::string, std::string> Render(const fs::path& file, const std::string& password, const fs::path& folder) {
  fs::create_directories(folder);
  RunTool("pdftoppm -r 50 " + (password.empty() ? "" : "-upw " + password + " ") + Quoted(file) + " " +
      Quoted(folder / "page"));
  std::map<std::string, std::string> pages;
  for (const auto& entry : fs::directory_iterator(folder)) {
    pages[entry.path().filename().string()] = KeloTest::ReadFile(entry.path());
  }
  return pages;
}

std::size_t DifferingBytes(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

// Files whose page dictionaries hold reals with more digits than a 32-bit float keeps (such as
// 595.32 or 0.87): the object model stores them as floats, so coordinates move by less than
// 1/10000 point and a few pixels at an edge may round the other way.
const std::set<std::string> kFloatRounding = {"highlight-math-pdftex.pdf", "luatex-v16-outlines.pdf",
                                              "word-cid-truetype-hybrid.pdf"};

TEST(FileWriterSamplesTest, ResavedSamplesCheckCleanKeepTheirPagesAndRenderAlike) {
  const fs::path samples = KELO_SAMPLES_DIR;
  if (!fs::is_directory(samples)) GTEST_SKIP() << "no sample folder at " << samples;
  if (!HaveTools()) GTEST_SKIP() << "qpdf and poppler-utils are needed";
  KeloTest::ScratchFolder scratch;

  std::vector<std::string> notOpened;
  std::vector<std::string> noHandler;
  int resaved = 0;
  for (const auto& entry : fs::directory_iterator(samples)) {
    if (entry.path().extension() != ".pdf") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const fs::path out = scratch / ("resaved-" + name);

    Core::CriticalSection lock;
    Core::PDFFile file(lock);
    try {
      file.Load(entry.path());
    } catch (const std::exception&) {
      notOpened.push_back(name);  // a damaged file the reader cannot open
      continue;
    }
    std::string password;
    if (file.IsEncrypted()) {
      const auto handler = file.GetSecurityHandler();
      if (!handler) {
        noHandler.push_back(name);
        continue;
      }
      password = "user";
      if (!handler->AuthenticateUser(L"user")) {
        ADD_FAILURE() << "the user password does not open it";
        continue;
      }
    }
    file.SetVersion(1, 7);
    SaveContext context;
    try {
      Core::FileWriter(file).SaveTo(out, context);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "save failed: " << error.what();
      continue;
    }
    ++resaved;

    const std::string check = "qpdf --check " + (password.empty() ? "" : "--password=" + password + " ");
    const ToolResult checked = RunTool(check + Quoted(out));
    EXPECT_EQ(checked.status, 0) << checked.output;

    const std::string before = PageSizes(entry.path(), password);
    const std::string after = PageSizes(out, password);
    ASSERT_FALSE(after.empty()) << "pdfinfo cannot open the written file";
    if (before.empty()) continue;  // poppler cannot open the damaged source: nothing to compare
    EXPECT_EQ(after, before);

    const auto original = Render(entry.path(), password, scratch / (name + ".original"));
    const auto written = Render(out, password, scratch / (name + ".written"));
    ASSERT_EQ(written.size(), original.size());
    for (const auto& [page, pixels] : original) {
      const std::size_t differing = DifferingBytes(pixels, written.at(page));
      if (kFloatRounding.count(name)) {
        EXPECT_LE(differing * 10000, pixels.size()) << page << ": " << differing << " bytes differ";
      } else {
        EXPECT_EQ(differing, 0u) << page << " renders differently";
      }
    }
  }
  EXPECT_GT(resaved, 20);
  std::string skipped;
  for (const auto& name : notOpened) skipped += " " + name + " (not opened)";
  for (const auto& name : noHandler) skipped += " " + name + " (no security handler)";
  if (!skipped.empty()) std::printf("skipped:%s\n", skipped.c_str());
}

}  // namespace
