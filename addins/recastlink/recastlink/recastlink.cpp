// The exported functions of Recastlink over the conversion service's client.

#include "addins/recastlink/recastlink/recastlink.h"

#include <string>

#include "addins/recastlink/client_settings_proxy.h"
#include "addins/recastlink/conversion_proxy.h"
#include "common/caught_exception.h"
#include "common/conversion/client_settings.h"
#include "common/conversion/conversion_settings.h"
#include "common/text_conversion.h"

#define RECASTLINK_EXPORT __attribute__((visibility("default")))

namespace {

// The calling program's options, the one record of the process.
Common::Conversion::ClientSettings& Record() {
  static Common::Conversion::ClientSettings record;
  return record;
}

std::wstring Text(const char* text) { return text ? Common::Utf8ToWide(text) : std::wstring(); }

void ConvertPrinted(const char* outputFile, bool sendMail, RecastlinkPrintFunction print, bool withdraw) {
  // No function, no job: a job queued for a print that never comes would take the next one.
  if (!print) return;
  Common::Conversion::ConversionSettings settings;
  settings.ChooseFile = Record().ChooseFileName;
  settings.ShowResultingPDF = Record().OpenAfterConverting;
  settings.SendMailAfterConvert = sendMail;
  settings.OutputFile = Text(outputFile);
  settings.ShowBaloon = true;
  try {
    RecasterLib::ConversionProxy::Instance().Convert(
        settings, [print] { return print(); }, false, withdraw);
  } catch (...) {
    // Nothing crosses into the calling program.
    Common::LogCaught("addins/recastlink", "a printed conversion failed");
  }
}

bool Store(bool Common::Conversion::ClientSettings::*field, bool value) {
  Record().*field = value;
  try {
    return RecasterLib::ClientSettingsProxy::Instance().Save(Record());
  } catch (...) {
    Common::LogCaught("addins/recastlink", "the client's settings were not saved");
    return false;
  }
}

}  // namespace

extern "C" {

RECASTLINK_EXPORT void SetApplicationName(const char* name) {
  Record().ApplicationName = Text(name);
  try {
    RecasterLib::ClientSettingsProxy::Instance().Load(Record());
  } catch (...) {
    Common::LogCaught("addins/recastlink", "the client's settings were not loaded; the defaults stand");
  }
}

RECASTLINK_EXPORT void Convert(const char* outputFile, bool sendMail, RecastlinkPrintFunction print) {
  ConvertPrinted(outputFile, sendMail, print, true);
}

RECASTLINK_EXPORT void ConvertAsync(const char* outputFile, bool sendMail, RecastlinkPrintFunction print) {
  ConvertPrinted(outputFile, sendMail, print, false);
}

RECASTLINK_EXPORT bool ConvertFile(const char* documentPath, const char* outputFile) {
  if (!documentPath || !outputFile) return false;
  Common::Conversion::ConversionSettings settings;
  settings.ChooseFile = false;
  settings.ShowResultingPDF = false;
  settings.SendMailAfterConvert = false;
  settings.OutputFile = Text(outputFile);
  settings.ShowBaloon = true;
  try {
    return RecasterLib::ConversionProxy::Instance().ConvertFile(settings, Text(documentPath), true);
  } catch (...) {
    Common::LogCaught("addins/recastlink", "a file's conversion failed");
    return false;
  }
}

RECASTLINK_EXPORT bool GetShowResult(void) { return Record().OpenAfterConverting; }
RECASTLINK_EXPORT bool SetShowResult(bool value) {
  return Store(&Common::Conversion::ClientSettings::OpenAfterConverting, value);
}
RECASTLINK_EXPORT bool GetChooseFile(void) { return Record().ChooseFileName; }
RECASTLINK_EXPORT bool SetChooseFile(bool value) {
  return Store(&Common::Conversion::ClientSettings::ChooseFileName, value);
}
RECASTLINK_EXPORT bool GetShowToolbarButtonsSetting(void) { return Record().ShowToolbarButtons; }
RECASTLINK_EXPORT bool SetShowToolbarButtonsSetting(bool value) {
  return Store(&Common::Conversion::ClientSettings::ShowToolbarButtons, value);
}

}  // extern "C"
