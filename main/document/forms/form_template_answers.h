#pragma once
// What the new-form assistant asked: the company, the conference, and the buttons that return the
// form.

#include <string>

namespace Documents {

struct FormTemplateAnswers {
  std::wstring companyName;
  std::wstring logoPath;
  std::wstring address;
  std::wstring city;
  std::wstring state;
  std::wstring zip;
  std::wstring country;
  std::wstring phone;
  std::wstring fax;
  std::wstring website;
  std::wstring conferenceName;
  std::wstring conferenceDate;
  std::wstring conferenceLocation;
  bool addEmailButton = true;
  std::wstring returnEmail;
  bool addPrintButton = true;
};

}  // namespace Documents
