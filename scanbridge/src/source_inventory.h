#pragma once
// The scanners SANE lists, and the choice of the current one. All of it runs only while the
// manager is open and no source is: otherwise the list is empty and a choice fails.

#include <string>
#include <vector>

#include "scanbridge/scanner_info.h"
#include "twain_context.h"

namespace Twain {

// One record per device that opens; a device that does not open is left out.
std::vector<ScannerInfo> ListScanners(TwainContext& context);

// By the exact device name (same length, same characters, case counts).
bool SelectSourceByName(TwainContext& context, const std::string& name);
// By position in SANE's list, counted from 0.
bool SelectSourceByPosition(TwainContext& context, int position);

}  // namespace Twain
