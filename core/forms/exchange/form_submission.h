#pragma once
// What a SubmitForm action sends. The request is built on the document's thread (it reads the
// form) and sent on a worker (the transfer blocks): Prepare, then Send, or Submit for both with the
// caller's worker. Nothing is sent when the request cannot be made: an address that is not http
// or https, no address, the XFDF format, or a required field left empty (the form tells the user).
// Transfers follow the platform's rules: http and https only, redirects included, time-outs and
// certificate checks.
//
// Formats, from the action's flags, tested in this order: 0x100 the whole PDF file, 0x20 XFDF
// (refused), 0x4 an HTML form (URL-encoded; with 0x8 sent as the query of a GET), else FDF. With
// 0x1 the action's field list names the fields to leave out; an empty list sends every field.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Core {

class AcroForm;
class IFormMessages;
class PDFActionSubmitForm;

class FormSubmission {
 public:
  enum Format : std::int32_t { kHtml = 0, kFdf = 1, kXfdf = 2, kPdf = 3 };
  enum class Refusal { kNone, kNoAddress, kUnsafeAddress, kUnsupportedFormat, kExportFailed };
  enum Flag : std::int32_t {
    kExclude = 0x1,
    kHtmlFormat = 0x4,
    kGetMethod = 0x8,
    kXfdfFormat = 0x20,
    kPdfFormat = 0x100
  };

  static Format FormatOf(std::int32_t flags);
  // The action's address as written; empty without a file specification.
  static std::string AddressOf(const PDFActionSubmitForm& action);
  // The host of an http or https address, to confirm with the user; empty for any other address.
  static std::string HostOf(const std::string& address);

  // The request of the action for the form, on the form's thread. `refusal` says why there is none.
  static std::optional<FormSubmission> Prepare(const PDFActionSubmitForm& action, const AcroForm& form,
                                               IFormMessages& messages, Refusal* refusal = nullptr);

  Format GetFormat() const { return format_; }
  const std::string& GetAddress() const { return address_; }
  bool IsGet() const { return get_; }
  const std::string& GetBody() const { return body_; }
  const std::string& GetContentType() const { return contentType_; }

  // The PDF format posts this file (the caller saves the document's copy there first).
  void SetPdfFile(std::filesystem::path path) { pdfFile_ = std::move(path); }

  // Sends the request and waits for the answer, on any thread. True when the server took it.
  // The transfer stops, and fails, soon after `cancelled` answers true; it is asked on the
  // sending thread at least every tenth of a second.
  bool Send(const std::function<bool()>& cancelled = {}) const;

 private:
  FormSubmission() = default;

  Format format_ = kFdf;
  std::string address_;
  bool get_ = false;
  std::string body_;
  std::string contentType_;
  std::filesystem::path pdfFile_;
};

// Runs `job` on the caller's worker and returns when it has ended.
using RunOnWorker = std::function<void(const std::function<void()>& job)>;

// Prepares the request on this thread and sends it through `worker`; false when nothing was sent
// or the transfer failed. The PDF format needs Prepare and SetPdfFile instead, and fails here.
bool Submit(const PDFActionSubmitForm& action, const AcroForm& form, IFormMessages& messages,
            const RunOnWorker& worker);

}  // namespace Core
