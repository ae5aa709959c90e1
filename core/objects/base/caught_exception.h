#pragma once
// What a catch block of the core, or of the program over it, is holding, for the diagnostics
// channel (platform/diagnostic_log.h). A CCore_Exception gives its class, its category code, the
// message as the thrower gave it and the source place its laid-out text names, so a log tells
// damage in a file (the file-level and document-structure classes) from a failure of the code;
// anything else is described as the common foundation describes it.

#include <string>
#include <string_view>

namespace Core {

// Describes the exception being handled; "no exception" outside a catch block.
std::string DescribeCurrentException();

// Inside a catch block: writes `context` and what was caught to the process's channel, under the
// tag `component` (the writer's folder, "core/page"). Does nothing while the channel is off;
// never throws.
void LogCaught(std::string_view component, std::string_view context) noexcept;

}  // namespace Core
