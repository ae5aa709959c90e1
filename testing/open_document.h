#pragma once
// A document for tests that opens files without asking anyone for a password.

#include "core/document/document/document.h"

namespace KeloTest {

class OpenDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};

}  // namespace KeloTest
