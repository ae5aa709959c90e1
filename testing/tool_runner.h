#pragma once
// The one runner of the outside tools that tests compare with (qpdf, pdfinfo, pdftoppm,
// pdftotext, mutool, jbig2dec): an argument vector, never a shell.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace KeloTest {

struct ToolResult {
  bool missing = false;  // the tool is not installed
  int status = -1;  // exit status; 128 plus the signal's number when a signal ended it
  std::string output;  // standard output
  std::string errors;  // standard error

  bool Succeeded() const { return !missing && status == 0; }
  // qpdf exits with 3 when it only warned: its work is complete.
  bool QpdfSucceeded() const { return !missing && (status == 0 || status == 3); }
};

// Runs the tool, found by name in PATH, with the arguments, and waits for it. Only oracle
// suites call tools (see oracle_suite.h).
ToolResult RunTool(std::string_view tool, const std::vector<std::string>& arguments);
bool HaveTool(std::string_view tool);

// The exit status and standard error of a result, for a failure message.
std::ostream& operator<<(std::ostream& out, const ToolResult& result);

}  // namespace KeloTest

// Skips the running test, with a message, when the tool is not installed.
#define KELO_REQUIRE_TOOL(tool)       \
  switch (0)                          \
  case 0:                             \
  default:                            \
    if (::KeloTest::HaveTool(tool)) { \
    } else                            \
      GTEST_SKIP() << "the tool " << (tool) << " is not installed"
