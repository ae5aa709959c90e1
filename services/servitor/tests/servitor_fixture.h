#pragma once
// What the engine's tests share: a PostScript page made in code and the oracles' view of a PDF.

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/tool_runner.h"

namespace ServitorTest {

// One page per text, each drawn in Helvetica.
inline std::string PostScriptOf(const std::vector<std::string>& pages) {
  std::string text = "%!PS-Adobe-3.0\n";
  for (const auto& page : pages) {
    text += "/Helvetica findfont 18 scalefont setfont\n72 700 moveto (" + page + ") show\nshowpage\n";
  }
  return text;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

inline void WriteScript(const std::filesystem::path& path, const std::string& body) {
  WriteText(path, "#!/bin/sh\n" + body);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

inline std::string PdfText(const std::filesystem::path& pdf) {
  return KeloTest::RunTool("pdftotext", {pdf.string(), "-"}).output;
}

// The value of one "Name: value" line of pdfinfo.
inline std::string PdfInfoField(const std::filesystem::path& pdf, const std::string& name) {
  const std::string info = KeloTest::RunTool("pdfinfo", {pdf.string()}).output;
  const std::size_t start = info.find(name + ":");
  if (start == std::string::npos) return {};
  std::size_t value = info.find_first_not_of(' ', start + name.size() + 1);
  return info.substr(value, info.find('\n', value) - value);
}

}  // namespace ServitorTest
