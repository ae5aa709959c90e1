/*
 * Tests the storages, the zip handle calls and the step-by-step unpacking against archives and
 * files that are mostly built on the spot in scratch folders. Many archives are written by
 * Python's zipfile, and where possible the expected bytes, listings and verdicts come from the
 * unzip tool, so the code is measured against independent programs. Tests that need such a tool
 * ask for it first through KELO_REQUIRE_TOOL. The helpers at the top turn items into strings,
 * build archives and wrap archive bytes as a module resource.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include "common/unzip_reader.h"
#include "panekit/common/path_helper.h"
#include "panekit/common/win_exception.h"
#include "panekit/storage/file_system_storage.h"
#include "panekit/storage/resource_storages.h"
#include "panekit/storage/secure_zip_storage.h"
#include "panekit/zip/unzip_process.h"
#include "panekit/zip/zip_exceptions.h"
#include "panekit/zip/zip_file.h"
#include "panekit_tests_resources.h"
#include "platform/resources.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace storage_test {
namespace {

namespace fs = std::filesystem;
using Panekit::IStorageItem;

// The item itself must not be null. A null pointer gives an empty string, so comparing with ""
// does not tell an empty item from one with a pointer and no bytes; IsEmpty does.
std::string Bytes(const boost::shared_ptr<IStorageItem>& item) {
  if (!item->Pointer()) return {};
  return std::string(reinterpret_cast<const char*>(item->Pointer()), item->Size());
}

bool IsEmpty(const boost::shared_ptr<IStorageItem>& item) { return item && !item->Pointer() && item->Size() == 0; }

// Runs a python3 script that writes an archive with zipfile; the archive's path is argv[1].
void MakeArchive(const fs::path& archive, const std::string& body) {
  // The body runs between the opening and the closing of z, so each of its lines must end in a
  // newline and z must still name something that can be closed when it ends.
  const std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n" + body + "z.close()\n";
  const KeloTest::ToolResult made = KeloTest::RunTool("python3", {"-c", script, archive.string()});
  ASSERT_TRUE(made.Succeeded()) << made;
}

// An archive's bytes as a module resource.
class ArchiveModule {
 public:
  explicit ArchiveModule(std::string bytes) : bytes_(std::move(bytes)) {
    // The entry holds a bare pointer into bytes_, so it is filled only after the string has been
    // moved into place. A copy of this object would still point at the first one's bytes, and a
    // storage built on Resources() must not outlive it.
    entries_[0] = {L"PANEKIT_RESOURCE", L"Pages", reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
  }
  Platform::Resources Resources() const { return Platform::Resources(entries_); }

 private:
  std::string bytes_;
  std::array<Platform::ResourceEntry, 1> entries_{};
};

// Each entry sets up a case of the lookup table below: stored and deflated data, mixed case,
// nested folders, a folder entry, an empty file and a backslash inside a name. The random bytes of
// big.bin hardly compress, while the 65 MiB of zeros in huge.bin pack small but declare their full
// size. lie.txt holds 12 bytes until its declared size is raised.
const char* const PageArchive =
    "import os\n"
    "z.writestr('main.html', '<p>main</p>', zipfile.ZIP_STORED)\n"
    "z.writestr('styles/styles.css', 'p { color: red }' * 40, zipfile.ZIP_DEFLATED)\n"
    "z.writestr('images/', '')\n"
    "z.writestr('Images/Logo.PNG', bytes(range(256)) * 3, zipfile.ZIP_DEFLATED)\n"
    "z.writestr('a/b/c/deep.txt', 'deep', zipfile.ZIP_DEFLATED)\n"
    "z.writestr('empty.txt', '')\n"
    "z.writestr('back\\\\slash.txt', 'slash')\n"
    "z.writestr('big.bin', os.urandom(65536), zipfile.ZIP_DEFLATED)\n"
    "z.writestr('huge.bin', bytes(65 << 20), zipfile.ZIP_DEFLATED)\n"
    "z.writestr('lie.txt', 'twelve bytes', zipfile.ZIP_STORED)\n";

// Raises the declared size of an entry in the central directory, as a forged archive would.
void ForgeDeclaredSize(std::string& archive, const std::string& name, std::uint32_t size) {
  // Goes from one central directory record to the next by signature. In each record the unpacked
  // size is at offset 24, the name length at 28 and the name at 46. Local headers have another
  // signature, so they keep the true size.
  for (std::size_t at = archive.find("PK\x01\x02"); at != std::string::npos; at = archive.find("PK\x01\x02", at + 4)) {
    const auto nameLength = static_cast<unsigned char>(archive[at + 28]) | static_cast<unsigned char>(archive[at + 29])
                                                                               << 8;
    if (archive.compare(at + 46, nameLength, name) != 0) continue;
    // The field is little-endian: a size of 20 is written as the bytes 0x14, 0, 0, 0.
    for (int i = 0; i < 4; ++i) archive[at + 24 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  }
}

TEST(PanekitSecureZipStorageOracleTest, NamesResolveAndBytesEqualUnzip) {
  KELO_REQUIRE_TOOL("python3");
  KELO_REQUIRE_TOOL("unzip");
  const KeloTest::ScratchFolder scratch;
  const fs::path archive = scratch / "pages.zip";
  MakeArchive(archive, PageArchive);
  std::string bytes = KeloTest::ReadFile(archive);
  // Only the copy in memory is changed. The file on disk keeps the true size, and that is the one
  // unzip reads later.
  ForgeDeclaredSize(bytes, "lie.txt", 20);
  const ArchiveModule module(bytes);
  // ArchiveModule spells the resource "Pages" and "PANEKIT_RESOURCE", so the lower-case spelling
  // here also checks that resources are found regardless of case.
  Panekit::SecureZipStorage storage(module.Resources(), L"pages", L"panekit_resource");

  // The entry column keeps the archive's own spelling, since unzip matches case. It also reads
  // names as patterns, so the backslash is doubled there. The null rows fail for different
  // reasons: a second leading slash remains in the name, slashes and backslashes are not
  // exchanged, "./" is not resolved, and "images/" and "empty.txt" are found but hold no bytes.
  const struct {
    const wchar_t* requested;
    const char* entry;  // as unzip -p names it; null for an empty item
  } cases[] = {
      {L"main.html", "main.html"},
      {L"/Main.HTML", "main.html"},
      {L"/Styles/Styles.CSS", "styles/styles.css"},
      {L"styles/styles.css", "styles/styles.css"},
      {L"images/logo.png", "Images/Logo.PNG"},
      {L"/A/B/C/DEEP.TXT", "a/b/c/deep.txt"},
      {L"big.bin", "big.bin"},
      {L"back\\slash.txt", "back\\\\slash.txt"},
      {L"//styles/styles.css", nullptr},
      {L"styles\\styles.css", nullptr},
      {L"back/slash.txt", nullptr},
      {L"images/", nullptr},
      {L"empty.txt", nullptr},
      {L"missing.html", nullptr},
      {L"./main.html", nullptr},
      // Above the unpacking limit, and an entry whose declared size is not what it holds.
      {L"huge.bin", nullptr},
      {L"lie.txt", nullptr},
  };
  for (const auto& c : cases) {
    const boost::shared_ptr<IStorageItem> item = storage.Load(c.requested);
    // Even a name that cannot be resolved must give an item, never a null pointer.
    ASSERT_TRUE(item);
    if (!c.entry) {
      EXPECT_TRUE(IsEmpty(item)) << "for " << Platform::ToPath(c.requested);
      continue;
    }
    const KeloTest::ToolResult expected = KeloTest::RunTool("unzip", {"-p", archive.string(), c.entry});
    ASSERT_TRUE(expected.Succeeded()) << expected;
    EXPECT_EQ(Bytes(item), expected.output) << "for " << Platform::ToPath(c.requested);
  }
  // One slash goes, the letters are lowered and the backslash stays as it is.
  EXPECT_EQ(storage.TransformName(L"//A\\B"), L"/a\\b");
  // main.html is written first, so it has index 0. GetIndex does not lower its key, which is why
  // "Main.html" is not found.
  EXPECT_EQ(storage.GetIndex(L"main.html"), 0);
  EXPECT_EQ(storage.GetIndex(L"Main.html"), -1);
}

TEST(PanekitSecureZipStorageTest, PagesPackedByTheBuildAreReadFromTheModule) {
  Panekit::SecureZipStorage storage(PanekitTestPages::ModuleResources(), L"TestPages", L"PANEKIT_RESOURCE");
  // The page is checked by a fragment, but the style sheet below byte for byte with its final
  // newline, so both depend on the pages that the build packs.
  EXPECT_NE(Bytes(storage.Load(L"/Main.html")).find("<p localize>View</p>"), std::string::npos);
  EXPECT_EQ(Bytes(storage.Load(L"styles/styles.css")), "p { color: red }\n");
}

TEST(PanekitSecureZipStorageTest, MissingResourceOrNoArchiveRaises) {
  try {
    Panekit::SecureZipStorage storage(PanekitTestPages::ModuleResources(), L"TestPages", L"NO_SUCH_TYPE");
    // Reached only when the constructor did not throw.
    FAIL();
  } catch (const Common::WinException& error) {
    EXPECT_EQ(error.GetErrorCode(), 1813u);
  }
  try {
    // The type exists here and only the name is missing, which must give 1814 instead of 1813.
    Panekit::SecureZipStorage storage(PanekitTestPages::ModuleResources(), L"NoSuchName", L"PANEKIT_RESOURCE");
    FAIL();
  } catch (const Common::WinException& error) {
    EXPECT_EQ(error.GetErrorCode(), 1814u);
  }
  // This resource is found, so the failure comes from opening its bytes as an archive and has
  // another exception type than the two lookups above.
  const ArchiveModule notZip("this is not an archive at all, only some text");
  EXPECT_THROW(Panekit::SecureZipStorage(notZip.Resources(), L"Pages", L"PANEKIT_RESOURCE"), Zip::CantOpenFile);
}

TEST(PanekitSecureZipStorageTest, FileUrlsReadTheFileSystem) {
  const KeloTest::ScratchFolder scratch;
  std::ofstream(scratch / "a.htm") << "outside";
  Panekit::SecureZipStorage storage(PanekitTestPages::ModuleResources(), L"TestPages", L"PANEKIT_RESOURCE");
  // The scheme is recognised in either case, and what follows it is the absolute path of the file.
  EXPECT_EQ(Bytes(storage.Load(L"FILE://" + Platform::FromPath(scratch / "a.htm"))), "outside");
  // A file URL without a file gives the empty item; the archive is not searched in its place.
  EXPECT_TRUE(IsEmpty(storage.Load(L"file://" + Platform::FromPath(scratch / "missing.htm"))));
}

TEST(PanekitFileSystemStorageTest, NamesJoinTheBaseFolder) {
  const KeloTest::ScratchFolder scratch;
  fs::create_directories(scratch / "pages/css");
  std::ofstream(scratch / "pages/main.htm") << "main";
  std::ofstream(scratch / "pages/css/a.css") << "css";
  std::ofstream(scratch / "x.htm") << "x";
  std::ofstream(scratch / "pages/zero.htm");
  std::wstring base = Platform::FromPath(scratch / "pages");
  // Turns a base such as /tmp/s/pages into \tmp\s\pages, so the loads below show that a base
  // folder written with backslashes works too.
  std::replace(base.begin(), base.end(), L'/', L'\\');
  base[0] = L'/';  // the root stays a root
  Panekit::FileSystemStorage storage;
  storage.SetBaseDir(base);
  EXPECT_EQ(Bytes(storage.Load(L"main.htm")), "main");
  EXPECT_EQ(Bytes(storage.Load(L"/css/a.css")), "css");
  EXPECT_EQ(Bytes(storage.Load(L"css\\a.css")), "css");
  // Dot segments are resolved after joining, so this names the file beside the pages folder.
  EXPECT_EQ(Bytes(storage.Load(L"../x.htm")), "x");
  // Unlike archive names, file names keep their case, so main.htm is not found under this
  // spelling.
  EXPECT_EQ(Bytes(storage.Load(L"Main.htm")), "");
  EXPECT_TRUE(IsEmpty(storage.Load(L"missing.htm")));
  // The file exists but has no bytes to map, so it gives the same empty item as a missing one.
  EXPECT_TRUE(IsEmpty(storage.Load(L"zero.htm")));
  EXPECT_EQ(Bytes(storage.Load(L"FiLe://" + Platform::FromPath(scratch / "x.htm"))), "x");
  // The item keeps its mapping after the storage is gone.
  boost::shared_ptr<IStorageItem> kept;
  {
    // No base folder is set, because a file URL brings its whole path with it.
    const boost::shared_ptr<Panekit::IStorage> other = Panekit::CreateFileSystemStorage();
    kept = other->Load(L"file://" + Platform::FromPath(scratch / "pages/main.htm"));
  }
  EXPECT_EQ(Bytes(kept), "main");
}

TEST(PanekitFileSystemStorageTest, JoinsAndNormalisesLikeGenericPaths) {
  // Backslashes become slashes and dot segments are folded as text: "a" with "../../b" passes
  // through "a/../../b" and leaves "../b". A bare drive takes no separator, since "C:/x.htm" would
  // mean the root of the drive and not its current folder. A trailing slash is dropped, and
  // nothing joined to nothing is ".".
  const struct {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* joined;
  } cases[] = {
      {L"C:\\pages", L"main.htm", L"C:/pages/main.htm"},
      {L"C:\\pages", L"/css/a.css", L"C:/pages/css/a.css"},
      {L"C:\\pages", L"../x.htm", L"C:/x.htm"},
      {L"C:", L"x.htm", L"C:x.htm"},
      {L"/a/b/", L"./c/./d", L"/a/b/c/d"},
      {L"", L"", L"."},
      {L"a", L"../../b", L"../b"},
      {L"/a", L"b/", L"/a/b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Panekit::FileSystemStorage::JoinGeneric(c.folder, c.name), c.joined) << Platform::ToPath(c.name);
}

TEST(PanekitZipHandleTest, MisusedHandlesGiveCallerCodes) {
  Zip::Private::ZIPENTRYSTRUCT entry{};
  // These values are set beforehand so that the checks after the failed call can tell a cleared
  // entry from an untouched one.
  entry.index = 7;
  entry.unc_size = 9;
  entry.name[0] = L'x';
  EXPECT_EQ(Zip::Private::WrappedGetZipItem(nullptr, 0, &entry), ZR_ARGS);
  EXPECT_EQ(entry.index, 0);
  EXPECT_EQ(entry.unc_size, 0);
  EXPECT_EQ(entry.name[0], L'\0');
  EXPECT_EQ(Zip::Private::WrappedCloseZip(nullptr), ZR_ARGS);
  const KeloTest::ScratchFolder scratch;
  HZIP writer = Zip::Private::WrappedCreateZip(Platform::FromPath(scratch / "w.zip").c_str(), nullptr);
  ASSERT_NE(writer, nullptr);
  // A handle made for writing rejects the calls for reading and for unpacking with ZR_ZMODE;
  // further down, a reader rejects adding in the same way.
  EXPECT_EQ(Zip::Private::WrappedGetZipItem(writer, 0, &entry), ZR_ZMODE);
  EXPECT_EQ(Zip::Private::WrappedSetUnzipBaseDir(writer, L"/tmp"), ZR_ZMODE);
  std::ofstream(scratch / "src.txt") << "source";
  EXPECT_EQ(Zip::Private::WrappedZipAdd(writer, L"in/src.txt", Platform::FromPath(scratch / "src.txt").c_str()), ZR_OK);
  // Closing completes the archive by writing its central directory, so it has to come before the
  // file is opened for reading.
  EXPECT_EQ(Zip::Private::WrappedCloseZip(writer), ZR_OK);
  // The archive written through the writer reads back.
  Zip::ZipFile<Zip::OpenPolicyFile> file;
  file.fileName = Platform::FromPath(scratch / "w.zip");
  const Zip::ZipHandleCloser reader(file.Open());
  ASSERT_NE(reader.Get(), nullptr);
  int index = -1;
  // The third argument asks for a match that ignores case, so the upper-case name finds
  // in/src.txt.
  ASSERT_EQ(FindZipItem(reader.Get(), L"IN/SRC.TXT", true, &index, &entry), ZR_OK);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(entry.unc_size, 6);
  std::array<char, 6> buffer{};
  EXPECT_EQ(Zip::Private::WrappedUnzipItem(reader.Get(), 0, buffer.data(), 6), ZR_OK);
  // The length is given because the six bytes fill the buffer and leave no room for a terminator.
  EXPECT_EQ(std::string(buffer.data(), 6), "source");
  // Three bytes cannot hold the six of the entry, so the call reports that more remains. The entry
  // was unpacked in full just before, so this also shows that it can be read again from its start.
  EXPECT_EQ(Zip::Private::WrappedUnzipItem(reader.Get(), 0, buffer.data(), 3), ZR_MORE);
  EXPECT_EQ(Zip::Private::WrappedZipAdd(reader.Get(), L"x", L"y"), ZR_ZMODE);
  wchar_t text[64];
  FormatZipMessageU(ZR_ZMODE, text, 64);
  EXPECT_EQ(std::wstring(text), L"Caller: mixing creation and opening of zip");
}

// The lines `unzip -Z1` lists for an archive, after `unzip -t` passed it.
std::vector<std::string> UnzipListing(const fs::path& archive) {
  const KeloTest::ToolResult tested = KeloTest::RunTool("unzip", {"-t", archive.string()});
  // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value;
  // after a failure the listing is still made.
  EXPECT_TRUE(tested.Succeeded()) << tested;
  const KeloTest::ToolResult listed = KeloTest::RunTool("unzip", {"-Z1", archive.string()});
  // A vector keeps the archive's order and any repeated name, so the comparison with the expected
  // listing covers both.
  std::vector<std::string> names;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

TEST(PanekitZipHandleOracleTest, ArchivesMadeInMemoryAndOnDescriptorsReadBackInUnzip) {
  KELO_REQUIRE_TOOL("unzip");
  const KeloTest::ScratchFolder scratch;
  std::ofstream(scratch / "src.txt") << "from a file";
  std::string random(70000, '\0');
  // Each byte depends only on its index, so every run packs and compares the same 70000 bytes.
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
  // Fills the memory archive and the descriptor archive with the same calls, so that one expected
  // listing serves both. ZipAdd takes its content from memory when given a pointer and a length,
  // and from a file when given a path.
  const auto addAll = [&](HZIP zip) {
    EXPECT_EQ(ZipAdd(zip, L"a.txt", "hello", 5u), ZR_OK);
    EXPECT_EQ(ZipAddFolder(zip, L"docs"), ZR_OK);
    // The backslash is stored as a slash: the listing shows docs/src.txt.
    EXPECT_EQ(ZipAdd(zip, L"docs\\src.txt", Platform::FromPath(scratch / "src.txt").c_str()), ZR_OK);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // A pipe has no size to ask for and cannot be rewound, so the entry must be packed as it is
    // read. Five bytes fit into the pipe's buffer without a reader, and closing the write end
    // afterwards lets the reader see the end of the data.
    ASSERT_EQ(::write(pipe[1], "piped", 5), 5);
    ::close(pipe[1]);
    EXPECT_EQ(ZipAddHandle(zip, L"piped.txt", pipe[0]), ZR_OK);
    ::close(pipe[0]);
    EXPECT_EQ(ZipAdd(zip, L"random.bin", random.data(), static_cast<unsigned>(random.size())), ZR_OK);
    // Names that would leave the target folder, and a repeated one, are refused.
    EXPECT_EQ(ZipAddFolder(zip, L"../up"), ZR_WRITE);
    EXPECT_EQ(ZipAdd(zip, L"/abs.txt", "x", 1u), ZR_WRITE);
    // The first a.txt must survive this refusal; its content is compared with "hello" further
    // down.
    EXPECT_EQ(ZipAdd(zip, L"a.txt", "again", 5u), ZR_WRITE);
  };
  // The five accepted entries in the order they were added. None of the refused names may appear,
  // and the refusals must not spoil the archive for the others.
  const std::vector<std::string> listing = {"a.txt", "docs/", "docs/src.txt", "piped.txt", "random.bin"};

  // In memory: the bytes stay the handle's until it closes, and a second call gives the same.
  HZIP memory = CreateZip(nullptr, 1u << 20, nullptr);
  ASSERT_NE(memory, nullptr);
  addAll(memory);
  void* bytes = nullptr;
  unsigned long length = 0;
  ASSERT_EQ(ZipGetMemory(memory, &bytes, &length), ZR_OK);
  void* again = nullptr;
  unsigned long againLength = 0;
  EXPECT_EQ(ZipGetMemory(memory, &again, &againLength), ZR_OK);
  EXPECT_EQ(again, bytes);
  EXPECT_EQ(againLength, length);
  // Asking for the memory has finished the archive, so nothing can be added to it afterwards.
  EXPECT_EQ(ZipAdd(memory, L"late.txt", "x", 1u), ZR_ENDED);
  // Copied before the handle closes, since the bytes belong to the handle.
  const std::string archive(static_cast<const char*>(bytes), length);
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // unzip reads it.
  std::ofstream(scratch / "memory.zip", std::ios::binary) << archive;
  EXPECT_EQ(CloseZipZ(memory), ZR_OK);
  EXPECT_EQ(UnzipListing(scratch / "memory.zip"), listing);
  for (const auto& [name, content] : {std::pair{"a.txt", std::string("hello")},
                                      {"docs/src.txt", "from a file"},
                                      {"piped.txt", "piped"},
                                      {"random.bin", random}})
    EXPECT_EQ(KeloTest::RunTool("unzip", {"-p", (scratch / "memory.zip").string(), name}).output, content) << name;

  // On a descriptor; read back through another descriptor, whose offset stays where it was.
  const int out = ::open((scratch / "descriptor.zip").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  // Opened for reading as well as writing, and closed by the test itself after the zip handle has
  // been closed.
  ASSERT_GE(out, 0);
  HZIP onDescriptor = CreateZipHandle(out, nullptr);
  ASSERT_NE(onDescriptor, nullptr);
  addAll(onDescriptor);
  EXPECT_EQ(CloseZipZ(onDescriptor), ZR_OK);
  ::close(out);
  EXPECT_EQ(UnzipListing(scratch / "descriptor.zip"), listing);
  const int in = ::open((scratch / "descriptor.zip").c_str(), O_RDONLY);
  ASSERT_GE(in, 0);
  // Moves the offset off the start on purpose. The reader must still find the archive from its
  // beginning, and the check at the end sees whether the offset has stayed at 3.
  ASSERT_EQ(::lseek(in, 3, SEEK_SET), 3);
  HZIP reader = OpenZipHandle(in, nullptr);
  ASSERT_NE(reader, nullptr);
  ZIPENTRYW entry{};
  int index = -1;
  ASSERT_EQ(FindZipItem(reader, L"piped.txt", false, &index, &entry), ZR_OK);
  std::array<char, 5> piped{};
  EXPECT_EQ(UnzipItem(reader, index, piped.data(), 5), ZR_OK);
  EXPECT_EQ(std::string(piped.data(), 5), "piped");
  EXPECT_EQ(CloseZipU(reader), ZR_OK);
  EXPECT_EQ(::lseek(in, 0, SEEK_CUR), 3);
  ::close(in);
}

TEST(PanekitZipHandleTest, MemoryArchivesKeepToTheirSizeAndOnlyTheyGiveMemory) {
  // Too small for the entry: refused, and the archive cannot be finished either.
  HZIP small = CreateZip(nullptr, 200, nullptr);
  ASSERT_NE(small, nullptr);
  std::string noise(4000, '\0');  // does not deflate below the limit
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  EXPECT_EQ(ZipAdd(small, L"big.bin", noise.data(), 4000u), ZR_MEMSIZE);
  void* bytes = nullptr;
  unsigned long length = 0;
  // The failed entry also keeps the archive from being finished, and the pointer stays null. The
  // handle must still be closed, which succeeds.
  EXPECT_NE(ZipGetMemory(small, &bytes, &length), ZR_OK);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(CloseZipZ(small), ZR_OK);
  // A caller's buffer receives the archive.
  std::vector<char> buffer(4096);
  HZIP into = CreateZip(buffer.data(), 4096, nullptr);
  ASSERT_NE(into, nullptr);
  EXPECT_EQ(ZipAdd(into, L"t.txt", "text", 4u), ZR_OK);
  ASSERT_EQ(ZipGetMemory(into, &bytes, &length), ZR_OK);
  // The archive is built directly in the caller's buffer, so the returned pointer is that buffer
  // and the buffer has to outlive both handles.
  EXPECT_EQ(bytes, buffer.data());
  EXPECT_EQ(std::string(buffer.data(), 2), "PK");
  // Only the first length bytes are the archive; the rest of the 4096 is unused space.
  HZIP readBack = OpenZip(buffer.data(), static_cast<unsigned>(length), nullptr);
  ZIPENTRYW entry{};
  // Index -1 asks for the archive as a whole, and the index that comes back is its number of
  // entries, here 1.
  EXPECT_EQ(GetZipItem(readBack, -1, &entry), ZR_OK);
  EXPECT_EQ(entry.index, 1);
  EXPECT_EQ(CloseZipU(readBack), ZR_OK);
  EXPECT_EQ(CloseZipZ(into), ZR_OK);
  // A file archive, a reader and no handle give no memory.
  const KeloTest::ScratchFolder scratch;
  HZIP file = CreateZip(Platform::FromPath(scratch / "f.zip").c_str(), nullptr);
  // An archive written to a file has no memory to hand out, which is reported apart from the
  // missing handle below.
  EXPECT_EQ(ZipGetMemory(file, &bytes, &length), ZR_NOTMMAP);
  EXPECT_EQ(ZipGetMemory(nullptr, &bytes, &length), ZR_ARGS);
  EXPECT_EQ(CloseZipZ(file), ZR_OK);
  // An invalid descriptor gives a null handle in both directions, so there is nothing to close.
  EXPECT_EQ(OpenZipHandle(-1, nullptr), nullptr);
  EXPECT_EQ(CreateZipHandle(-1, nullptr), nullptr);
}

// Every entry of `archive` that unzip -t reports OK.
std::set<std::string> TestedOk(const fs::path& archive) {
  const KeloTest::ToolResult tested = KeloTest::RunTool("unzip", {"-t", archive.string()});
  std::set<std::string> ok;
  std::istringstream lines(tested.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string testing, name, verdict;
    if (words >> testing >> name >> verdict && testing == "testing:" && verdict == "OK") ok.insert(name);
  }
  return ok;
}

// Gives paths relative to the folder, with forward slashes, in the form archive names have.
// Folders are left out, so an empty one does not show in the comparisons.
std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
  return files;
}

TEST(PanekitUnZipProcessOracleTest, UnpacksWhatUnzipTestPassesAndReportsProgress) {
  KELO_REQUIRE_TOOL("python3");
  KELO_REQUIRE_TOOL("unzip");
  const KeloTest::ScratchFolder scratch;
  const fs::path archive = scratch / "damaged.zip";
  MakeArchive(archive,
              "z.writestr('one.txt', 'first entry', zipfile.ZIP_STORED)\n"
              "z.writestr('sub/two.txt', 'second entry, damaged', zipfile.ZIP_STORED)\n"
              "z.writestr('sub/three.txt', 'third entry' * 50, zipfile.ZIP_DEFLATED)\n"
              "z.writestr('four.txt', 'fourth entry', zipfile.ZIP_STORED)\n");
  std::string bytes = KeloTest::ReadFile(archive);
  // The entry is stored without compression, so its text can be found in the archive. Changing one
  // letter keeps every size and offset intact, which leaves the checksum as the only thing that
  // fails.
  bytes[bytes.find("second entry") + 1] = 'E';  // the stored data no longer matches its CRC
  KeloTest::WriteFile(archive, bytes);

  const std::set<std::string> expected = TestedOk(archive);
  // Pins down unzip's verdict, so that a change in its output format cannot quietly turn the
  // expected set into an empty one.
  EXPECT_EQ(expected, (std::set<std::string>{"one.txt", "sub/three.txt", "four.txt"}));
  const fs::path target = scratch / "out";
  Zip::UnZipProcess process(Platform::FromPath(archive), Platform::FromPath(target));
  // Begins with the value before the first step, hence the 0 in front of the four steps.
  std::vector<int> progress{process.Progress()};
  while (!process.IsDone()) {
    process.Next();
    progress.push_back(process.Progress());
  }
  // Each call to Next deals with one of the four entries and adds a quarter. The damaged entry
  // counts as well, so progress still reaches 100.
  EXPECT_EQ(progress, (std::vector<int>{0, 25, 50, 75, 100}));
  // The damaged file must not be left in the target folder, not even in part.
  EXPECT_EQ(FilesUnder(target), expected);
  // "third entry" has 11 characters and is repeated 50 times.
  EXPECT_EQ(KeloTest::ReadFile(target / "sub/three.txt").size(), 11u * 50);

  // A truncated archive has lost its directory: neither opens it.
  const fs::path truncated = scratch / "truncated.zip";
  KeloTest::WriteFile(truncated, std::string_view(bytes).substr(0, bytes.size() / 2));
  EXPECT_FALSE(KeloTest::RunTool("unzip", {"-t", truncated.string()}).Succeeded());
  EXPECT_THROW(Zip::UnZipProcess(Platform::FromPath(truncated), Platform::FromPath(target)), Zip::CantOpenFile);
  EXPECT_THROW(Zip::UnZipProcess(Platform::FromPath(scratch / "missing.zip"), Platform::FromPath(target)),
               Zip::CantOpenFile);
}

TEST(PanekitUnZipProcessOracleTest, HostileNamesStayOutside) {
  KELO_REQUIRE_TOOL("python3");
  const KeloTest::ScratchFolder scratch;
  const fs::path archive = scratch / "hostile.zip";
  // An absolute name that still lies inside the scratch folder, so the check at the end would see
  // the file if it were written there.
  const fs::path absolute = scratch / "absolute.txt";
  MakeArchive(archive,
              "z.writestr('../x', 'up')\n"
              "z.writestr('sub/../../y', 'up twice')\n"
              "z.writestr('..\\\\z', 'up by backslash')\n"
              "z.writestr('" +
                  absolute.string() +
                  "', 'absolute')\n"
                  "z.writestr('c:drive.txt', 'drive')\n"
                  "z.writestr('ok/inside.txt', 'inside')\n");
  // The target lies two levels down so that names climbing out of it would still land in the
  // scratch folder: "../x" would become deep/x, and "sub/../../y" would become deep/y.
  const fs::path target = scratch / "deep/out";
  Zip::UnZipProcess process(Platform::FromPath(archive), Platform::FromPath(target));
  while (!process.IsDone()) process.Next();
  // Lists the whole scratch folder, not just the target. The refused names are skipped, not
  // renamed into the target, and the one harmless entry is still unpacked.
  EXPECT_EQ(FilesUnder(scratch.Path()), (std::set<std::string>{"hostile.zip", "deep/out/ok/inside.txt"}));
}

// Names are read by the archive's UTF-8 flag, else as code page 437, and land as UTF-8 paths.
TEST(PanekitUnZipProcessOracleTest, NonAsciiNamesUnpackUnderTheirOwnNames) {
  KELO_REQUIRE_TOOL("python3");
  const KeloTest::ScratchFolder scratch;
  // The script below closes the archive, patches its bytes and then binds z to a plain file opened
  // for appending, so that the z.close() added by MakeArchive still has something to close.
  const fs::path archive = scratch / "names.zip";
  // zipfile flags a non-ASCII name as UTF-8; the CP437 names are written as ASCII placeholders of
  // their length and then given their bytes, flag unset (0x82 is é, 0xE1 ß, 0x9C £ in CP437).
  MakeArchive(archive,
              "z.writestr('\u00e9t\u00e9.png', 'utf8')\n"
              "z.writestr('\u0414\u043e\u043a/\u00e9.txt', 'cyrillic folder')\n"
              "z.writestr('cafX.png', 'cp437')\n"
              "z.writestr('StraXe/Y.txt', 'cp437 folder')\n"
              "z.close()\n"
              "b = open(sys.argv[1], 'rb').read()\n"
              "b = b.replace(b'cafX.png', b'caf\\x82.png').replace(b'StraXe/Y', b'Stra\\xe1e/\\x9c')\n"
              "open(sys.argv[1], 'wb').write(b)\n"
              "z = open(sys.argv[1], 'ab')\n");
  const fs::path target = scratch / "out";
  Zip::UnZipProcess process(Platform::FromPath(archive), Platform::FromPath(target));
  while (!process.IsDone()) process.Next();
  // The first two names arrive flagged as UTF-8 and the last two as single code page 437 bytes,
  // yet all are expected as UTF-8 paths on disk.
  const struct {
    const char* file;
    const char* bytes;
  } kExpected[] = {
      {"\u00e9t\u00e9.png", "utf8"},
      {"\u0414\u043e\u043a/\u00e9.txt", "cyrillic folder"},
      {"caf\u00e9.png", "cp437"},
      {"Stra\u00dfe/\u00a3.txt", "cp437 folder"},
  };
  std::set<std::string> expected;
  for (const auto& file : kExpected) {
    SCOPED_TRACE(file.file);
    expected.insert(file.file);
    EXPECT_EQ(KeloTest::ReadFile(target / fs::path(file.file)), file.bytes);
  }
  // Comparing the whole set also catches a file that was unpacked a second time under a wrongly
  // decoded name.
  EXPECT_EQ(FilesUnder(target), expected);

  // The listing and the lookup by name give the same decoded names.
  HZIP reader = OpenZip(Platform::FromPath(archive).c_str(), nullptr);
  ASSERT_NE(reader, nullptr);
  int index = -1;
  ZIPENTRYW entry{};
  EXPECT_EQ(FindZipItem(reader, L"caf\u00e9.png", false, &index, &entry), ZR_OK);
  // The entry was written third. Its index is unaffected by the patched name, because the
  // replacement has the same length.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(std::wstring(entry.name), L"caf\u00e9.png");
  EXPECT_EQ(CloseZipU(reader), ZR_OK);
}

// Every byte of code page 437 has its character; flagged names are UTF-8, damaged bytes U+FFFD.
TEST(PanekitUnzipReaderTest, EntryNamesDecodeByTheirFlag) {
  // The same three bytes E2 94 80 appear with both flags: as code page 437 they are three
  // characters, as UTF-8 the single U+2500. Likewise FF is a no-break space in the code page but
  // is invalid in UTF-8, where it becomes U+FFFD.
  const struct {
    std::string stored;
    bool utf8;
    std::wstring name;
  } kCases[] = {
      {"plain.png", false, L"plain.png"},      {"caf\x82.png", false, L"caf\u00e9.png"},
      {"\x80\xff", false, L"\u00c7\u00a0"},    {"\xe2\x94\x80", false, L"\u0393\u00f6\u00c7"},
      {"\xe2\x94\x80", true, L"\u2500"},       {"\xc3\xa9t\xc3\xa9.png", true, L"\u00e9t\u00e9.png"},
      {"bad\xff.png", true, L"bad\ufffd.png"}, {"", true, L""},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.stored);
    EXPECT_EQ(Zip::DecodeEntryName(test.stored, test.utf8), test.name);
  }
}

TEST(PanekitUnZipProcessTest, EmptyArchiveIsDoneAtOnce) {
  const KeloTest::ScratchFolder scratch;
  // Closing the writer without adding anything gives a valid archive with no entries.
  HZIP writer = CreateZip(Platform::FromPath(scratch / "empty.zip").c_str(), nullptr);
  ASSERT_EQ(CloseZipZ(writer), ZR_OK);
  Zip::UnZipProcess process(Platform::FromPath(scratch / "empty.zip"), Platform::FromPath(scratch / "out"));
  EXPECT_TRUE(process.IsDone());
  // With no entries there is no share to work out, so progress must stand at 100 before any step.
  EXPECT_EQ(process.Progress(), 100);
}

TEST(PanekitResourceStorageTest, SelfStorageLooksUpPrefixedHtmlResources) {
  static const std::uint8_t page[] = "<p>main</p>";
  // Subtracting 1 from the size leaves out the terminating zero, giving 11 bytes. The second entry
  // has a pointer but no size, and the third has the right prefix under a type other than HTML;
  // both must load as empty.
  const std::array<Platform::ResourceEntry, 3> entries{{{L"HTML", L"/html/main.htm", page, sizeof page - 1},
                                                        {L"HTML", L"/html/empty.htm", page, 0},
                                                        {L"CSS", L"/html/a.css", page, sizeof page - 1}}};
  const Platform::Resources module(entries);
  // The folder name becomes part of the lookup, so "main.htm" is sought as "/html/main.htm". The
  // loads below show that case and one leading slash make no difference.
  Panekit::SelfStorage storage(module, L"html");
  EXPECT_EQ(Bytes(storage.Load(L"main.htm")), "<p>main</p>");
  EXPECT_EQ(Bytes(storage.Load(L"/MAIN.htm")), "<p>main</p>");
  // The file URL names a path on disk and must not be answered from the resource that has the same
  // path.
  for (const wchar_t* name : {L"empty.htm", L"a.css", L"missing.htm", L"file:///html/main.htm"})
    EXPECT_TRUE(IsEmpty(storage.Load(name))) << Platform::ToPath(name);
  EXPECT_TRUE(IsEmpty(Panekit::SelfStorage(module, L"").Load(L"main.htm")));
}

TEST(PanekitResourceStorageTest, LibraryStorageLoadsByAbsolutePathOnly) {
  // Finds the library through the address of one of its own functions, so the test needs no fixed
  // build path.
  const std::wstring library =
      Common::PathHelper::GetModuleFileNameW(reinterpret_cast<const void*>(&Panekit::CreateFileSystemStorage));
  Panekit::ResourceDllStorage loaded(library);
  EXPECT_TRUE(loaded.IsLoaded());
  EXPECT_TRUE(IsEmpty(loaded.Load(L"master")));  // the framework's own resources are style sheets
  // The bare file name of the very library that was just loaded is still refused, so a library
  // already in the process does not make a relative name acceptable.
  Panekit::ResourceDllStorage relative(Platform::FromPath(Platform::ToPath(library).filename()));
  EXPECT_FALSE(relative.IsLoaded());
  // A storage without a library stays usable: names give the empty item, and file URLs are still
  // read from disk as shown below.
  EXPECT_TRUE(IsEmpty(relative.Load(L"main.htm")));
  const KeloTest::ScratchFolder scratch;
  std::ofstream(scratch / "a.htm") << "file";
  EXPECT_EQ(Bytes(relative.Load(L"file://" + Platform::FromPath(scratch / "a.htm"))), "file");
}

}  // namespace
}  // namespace storage_test
