#pragma once
// The files the text benchmarks work on, made on first use in the temporary folder.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace TextBench {

// A file in the temporary folder of the objects (numbered from 1, the catalog first).
inline std::filesystem::path WriteObjects(const std::string& name, const std::vector<std::string>& objects) {
  std::string file = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(file.size());
    file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = file.size();
  file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof(entry), "%010zu 00000 n \n", offset);
    file += entry;
  }
  file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
          std::to_string(xref) + "\n%%EOF\n";
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << file;
  return path;
}

// A file of pages 612 by `height` units, one content stream each, with Helvetica as /F1.
inline std::filesystem::path WritePages(const std::string& name, const std::vector<std::string>& contents,
                                        int height = 792) {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  std::string kids;
  for (const std::string& content : contents) {
    kids += std::to_string(objects.size() + 1) + " 0 R ";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 " + std::to_string(height) + "] /Contents " +
                      std::to_string(objects.size() + 2) + " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) + " >>";
  return WriteObjects(name, objects);
}

// A one-page file in the temporary folder: Helvetica as /F1, the content given, `height` units
// tall.
inline std::filesystem::path WriteOnePage(const std::string& name, const std::string& content, int height) {
  return WritePages(name, {content}, height);
}

// 1,000 pages of pdftex-outlines-labels.pdf (17 pages) put together by qpdf; empty when qpdf is
// missing or fails.
inline std::filesystem::path ThousandPages() {
  namespace fs = std::filesystem;
  const fs::path out = fs::temp_directory_path() / "kelo_text_bench_1000.pdf";
  if (fs::exists(out)) return out;
  const auto qpdf = Platform::FindProgram("qpdf");
  if (!qpdf) return {};
  const std::string sample = (fs::path(KELO_SAMPLES_DIR) / "pdftex-outlines-labels.pdf").string();
  std::vector<std::string> args = {"--empty", "--pages"};
  for (int i = 0; i < 58; ++i) args.push_back(sample);  // 986 pages
  args.insert(args.end(), {sample, "1-14", "--", out.string()});
  const Platform::ProgramResult result = Platform::RunProgram(*qpdf, args);
  return result.exitStatus == 0 || result.exitStatus == 3 ? out : fs::path();
}

}  // namespace TextBench
