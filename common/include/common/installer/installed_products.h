#pragma once
// Questions about installed products, asked of the installer's product database afresh on every
// call: a product by name, its properties and version, which Office applications are installed
// in which generation, and from that the Word and Excel file extensions to offer.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/installer/product_database.h"

namespace Common {

// Four numbers in the order of the dotted text; missing trailing parts are 0.
using ProductVersion = std::array<std::uint32_t, 4>;

enum OfficeApp : int { OfficeOutlook = 0, OfficeWord = 1, OfficeExcel = 2, OfficePowerPoint = 3, OfficePublisher = 4 };
enum OfficeGeneration : int { Office2003 = 0, Office2007 = 1, Office2010 = 2 };

// The "ProductName" of a product code; empty when it has none.
std::wstring GetMsiProductName(const std::wstring& productCode, const ProductDatabase& db = SystemProducts());
// Products are named by "ProductName", compared exactly; the first match in the list answers.
bool IsMsiProductInstalled(const std::wstring& productName, const ProductDatabase& db = SystemProducts());
std::wstring GetMsiProductInstallLocation(const std::wstring& productName,
                                          const ProductDatabase& db = SystemProducts());
std::wstring GetMsiProductProperty(const std::wstring& productName, const std::wstring& property,
                                   const ProductDatabase& db = SystemProducts());
// True when the product is installed and its "VersionString" parses.
bool GetMsiProductVersion(const std::wstring& productName, ProductVersion& version,
                          const ProductDatabase& db = SystemProducts());

// Up to four dot-separated unsigned decimal numbers of 32 bits, nothing else (no blanks or signs).
// An empty text fails and leaves `version` alone; otherwise the numbers read before a bad part
// stay set. More than four parts fail after the four are stored.
bool ParseVersionString(const std::wstring& text, ProductVersion& version);

// Application 0 to 4, generation 0 to 2; any other argument answers false.
bool IsOfficeAppInstalled(int app, int generation, const ProductDatabase& db = SystemProducts());
bool IsOfficeAppInstalledAnyGeneration(int app, const ProductDatabase& db = SystemProducts());
bool IsOfficeCompatibilityPackInstalled(const ProductDatabase& db = SystemProducts());

// Extensions without the leading dot.
std::wstring GetDefaultWordExtension(const ProductDatabase& db = SystemProducts());
std::vector<std::wstring> GetWordExtensions(const ProductDatabase& db = SystemProducts());
std::wstring GetDefaultExcelExtension(const ProductDatabase& db = SystemProducts());
std::vector<std::wstring> GetExcelExtensions(const ProductDatabase& db = SystemProducts());

}  // namespace Common
