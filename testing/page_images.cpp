/*
 * Renders a PDF into one image per page with pdftoppm and compares two such sets byte for byte.
 * The images are read into memory, so the result does not depend on the scratch folder.
 */
#include "testing/page_images.h"

#include <vector>

#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace KeloTest {

namespace fs = std::filesystem;

PageImages RenderPages(const fs::path& pdf, int dpi, const std::string& password) {
  ScratchFolder folder("kelo_pages_");
  std::vector<std::string> arguments{"-r", std::to_string(dpi)};
  if (!password.empty()) arguments.insert(arguments.end(), {"-upw", password});
  // The last argument is a prefix, to which pdftoppm adds the page number and extension.
  arguments.insert(arguments.end(), {pdf.string(), (folder / "page").string()});
  PageImages pages;
  if (!RunTool("pdftoppm", arguments).Succeeded()) return pages;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    pages[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return pages;
}

std::string PageDifferences(const PageImages& expected, const PageImages& actual) {
  std::string differences;
  for (const auto& [page, image] : expected) {
    const auto found = actual.find(page);
    if (found == actual.end()) {
      differences += page + ": missing\n";
    } else if (found->second != image) {
      differences += page + ": renders differently\n";
    }
  }
  // Shared pages were compared above, so this pass adds only surplus ones and no page is reported
  // twice.
  for (const auto& [page, image] : actual) {
    if (!expected.count(page)) differences += page + ": not expected\n";
  }
  return differences;
}

}  // namespace KeloTest
