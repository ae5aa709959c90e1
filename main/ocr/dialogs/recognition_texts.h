#pragma once
// The interface texts of recognition, in the interface language; the English text when the
// tables have none (a program whose translations are not loaded still says something).

#include <string>

namespace OCR {

std::wstring RecognitionText(const std::wstring& key, const std::wstring& english);
// By number; empty when the tables have no text of that number.
std::wstring RecognitionTextById(int id);

}  // namespace OCR
