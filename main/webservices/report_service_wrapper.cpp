#include "main/webservices/report_service_wrapper.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <charconv>
#include <limits>
#include <rapidxml/rapidxml.hpp>
#include <string_view>

#include "common/text_conversion.h"
#include "common/web/internet_settings.h"
#include "common/xml_escape.h"

namespace ReportService {

namespace {

// A reply is a few hundred bytes; anything far larger is not one.
constexpr std::int64_t kMaxReplyBytes = std::int64_t{1} << 20;
// The result sits four elements deep; rapidxml recurses once per level.
constexpr int kMaxReplyDepth = 64;

bool IsXmlCharacter(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendText(std::string& out, std::wstring_view text) {
  std::wstring clean;
  clean.reserve(text.size());
  for (wchar_t c : Common::EscapeXml(text)) {
    if (c == L'\r') {
      clean += L"&#13;";
    } else {
      clean += IsXmlCharacter(static_cast<char32_t>(c)) ? c : L'\uFFFD';
    }
  }
  out += Common::WideToUtf8(clean);
}

void AppendAttribute(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

void AppendElement(std::string& out, const char* name, std::string_view rawValue) {
  out += '<';
  out += name;
  out += '>';
  out += rawValue;
  out += "</";
  out += name;
  out += '>';
}

void AppendTextElement(std::string& out, const char* name, std::wstring_view text) {
  std::string value;
  AppendText(value, text);
  AppendElement(out, name, value);
}

std::string Base64(const std::string& bytes) {
  std::string text;
  CryptoPP::StringSource(bytes, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
  return text;
}

std::string_view LocalName(const rapidxml::xml_base<>& node) {
  std::string_view name(node.name(), node.name_size());
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const rapidxml::xml_node<>* Child(const rapidxml::xml_node<>* parent, std::string_view localName) {
  if (!parent) return nullptr;
  for (auto* child = parent->first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_element && LocalName(*child) == localName) return child;
  }
  return nullptr;
}

// Whether the markup nests no deeper than `limit` elements (a cheap count of start and end tags
// that never under-counts).
bool NestsWithin(std::string_view text, int limit) {
  int depth = 0;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (next == '/') {
      --depth;
    } else if (next != '?' && next != '!') {
      const std::size_t end = text.find('>', at);
      if (end == std::string_view::npos) return false;
      if (text[end - 1] != '/' && ++depth > limit) return false;
    }
  }
  return true;
}

}  // namespace

std::string BuildSubmitReportEnvelope(const SubmitReportRequest& request, const std::string& namespaceUri) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
      "<soap:Body><SubmitReport xmlns=\"";
  AppendAttribute(out, namespaceUri);
  out += "\">";
  AppendTextElement(out, "title", request.title);
  AppendTextElement(out, "description", request.description);
  AppendTextElement(out, "projectName", request.projectName);
  AppendTextElement(out, "testerName", request.testerName);
  AppendTextElement(out, "windowsVersion", request.windowsVersion);
  AppendTextElement(out, "msOffice", request.msOffice);
  AppendTextElement(out, "ieVersion", request.ieVersion);
  AppendTextElement(out, "firefoxVersion", request.firefoxVersion);
  AppendTextElement(out, "defaultBrowser", request.defaultBrowser);
  AppendElement(out, "isServitorStared", request.isServitorStared ? "true" : "false");
  AppendTextElement(out, "cpu", request.cpu);
  AppendElement(out, "ram", std::to_string(request.ram));
  AppendTextElement(out, "installedPAth", request.installedPAth);
  AppendElement(out, "availableSpace", std::to_string(request.availableSpace));
  AppendTextElement(out, "attachName", request.attachName);
  AppendElement(out, "data", Base64(request.data));
  out += "</SubmitReport></soap:Body></soap:Envelope>";
  return out;
}

std::optional<int> ReadSubmitReportResult(const std::string& reply) {
  if (!NestsWithin(reply, kMaxReplyDepth)) return std::nullopt;
  // rapidxml parses in place: the text must be writable and end with a zero.
  std::string text = reply;
  rapidxml::xml_document<> document;
  try {
    document.parse<rapidxml::parse_default>(text.data());
  } catch (const rapidxml::parse_error&) {
    return std::nullopt;
  }
  const auto* envelope = document.first_node();
  if (!envelope || LocalName(*envelope) != "Envelope") return std::nullopt;
  const auto* body = Child(envelope, "Body");
  if (!body || Child(body, "Fault")) return std::nullopt;
  const auto* result = Child(Child(body, "SubmitReportResponse"), "SubmitReportResult");
  if (!result) return std::nullopt;
  for (auto* attribute = result->first_attribute(); attribute; attribute = attribute->next_attribute()) {
    const std::string_view value(attribute->value(), attribute->value_size());
    if (LocalName(*attribute) == "nil" && (value == "true" || value == "1")) return std::nullopt;
  }
  std::string_view value(result->value(), result->value_size());
  while (!value.empty() &&
         (value.front() == ' ' || value.front() == '\t' || value.front() == '\n' || value.front() == '\r'))
    value.remove_prefix(1);
  while (!value.empty() &&
         (value.back() == ' ' || value.back() == '\t' || value.back() == '\n' || value.back() == '\r'))
    value.remove_suffix(1);
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

ReportServiceWrapper::ReportServiceWrapper()
    : ReportServiceWrapper(Common::WebServiceSettings::Read(), InternetSettings::GetTransferProxy()) {}

ReportServiceWrapper::ReportServiceWrapper(const Common::WebServiceSettings& service,
                                           std::optional<Platform::HttpProxy> proxy)
    : endpoint_(service.Endpoint("/report")), namespaceUri_(service.namespaceUri), proxy_(std::move(proxy)) {}

bool ReportServiceWrapper::SubmitReport(const SubmitReportRequest& request, int& result) {
  Platform::HttpTransfer transfer;
  Platform::HttpLimits limits;
  limits.maxBodyBytes = kMaxReplyBytes;
  transfer.SetLimits(limits);
  Platform::HttpOptions options;
  options.proxy = proxy_;
  std::string reply;
  Platform::HttpCallbacks callbacks;
  callbacks.body = [&](const char* data, std::size_t size) {
    reply.append(data, size);
    return true;
  };
  std::vector<std::string> headers;
  headers.reserve(3);
  headers.emplace_back("Content-Type: text/xml; charset=utf-8");
  std::string action = "SOAPAction: \"";
  action.append(namespaceUri_).append("SubmitReport\"");
  headers.push_back(std::move(action));
  headers.emplace_back(std::string("User-Agent: ").append(UserAgent));
  if (transfer.Post(endpoint_, BuildSubmitReportEnvelope(request, namespaceUri_), headers, options, callbacks) !=
      Platform::HttpResult::Ok)
    return false;
  const std::optional<int> number = ReadSubmitReportResult(reply);
  if (!number) return false;
  result = *number;
  return true;
}

}  // namespace ReportService
