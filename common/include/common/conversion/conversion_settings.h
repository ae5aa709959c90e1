#pragma once
// The options that go with a conversion job to the conversion service. The field names are also
// the element names of the record's XML form.

#include <string>

namespace Common::Conversion {

class ConversionSettings {
 public:
  ConversionSettings() = default;

  void SetChooseFile(bool value) { ChooseFile = value; }
  void SetShowResultingPDF(bool value) { ShowResultingPDF = value; }
  void SetSendMailAfterConvert(bool value) { SendMailAfterConvert = value; }
  void SetOutputFile(const std::wstring& path) { OutputFile = path; }
  void SetShowBaloon(bool value) { ShowBaloon = value; }

  bool ChooseFile = true;
  bool ShowResultingPDF = true;
  bool SendMailAfterConvert = false;
  std::wstring OutputFile;
  bool ShowBaloon = true;
  bool Office = false;
  bool DisableSetDefaultPrinter = false;
  // The printed document's title (the print job's name), which the made PDF carries; empty:
  // whatever the converter gives it.
  std::wstring Title;
  // The name the client's print job carries on the virtual printer (the print server's job name);
  // when set, only a print of that name is this job's. Empty: any print of the job's user made
  // after the job was queued.
  std::wstring PrintTitle;
};

}  // namespace Common::Conversion
