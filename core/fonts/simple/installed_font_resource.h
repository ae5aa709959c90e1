#pragma once
// Font resources of installed fonts, for new text that a document does not yet have a font for:
// a TrueType family in its regular style, read from its installed file and marked so that its
// program is embedded when the document is saved, and the default font of Japanese text.

#include <memory>
#include <string_view>

namespace Core {

class Document;
class FontResource;
class SystemFontTable;

// The regular face of the installed TrueType family (else the table's installed-font lookup of the
// name) as a new, loaded font of the document; empty when nothing installed answers for the name.
// The caller keeps the font: each call makes a new one.
std::shared_ptr<FontResource> GetInstalledFontResource(Document& document, std::string_view family,
                                                       const SystemFontTable& fonts);
std::shared_ptr<FontResource> GetInstalledFontResource(Document& document, std::string_view family);

// "MS Gothic", else "Meiryo" before Windows Vista (version code below 11) or "MS Mincho" from it
// on; empty when that is not installed either (the caller then takes its ordinary default font).
std::shared_ptr<FontResource> JapaneseSystemFont(Document& document, const SystemFontTable& fonts, int windowsVersion);
std::shared_ptr<FontResource> JapaneseSystemFont(Document& document);

}  // namespace Core
