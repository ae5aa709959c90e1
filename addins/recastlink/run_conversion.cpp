#include "addins/recastlink/run_conversion.h"

#include <array>
#include <limits>
#include <memory>

#include "addins/recastlink/service_connection.h"
#include "common/conversion/event_names.h"
#include "common/conversion/xml_archive.h"
#include "common/text_conversion.h"
#include "platform/event.h"
#include "platform/named_event.h"

namespace RecasterLib {

namespace {

std::unique_ptr<Platform::NamedEvent> OpenEvent(const std::wstring& name) {
  Platform::ErrorCode error;
  return Platform::NamedEvent::Open(Common::WideToUtf8(name), error);
}

std::uint32_t WaitMilliseconds(std::chrono::milliseconds limit) {
  const auto count = limit.count();
  if (count <= 0) return 0;
  // The longest finite wait; Infinite itself would never end.
  const auto longest = static_cast<std::int64_t>(Platform::Wait::Infinite) - 1;
  return static_cast<std::uint32_t>(count < longest ? count : longest);
}

}  // namespace

bool RunConversion(const Common::Conversion::ConversionContext& job, const Common::Conversion::PrintFunction& print,
                   bool waitForResult, bool synchronous, std::chrono::milliseconds waitLimit) {
  if (!print) return false;
  const std::string text = Common::ToXmlArchive(job);
  const bool waits = waitForResult && synchronous;
  try {
    ServiceConnection service;
    // The events exist before anything is printed, so that an outcome signalled during printing
    // is not lost with its last holder.
    std::unique_ptr<Platform::NamedEvent> fail;
    std::unique_ptr<Platform::NamedEvent> success;
    if (waits) {
      fail = OpenEvent(Common::Conversion::GetFailEventName(job.ConversionId));
      success = OpenEvent(Common::Conversion::GetSuccessEventName(job.ConversionId));
      if (!fail || !success) return false;
    }
    service.Call(Common::RecasterBus::kAddJob, {text});
    if (!print()) {
      // Withdrawing also puts the user's default printer back.
      if (synchronous) service.Call(Common::RecasterBus::kDeleteJob, {text});
      return false;
    }
    if (!waits) return true;
    const std::array<Platform::NamedEvent*, 2> events = {success.get(), fail.get()};
    return Platform::NamedEvent::WaitAny(events, WaitMilliseconds(waitLimit)) == Platform::Wait::Object0;
  } catch (const Platform::BusError&) {
    return false;
  }
}

}  // namespace RecasterLib
