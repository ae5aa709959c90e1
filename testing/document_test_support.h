#pragma once
// Former home of the document tests' helpers, kept while tests move to the new headers.
#include "testing/open_document.h"
#include "testing/password_document.h"
#include "testing/pdf_builder.h"
#include "testing/whole_file.h"

namespace Core::Testing {
using KeloTest::BuildPdf;
using KeloTest::OpenDocument;
using KeloTest::PasswordDocument;
using KeloTest::WriteFile;
}  // namespace Core::Testing
