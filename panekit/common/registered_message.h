#pragma once
// Process-wide message numbers for names, as registered window messages are: the same name
// always answers the same number, from 0xC000 up. Any thread.

#include <string>

namespace Common {

unsigned RegisterMessageName(const std::wstring& name);

}  // namespace Common
