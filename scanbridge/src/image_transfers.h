#pragma once
// The transfers of one acquisition: every page the acquisition thread delivers lands in the
// native store as a pixel record, or (file transfer) in a BMP file named by the pattern and the
// running number. A failed or cancelled page ends the transfers; what came before it stays.

#include <optional>
#include <string>

#include "twain_context.h"

namespace Twain {

void RunTransferLoop(TwainContext& context);

// The pattern with its one directive given `number`; nothing for a pattern without exactly one.
std::optional<std::string> TransferFileName(const std::string& pattern, int number);

}  // namespace Twain
