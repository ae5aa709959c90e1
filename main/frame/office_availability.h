#pragma once
// Whether the office programs that the import commands and conversion dialogs drive are installed.
// On this system no such program is registered, so the Office conversions stay disabled.

inline bool IsWordAvailable() { return false; }
inline bool IsExcelAvailable() { return false; }
inline bool IsPowerPointAvailable() { return false; }
