#pragma once
// The text entries of a graphics-state parameter dictionary (ExtGState): Font, an array of a font
// and a size, and TK, the text knockout flag. The graphics-state resource reads them once and the
// content parser applies them to its text state on "gs".

#include <optional>

#include "core/fonts/base/core_font.h"

namespace Core {

class PDFObjectDictionary;
class Repository;
class TextState;

struct ExtGStateTextEntries {
  // Set when Font is an array (a reference resolved) of at least two elements: an empty name, the
  // font the first element designates (none when it is not a font) and the second element as
  // size (0 when it is not a number).
  std::optional<CCore_Font> font;
  // Set when TK is a boolean.
  std::optional<bool> knockout;

  // Reads the entries of the dictionary (resolved). The font comes from the document's
  // repository with one use counted, which ReleaseFont gives back when the graphics-state
  // resource lets go of its data.
  static ExtGStateTextEntries Read(const PDFObjectDictionary& dictionary, Repository* repository);
  void ReleaseFont(Repository* repository);
};

// Gives the text state the font reference and the knockout flag the dictionary had; nothing else
// changes.
void ApplyToTextState(const ExtGStateTextEntries& entries, TextState& state);

}  // namespace Core
