// How long the object table keeps what it holds: objects read for a caller stay until replaced
// or cleared and then until the owner frees what was set aside; objects read only for the writer
// go as soon as nobody holds them, unless they were handed out meanwhile.
#include "core/objects/file/pdf_file_object_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/objects/model/pdf_objects.h"

namespace pdf_file_object_table_test {
namespace {

using namespace Core;

std::shared_ptr<PDFObjectIndirect> Indirect(std::int32_t number) {
  return std::make_shared<PDFObjectIndirect>(number, 0, std::make_shared<PDFObjectInt>(number));
}

struct LifetimeCase {
  const char* name;
  bool forWriter;
  // What happens to object 5 after it is inserted; `held` may keep a shared pointer.
  std::function<void(IndirectObjectTable&, std::shared_ptr<PDFObject>& held)> then;
  bool releasedByWriter;  // gone after ReleaseWriterReads
};

TEST(IndirectObjectTableTest, WriterReadsGoOnceNobodyHoldsThem) {
  const LifetimeCase cases[] = {
      {"read for the writer, nobody holds it", true, [](IndirectObjectTable&, std::shared_ptr<PDFObject>&) {}, true},
      {"read for a caller", false, [](IndirectObjectTable&, std::shared_ptr<PDFObject>&) {}, false},
      {"read for the writer, which still holds its value", true,
       [](IndirectObjectTable& table, std::shared_ptr<PDFObject>& held) { held = table.Find(5, false)->GetValue(); },
       false},
      {"read for the writer, then handed to a caller", true,
       [](IndirectObjectTable& table, std::shared_ptr<PDFObject>&) { table.Find(5); }, false},
      {"read for the writer, then looked up without being handed out", true,
       [](IndirectObjectTable& table, std::shared_ptr<PDFObject>&) { table.Find(5, false); }, true},
      {"read for the writer, then read again for a caller", true,
       [](IndirectObjectTable& table, std::shared_ptr<PDFObject>&) { table.InsertLoaded(Indirect(5)); }, false},
      {"read for the writer, then marked changed", true,
       [](IndirectObjectTable& table, std::shared_ptr<PDFObject>&) { table.MarkChanged(5); }, false},
  };
  for (const LifetimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    IndirectObjectTable table(10);
    std::weak_ptr<PDFObjectIndirect> watched = table.InsertLoaded(Indirect(5), c.forWriter);
    std::shared_ptr<PDFObject> held;
    c.then(table, held);
    table.ReleaseWriterReads();
    EXPECT_EQ(watched.expired(), c.releasedByWriter);
    EXPECT_EQ(table.Find(5, false) == nullptr, c.releasedByWriter);
    EXPECT_EQ(table.CountWriterReads(), held ? 1u : 0u);
    // Once the writer lets go of its value, the object goes with the next release.
    held.reset();
    table.ReleaseWriterReads();
    EXPECT_EQ(table.CountWriterReads(), 0u);
  }
}

TEST(IndirectObjectTableTest, ReplacedAndClearedObjectsLiveUntilTheSetAsideAreFreed) {
  IndirectObjectTable table(10);
  std::weak_ptr<PDFObjectIndirect> read = table.InsertLoaded(Indirect(3));
  std::weak_ptr<PDFObjectIndirect> forWriter = table.InsertLoaded(Indirect(4), true);
  const PDFObject* value = read.lock()->GetValue().get();

  table.Set(3, std::make_shared<PDFObjectInt>(30));
  std::weak_ptr<PDFObjectIndirect> replacement = table.Find(3);
  EXPECT_FALSE(read.expired());  // a caller may still point at its value
  EXPECT_EQ(static_cast<const PDFObjectInt*>(value)->GetValue(), 3);
  table.Clear();
  EXPECT_FALSE(replacement.expired());
  EXPECT_FALSE(forWriter.expired());
  EXPECT_EQ(table.CountSetAside(), 3u);
  EXPECT_EQ(table.CountWriterReads(), 0u);

  EXPECT_EQ(table.ReleaseSetAside(), 3u);
  EXPECT_TRUE(read.expired());
  EXPECT_TRUE(replacement.expired());
  EXPECT_TRUE(forWriter.expired());
  EXPECT_EQ(table.CountSetAside(), 0u);
}

}  // namespace
}  // namespace pdf_file_object_table_test
