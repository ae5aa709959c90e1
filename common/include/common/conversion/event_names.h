#pragma once
// The names of the two events that end a conversion job: the server engine sets the success
// event when the PDF is written, the engine or the conversion service the failure event.

#include <string>
#include <string_view>

namespace Common::Conversion {

std::wstring GetSuccessEventName(std::wstring_view conversionId);
std::wstring GetFailEventName(std::wstring_view conversionId);

}  // namespace Common::Conversion
