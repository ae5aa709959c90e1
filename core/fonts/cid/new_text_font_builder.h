#pragma once
// Composite fonts made from installed font files for text the program writes: a Type 0 font with
// Identity-H over one CIDFont (CIDFontType2 for TrueType, CIDFontType0 for CFF and Type 1) whose
// codes are the face's glyph indices, a W array and a ToUnicode CMap. The new objects go into the
// file; the caller loads the Type 0 dictionary through its reference. The whole program is held
// only for drawing and measuring: the font, marked for embedding, writes itself at save as a
// subset in the form its descendant takes (TrueType, or a CID-keyed CFF made from the outlines).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Core {

class FreeTypeFace;
class PDFFile;
class PDFObjectArray;
class PDFObjectDictionary;
class PDFObjectReference;

class NewTextFontBuilder {
 public:
  // Adds the program stream, the W array, the descendant, the ToUnicode stream and the Type 0
  // dictionary to the file, and returns the Type 0 dictionary's reference. Raises
  // CFont_Exception "bad font face type" for a face that is neither TrueType nor CFF/Type 1.
  static std::shared_ptr<PDFObjectReference> CreateType0Font(PDFFile& file, const std::vector<std::uint8_t>& program,
                                                             FreeTypeFace& face);

  static std::unique_ptr<PDFObjectDictionary> BuildCIDSystemInfo();
  // Runs of consecutive glyphs of the face's Unicode map: first glyph, then the widths in
  // thousandths of an em, rounded.
  static std::unique_ptr<PDFObjectArray> BuildWidthArray(FreeTypeFace& face);
  // `programKey` is FontFile2 or FontFile3; without a program reference (a font whose licence
  // forbids embedding) the descriptor names no program.
  static std::unique_ptr<PDFObjectDictionary> BuildFontDescriptor(FreeTypeFace& face, const std::string& fontName,
                                                                  const PDFObjectReference* program,
                                                                  const std::string& programKey);
  // A ToUnicode CMap of every glyph of the map, in blocks of at most 100 entries.
  static std::string BuildToUnicodeCMap(const std::map<std::uint16_t, char32_t>& glyphs);
  // Whether the face's OS/2 embedding bits allow embedding (a face without OS/2 allows it).
  static bool IsEmbeddable(FreeTypeFace& face);
};

}  // namespace Core
