#pragma once
// Installs a downloaded package silently on the calling thread, reporting its progress as a
// number through a callback and turning the installer's errors into exceptions with fixed texts.
// On Linux a package is a ZIP archive with a detached Ed25519 signature beside it (the package
// path + ".sig", 64 bytes); the signature over the whole archive is checked against the trusted
// public key before anything is unpacked, and a package that fails any check installs nothing.
// The command line may hold the argument TARGETDIR=<folder> (quoted where the folder has blanks,
// for example TARGETDIR="/opt/OCR add-in"); without it the package installs into a folder of its
// own name under the user's data folder. An unclosed quote makes the command line invalid. An
// existing folder is replaced only once the new one is complete, and stays whole on any failure. The unpacking reports
// through the same message handler as the installer would: a reset with the total size, then a report per piece
// written.

#include <functional>
#include <string>

namespace Common {

class MSIInstaller {
 public:
  class Exception {
   public:
    explicit Exception(std::wstring message) : message_(std::move(message)) {}
    virtual ~Exception() = default;
    virtual std::wstring Message() const { return message_; }

   private:
    std::wstring message_;
  };
  class Error : public Exception {
   public:
    using Exception::Exception;
  };
  class FatalError : public Error {
   public:
    using Error::Error;
  };

  // Message kinds of the installer (the type's top byte).
  enum MessageKind : unsigned {
    FatalExit = 0x00000000,
    ErrorMessage = 0x01000000,
    Warning = 0x02000000,
    Progress = 0x0A000000,
    CommonData = 0x0B000000,
  };

  // Resets the process-wide installation state and makes `progress` its callback.
  // `trustedPublicKey` is the raw 32-byte Ed25519 key that packages must be signed with.
  MSIInstaller(std::function<void(int)> progress, std::string trustedPublicKey);

  // Installs the package; raises FatalError or Error.
  void Install(const std::wstring& packagePath, const std::wstring& commandLine);

  // The installer's message handler: the answer to the installer, or an Error for fatal exits,
  // errors and warnings. `text` null stands for a message without text.
  static int HandleMessage(unsigned type, const std::wstring* text);

  // The size sum's divisor of the current installation (the sum of the file sizes / 100).
  static void SetDivisor(int divisor);

  bool Started() const { return started_; }

 private:
  std::string trustedPublicKey_;
  std::wstring packagePath_;
  bool started_ = false;
};

}  // namespace Common
