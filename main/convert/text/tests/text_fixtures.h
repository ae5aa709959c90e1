#pragma once
// Documents written for the plain-text and image export tests, opened with the engine's services,
// and the plain-text file read back.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/engine/engine_services.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"

namespace TextFixtures {

struct PageSource {
  std::string content;
  std::string boxes = "/MediaBox [0 0 612 792]";  // and /CropBox, /Rotate ...
};

// Each page draws its content with Helvetica as /F1.
inline std::filesystem::path WritePages(const std::filesystem::path& path, const std::vector<PageSource>& pages) {
  KeloTest::PdfBuilder pdf;
  const int count = static_cast<int>(pages.size());
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  pdf.AddObject(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (int i = 0; i < count; ++i) {
    const PageSource& page = pages[static_cast<std::size_t>(i)];
    pdf.AddObject(4 + 2 * i, "<< /Type /Page /Parent 2 0 R " + page.boxes + " /Resources << /Font << /F1 3 0 R >> >> " +
                                 "/Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
    pdf.AddStream(5 + 2 * i, "", page.content);
  }
  pdf.AddXrefSection("/Size " + std::to_string(4 + 2 * count) + " /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

// A line of text at (x, y) in 12-point Helvetica.
inline std::string Text(int x, int y, const std::string& text) {
  return "BT /F1 12 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
}

inline std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
  if (!document->Load(path)) return nullptr;
  return document;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// UTF-16LE after a byte-order mark, surrogate pairs joined.
inline std::wstring DecodeUtf16(const std::string& bytes) {
  std::wstring out;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    unsigned unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const unsigned low = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    out.push_back(static_cast<wchar_t>(unit));
  }
  return out;
}

// The words of a text, split at white space.
inline std::vector<std::wstring> Words(const std::wstring& text) {
  std::wistringstream in(text);
  std::vector<std::wstring> words;
  for (std::wstring word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace TextFixtures
