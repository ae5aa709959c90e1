#pragma once
// What a catch block of the common foundation, or of a layer over it, is holding, for the
// diagnostics channel (platform/diagnostic_log.h): the platform's description of any
// std::exception, plus the common classes that carry their text apart from std::exception
// (Common::WinEx, Common::MSIInstaller::Exception).

#include <string>
#include <string_view>

namespace Common {

// Describes the exception being handled; "no exception" outside a catch block.
std::string DescribeCurrentException();

// Inside a catch block: writes `context` and what was caught to the process's channel, under the
// tag `component` (the writer's folder). Does nothing while the channel is off; never throws.
void LogCaught(std::string_view component, std::string_view context) noexcept;

}  // namespace Common
