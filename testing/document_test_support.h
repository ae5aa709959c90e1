#pragma once
// Helpers of the document tests: small PDF files built from object bodies, documents that need
// no password or offer the test password, and the outside tools.

#include <filesystem>
#include <string>
#include <vector>

#include "core/document/document/document.h"

namespace Core::Testing {

// A complete PDF file with a correct cross-reference table; object i+1 has body bodies[i].
std::string BuildPdf(const std::vector<std::string>& bodies, const std::string& trailerExtra = {});
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

class OpenDocument : public Document {
 public:
  using Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};

// Offers the empty password, then "user", to the file's security handler.
class PasswordDocument : public Document {
 public:
  using Document::Document;
  int requests = 0;

 protected:
  bool RequestPassword() override {
    ++requests;
    if (!IsEncrypted()) return true;
    const auto handler = GetPDFFile().GetSecurityHandler();
    return handler && (handler->AuthenticateUser(L"") || handler->AuthenticateUser(L"user"));
  }
};

// Runs a shell command; its standard output, and the exit status in `status`.
std::string RunTool(const std::string& command, int& status);
std::string Quote(const std::filesystem::path& path);

}  // namespace Core::Testing
