#pragma once
// qpdf's structural check of a file, as a test assertion: `ASSERT_TRUE(QpdfCheck(file))`.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace KeloTest {

// Succeeds when `qpdf --check` finds nothing wrong (warnings count as faults); fails with qpdf's
// report. `extra` arguments (a password) go before the file.
::testing::AssertionResult QpdfCheck(const std::filesystem::path& pdf, const std::vector<std::string>& extra = {});

}  // namespace KeloTest
