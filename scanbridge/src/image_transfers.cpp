#include "image_transfers.h"

#include <boost/format.hpp>
#include <utility>

#include "bmp_file.h"

namespace Twain {
namespace {

enum class Outcome { Done, Cancel, Failure };

Outcome OutcomeOf(const AcquiredItem& item) {
  if (item.kind == AcquiredItem::Page && item.image) return Outcome::Done;
  return item.status == SANE_STATUS_CANCELLED ? Outcome::Cancel : Outcome::Failure;
}

// One page by native transfer; true when the transfers end with it.
bool NativeTransfer(TwainContext& context, AcquiredItem item) {
  switch (OutcomeOf(item)) {
    case Outcome::Done: {
      const Bitmap& image = *item.image;
      context.bitmapStore.push_back({&image, context.scanXDpi, context.scanYDpi, image.width, image.height});
      context.images.push_back(std::move(item.image));
      return false;
    }
    case Outcome::Cancel:
      // Cancelling after the first page keeps the pages so far as the acquisition.
      if (context.bitmapStore.empty()) context.canceled = true;
      return true;
    case Outcome::Failure: return true;
  }
  return true;
}

// One page by file transfer; true when the transfers end with it. Every page uses up a number.
bool FileTransfer(TwainContext& context, const AcquiredItem& item) {
  const auto name = TransferFileName(context.resultPathPattern, context.fileCounter);
  ++context.fileCounter;
  Outcome outcome = OutcomeOf(item);
  if (outcome == Outcome::Done &&
      (!name || WriteBmpFile(*name, *item.image, context.scanXDpi, context.scanYDpi) != Platform::Error::Success))
    outcome = Outcome::Failure;
  switch (outcome) {
    case Outcome::Done:
      context.imagePathStore.push_back(
          {*name, context.scanXDpi, context.scanYDpi, item.image->width, item.image->height});
      return false;
    case Outcome::Cancel: context.canceled = true; return true;
    case Outcome::Failure: return true;
  }
  return true;
}

}  // namespace

std::optional<std::string> TransferFileName(const std::string& pattern, int number) {
  try {
    boost::format format(pattern);
    format.exceptions(boost::io::all_error_bits);
    format % number;
    return format.str();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void RunTransferLoop(TwainContext& context) {
  AcquiredItem item = context.acquisition->Take();
  // No page could be started at all: nothing to transfer.
  if (item.kind == AcquiredItem::End) return;
  for (;;) {
    const bool done = context.fileTransferMode ? FileTransfer(context, item) : NativeTransfer(context, std::move(item));
    if (done) return;
    item = context.acquisition->Take();
    // The feeder ran empty (or the flatbed's one page is in): no page is pending.
    if (item.kind == AcquiredItem::End && item.status != SANE_STATUS_CANCELLED) return;
  }
}

}  // namespace Twain
