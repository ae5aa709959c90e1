// The short message a user is shown, recovered from the laid-out text kept for logs.
#include <gtest/gtest.h>

#include <string>

#include "core/objects/base/core_exception.h"

namespace core_exception_message_test {
namespace {

using Core::CCore_Exception;

TEST(CoreExceptionMessageTest, ShortMessageIsWhatTheThrowerGave) {
  struct Case {
    std::string laidOut;
    std::string shown;
  };
  const Case cases[] = {
      {CCore_Exception::BuildMessage("core/objects/file/pdf_file.cpp", "Core::PDFFile::Load", 12,
                                     "File is blocked for reading: No such file or directory"),
       "File is blocked for reading: No such file or directory"},
      {CCore_Exception::BuildMessage("a.cpp", "F", 1, "two\nlines"), "two\nlines"},
      {CCore_Exception::BuildMessage("a.cpp", "F", 1, ""), ""},
      // Text without the layout (thrown with a plain message) is shown as it is.
      {"Unsupported CryptAlgorithm type", "Unsupported CryptAlgorithm type"},
      {"Message without its layout", "Message without its layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.laidOut);
    EXPECT_EQ(CCore_Exception::ShortMessage(c.laidOut), c.shown);
  }
  try {
    KELO_CORE_THROW(Core::CFile_Exception, Core::FileError::BlockedForReading, "Core::Test", "File is blocked");
  } catch (const CCore_Exception& error) {
    EXPECT_EQ(error.GetShortMessage(), "File is blocked");
    EXPECT_NE(std::string(error.what()).find("In function: Core::Test"), std::string::npos);
  }
}

}  // namespace
}  // namespace core_exception_message_test
