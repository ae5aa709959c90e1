#pragma once
// The SOAP 1.1 (document/literal) messages of the program's web services: the request's envelope,
// its one POST, and the reading of one result element from the reply.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http_transfer.h"

namespace Common::Soap {

// A reply is a few hundred bytes; anything far larger is not one.
inline constexpr std::int64_t kMaxReplyBytes = std::int64_t{1} << 20;

// The envelope whose body holds `<operation xmlns="namespaceUri">children</operation>`;
// `children` is markup the caller has already escaped.
std::string BuildEnvelope(std::string_view operation, std::string_view namespaceUri, std::string_view children);
// `text` as character data: markup characters escaped, a carriage return as a reference (so it
// arrives), and a character XML cannot carry as U+FFFD.
void AppendText(std::string& out, std::wstring_view text);
// `<name>rawValue</name>`.
void AppendElement(std::string& out, const char* name, std::string_view rawValue);

// The text (UTF-8, entities decoded) of Envelope/Body/<response>/<result> of the reply, the
// namespaces' prefixes ignored; none for a fault, a missing or nil result, a reply that is no XML
// or one that nests deeper than a reply does.
std::optional<std::string> ReadResult(const std::string& reply, std::string_view response, std::string_view result);

// Posts the envelope to `endpoint` as the operation of the namespace (content type, SOAPAction and
// the extra header lines) and keeps the reply's body, at most kMaxReplyBytes; Ok only for a
// status of 200 to 299.
Platform::HttpResult Post(const std::string& endpoint, const std::string& namespaceUri, const std::string& operation,
                          const std::string& envelope, const std::vector<std::string>& extraHeaders,
                          const Platform::HttpOptions& options, std::string& reply);

}  // namespace Common::Soap
