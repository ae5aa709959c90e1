/*
 * Checks how the description of one embedded file is filled, from a file on disk or from a stream
 * in a document, and how it is written to an object store. SetFromFile takes size, dates and path,
 * Save turns these into a stream with a Params dictionary, and LoadFromObject reads such a stream
 * back. Dates carry the local time zone, so the test with fixed dates sets the zone for the whole
 * process while it runs.
 */
#include "core/document/files/embedded_file_params.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "core/objects/model/pdf_objects.h"
#include "platform/wide_path.h"
#include "testing/memory_object_store.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace embedded_file_params_test {
namespace {

// A time zone for the test's duration, half an hour off the hour so a lost offset shows.
class ScopedTimeZone {
 public:
  // TZ belongs to the whole process, so the old value is put back at the end of the scope. It is
  // copied into a string before setenv, which may invalidate the pointer from getenv.
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // tzset has to follow each change of TZ, or the C library could go on using the zone it read
  // earlier.
  ~ScopedTimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  // Empty when TZ was not set at all, which is different from being set to an empty text; the
  // destructor then removes the variable.
  std::optional<std::string> old_;
};

TEST(EmbeddedFileParamsTest, TakesSizeAndLocalDatesFromTheFile) {
  // POSIX counts the offset westwards, so "-5:30" is a zone 5 hours 30 minutes ahead of UTC: 5 *
  // 60 + 30 = 330 minutes.
  ScopedTimeZone zone("IST-5:30");
  KeloTest::ScratchFolder scratch;
  const auto path = scratch / "data.bin";
  KeloTest::WriteFile(path, std::string(1234, 'x'));
  // 2023-11-14 22:13:20 UTC is 2023-11-15 03:43:20 at +05'30'.
  const timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
  // The times are set after the write, which would otherwise leave the current time on the file.
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  EmbeddedFileParams params;
  ASSERT_TRUE(params.SetFromFile(path));
  EXPECT_EQ(params.GetSize(), 1234);
  EXPECT_EQ(params.GetModDate().ToString(), "D:20231115034320+05'30'");
  EXPECT_EQ(params.GetCreationDate().GetTimeZoneMinutes(), 330);
  EXPECT_EQ(params.GetSourcePath(), path);
}

TEST(EmbeddedFileParamsTest, AFileThatCannotBeReadChangesOnlyThePath) {
  KeloTest::ScratchFolder scratch;
  // The second path is a folder: it exists, but it has no content to embed and is refused like the
  // missing file.
  const std::filesystem::path paths[] = {scratch / "missing", scratch.Path()};
  for (const auto& path : paths) {
    EmbeddedFileParams params;
    const PDFDate before = params.GetModDate();
    EXPECT_FALSE(params.SetFromFile(path)) << path;
    EXPECT_EQ(params.GetSize(), 0) << path;
    EXPECT_EQ(params.GetModDate(), before) << path;
    EXPECT_EQ(params.GetSourcePath(), path) << path;
  }
}

TEST(EmbeddedFileParamsTest, SavesTheStreamOnceWithItsParams) {
  KeloTest::ScratchFolder scratch;
  KeloTest::WriteFile(scratch / "a.txt", "hello");
  KeloTest::MemoryObjectStore store;
  EmbeddedFileParams params;
  // Without a source path or a stream there is nothing to write, and Save answers with null
  // instead of adding an empty object.
  EXPECT_EQ(params.Save(store), nullptr) << "nothing to embed";
  ASSERT_TRUE(params.SetFromFile(scratch / "a.txt"));
  const auto first = params.Save(store);
  // The first Save adds the stream and clears the source path. The second finds the stream already
  // stored and returns another reference object with the same number, so the store grows by one
  // object only.
  const auto second = params.Save(store);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetNumber(), second->GetNumber());
  EXPECT_EQ(store.GetAddedCount(), 1);
  EXPECT_TRUE(params.GetSourcePath().empty());

  const auto* stream = static_cast<const PDFObjectStream*>(store.LoadObjByRef(*first));
  ASSERT_EQ(stream->GetType(), EPOT_Stream);
  // The stream names the file its bytes come from.
  EXPECT_EQ(stream->GetExternalPath(), Platform::FromPath(scratch / "a.txt"));
  const auto* saved = static_cast<const PDFObjectDictionary*>(stream->Get("Params"));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Get("Size")->AsNumber(nullptr).AsInteger(), 5);
  EXPECT_EQ(static_cast<const PDFObjectString*>(saved->Get("ModDate"))->GetBytes(), params.GetModDate().ToString());
}

TEST(EmbeddedFileParamsTest, ReadsEntriesOfADocument) {
  KeloTest::MemoryObjectStore store;
  auto withParams = std::make_unique<PDFObjectStream>(std::string_view("abc"));
  auto params = std::make_unique<PDFObjectDictionary>();
  params->Set("Size", PDFObjectInt(3));
  params->Set("CreationDate", PDFObjectLiteral("D:20200102030405+01'00'"));
  withParams->Set("Params", std::move(params));
  store.Put(4, std::move(withParams));
  auto oddParams = std::make_unique<PDFObjectStream>(std::string_view("abc"));
  auto odd = std::make_unique<PDFObjectDictionary>();
  // Both entries have the wrong kind: a name where a number belongs, and a hexadecimal string
  // where the date is accepted only as a literal one. Each must leave its default in place.
  odd->Set("Size", PDFObjectName("big"));
  odd->Set("ModDate", PDFObjectHexString("D:20200102030405"));
  oddParams->Set("Params", std::move(odd));
  store.Put(6, std::move(oddParams));

  EmbeddedFileParams fresh;
  struct Case {
    const char* name;
    std::unique_ptr<PDFObject> value;
    bool hasStream;
    std::int64_t size;
    std::string created;
  };
  const std::string now = fresh.GetCreationDate().ToString();
  // Only a reference gives a stream. The direct stream is ignored although its content is the same
  // as that of object 4.
  Case cases[] = {
      {"reference with Params", std::make_unique<PDFObjectReference>(4, 0), true, 3, "D:20200102030405+01'00'"},
      {"Params of the wrong kinds are skipped", std::make_unique<PDFObjectReference>(6, 0), true, 0, now},
      {"direct stream", std::make_unique<PDFObjectStream>(std::string_view("abc")), false, 0, now},
      {"null", std::make_unique<PDFObjectNull>(), false, 0, now},
  };
  for (Case& c : cases) {
    EmbeddedFileParams entry;
    // All rows share one creation date, so the expected text stays right even if the clock moves
    // on to the next second during the loop.
    entry.SetCreationDate(fresh.GetCreationDate());
    const PDFDate modified = entry.GetModDate();
    entry.LoadFromObject(c.value.get(), &store);
    EXPECT_EQ(entry.GetStreamReference() != nullptr, c.hasStream) << c.name;
    EXPECT_EQ(entry.GetSize(), c.size) << c.name;
    EXPECT_EQ(entry.GetCreationDate().ToString(), c.created) << c.name;
    EXPECT_EQ(entry.GetModDate(), modified) << c.name << ": no ModDate keeps the one made with the entry";
  }
}

}  // namespace
}  // namespace embedded_file_params_test
}  // namespace Core
