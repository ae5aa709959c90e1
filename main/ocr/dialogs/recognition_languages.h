#pragma once
// The languages of a recognition: the one page images are read in, and the code of the user's
// interface language that the engine adapter hands to the engine. GUI thread.

#include <cstdint>
#include <string>

namespace OCR {

// The recognition-language command's value as the engine names it, when the command exists and
// the engine has that language; otherwise the English name of the interface language.
std::wstring GetRecognitionLanguageName();
// French 3, German 2, Spanish 5, Italian 6; 0 for every other interface language.
std::int32_t GetOcrMessagesLanguage();

}  // namespace OCR
