#include "main/ocr/engine/engine_language_names.h"

#include <array>
#include <utility>

namespace OCR {

namespace {

// The eight interface languages first, then others that the engine's data packages carry.
constexpr std::array<std::pair<std::wstring_view, std::string_view>, 24> kLanguages{{
    {L"English", "eng"},
    {L"French", "fra"},
    {L"German", "deu"},
    {L"Spanish", "spa"},
    {L"Italian", "ita"},
    {L"Japanese", "jpn"},
    {L"Russian", "rus"},
    {L"Portuguese", "por"},
    {L"Dutch", "nld"},
    {L"Danish", "dan"},
    {L"Swedish", "swe"},
    {L"Norwegian", "nor"},
    {L"Finnish", "fin"},
    {L"Polish", "pol"},
    {L"Czech", "ces"},
    {L"Hungarian", "hun"},
    {L"Greek", "ell"},
    {L"Turkish", "tur"},
    {L"Ukrainian", "ukr"},
    {L"Bulgarian", "bul"},
    {L"Chinese Simplified", "chi_sim"},
    {L"Chinese Traditional", "chi_tra"},
    {L"Korean", "kor"},
    {L"Romanian", "ron"},
}};

}  // namespace

std::string EngineLanguageCode(std::wstring_view englishName) {
  for (const auto& [name, code] : kLanguages) {
    if (name == englishName) return std::string(code);
  }
  return {};
}

}  // namespace OCR
