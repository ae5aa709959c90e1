#pragma once
// The Letter form the screenshot tests fill, scroll and open dialogs over: written by
// make_letter_form_fixture.py beside this file (python3-reportlab).

#include <filesystem>

#include "platform/child_process.h"
#include "testing/samples.h"

namespace KeloTest {

// Writes the form to `path`; the result of the python3 run.
inline Platform::ProgramResult MakeLetterForm(const std::filesystem::path& path) {
  return Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/view/window/tests/make_letter_form_fixture.py").string(), path.string()});
}

}  // namespace KeloTest
