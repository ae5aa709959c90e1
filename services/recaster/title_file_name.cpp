/*
 * Turns a print job's title into one safe-length file name by replacing, trimming and cutting it
 * in that order. The last dot then decides the ending: the extension table, searched without
 * regard to case, tells a real document extension from a dot inside the title.
 */
#include "services/recaster/title_file_name.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <iterator>

#include "common/text_conversion.h"

namespace Recaster {

namespace {

constexpr wchar_t kReplacement = L'_';
// NAME_MAX is 255 bytes; the servitor may add ".pdf".
constexpr std::size_t kMaxNameBytes = 250;

constexpr wchar_t kPdfExtension[] = L".pdf";

// The extensions of the documents that are printed, in lower case.
constexpr std::wstring_view kDocumentExtensions[] = {
    L".pdf", L".ps",   L".eps",  L".prn",  L".xps",  L".oxps", L".txt",   L".text", L".log",   L".csv",  L".md",
    L".rtf", L".doc",  L".docx", L".docm", L".dot",  L".dotx", L".dotm",  L".odt",  L".ott",   L".fodt", L".sxw",
    L".wpd", L".wps",  L".xls",  L".xlsx", L".xlsm", L".xlsb", L".xlt",   L".xltx", L".ods",   L".ots",  L".fods",
    L".ppt", L".pptx", L".pptm", L".pps",  L".ppsx", L".pot",  L".potx",  L".odp",  L".otp",   L".fodp", L".odg",
    L".otg", L".vsd",  L".vsdx", L".pub",  L".html", L".htm",  L".xhtml", L".mht",  L".mhtml", L".xml",  L".epub",
    L".png", L".jpg",  L".jpeg", L".gif",  L".bmp",  L".tif",  L".tiff",  L".svg",  L".webp"};

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The UTF-8 length of one character.
std::size_t Utf8Length(wchar_t c) {
  // wchar_t can be signed; as unsigned, a negative value counts as four bytes, not one.
  const auto code = static_cast<std::uint32_t>(c);
  if (code < 0x80) return 1;
  if (code < 0x800) return 2;
  if (code < 0x10000) return 3;
  return 4;
}

}  // namespace

std::wstring TitleFileName(std::string_view title) {
  std::wstring name = Common::Utf8ToWide(title);
  // Replacing comes before trimming, so "../x" becomes ".._x" and then "_x".
  for (wchar_t& c : name) {
    if (c == L'/' || c == L'\\' || IsControl(c)) c = kReplacement;
  }
  // Dots in front hide the file ("." and ".." name folders); blanks at either end vanish.
  const std::size_t first = name.find_first_not_of(L" .");
  if (first == std::wstring::npos) return {};
  name.erase(0, first);
  // Whole characters are counted, so the cut never splits a UTF-8 sequence: of 200 two-byte
  // letters, 125 stay.
  std::size_t bytes = 0;
  std::size_t kept = 0;
  while (kept < name.size() && bytes + Utf8Length(name[kept]) <= kMaxNameBytes) bytes += Utf8Length(name[kept++]);
  name.resize(kept);
  // Trimmed after the cut, which can leave a blank last. The first character is no blank, so the
  // name cannot become empty.
  name.erase(name.find_last_not_of(L' ') + 1);
  // "Report v1.2 final" yields ".2 final", which is not in the table, so ".pdf" is added. A name
  // without a dot stays as it is.
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos && !IsDocumentExtension(std::wstring_view(name).substr(dot))) name += kPdfExtension;
  return name;
}

// The dot is part of the match: ".PDF" is found, "pdf" is not.
bool IsDocumentExtension(std::wstring_view extension) {
  std::wstring lower(extension);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
  return std::find(std::begin(kDocumentExtensions), std::end(kDocumentExtensions), lower) !=
         std::end(kDocumentExtensions);
}

}  // namespace Recaster
