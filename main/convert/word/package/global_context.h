#pragma once
// The record every writer of a Word conversion works with: the conversion's shared output objects,
// the output form and the page scale. The driver fills it and outlives every writer call; the
// pointers are borrowed from it.

#include <cstdint>

namespace Common {
class FileLocker;
}

namespace Converter {
class FontRepository;
}

namespace Converter::WordConverter {

class OpenXMLDocument;
class MainStream;
class InstalledFontWidths;

struct GlobalContext {
  // Where pictures and link targets of the own package are registered.
  OpenXMLDocument* package = nullptr;
  // The stream every writer appends to.
  MainStream* mainStream = nullptr;
  Common::FileLocker* fileLocker = nullptr;
  const FontRepository* fontRepository = nullptr;
  // The installed fonts' widths, for runs a reader's font would set wider than the page; null
  // measures nothing.
  InstalledFontWidths* fontWidths = nullptr;
  bool useWord = false;
  bool ownPackage = true;
  // The major version of the word processor taking the result; 12 when none is driven.
  std::int32_t wordVersion = 12;
  // The shape type of turned text has still to be written into the current output file.
  bool wordArtTypePending = true;
  // The current page's scale factor.
  float pageScale = 1.0f;
};

}  // namespace Converter::WordConverter
