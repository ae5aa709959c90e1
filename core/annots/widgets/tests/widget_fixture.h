#pragma once
// The widget oracle tests' fixtures: one A4 page of fields written by a Python script beside the
// tests, read back by pdftotext. A word belongs to the widget whose inside (less two points of
// border and padding) holds its centre; words outside every widget gather under the empty name.

#include <filesystem>
#include <map>
#include <string>

#include "platform/child_process.h"
#include "testing/oracle_suite.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"

namespace WidgetTest {

constexpr double kPageHeight = 841.89;  // A4

struct WidgetBox {
  double left, bottom, right, top;  // page space, y up
};

// Runs core/annots/widgets/tests/`script` to write `pdf`; false with the reason when the
// modules it needs (`needs`) are missing.
inline bool MakeFixture(const std::string& script, const std::string& needs, const std::filesystem::path& pdf,
                        std::string& why) {
  KeloTest::ExpectOracleSuite(needs);
  const auto path = KeloTest::SourcePath("core/annots/widgets/tests/" + script);
  const auto run = Platform::RunProgram("/usr/bin/python3", {path.string(), pdf.string()});
  if (run.error != Platform::Error::Success || run.exitStatus != 0) {
    why = needs + " cannot write the fixture: " + run.errors;
    return false;
  }
  return true;
}

inline std::map<std::string, std::string> TextByWidget(const std::filesystem::path& pdf,
                                                       const std::map<std::string, WidgetBox>& boxes) {
  std::map<std::string, std::string> shown;
  const auto pages = KeloTest::PdftotextWords(pdf);
  if (pages.empty()) return shown;
  for (const KeloTest::BoxWord& word : pages.front()) {
    const double x = (word.xMin + word.xMax) / 2;
    const double y = kPageHeight - (word.yMin + word.yMax) / 2;
    std::string owner;
    for (const auto& [name, box] : boxes) {
      if (x > box.left + 2 && x < box.right - 2 && y > box.bottom + 2 && y < box.top - 2) owner = name;
    }
    shown[owner] += (shown[owner].empty() ? "" : " ") + word.text;
  }
  return shown;
}

}  // namespace WidgetTest
