// Sends one bug report with documents to a report service as the bug report's Send does, without
// its windows: the report first, then the documents in one form under the number the service
// gave. The peer comparison bench/report_vs_curl.sh times it beside curl -F posting the same files.
// Usage: kelo_report_bench SERVICE FILE...   (SERVICE: the web service's address, as the setting
// "WebServiceHost" holds it)

#include <cstdio>
#include <string>
#include <vector>

#include "common/curl/files_uploader.h"
#include "common/text_conversion.h"
#include "common/web/web_service_settings.h"
#include "main/webservices/error_report_info.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SERVICE FILE...\n", argv[0]);
    return 2;
  }
  Common::WebServiceSettings service;
  service.host = argv[1];
  service.namespaceUri = "http://services.test/";
  const std::shared_ptr<ErrorReport::Info> info = ErrorReport::CreateInfo();
  info->description = L"A report with documents";
  info->attachScreenshot = false;
  info->attachDocuments = true;
  for (int i = 2; i < argc; ++i) info->attachments.push_back(Common::Utf8ToWide(argv[i]));
  int bug = -1;
  if (!ErrorReport::Send(*info, bug, service)) {
    std::fprintf(stderr, "%s: the service took no report\n", argv[0]);
    return 1;
  }
  Common::Curl::FilesUploader uploader(service.Endpoint("/upload"), bug, {}, {}, {});
  if (!uploader.Upload(info->attachments)) {
    std::fprintf(stderr, "%s: the documents were not uploaded\n", argv[0]);
    return 1;
  }
  return 0;
}
