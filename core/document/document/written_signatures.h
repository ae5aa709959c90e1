#pragma once
// The form's side of a save whose written file did not become the document's file: a copy saved
// elsewhere, or a file that could not replace the old one. Signatures made in that file describe
// its bytes, not the document's, so the form forgets them and the fields wait for the next save.
// A form that signs implements it beside IDocumentForm.

namespace Core {

class IWrittenSignatures {
 public:
  virtual ~IWrittenSignatures() = default;
  // The signatures made in the last written file are forgotten: the fields are pending again.
  virtual void ForgetWrittenSignatures() = 0;
};

}  // namespace Core
