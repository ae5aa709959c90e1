#pragma once
// One scanner's record from its capability answers: which capabilities it lists, duplex, the
// resolutions to offer, the bed, the paper sizes, the colour modes and the transfer mechanisms.

#include <functional>
#include <string>
#include <vector>

#include "capability_answer.h"
#include "scanbridge/scanner_info.h"

namespace Twain {

using CapabilityReader = std::function<CapabilityAnswer(int capability)>;

ScannerInfo DescribeScanner(const std::string& name, const CapabilityReader& read);

// The resolutions offered between a range's ends (dots per inch, ascending).
const std::vector<int>& StandardResolutions();

}  // namespace Twain
