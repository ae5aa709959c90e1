#pragma once
// A command on one document: the first of its files loaded as a document of the whole engine with
// the password given, the repairs made to read it reported as warnings, a missing or wrong password
// and any exception as the error line.

#include <functional>

#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/reporter.h"

namespace KeloBench {

// `workers` of the page renderer, 0 for one per processor. Answers the command's status.
int RunOnDocument(const FileOptions& arguments, unsigned workers,
                  const std::function<int(EngineDocument& document, Reporter& reporter)>& command);

}  // namespace KeloBench
