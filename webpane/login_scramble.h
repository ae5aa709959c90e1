#pragma once
// The reversible scrambling of the remembered sign-in values: applied twice, it gives the input
// back. It hides the values from a casual look only; the password is sealed besides.

#include <cstdint>
#include <string>

namespace Webpane {

std::wstring ScrambleText(const std::wstring& text);
std::uint32_t ScrambleNumber(std::uint32_t number);

}  // namespace Webpane
