// A reply of the web services over arbitrary bytes, as whoever answers for the update address may
// send it: the result element read under the names the update check asks for, and under names
// taken from the input's first line, so that the reader's search reaches any element.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/web/soap_message.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  (void)Common::Soap::ReadResult(reply, "GetVersionInfoResponse", "GetVersionInfoResult");
  KeloFuzz::FuzzInput input(data, size);
  const std::string_view response = input.Until(' ');
  const std::string_view result = input.Until('\n');
  const auto rest = input.Rest();
  (void)Common::Soap::ReadResult(std::string(reinterpret_cast<const char*>(rest.data()), rest.size()), response,
                                 result);
  return 0;
}
