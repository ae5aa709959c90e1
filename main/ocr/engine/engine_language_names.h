#pragma once
// Recognition languages as the interface lists them, by their English names, and the codes of
// the engine's language data.

#include <string>
#include <string_view>

namespace OCR {

// The engine's code of an English language name ("French" gives "fra"); empty when the table
// has no such name. Names compare exactly.
std::string EngineLanguageCode(std::wstring_view englishName);

}  // namespace OCR
