#pragma once
// The words pdftotext -bbox finds, page by page, in its own coordinates: points from the
// top-left corner of the crop box, y down. Tests turn them into their own space.

#include <filesystem>
#include <string>
#include <vector>

namespace KeloTest {

struct BoxWord {
  std::string text;  // as pdftotext writes it in its HTML (entities kept)
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// One list per page; a failed run fails the test and gives no pages.
std::vector<std::vector<BoxWord>> PdftotextWords(const std::filesystem::path& pdf);

}  // namespace KeloTest
