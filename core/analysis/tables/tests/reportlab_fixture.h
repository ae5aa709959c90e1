#pragma once
// The page fixtures of the table tests: a reportlab generator writes a PDF and its ground truth as
// JSON into a scratch folder, and pdfminer lists the lines and rectangles of the PDF's pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace Core::AnalysisTest {

struct ReportlabFixture {
  KeloTest::ScratchFolder scratch;
  nlohmann::json expected;
  // Per page, pdfminer's lines and rectangles (pdfminer_lines.py); null unless asked for.
  nlohmann::json pdfminer;
};

// Runs tests/<generator> into a scratch folder, reads <stem>.json and, when `listLines`, has
// pdfminer list <stem>.pdf.
inline std::unique_ptr<ReportlabFixture> MakeReportlabFixture(const std::string& generator, const std::string& stem,
                                                              bool listLines) {
  auto fixture = std::make_unique<ReportlabFixture>();
  // The system's python3, which has python3-reportlab and python3-pdfminer.
  const std::filesystem::path script = KeloTest::SourcePath("core/analysis/tables/tests/" + generator);
  const Platform::ProgramResult made =
      Platform::RunProgram("/usr/bin/python3", {script.string(), fixture->scratch.Path().string()});
  EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  std::ifstream(fixture->scratch / (stem + ".json")) >> fixture->expected;
  if (!listLines) return fixture;
  const std::filesystem::path lister = KeloTest::SourcePath("core/analysis/tables/tests/pdfminer_lines.py");
  const Platform::ProgramResult listed =
      Platform::RunProgram("/usr/bin/python3", {lister.string(), (fixture->scratch / (stem + ".pdf")).string()});
  EXPECT_EQ(listed.exitStatus, 0) << listed.errors << "\n(python3-pdfminer lists the lines)";
  fixture->pdfminer = nlohmann::json::parse(listed.output);
  return fixture;
}

}  // namespace Core::AnalysisTest
