#include "core/forms/exchange/form_submission.h"

#include <algorithm>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/actions/pdf_action_submit_form.h"
#include "core/forms/exchange/fdf_document.h"
#include "core/forms/fields/acro_form.h"
#include "core/objects/base/pdf_core.h"
#include "platform/http_transfer.h"

namespace Core {

namespace {

constexpr char kUrlEncoded[] = "application/x-www-form-urlencoded";
constexpr char kFdfType[] = "application/vnd.fdf";
constexpr char kPdfType[] = "application/pdf";

// The scheme's length with its "://" when it is http or https (any case); 0 otherwise.
std::size_t WebSchemeLength(const std::string& address) {
  std::string lower = address.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.starts_with("http://")) return 7;
  if (lower.starts_with("https://")) return 8;
  return 0;
}

// An http or https address of printable ASCII with a host: no space or control character could
// split the request line or add a header.
bool IsWebAddress(const std::string& address) {
  if (!std::all_of(address.begin(), address.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; })) return false;
  return !FormSubmission::HostOf(address).empty();
}

// The address with the query added: after "?" or, when it has a query already, "&"; before any
// fragment.
std::string WithQuery(const std::string& address, const std::string& query) {
  const std::size_t fragment = address.find('#');
  std::string base = address.substr(0, fragment);
  base += base.find('?') == std::string::npos ? '?' : '&';
  base += query;
  if (fragment != std::string::npos) base += address.substr(fragment);
  return base;
}

}  // namespace

FormSubmission::Format FormSubmission::FormatOf(std::int32_t flags) {
  if (flags & kPdfFormat) return kPdf;
  if (flags & kXfdfFormat) return kXfdf;
  if (flags & kHtmlFormat) return kHtml;
  return kFdf;
}

std::string FormSubmission::AddressOf(const PDFActionSubmitForm& action) {
  const auto specification = action.GetFileSpecification();
  return specification ? Common::WideToUtf8(specification->GetPath()) : std::string();
}

std::string FormSubmission::HostOf(const std::string& address) {
  const std::size_t scheme = WebSchemeLength(address);
  if (scheme == 0) return {};
  std::string authority = address.substr(scheme, address.find_first_of("/?#", scheme) - scheme);
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  // The port goes; a bracketed IPv6 address keeps its colons.
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) authority.erase(colon);
  return authority;
}

std::optional<FormSubmission> FormSubmission::Prepare(const PDFActionSubmitForm& action, const AcroForm& form,
                                                      IFormMessages& messages, Refusal* refusal) {
  const auto refuse = [&](Refusal why) -> std::optional<FormSubmission> {
    if (refusal) *refusal = why;
    return std::nullopt;
  };
  if (refusal) *refusal = Refusal::kNone;
  FormSubmission request;
  request.format_ = FormatOf(action.GetFlags());
  request.address_ = AddressOf(action);
  if (request.address_.empty()) return refuse(Refusal::kNoAddress);
  if (!IsWebAddress(request.address_)) return refuse(Refusal::kUnsafeAddress);
  // XFDF is not written here: refused rather than sent empty.
  if (request.format_ == kXfdf) return refuse(Refusal::kUnsupportedFormat);
  if (request.format_ == kPdf) {
    request.contentType_ = kPdfType;
    return request;
  }
  // Without a field list every field goes, whatever the include flag says.
  const bool include = !action.GetFields().empty() && (action.GetFlags() & kExclude) == 0;
  if (request.format_ == kHtml) {
    std::optional<std::string> query = form.BuildSubmitQuery(action.GetFields(), include, messages);
    if (!query) return refuse(Refusal::kExportFailed);
    if (action.GetFlags() & kGetMethod) {
      request.get_ = true;
      request.address_ = WithQuery(request.address_, *query);
    } else {
      request.body_ = std::move(*query);
      request.contentType_ = kUrlEncoded;
    }
    return request;
  }
  const std::unique_ptr<FdfDocument> document = form.ExportFDF(action.GetFields(), include, messages);
  if (!document) return refuse(Refusal::kExportFailed);
  // Serialised in memory: the form's data never lies in a file on its way out.
  request.body_ = document->Serialize();
  request.contentType_ = kFdfType;
  return request;
}

bool FormSubmission::Send(const std::function<bool()>& cancelled) const {
  if (format_ == kPdf) {
    return !pdfFile_.empty() && PDFCore::PostFile(address_, pdfFile_, contentType_, cancelled);
  }
  Platform::HttpCallbacks callbacks;
  callbacks.body = [](const char*, std::size_t) { return true; };
  if (cancelled)
    callbacks.progress = [&](std::int64_t, std::int64_t, std::int64_t, std::int64_t) { return !cancelled(); };
  if (get_) {
    // The answer is read and dropped; a short deadline, since nobody waits for its body.
    Platform::HttpTransfer transfer(Platform::HttpLimits{PDFCore::kAnswerBytes, std::chrono::minutes(2)});
    return transfer.Get(address_, {}, callbacks) == Platform::HttpResult::Ok;
  }
  Platform::HttpTransfer transfer(Platform::HttpLimits{PDFCore::kAnswerBytes, PDFCore::kPostDeadline});
  return transfer.Post(address_, body_, {"Content-Type: " + contentType_}, {}, callbacks) == Platform::HttpResult::Ok;
}

bool Submit(const PDFActionSubmitForm& action, const AcroForm& form, IFormMessages& messages,
            const RunOnWorker& worker) {
  const std::optional<FormSubmission> request = FormSubmission::Prepare(action, form, messages);
  if (!request || request->GetFormat() == FormSubmission::kPdf) return false;
  bool sent = false;
  worker([&] { sent = request->Send(); });
  return sent;
}

}  // namespace Core
