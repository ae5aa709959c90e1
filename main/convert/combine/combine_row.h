#pragma once
// One row of the combine list: an open document (borrowed, never closed by the list), a PDF file
// the list loaded (shared with a running combine), or another file kept by its path and converted
// when the files are combined.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Core {
class Document;
}

namespace Converter::Combine {

struct CombineRow {
  // The row's document; null for a file to convert.
  Core::Document* document = nullptr;
  // Set when the list loaded the document itself.
  std::shared_ptr<Core::Document> loaded;
  // The file of a row without a document.
  std::filesystem::path path;
  // What the name cell shows: the file name, or a new document's title.
  std::wstring name;
  // A document's pages as the user typed them, and the full range it started with.
  std::wstring range;
  std::wstring firstRange;
  std::uint64_t size = 0;

  bool HasDocument() const { return document != nullptr; }
};

}  // namespace Converter::Combine
