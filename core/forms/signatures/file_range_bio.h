#pragma once
// An OpenSSL source BIO that reads the two signed ranges of a file one after the other, in pieces
// of kSignedPieceSize bytes, so that signing and verifying digest a file of any size without
// holding it. A read that fails or comes short ends the stream and marks it failed.

#include <openssl/bio.h>

#include <memory>

#include "core/forms/signatures/openssl_handles.h"
#include "core/forms/signatures/signed_ranges.h"

namespace Core {

class FileHandle;

class FileRangeBio {
 public:
  FileRangeBio(const FileHandle& file, const SignedRanges& ranges);
  ~FileRangeBio();
  FileRangeBio(const FileRangeBio&) = delete;
  FileRangeBio& operator=(const FileRangeBio&) = delete;

  // Null when OpenSSL could not make it.
  BIO* Get() const { return bio_.get(); }
  // Whether every byte of both ranges was read.
  bool ReadAll() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
  std::unique_ptr<BIO, OpenSsl::Deleter<&OpenSsl::CryptoLibrary::BIO_free>> bio_;
};

}  // namespace Core
