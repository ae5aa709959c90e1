#pragma once
// What the commands use of a document view's signature fields: the selected one checked, viewed
// in its signed revision, deleted or shown, and the stored signature the next field shows.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Core {
class FormField;
}  // namespace Core

namespace Command {

class ViewSignaturesPort {
 public:
  virtual ~ViewSignaturesPort() = default;
  // The signature field selected among the view's form fields; each of these does nothing
  // without one. Its signature checked again against the file, the view and the signatures pane
  // then show the new state.
  virtual void ValidateSelectedSignature() {}
  // The revision the signature covers, written to a temporary file and opened as a document of
  // its own under the revision's title; a failed write shows the save-failed message.
  virtual void ViewSignedVersion() {}
  // The signed revision written to a temporary ".pdf" for a comparison: its file, the revision's
  // title and the document's own. None without a signed field, or when the write failed (the
  // save-failed message was shown then).
  struct SignedVersion {
    std::filesystem::path file;
    std::wstring revisionTitle;
    std::wstring documentTitle;
  };
  virtual std::optional<SignedVersion> WriteSignedVersion() { return std::nullopt; }
  // Deletes the field's widget as one undo step.
  virtual void DeleteSelectedSignature() {}
  // Shows the field in the properties pane.
  virtual void ShowSignatureProperties() {}
  // The stored signature (its PDF) that the next signature field placed shows; empty: none.
  virtual void SetSignatureImagePath(const std::filesystem::path& /*pdf*/) {}
  // The selected signature field; null without one.
  virtual std::shared_ptr<Core::FormField> GetSelectedSignatureFormField() const { return nullptr; }
  // Whether the form field the view frames is locked (a signature field that is signed, or any
  // under the hand tool); none when the view frames no form field.
  virtual std::optional<bool> IsFramedFieldLocked() const { return std::nullopt; }
};

}  // namespace Command
