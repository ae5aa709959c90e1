/*
 * Builds small PDF files in memory, writes bytes to disk and runs shell commands while collecting
 * what they print.
 */
#include "testing/document_test_support.h"

#include <array>
#include <cstdio>
#include <fstream>

namespace Core::Testing {

// The body at index 0 becomes object 1, which the trailer names as /Root, so the catalog must come
// first.
std::string BuildPdf(const std::vector<std::string>& bodies, const std::string& trailerExtra) {
  std::string out = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f\r\n";
  for (std::size_t offset : offsets) {
    char line[32];
    // A table entry must be exactly 20 bytes: ten digits, a space, five digits, a space, the
    // letter and CR LF.
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R " + trailerExtra +
         " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// `status` is -1 when the pipe cannot be opened, otherwise the wait status from pclose rather than
// a plain exit code.
std::string RunTool(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return output;
  }
  std::array<char, 4096> buffer{};
  std::size_t count = 0;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), count);
  status = ::pclose(pipe);
  return output;
}

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace Core::Testing
