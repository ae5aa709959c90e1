#pragma once
// What a link's address becomes in converted output: a bare "www." address gets "http://" and a
// bare e-mail address "mailto:" (both tests at the start and case-sensitive), and only addresses
// of the web, mail and file-transfer schemes are written as links at all.

#include <string>

namespace Converter::Preprocessing {

void NormalizeLinkTarget(std::wstring& target);

// Whether the target starts with http:, https:, mailto: or ftp: (scheme letters in any case).
// Others (javascript:, file:, data: ...) stay plain text in the output.
bool IsWritableLinkTarget(const std::wstring& target);

}  // namespace Converter::Preprocessing
