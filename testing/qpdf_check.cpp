/*
 * Places the caller's options between --check and the file name, runs qpdf and turns the result
 * into an assertion whose failure text carries the run and its output.
 */
#include "testing/qpdf_check.h"

#include "testing/tool_runner.h"

namespace KeloTest {

::testing::AssertionResult QpdfCheck(const std::filesystem::path& pdf, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments{"--check"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  arguments.push_back(pdf.string());
  const ToolResult check = RunTool("qpdf", arguments);
  if (check.Succeeded()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "qpdf --check " << pdf.string() << ": " << check << "\n" << check.output;
}

}  // namespace KeloTest
