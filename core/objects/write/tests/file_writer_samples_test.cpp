// Real files re-saved by the file writer, judged by independent tools: qpdf's structural check,
// poppler's page list and poppler's rendering.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/write/file_writer.h"
#include "core/objects/write/save_context.h"
#include "testing/page_images.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace fs = std::filesystem;

namespace file_writer_samples_test {
namespace {

bool HaveTools() {
  return KeloTest::HaveTool("qpdf") && KeloTest::HaveTool("pdfinfo") && KeloTest::HaveTool("pdftoppm");
}

// The page count and every page size that pdfinfo reports; empty when it cannot open the file.
std::string PageSizes(const fs::path& file, const std::string& password) {
  std::vector<std::string> arguments{"-l", "100000"};
  if (!password.empty()) arguments.insert(arguments.end(), {"-upw", password});
  arguments.push_back(file.string());
  const auto info = KeloTest::RunTool("pdfinfo", arguments);
  if (!info.Succeeded()) return {};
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

enum class Outcome { Resaved, NotOpened, NoHandler, Failed };

// Loads `source`, writes it to `out` and judges the result against `reference` (the source
// itself, or the undamaged file a damaged one was made from): qpdf's check passes, pdfinfo shows
// the same pages and sizes, and every page renders alike at 50 dpi. `repairs` receives what the
// file lists as mended.
Outcome ExpectResavedAlike(const fs::path& source, const fs::path& reference, const fs::path& out,
                           std::vector<Core::FileRepair>* repairs = nullptr) {
  const std::string name = reference.filename().string();
  Core::CriticalSection lock;
  Core::PDFFile file(lock);
  try {
    file.Load(source);
  } catch (const std::exception&) {
    return Outcome::NotOpened;  // a damaged file the reader cannot open
  }
  std::string password;
  if (file.IsEncrypted()) {
    const auto handler = file.GetSecurityHandler();
    if (!handler) return Outcome::NoHandler;
    password = "user";
    if (!handler->AuthenticateUser(L"user")) {
      ADD_FAILURE() << "the user password does not open it";
      return Outcome::Failed;
    }
  }
  file.SetVersion(1, 7);
  Core::SaveContext context;
  try {
    Core::FileWriter(file).SaveTo(out, context);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "save failed: " << error.what();
    return Outcome::Failed;
  }
  if (repairs) *repairs = file.GetRepairs();

  std::vector<std::string> open;
  if (!password.empty()) open.push_back("--password=" + password);
  EXPECT_TRUE(KeloTest::QpdfCheck(out, open));

  // poppler reads the written table as it stands: no syntax error, no rebuilt table.
  std::vector<std::string> info{out.string()};
  if (!password.empty()) info.insert(info.begin(), {"-upw", password});
  const auto opened = KeloTest::RunTool("pdfinfo", info);
  EXPECT_EQ(opened.errors.find("Syntax Error"), std::string::npos) << opened.errors;

  const std::string before = PageSizes(reference, password);
  const std::string after = PageSizes(out, password);
  EXPECT_FALSE(after.empty()) << "pdfinfo cannot open the written file";
  if (before.empty() || after.empty()) return Outcome::Resaved;  // poppler cannot open the source
  EXPECT_EQ(after, before);

  const auto original = KeloTest::RenderPages(reference, 50, password);
  const auto written = KeloTest::RenderPages(out, 50, password);
  EXPECT_EQ(written.size(), original.size());
  for (const auto& [page, pixels] : original) {
    if (!written.count(page)) continue;
    const std::size_t differing = DifferingBytes(pixels, written.at(page));
    if (kFloatRounding.count(name)) {
      EXPECT_LE(differing * 10000, pixels.size()) << page << ": " << differing << " bytes differ";
    } else {
      EXPECT_EQ(differing, 0u) << page << " renders differently";
    }
  }
  return Outcome::Resaved;
}

TEST(FileWriterSamplesOracleTest, ResavedSamplesCheckCleanKeepTheirPagesAndRenderAlike) {
  const fs::path samples = KeloTest::SamplesFolder();
  ASSERT_TRUE(fs::is_directory(samples)) << "the samples folder " << samples << " is absent from the tree";
  if (!HaveTools()) GTEST_SKIP() << "qpdf and poppler-utils are needed";
  KeloTest::ScratchFolder scratch;

  std::string skipped;
  int resaved = 0;
  for (const auto& entry : fs::directory_iterator(samples)) {
    if (entry.path().extension() != ".pdf") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    switch (ExpectResavedAlike(entry.path(), entry.path(), scratch / ("resaved-" + name))) {
      case Outcome::Resaved: ++resaved; break;
      case Outcome::NotOpened: skipped += " " + name + " (not opened)"; break;
      case Outcome::NoHandler: skipped += " " + name + " (no security handler)"; break;
      case Outcome::Failed: break;
    }
  }
  EXPECT_GT(resaved, 20);
  if (!skipped.empty()) std::printf("skipped:%s\n", skipped.c_str());
}

// Every in-use entry of the classic tables moved by `shift` bytes.
std::string ShiftOffsets(const std::string& bytes, int shift) {
  const std::regex entry(R"((\d{10}) (\d{5}) n)");
  std::string out;
  std::size_t last = 0;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), entry); it != std::sregex_iterator(); ++it) {
    out.append(bytes, last, static_cast<std::size_t>(it->position()) - last);
    char moved[32];
    std::snprintf(moved, sizeof moved, "%010lld %s n", std::stoll((*it)[1]) + shift, (*it)[2].str().c_str());
    out += moved;
    last = static_cast<std::size_t>(it->position() + it->length());
  }
  return out + bytes.substr(last);
}

// Damage that the reader repairs as it loads: the written file is sound and shows the pages of
// the undamaged file.
TEST(FileWriterSamplesOracleTest, RepairedFilesAreWrittenSound) {
  const fs::path sample = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(sample);
  if (!HaveTools()) GTEST_SKIP() << "qpdf and poppler-utils are needed";
  KeloTest::ScratchFolder scratch;
  const std::string bytes = KeloTest::ReadFile(sample);
  auto replaceLast = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.rfind(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  const std::size_t object = bytes.find("\n5 0 obj");
  const std::size_t startxref = bytes.rfind("startxref");
  ASSERT_NE(object, std::string::npos);
  using Kind = Core::FileRepair::Kind;
  const struct {
    const char* name;
    std::string bytes;
    Kind repair;  // the repair the file must list
  } damaged[] = {
      {"garbage-before-header", std::string(100, 'G') + bytes, Kind::HeaderMoved},
      {"no-startxref", replaceLast(bytes, "startxref", "startxrex"), Kind::TableRebuilt},
      {"no-header", replaceLast(bytes.substr(0, 16), "%PDF-", "%XDF-") + bytes.substr(16), Kind::TableRebuilt},
      {"startxref-into-object", bytes.substr(0, startxref) + "startxref\n" + std::to_string(object + 20) + "\n%%EOF\n",
       Kind::TableRebuilt},
      {"offsets-off-by-10", ShiftOffsets(bytes, 10), Kind::ObjectMoved},
  };
  for (const auto& damage : damaged) {
    SCOPED_TRACE(damage.name);
    const fs::path file = scratch / (std::string(damage.name) + ".pdf");
    KeloTest::WriteFile(file, damage.bytes);
    std::vector<Core::FileRepair> repairs;
    EXPECT_EQ(ExpectResavedAlike(file, sample, scratch / (std::string(damage.name) + "-resaved.pdf"), &repairs),
              Outcome::Resaved);
    // Repaired, not only survived.
    EXPECT_TRUE(std::any_of(repairs.begin(), repairs.end(),
                            [&](const Core::FileRepair& repair) { return repair.kind == damage.repair; }));
  }
}

}  // namespace
}  // namespace file_writer_samples_test
