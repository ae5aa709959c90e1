/*
 * Checks how a file specification is read from PDF objects, how its paths are converted, and how
 * it is saved. Load accepts a string or a dictionary and overwrites only what it can read; the
 * other methods then derive the path, the file name and the embedded file from the loaded entries.
 * Save writes a dictionary to a store, and the tests read it back through the returned reference.
 * Most tests run one table of cases through the same few calls.
 */
#include "core/document/files/pdf_file_specification.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/objects/base/file_handle.h"
#include "core/objects/model/pdf_objects.h"
#include "platform/wide_path.h"
#include "testing/memory_object_store.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace pdf_file_specification_test {
namespace {

std::unique_ptr<PDFObjectDictionary> Dictionary() { return std::make_unique<PDFObjectDictionary>(); }

TEST(PDFFileSpecificationTest, LoadsStringsAndDictionaries) {
  KeloTest::MemoryObjectStore store;
  store.Put(7, std::make_unique<PDFObjectLiteral>("other.pdf"));
  auto withUF = Dictionary();
  withUF->Set("UF", PDFObjectLiteral("/x/y.pdf"));
  withUF->Set("F", PDFObjectLiteral("y.pdf"));
  withUF->Set("Desc", PDFObjectLiteral("about"));
  auto nameF = Dictionary();
  nameF->Set("F", PDFObjectName("nope.pdf"));
  nameF->Set("UF", PDFObjectLiteral("u.pdf"));
  auto url = Dictionary();
  url->Set("FS", PDFObjectName("URL"));
  url->Set("F", PDFObjectLiteral("http://host/a b"));
  auto collection = Dictionary();
  // A null value is enough: the row below expects the collection item to be present.
  collection->Set("CI", PDFObjectNull());
  // The clone has to be made here, because withUF is moved into the table below.
  store.Put(8, CloneAs(*withUF));

  struct Case {
    const char* name;
    std::unique_ptr<PDFObject> value;
    std::string f;
    std::wstring uf;
    std::int32_t url;
    std::wstring path;
    bool collectionItem;
  };
  // The path is UF where there is one and F otherwise. The URL flag comes from an at sign in a
  // plain string or from the file system name "URL". A reference is followed to a dictionary but
  // not to a string, and a value of the wrong kind leaves the earlier entry.
  Case cases[] = {
      {"literal string", std::make_unique<PDFObjectLiteral>("file.pdf"), "file.pdf", L"", 0, L"file.pdf", false},
      {"string with an at sign", std::make_unique<PDFObjectLiteral>("me@host"), "me@host", L"", 1, L"me@host", false},
      {"hexadecimal string loads nothing", std::make_unique<PDFObjectHexString>("file.pdf"), "keep", L"", 0, L"keep",
       false},
      {"reference to a string loads nothing", std::make_unique<PDFObjectReference>(7, 0), "keep", L"", 0, L"keep",
       false},
      {"reference to a dictionary", std::make_unique<PDFObjectReference>(8, 0), "y.pdf", L"/x/y.pdf", 0, L"/x/y.pdf",
       false},
      {"UF before F", std::move(withUF), "y.pdf", L"/x/y.pdf", 0, L"/x/y.pdf", false},
      {"F that is a name is not read", std::move(nameF), "keep", L"u.pdf", 0, L"u.pdf", false},
      {"URL file system", std::move(url), "http://host/a b", L"", 1, L"http://host/a b", false},
      {"collection item", std::move(collection), "keep", L"", 0, L"keep", true},
  };
  for (Case& c : cases) {
    // The earlier state: F "keep" alone.
    PDFFileSpecification spec;
    const PDFObjectLiteral keep("keep");
    spec.Load(&keep, &store);
    // Loaded over an existing state, so "keep" in a row means that the value left F untouched
    // instead of clearing it.
    spec.Load(c.value.get(), &store);
    EXPECT_EQ(spec.GetF(), c.f) << c.name;
    EXPECT_EQ(spec.GetUF(), c.uf) << c.name;
    EXPECT_EQ(spec.GetURLFlag(), c.url) << c.name;
    EXPECT_EQ(spec.GetPath(), c.path) << c.name;
    EXPECT_EQ(spec.HasCollectionItem(), c.collectionItem) << c.name;
  }
}

TEST(PDFFileSpecificationTest, ConvertsPaths) {
  struct Case {
    std::wstring path;
    std::wstring pdf;
    std::wstring native;
  };
  // ToPDFPath joins double slashes inside the path but keeps a leading pair, which marks a server,
  // and leaves backslashes alone. ToNativePath does the same with slashes and also turns
  // backslashes into slashes, unless the path starts with two of them.
  const Case cases[] = {
      {L"/docs/a.pdf", L"/docs/a.pdf", L"/docs/a.pdf"},
      {L"dir//file.pdf", L"dir/file.pdf", L"dir/file.pdf"},
      {L"//server/share/x.pdf", L"//server/share/x.pdf", L"//server/share/x.pdf"},
      {L"dir\\file.pdf", L"dir\\file.pdf", L"dir/file.pdf"},
      {L"\\\\server\\x.pdf", L"\\\\server\\x.pdf", L"\\\\server\\x.pdf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PDFFileSpecification::ToPDFPath(c.path), c.pdf) << c.path;
    EXPECT_EQ(PDFFileSpecification::ToNativePath(c.path), c.native) << c.path;
  }
}

TEST(PDFFileSpecificationTest, AbsolutePathsAndFileNames) {
  KeloTest::ScratchFolder scratch;
  FileHandle document;
  // The document's location is the base for relative paths, so it has to be open before any path
  // is resolved.
  ASSERT_TRUE(document.Open(scratch / "a.pdf", false));
  struct Case {
    std::int32_t url;
    std::wstring path;
    std::wstring absolute;
    std::wstring fileName;
  };
  const std::wstring folder = Platform::FromPath(scratch.Path());
  // Only the relative paths get the folder in front. Absolute paths, server paths and URLs stay as
  // they are. The file name is what follows the last slash, so a URL keeps its query: "p?q".
  const Case cases[] = {
      {0, L"file.pdf", folder + L"/file.pdf", L"file.pdf"}, {0, L"sub/x.txt", folder + L"/sub/x.txt", L"x.txt"},
      {0, L"/abs/y.pdf", L"/abs/y.pdf", L"y.pdf"},          {0, L"//server/z.pdf", L"//server/z.pdf", L"z.pdf"},
      {1, L"http://h/p?q", L"http://h/p?q", L"p?q"},
  };
  for (const Case& c : cases) {
    const PDFFileSpecification spec(c.url, c.path);
    EXPECT_EQ(spec.GetAbsolutePath(document), c.absolute) << c.path;
    EXPECT_EQ(spec.GetFileName(), c.fileName) << c.path;
  }
}

TEST(PDFFileSpecificationTest, SavesItsDictionary) {
  KeloTest::MemoryObjectStore store;
  PDFFileSpecification url(1, L"http://host/x");
  // The last character is outside Latin-1, so the description survives only if it is saved as
  // Unicode text.
  url.SetDescription(L"caf\u00e9 \u4e2d");
  PDFFileSpecification local(0, L"/a//b.pdf");

  const auto urlReference = url.Save(store);
  // The store owns the object; the reference is valid only as long as the store keeps it.
  const auto& urlDictionary = static_cast<const PDFObjectDictionary&>(*store.LoadObjByRef(*urlReference));
  ASSERT_NE(urlDictionary.Get("FS"), nullptr);
  EXPECT_EQ(urlDictionary.Get("FS")->AsName(nullptr).GetName(), "URL");
  // With no embedded file, the entry is left out altogether, not written as an empty dictionary.
  EXPECT_EQ(urlDictionary.Get("EF"), nullptr);
  EXPECT_EQ(urlDictionary.Get("Type"), nullptr);
  EXPECT_EQ(static_cast<const PDFObjectString*>(urlDictionary.Get("Desc"))->GetUnicodeText(), L"caf\u00e9 \u4e2d");

  const auto localReference = local.Save(store);
  const auto& localDictionary = static_cast<const PDFObjectDictionary&>(*store.LoadObjByRef(*localReference));
  EXPECT_EQ(localDictionary.Get("FS"), nullptr);
  // The double slash of "/a//b.pdf" is gone in both entries: F holds the path as bytes, UF as
  // Unicode text.
  EXPECT_EQ(static_cast<const PDFObjectString*>(localDictionary.Get("F"))->GetBytes(), "/a/b.pdf");
  EXPECT_EQ(static_cast<const PDFObjectString*>(localDictionary.Get("UF"))->GetUnicodeText(), L"/a/b.pdf");
}

TEST(PDFFileSpecificationTest, EmbeddedFilesByKey) {
  KeloTest::MemoryObjectStore store;
  store.Put(5, std::make_unique<PDFObjectStream>(std::string_view("data")));
  // Builds a specification whose only embedded file is object 5 under the given key. The
  // dictionary ends with the lambda, so the result may depend on nothing but the store.
  const auto load = [&](const char* key) {
    auto files = Dictionary();
    files->Set(key, PDFObjectReference(5, 0));
    auto dictionary = Dictionary();
    dictionary->Set("EF", std::move(files));
    PDFFileSpecification spec;
    spec.Load(dictionary.get(), &store);
    return spec;
  };
  // Mac and Unix are kept and written back, but never answer as the embedded file.
  const PDFFileSpecification mac = load("Mac");
  EXPECT_EQ(mac.GetEmbeddedFile(), nullptr);
  const auto saved = mac.Save(store);
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*store.LoadObjByRef(*saved));
  const auto* ef = static_cast<const PDFObjectDictionary*>(dictionary.Get("EF"));
  ASSERT_NE(ef, nullptr);
  ASSERT_NE(ef->Get("Mac"), nullptr);
  // Still object 5: saving writes the reference back and adds no second copy of the stream.
  EXPECT_EQ(ef->Get("Mac")->ExpectReference().GetNumber(), 5);

  // Any one of these three keys is enough by itself to supply the embedded file.
  for (const char* key : {"F", "UF", "DOS"}) EXPECT_NE(load(key).GetEmbeddedFile(), nullptr) << key;
  // SetEmbeddedFile replaces F only.
  PDFFileSpecification dos = load("DOS");
  const auto own = std::make_shared<EmbeddedFileParams>();
  dos.SetEmbeddedFile(own);
  // F now has an entry and is preferred over DOS when no key is given, while the DOS entry can
  // still be asked for by its key.
  EXPECT_EQ(dos.GetEmbeddedFile(), own);
  EXPECT_NE(dos.GetEmbeddedFile(PDFFileSpecification::kDOS), nullptr);
}

}  // namespace
}  // namespace pdf_file_specification_test
}  // namespace Core
