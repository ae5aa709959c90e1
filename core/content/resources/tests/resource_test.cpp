// The resource base with a small fake kind: loading once, direct and referenced objects, letting
// go of data and loading it again, failed reloads, and what Save answers in each state.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/content/resources/resource.h"
#include "core/document/document/repository.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_number.h"
#include "core/objects/model/pdf_object_reference.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace resource_test {
namespace {

// A kind that reads /Value and, as the kinds that never write themselves anew, saves only as
// its reference (or, asked to, as a new indirect object).
class FakeKind : public Resource {
 public:
  enum class SaveAs { kReference, kNewObject };
  explicit FakeKind(SaveAs saveAs = SaveAs::kReference) : Resource(ERK_Shading), saveAs_(saveAs) {}

  int value = 0;
  int loads = 0;
  int unloads = 0;
  bool failLoads = false;

 protected:
  void DoLoad(const PDFObject& object, Repository*) override {
    if (failLoads) throw std::runtime_error("load fails");
    const auto* number = static_cast<const PDFObjectDictionary&>(object).Get("Value")->ToNumber(nullptr);
    value = number ? static_cast<int>(number->AsInteger()) : -1;
    ++loads;
  }
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override {
    if (saveAs_ == SaveAs::kReference) return CloneReference();
    auto dictionary = std::make_shared<PDFObjectDictionary>();
    dictionary->Set("Value", PDFObjectInt(value));
    return CloneAs(*repository->GetPDFFile()->AddIndirectObject(dictionary));
  }
  void DoUnload() override {
    value = 0;
    ++unloads;
  }

 private:
  SaveAs saveAs_;
};

class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto path = scratch_ / "resource.pdf";
    KeloTest::WriteFile(
        path, KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>", "<< /Value 42 >>",
                                  "<< /Value 43 >>"}));
    ASSERT_TRUE(document_.Load(path));
    repository_ = document_.GetRepository().get();
  }

  KeloTest::ScratchFolder scratch_;
  KeloTest::OpenDocument document_;
  Repository* repository_ = nullptr;
  const PDFObjectReference four_{4, 0};
};

TEST_F(ResourceTest, LoadsOnceFromItsReference) {
  FakeKind resource;
  resource.Load(&four_, repository_);
  EXPECT_TRUE(resource.IsLoaded());
  EXPECT_EQ(resource.value, 42);
  ASSERT_TRUE(resource.GetReference());
  EXPECT_EQ(resource.GetReference()->GetNumber(), 4);
  const PDFObjectReference five(5, 0);
  resource.Load(&five, repository_);
  EXPECT_EQ(resource.loads, 1);
  EXPECT_EQ(resource.value, 42);
  EXPECT_EQ(resource.GetKind(), ERK_Shading);
}

TEST_F(ResourceTest, ReleaseAndReloadFromTheReference) {
  FakeKind resource;
  resource.Load(&four_, repository_);
  resource.Release();
  EXPECT_FALSE(resource.IsLoaded());
  EXPECT_EQ(resource.value, 0);
  resource.Reload(*repository_);
  EXPECT_TRUE(resource.IsLoaded());
  EXPECT_EQ(resource.value, 42);
  EXPECT_EQ(resource.loads, 2);
}

TEST_F(ResourceTest, DirectResourceKeepsItsDataAndSavesAsACopy) {
  PDFObjectDictionary direct;
  direct.Set("Value", PDFObjectInt(7));
  FakeKind resource;
  resource.Load(&direct, repository_);
  EXPECT_EQ(resource.value, 7);
  EXPECT_FALSE(resource.GetReference());
  resource.Release();
  EXPECT_TRUE(resource.IsLoaded());
  EXPECT_EQ(resource.unloads, 0);

  // A kind that writes nothing without a reference still keeps an inline resource in the
  // dictionary being written.
  const auto saved = resource.Save(repository_);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->IsEqual(&direct));
  EXPECT_FALSE(resource.GetReference());
}

TEST_F(ResourceTest, FailedReloadKeepsTheReferenceAndIsNotRetried) {
  FakeKind resource;
  resource.Load(&four_, repository_);
  resource.Release();
  resource.failLoads = true;
  resource.Reload(*repository_);
  EXPECT_FALSE(resource.IsLoaded());
  EXPECT_TRUE(resource.HasReloadFailed());
  ASSERT_TRUE(resource.GetReference());
  EXPECT_EQ(resource.GetReference()->GetNumber(), 4);
  resource.failLoads = false;
  resource.Reload(*repository_);
  EXPECT_FALSE(resource.IsLoaded());

  // It is saved as the reference the file still holds, never as nothing.
  const auto saved = resource.Save(repository_);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->IsEqual(&four_));
}

TEST_F(ResourceTest, FailedLoadPropagatesAndLeavesItUnloaded) {
  FakeKind resource;
  resource.failLoads = true;
  EXPECT_THROW(resource.Load(&four_, repository_), std::runtime_error);
  EXPECT_FALSE(resource.IsLoaded());
}

TEST_F(ResourceTest, SaveAnswers) {
  struct Case {
    const char* name;
    FakeKind::SaveAs saveAs;
    bool load;
    bool unload;
    int expectedNumber;  // 0: null answer; -1: a new object
  };
  const Case cases[] = {
      {"own reference", FakeKind::SaveAs::kReference, true, false, 4},
      {"unloaded: its reference without asking the kind", FakeKind::SaveAs::kNewObject, true, true, 4},
      {"made in memory, nothing to write", FakeKind::SaveAs::kReference, false, false, 0},
      {"written anew: the new reference becomes its own", FakeKind::SaveAs::kNewObject, false, false, -1},
  };
  for (const auto& c : cases) {
    FakeKind resource(c.saveAs);
    if (c.load) resource.Load(&four_, repository_);
    if (c.unload) resource.Release();
    const auto saved = resource.Save(repository_);
    if (c.expectedNumber == 0) {
      EXPECT_FALSE(saved) << c.name;
      EXPECT_FALSE(resource.GetReference()) << c.name;
      continue;
    }
    ASSERT_TRUE(saved) << c.name;
    ASSERT_EQ(saved->GetType(), EPOT_Reference) << c.name;
    const auto number = static_cast<const PDFObjectReference&>(*saved).GetNumber();
    if (c.expectedNumber > 0) {
      EXPECT_EQ(number, c.expectedNumber) << c.name;
    } else {
      EXPECT_GT(number, 5) << c.name;
    }
    ASSERT_TRUE(resource.GetReference()) << c.name;
    EXPECT_EQ(resource.GetReference()->GetNumber(), number) << c.name;
    // The answer is the caller's: a copy, not the resource's own reference.
    EXPECT_NE(saved.get(), resource.GetReference()) << c.name;
  }
}

}  // namespace
}  // namespace resource_test
}  // namespace Core
