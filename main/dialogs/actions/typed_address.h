#pragma once
// A web address as the user types and reads it, and as a URI action stores it: seven-bit ASCII.
// Characters outside printable ASCII (spaces, controls, every other script) are stored as the
// percent-escapes of their UTF-8 bytes, so nothing is lost to a code page; what was printable
// ASCII, "%" included, is stored as typed.

#include <string>
#include <string_view>

namespace Dialogs {

std::string TypedAddressToUri(std::wstring_view typed);
// Escapes of bytes from 0x80 up that spell one UTF-8 character are read as that character again;
// every other escape stays as it is, other bytes are read as UTF-8.
std::wstring UriToTypedAddress(std::string_view uri);

}  // namespace Dialogs
