#pragma once
// The start-up's messages that name the product, joined from its one name.

#include "common/product_name.h"

namespace App {

// What the crash reporter tells the user, before it names the report.
inline constexpr auto kCrashMessage = Common::JoinText(
    Common::kProductNameW, L" stopped because of an error. Documents that were not saved may be lost.");

// Why a document is neither opened nor made while the program has no road to open documents.
inline constexpr auto kNoDocumentsMessage =
    Common::JoinText(L"This version of ", Common::kProductNameW, L" cannot open or create documents yet.");

}  // namespace App
