/*
 * Chooses a converter by encoding tag. The Unicode tag is answered without touching the table
 * store; the other supported tags go through a fixed list that gives the name of their table,
 * which the store parses on its first request and then shares between converters. A tag found in
 * neither place ends in an exception, so a caller never receives a null converter.
 */
#include "core/fonts/encodings/create_code_converter.h"

#include "core/fonts/encodings/character_encodings.h"
#include "core/fonts/encodings/identity_code_converter.h"
#include "core/fonts/encodings/map_code_converter.h"
#include "core/objects/base/core_exception.h"

namespace Core {
namespace {

struct TableOfTag {
  std::uint32_t tag;
  const wchar_t* table;
};

constexpr TableOfTag kTables[] = {
    {EncodingTag('A', 'D', 'O', 'B'), L"AdobeStandardEncoding"},
    {EncodingTag('A', 'D', 'B', 'E'), L"AdobeExpertEncoding"},
    {EncodingTag('l', 'a', 't', '1'), L"AdobeLatin1Encoding"},
    {EncodingTag('a', 'r', 'm', 'n'), L"AppleRomanEncoding"},
    {EncodingTag('s', 'y', 'm', 'b'), L"MSSymbolEncoding"},
    {EncodingTag('s', 'j', 'i', 's'), L"SJISEncoding"},
    {EncodingTag('g', 'b', ' ', ' '), L"GB2312Encoding"},
    {EncodingTag('b', 'i', 'g', '5'), L"Big5Encoding"},
    {EncodingTag('w', 'a', 'n', 's'), L"WansungEncoding"},
    {EncodingTag('j', 'o', 'h', 'a'), L"JohabEncoding"},
};

}  // namespace

std::shared_ptr<CodeConverter> CreateCodeConverter(std::uint32_t encodingTag) {
  if (encodingTag == EncodingTag('u', 'n', 'i', 'c')) return std::make_shared<IdentityCodeConverter>();
  for (const TableOfTag& row : kTables) {
    if (row.tag == encodingTag) {
      auto store = CharacterEncodings::Instance();
      const auto& table = store->GetEncoding(row.table);
      // The converter holds a plain reference into the store, so the shared pointer travels with
      // it. Moving that pointer leaves the store itself where it is, and `table` stays valid.
      return std::make_shared<MapCodeConverter>(std::move(store), table);
    }
  }
  throw CFont_Exception(FontError::Unsupported, "bad font encoding");
}

}  // namespace Core
