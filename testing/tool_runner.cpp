/*
 * Runs an outside program and folds the ways it can go wrong into one result, which failure
 * messages can print.
 */
#include "testing/tool_runner.h"

#include <ostream>

#include "platform/child_process.h"
#include "testing/oracle_suite.h"

namespace KeloTest {

ToolResult RunTool(std::string_view tool, const std::vector<std::string>& arguments) {
  // Comes before the lookup, so that it applies on machines without the tool too.
  ExpectOracleSuite("the tool " + std::string(tool));
  ToolResult result;
  const auto program = Platform::FindProgram(tool);
  if (!program) {
    result.missing = true;
    return result;
  }
  Platform::ProgramResult run = Platform::RunProgram(*program, arguments);
  // A program that could not be run leaves missing false and status at -1, so Succeeded is false
  // and errors holds the reason.
  if (run.error != Platform::Error::Success) {
    result.errors = "cannot run " + program->string() + " (error " + std::to_string(run.error) + ")";
    return result;
  }
  result.status = run.exitStatus;
  result.output = std::move(run.output);
  result.errors = std::move(run.errors);
  return result;
}

bool HaveTool(std::string_view tool) { return Platform::FindProgram(tool).has_value(); }

std::ostream& operator<<(std::ostream& out, const ToolResult& result) {
  if (result.missing) return out << "(the tool is not installed)";
  constexpr std::size_t kShown = 2000;
  out << "exit status " << result.status;
  if (!result.errors.empty()) out << ", standard error:\n" << result.errors.substr(0, kShown);
  return out;
}

}  // namespace KeloTest
