#pragma once
// The rows that pdffonts lists for a file: name, type (one or two words), encoding, the emb and
// sub flags and the object number.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testing/tool_runner.h"

namespace Core::PdffontsRows {

struct Row {
  std::string name;
  std::string type;
  std::string encoding;
  bool embedded = false;
  bool subset = false;
  int object = 0;
};

inline std::vector<Row> Read(const std::filesystem::path& path) {
  const auto result = KeloTest::RunTool("pdffonts", {path.string()});
  std::vector<Row> rows;
  if (result.status != 0) return rows;
  std::istringstream lines(result.output);
  std::string line;
  for (int number = 0; std::getline(lines, line);) {
    if (++number <= 2) continue;
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    if (tokens.size() < 8) continue;
    // name, type, encoding, emb, sub, uni, object number, generation
    const std::size_t n = tokens.size();
    Row row{tokens[0], "", tokens[n - 6], tokens[n - 5] == "yes", tokens[n - 4] == "yes", std::stoi(tokens[n - 2])};
    for (std::size_t i = 1; i + 6 < n; ++i) row.type += (row.type.empty() ? "" : " ") + tokens[i];
    rows.push_back(row);
  }
  return rows;
}

}  // namespace Core::PdffontsRows
