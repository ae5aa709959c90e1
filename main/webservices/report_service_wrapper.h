#pragma once
// The client of the bug-tracking web service: its one operation SubmitReport, a SOAP 1.1 call
// (document/literal) posted to "<host>/report" through the user's proxy when one is set.

#include <optional>
#include <string>

#include "common/web/web_service_settings.h"
#include "platform/http_transfer.h"

namespace ReportService {

// The fields of a report, in the order the request carries them.
struct SubmitReportRequest {
  std::wstring title;
  std::wstring description;
  std::wstring projectName;
  std::wstring testerName;
  std::wstring windowsVersion;
  std::wstring msOffice;
  std::wstring ieVersion;
  std::wstring firefoxVersion;
  std::wstring defaultBrowser;
  bool isServitorStared = false;
  std::wstring cpu;
  int ram = 0;
  std::wstring installedPAth;
  int availableSpace = 0;
  std::wstring attachName;
  // The bytes of the file sent inline, as base64.
  std::string data;
};

// The request's envelope. Texts are written as XML character data: markup characters escaped, a
// carriage return as a reference (so it arrives), and a character XML cannot carry as U+FFFD.
std::string BuildSubmitReportEnvelope(const SubmitReportRequest& request, const std::string& namespaceUri);
// The number in the reply's SubmitReportResult; none for a fault, a nil or missing result, a
// result that is no 32-bit number, or a reply that is no XML (or nests deeper than a reply does).
std::optional<int> ReadSubmitReportResult(const std::string& reply);

class ReportServiceWrapper {
 public:
  static constexpr char UserAgent[] = "VCSoapClient";

  // The service of the settings (or the one given) and the user's proxy for it.
  ReportServiceWrapper();
  explicit ReportServiceWrapper(const Common::WebServiceSettings& service);
  ReportServiceWrapper(const Common::WebServiceSettings& service, std::optional<Platform::HttpProxy> proxy);

  // Sends the report; true with the service's number in `result`. False when the call fails: no
  // connection, an error status, a fault or a reply without a number; `result` is unchanged then.
  bool SubmitReport(const SubmitReportRequest& request, int& result);

  const std::string& Endpoint() const { return endpoint_; }

 private:
  std::string endpoint_;
  std::string namespaceUri_;
  std::optional<Platform::HttpProxy> proxy_;
};

}  // namespace ReportService
