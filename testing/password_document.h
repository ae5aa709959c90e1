#pragma once
// A document for tests that offers the empty password, then "user", to the file's security
// handler, and counts how often it was asked.

#include "core/document/document/document.h"

namespace KeloTest {

class PasswordDocument : public Core::Document {
 public:
  using Core::Document::Document;
  int requests = 0;

 protected:
  bool RequestPassword() override {
    ++requests;
    if (!IsEncrypted()) return true;
    const auto handler = GetPDFFile().GetSecurityHandler();
    return handler && (handler->AuthenticateUser(L"") || handler->AuthenticateUser(L"user"));
  }
};

}  // namespace KeloTest
