/*
 * Turns a report into a SOAP envelope, posts it and reads a number out of the reply. SubmitReport
 * does this in one pass: BuildSubmitReportEnvelope writes the body, Post sends it with the stored
 * endpoint, namespace and proxy, and ReadSubmitReportResult parses the answer. The constructors
 * delegate down to the one that fills these members, and SubmitReport does not change them, so one
 * object can send several reports.
 */
#include "main/webservices/report_service_wrapper.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <charconv>
#include <string_view>

#include "common/text_conversion.h"
#include "common/web/internet_settings.h"
#include "common/web/soap_message.h"

namespace ReportService {

namespace {

using Common::Soap::AppendElement;

// Free text goes through AppendText before it becomes an element's content. Numbers, the two
// boolean words and base64 contain no markup characters, so the envelope hands them to
// AppendElement directly.
void AppendTextElement(std::string& out, const char* name, std::wstring_view text) {
  std::string value;
  Common::Soap::AppendText(value, text);
  AppendElement(out, name, value);
}

std::string Base64(const std::string& bytes) {
  std::string text;
  // The source pumps everything at construction because of the true argument, so text is complete
  // when the statement ends. Each filter owns the one attached to it, which frees the two raw
  // news; the false turns off line breaks in the output.
  CryptoPP::StringSource(bytes, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
  return text;
}

}  // namespace

std::string BuildSubmitReportEnvelope(const SubmitReportRequest& request, const std::string& namespaceUri) {
  std::string out;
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
  return Common::Soap::BuildEnvelope("SubmitReport", namespaceUri, out);
}

std::optional<int> ReadSubmitReportResult(const std::string& reply) {
  const std::optional<std::string> text = Common::Soap::ReadResult(reply, "SubmitReportResponse", "SubmitReportResult");
  if (!text) return std::nullopt;
  std::string_view value(*text);
  while (!value.empty() &&
         (value.front() == ' ' || value.front() == '\t' || value.front() == '\n' || value.front() == '\r'))
    value.remove_prefix(1);
  while (!value.empty() &&
         (value.back() == ' ' || value.back() == '\t' || value.back() == '\n' || value.back() == '\r'))
    value.remove_suffix(1);
  // from_chars takes a minus sign but no plus, so a leading plus is dropped here: " +12\n" is
  // trimmed to "+12" and then read as 12.
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole text must be consumed: "12x" stops at the x and 2147483648 is out of range, so both
  // give no number.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

ReportServiceWrapper::ReportServiceWrapper() : ReportServiceWrapper(Common::WebServiceSettings::Read()) {}

ReportServiceWrapper::ReportServiceWrapper(const Common::WebServiceSettings& service)
    : ReportServiceWrapper(service, InternetSettings::GetTransferProxy(service.Endpoint("/report"))) {}

ReportServiceWrapper::ReportServiceWrapper(const Common::WebServiceSettings& service,
                                           std::optional<Platform::HttpProxy> proxy)
    : endpoint_(service.Endpoint("/report")), namespaceUri_(service.namespaceUri), proxy_(std::move(proxy)) {}

bool ReportServiceWrapper::SubmitReport(const SubmitReportRequest& request, int& result) {
  Platform::HttpOptions options;
  options.proxy = proxy_;
  std::string reply;
  if (Common::Soap::Post(endpoint_, namespaceUri_, "SubmitReport", BuildSubmitReportEnvelope(request, namespaceUri_),
                         {std::string("User-Agent: ").append(UserAgent)}, options, reply) != Platform::HttpResult::Ok)
    return false;
  const std::optional<int> number = ReadSubmitReportResult(reply);
  if (!number) return false;
  result = *number;
  return true;
}

}  // namespace ReportService
