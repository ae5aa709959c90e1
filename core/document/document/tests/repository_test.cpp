// The document's resource repository with small fake kinds: one object per reference, use counts
// that unload and reload the same object, direct resources made anew, failed reloads, resources
// that use themselves, and many threads sharing the same references.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_null.h"
#include "core/objects/model/pdf_object_number.h"
#include "core/objects/model/pdf_object_reference.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace repository_test {
namespace {

// What every fake resource of a test shares: how often each loaded, and whether loads fail.
struct FakeLog {
  // The counters and the switch are atomic because the threaded test loads and unloads fakes from
  // eight threads through one log.
  std::atomic<int> loads{0};
  std::atomic<int> unloads{0};
  std::atomic<bool> failLoads{false};
};

// A resource of any kind over a dictionary: /Uses names another resource of the same kind that
// the load asks the repository for, as a form asks for the XObjects it draws.
class FakeResource : public IRepositoryResource {
 public:
  // Keeps a reference to the log, so the log has to outlive every resource made with it.
  FakeResource(std::int32_t kind, FakeLog& log) : kind_(kind), log_(log) {}

  std::int32_t GetKind() const override { return kind_; }
  bool IsLoaded() const override { return loaded_; }
  const PDFObjectReference* GetReference() const override { return reference_.get(); }
  // Stores its own clone, so the caller's reference may be a temporary. Null clears it, and such a
  // resource can be neither reloaded nor released.
  void SetReference(const PDFObjectReference* reference) override {
    reference_ = reference ? CloneAs(*reference) : nullptr;
  }
  // Does nothing when already loaded or when there is no reference to load from. A runtime_error
  // is swallowed: the resource stays unloaded with its reference kept, so a later reload can
  // succeed.
  void Reload(Repository& repository) override {
    if (loaded_ || !reference_) return;
    try {
      Load(*repository.GetPDFFile()->LoadObjByRef(*reference_), repository);
    } catch (const std::runtime_error&) {}
  }
  // Unloads only what a reference can bring back, and counts only real unloads, so releasing twice
  // adds one to the log. The reference stays for Reload.
  void Release() override {
    if (!loaded_ || !reference_) return;
    loaded_ = false;
    ++log_.unloads;
  }

  // The failure comes before any state changes, and loaded_ is set last, so during the nested
  // request this resource still counts as not loaded. The cast is unchecked: the object has to be
  // a dictionary, which the factory tests before calling.
  void Load(const PDFObject& object, Repository& repository) {
    if (log_.failLoads) throw std::runtime_error("load fails");
    const auto& dictionary = static_cast<const PDFObjectDictionary&>(object);
    if (const PDFObject* uses = dictionary.Get("Uses")) {
      // Enters the repository again on the same thread while the outer load is still running. For
      // object 7 the request is for the very reference being loaded.
      used_ = repository.GetResource(kind_, uses);
      usedAsked_ = true;
    }
    ++log_.loads;
    loaded_ = true;
  }

  std::shared_ptr<IRepositoryResource> used_;
  // Tells "asked and got nothing" from "never asked", as used_ is null in both cases.
  bool usedAsked_ = false;

 private:
  std::int32_t kind_;
  FakeLog& log_;
  bool loaded_ = false;
  std::unique_ptr<PDFObjectReference> reference_;
};

// Takes dictionaries only, as most kinds take one class of object.
ResourceFactory FakeFactory(std::int32_t kind, FakeLog& log) {
  // The log is captured by reference and the kind by value. The reference argument is ignored: the
  // fake receives its reference later through SetReference.
  return [kind, &log](Repository& repository, const PDFObject& object,
                      const PDFObjectReference*) -> std::shared_ptr<IRepositoryResource> {
    // Null means "not an object of this kind"; the repository then gives nothing and stores
    // nothing.
    if (object.GetType() != EPOT_Dictionary) return nullptr;
    auto resource = std::make_shared<FakeResource>(kind, log);
    // An exception from the load leaves the factory before the resource is returned, which is how
    // a failed first load reaches the caller.
    resource->Load(object, repository);
    return resource;
  };
}

class RepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>");
    // Objects 4 and 5 are plain resources, which most tests use.
    pdf.AddObject(4, "<< /Value 1 >>");
    pdf.AddObject(5, "<< /Value 2 >>");
    // Not a dictionary, so the factory refuses it.
    pdf.AddObject(6, "[/NotADictionary]");
    // Object 7 uses itself; 8 and 9 use each other.
    pdf.AddObject(7, "<< /Uses 7 0 R >>");
    pdf.AddObject(8, "<< /Uses 9 0 R >>");
    pdf.AddObject(9, "<< /Uses 8 0 R >>");
    // The last argument is the generation: this object is reached as "10 2 R".
    pdf.AddObject(10, "<< /Value 3 >>", 2);
    // The highest object number is 10, so /Size is 11.
    pdf.AddXrefSection("/Size 11 /Root 1 0 R");
    const auto path = scratch_ / "resources.pdf";
    KeloTest::WriteFile(path, pdf.Bytes());
    DocumentServices services;
    // Each kind gets its own factory, so one object can be asked for under several kinds and the
    // fake reports the kind it was made for.
    for (std::int32_t kind = 0; kind < kResourceKindCount; ++kind) {
      services.resourceFactories[kind] = FakeFactory(kind, log_);
    }
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    ASSERT_TRUE(document_->Load(path));
    repository_ = document_->GetRepository();
    // The fixture shares ownership of the repository, so tests can destroy the document and still
    // question the repository.
    ASSERT_TRUE(repository_);
  }

  // Each call is a request of its own and adds one use when it succeeds, so a test that calls it
  // twice owes two releases.
  std::shared_ptr<IRepositoryResource> Get(int number, std::int32_t kind = ERK_XObject, int generation = 0) {
    const PDFObjectReference reference(number, static_cast<std::uint16_t>(generation));
    return repository_->GetResource(kind, &reference);
  }

  KeloTest::ScratchFolder scratch_;
  // Declared before the document and the repository, so it is destroyed after them and the
  // resources they hold can still write to it.
  FakeLog log_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::shared_ptr<Repository> repository_;
};

TEST_F(RepositoryTest, OneObjectPerReferenceCountedPerRequest) {
  const auto first = Get(4);
  const auto second = Get(4);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  // Two requests, two uses, yet one load: the second request found the stored object.
  EXPECT_EQ(repository_->GetUseCount(first), 2);
  EXPECT_EQ(log_.loads, 1);
  ASSERT_TRUE(first->GetReference());
  EXPECT_EQ(first->GetReference()->GetNumber(), 4);

  // Another kind keeps its own table.
  const auto font = Get(4, ERK_Font);
  EXPECT_NE(font, first);
  EXPECT_EQ(font->GetKind(), ERK_Font);
}

TEST_F(RepositoryTest, UseCountsUnloadAndReloadTheSameObject) {
  // The count runs 1 after the request, 2 after the acquire, 1 after the first release and 0 after
  // the second. The resource unloads at 0 and not before.
  const auto resource = Get(4);
  repository_->AcquireResource(resource);
  EXPECT_EQ(repository_->GetUseCount(resource), 2);
  repository_->ReleaseResource(resource);
  EXPECT_TRUE(resource->IsLoaded());
  repository_->ReleaseResource(resource);
  EXPECT_EQ(repository_->GetUseCount(resource), 0);
  EXPECT_FALSE(resource->IsLoaded());
  EXPECT_EQ(log_.unloads, 1);

  // A release at 0 changes nothing.
  repository_->ReleaseResource(resource);
  // The count does not go negative. At -1 the next request would bring it only to 0, and -1 is
  // also the answer for a resource the repository does not hold.
  EXPECT_EQ(repository_->GetUseCount(resource), 0);

  // The next request loads the same object again.
  EXPECT_EQ(Get(4), resource);
  EXPECT_TRUE(resource->IsLoaded());
  EXPECT_EQ(repository_->GetUseCount(resource), 1);
  EXPECT_EQ(log_.loads, 2);

  // So does an acquire after an unload of everything.
  repository_->UnloadAll();
  // Unloading everything ignores the uses still counted but does not clear them: the count stays
  // 1, and the acquire below reloads the resource and makes it 2.
  EXPECT_FALSE(resource->IsLoaded());
  repository_->AcquireResource(resource);
  EXPECT_TRUE(resource->IsLoaded());
  EXPECT_EQ(repository_->GetUseCount(resource), 2);
}

TEST_F(RepositoryTest, RequestsThatGiveNothing) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::unique_ptr<PDFObject> object;
  };
  // Filled by push_back because the cases own their objects through unique_ptr, which cannot be
  // copied out of an initialiser list.
  std::vector<Case> cases;
  cases.push_back({"no object", ERK_XObject, nullptr});
  cases.push_back({"missing object", ERK_XObject, std::make_unique<PDFObjectReference>(99, 0)});
  cases.push_back({"object of another class", ERK_XObject, std::make_unique<PDFObjectReference>(6, 0)});
  cases.push_back({"direct object of another class", ERK_XObject, std::make_unique<PDFObjectName>("X")});
  // Object 5 exists with generation 0, so asking for generation 3 has to give nothing and not the
  // object with the same number.
  cases.push_back({"generation the file does not hold", ERK_XObject, std::make_unique<PDFObjectReference>(5, 3)});
  // The kinds run from 0 to 6, so 7 and -1 are the nearest values outside on either side. Object 4
  // itself is loadable, so only the kind can be at fault.
  cases.push_back({"kind outside the seven", 7, std::make_unique<PDFObjectReference>(4, 0)});
  cases.push_back({"negative kind", -1, std::make_unique<PDFObjectReference>(4, 0)});
  for (const auto& c : cases) {
    EXPECT_FALSE(repository_->GetResource(c.kind, c.object.get())) << c.name;
  }
  // Refused requests leave no empty entries behind.
  EXPECT_TRUE(repository_->GetAll(ERK_XObject).empty());
}

TEST_F(RepositoryTest, DirectResourcesAreNewEachTimeAndNotKept) {
  PDFObjectDictionary direct;
  direct.Set("Value", PDFObjectInt(7));
  const auto first = repository_->GetResource(ERK_ExtGState, &direct);
  const auto second = repository_->GetResource(ERK_ExtGState, &direct);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  // -1 means the repository does not hold the resource, unlike 0, which means held but unused. A
  // direct object has no number to store it under.
  EXPECT_EQ(repository_->GetUseCount(first), -1);
  EXPECT_TRUE(repository_->GetAll(ERK_ExtGState).empty());
}

TEST_F(RepositoryTest, ReferenceWithItsOwnGenerationReachesItsObject) {
  const auto resource = Get(10, ERK_XObject, 2);
  ASSERT_TRUE(resource);
  EXPECT_EQ(resource->GetReference()->GetGeneration(), 2);
  // The object number alone identifies the entry.
  EXPECT_EQ(Get(10, ERK_XObject, 2), resource);
}

TEST_F(RepositoryTest, FailedReloadKeepsTheReferenceAndTheEntry) {
  const auto resource = Get(5);
  repository_->ReleaseResource(resource);
  ASSERT_FALSE(resource->IsLoaded());
  log_.failLoads = true;
  // A failed reload still gives the stored object, unloaded, so a caller has to look at IsLoaded
  // and not only for null.
  EXPECT_EQ(Get(5), resource);
  EXPECT_FALSE(resource->IsLoaded());
  ASSERT_TRUE(resource->GetReference());
  EXPECT_EQ(resource->GetReference()->GetNumber(), 5);
  log_.failLoads = false;
  // The entry and its reference survived, so this acquire loads the resource once loads work
  // again.
  repository_->AcquireResource(resource);
  EXPECT_TRUE(resource->IsLoaded());
}

TEST_F(RepositoryTest, FailedFirstLoadStoresNothingAndPropagates) {
  log_.failLoads = true;
  // Unlike a failed reload, which the fake swallows, a failed first load throws through
  // GetResource, since there is no stored object to give back.
  EXPECT_THROW(Get(4), std::runtime_error);
  log_.failLoads = false;
  EXPECT_TRUE(repository_->GetAll(ERK_XObject).empty());
  // The failed attempt must not block the number: the same request succeeds afterwards.
  EXPECT_TRUE(Get(4));
}

TEST_F(RepositoryTest, ResourcesThatUseThemselvesLoadOnce) {
  const auto self = std::dynamic_pointer_cast<FakeResource>(Get(7));
  ASSERT_TRUE(self);
  EXPECT_TRUE(self->usedAsked_);
  // Together with the line above: the load did ask for itself and was given null instead of
  // recursing without end.
  EXPECT_FALSE(self->used_);
  // The refused inner request added no use, so one release is enough to unload the resource below.
  EXPECT_EQ(repository_->GetUseCount(self), 1);

  // 8 uses 9, which uses 8: the inner request for 8 gets nothing.
  const auto eight = std::dynamic_pointer_cast<FakeResource>(Get(8));
  ASSERT_TRUE(eight);
  // Loading 8 asks for 9, loading 9 asks for 8, and 8 is still being loaded. So 8 holds 9, and 9
  // holds nothing.
  const auto nine = std::dynamic_pointer_cast<FakeResource>(eight->used_);
  ASSERT_TRUE(nine);
  EXPECT_FALSE(nine->used_);

  // A reload of a resource that uses itself does not recurse either.
  repository_->ReleaseResource(self);
  ASSERT_FALSE(self->IsLoaded());
  EXPECT_EQ(Get(7), self);
  EXPECT_TRUE(self->IsLoaded());
}

TEST_F(RepositoryTest, RegisteredResourceServesItsNumber) {
  auto made = std::make_shared<FakeResource>(ERK_ColorSpace, log_);
  // Registering stores the resource with 0 uses. The request on the next line then returns it
  // without running the factory and makes the count 1.
  EXPECT_TRUE(repository_->RegisterResource(made, 5));
  EXPECT_EQ(Get(5, ERK_ColorSpace), made);
  EXPECT_EQ(repository_->GetUseCount(made), 1);
  EXPECT_FALSE(repository_->RegisterResource(nullptr, 5));
  // Kind 9 is outside the range, so it has no table to be stored in.
  EXPECT_FALSE(repository_->RegisterResource(std::make_shared<FakeResource>(9, log_), 5));

  // A new registration under the number replaces the entry.
  auto other = std::make_shared<FakeResource>(ERK_ColorSpace, log_);
  EXPECT_TRUE(repository_->RegisterResource(other, 5));
  // The replaced resource is no longer held, although the test still owns it; the new one starts
  // at 0 and does not inherit the old count.
  EXPECT_EQ(repository_->GetUseCount(made), -1);
  EXPECT_EQ(repository_->GetUseCount(other), 0);
}

TEST_F(RepositoryTest, ClosedRepositoryServesNothingAndIgnoresReleases) {
  const auto resource = Get(4);
  // Destroying the document closes the repository, which unloads its resources. Both objects live
  // on because the test holds them.
  document_.reset();
  EXPECT_TRUE(repository_->IsClosing());
  EXPECT_FALSE(resource->IsLoaded());
  repository_->ReleaseResource(resource);
  EXPECT_EQ(repository_->GetUseCount(resource), -1) << "a closed repository stores nothing";
  // After closing, requests give null without touching the file, which is gone as the last check
  // shows.
  EXPECT_FALSE(Get(4));
  EXPECT_EQ(repository_->GetPDFFile(), nullptr);
}

// A resource that holds the repository (as a form holds it through its resource maps) does not
// keep it, nor itself, alive once the document has gone.
TEST_F(RepositoryTest, ClosingLetsGoOfResourcesThatHoldTheRepository) {
  struct Holding : FakeResource {
    using FakeResource::FakeResource;
    // Completes a cycle: the repository owns the registered resource and the resource owns the
    // repository. Reference counting alone would never free either, so closing has to drop the
    // entries.
    std::shared_ptr<Repository> holds;
  };
  auto made = std::make_shared<Holding>(ERK_XObject, log_);
  made->holds = repository_;
  ASSERT_TRUE(repository_->RegisterResource(made, 5));
  // Weak pointers watch both objects without keeping them alive.
  const std::weak_ptr<Holding> resource = made;
  const std::weak_ptr<Repository> repository = repository_;
  // The test gives up its own pointers first, so when the document goes only the cycle itself
  // could keep the two alive.
  made.reset();
  repository_.reset();
  document_.reset();
  EXPECT_TRUE(resource.expired());
  EXPECT_TRUE(repository.expired());
}

TEST_F(RepositoryTest, ThreadsSharingReferencesBalanceTheirUses) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 300;
  std::vector<std::thread> threads;
  std::atomic<int> mismatches{0};
  // Loads both resources once to learn which objects to expect, then releases them, so the threads
  // start from unloaded resources with 0 uses.
  std::vector<std::shared_ptr<IRepositoryResource>> expected{Get(4), Get(5)};
  for (const auto& resource : expected) repository_->ReleaseResource(resource);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        // Neighbouring threads start on different objects and each alternates: thread 3 in round 4
        // has 7 % 2 = 1, which is object 5. Both references therefore keep passing between 0 and
        // several uses.
        const int which = (t + round) % 2;
        const auto resource = Get(4 + which);
        // From its own request to its last release a thread holds at least one use, so no other
        // thread's release may unload the resource here.
        if (resource != expected[which] || !resource->IsLoaded()) ++mismatches;
        // The request and the acquire add two uses and the two releases take them back, so each
        // round nets to 0.
        repository_->AcquireResource(resource);
        repository_->ReleaseResource(resource);
        repository_->ReleaseResource(resource);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches, 0);
  for (const auto& resource : expected) {
    // After 8 x 300 balanced rounds, a lost or doubled count would leave a number other than 0 or
    // a resource still loaded.
    EXPECT_EQ(repository_->GetUseCount(resource), 0);
    EXPECT_FALSE(resource->IsLoaded());
  }
}

}  // namespace
}  // namespace repository_test
}  // namespace Core
