#include "main/frame/windows/instance_record.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/file_names.h"

namespace instance_record_test {
namespace {

// Every name's path survives the hand-over's text: as it stands when it is UTF-8, as a "file://"
// address when it is not, and a path that names a "%" in either form keeps it.
TEST(InstanceRecordTest, AHandedOverPathArrivesWhole) {
  for (const KeloTest::FileName& name : KeloTest::kFileNames) {
    SCOPED_TRACE(name.label);
    const std::string bytes = "/home/Документы/" + std::string(name.bytes);
    const std::wstring text = Frame::InstanceRecord::HandOverText(bytes);
    EXPECT_EQ(text.starts_with(L"file://"), name.bytes == KeloTest::kNotUtf8Name);
    EXPECT_EQ(Frame::InstanceRecord::HandedOverPath(text), bytes);
  }
  EXPECT_EQ(Frame::InstanceRecord::HandOverText("/a/100% \xFF.pdf"), L"file:///a/100%25 %FF.pdf");
  EXPECT_EQ(Frame::InstanceRecord::HandedOverPath(L"file:///a/100%25 %FF.pdf"), "/a/100% \xFF.pdf");
  EXPECT_EQ(Frame::InstanceRecord::HandedOverPath(L"/a/100%25.pdf"), "/a/100%25.pdf");
  // A "%" without two hex digits after it stays as it is.
  EXPECT_EQ(Frame::InstanceRecord::HandedOverPath(L"file:///a/%zz%4"), "/a/%zz%4");
}

}  // namespace
}  // namespace instance_record_test
