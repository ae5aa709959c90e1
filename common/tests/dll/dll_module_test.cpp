/*
 * Checks that a shared library is loaded only when named by its absolute path, and that a loader
 * without a library still answers calls harmlessly. A second test releases two references to one
 * object from two threads and expects a single destruction.
 */
#include "common/dll/dll_module.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/intrusive_ptr.hpp>
#include <filesystem>
#include <thread>
#include <vector>

#include "common/intrusive.h"
#include "testing/scoped_env.h"

namespace dll_module_test {
namespace {

namespace fs = std::filesystem;

// A loader of the stand-in localisation module with a wrapper of each kind.
class FakeModule : public Common::DllModule {
 public:
  using DllModule::DllModule;
  int CallMissing() const { return CallEntry<int>("NoSuchEntry"); }
  // The pointer is only compared with null and never called, so the signature given here need not
  // match the real entry.
  bool HasEntry(const char* name) const { return Entry<void (*)()>(name) != nullptr; }
};

TEST(DllModuleTest, LoadsOnlyByAbsolutePath) {
  const fs::path module = fs::path(KELO_FAKE_TRANSLATOR_DIR) / "libTranslator.so";
  struct Case {
    const char* name;
    fs::path file;
    bool loads;
  };
  // The relative path leads to the same existing file, so its refusal is due to the form of the
  // path alone.
  const Case cases[] = {
      {"absolute path", module, true},
      {"relative path", fs::relative(module), false},
      {"bare name", "libTranslator.so", false},
      {"missing file", fs::path(KELO_FAKE_TRANSLATOR_DIR) / "libMissing.so", false},
  };
  // Even with the module's folder on the library search path, a bare name is refused.
  KeloTest::ScopedEnv searchPath("LD_LIBRARY_PATH", KELO_FAKE_TRANSLATOR_DIR);
  for (const Case& c : cases) {
    FakeModule loader(c.file);
    EXPECT_EQ(loader.IsLoaded(), c.loads) << c.name;
    EXPECT_EQ(loader.FileName(), c.loads ? c.file : fs::path()) << c.name;
    EXPECT_EQ(loader.LoadError().empty(), c.loads) << c.name;
    EXPECT_EQ(loader.HasEntry("GetTranslator"), c.loads) << c.name;
    // A missing entry is a call that does nothing and answers 0.
    EXPECT_EQ(loader.CallMissing(), 0) << c.name;
  }
}

struct Counted : Common::IIntrusive {
  // The counter lives outside the object, since it is read after the object is gone.
  explicit Counted(std::atomic<int>& destroyed) : destroyed_(destroyed) {}
  ~Counted() override { ++destroyed_; }
  std::atomic<int>& destroyed_;
};

TEST(IntrusiveTest, LastReleaseDestroysOnceAcrossThreads) {
  for (int round = 0; round < 50; ++round) {
    std::atomic<int> destroyed = 0;
    boost::intrusive_ptr<Counted> first(new Common::DerivedIntrusive<Counted>(destroyed));
    boost::intrusive_ptr<Counted> second = first;
    // Moving the pointers leaves first and second empty, so the threads hold the only two
    // references and one of them does the last release. The lambdas are mutable because reset()
    // changes the captured pointer.
    std::thread a([p = std::move(first)]() mutable { p.reset(); });
    std::thread b([p = std::move(second)]() mutable { p.reset(); });
    a.join();
    b.join();
    EXPECT_EQ(destroyed, 1);
  }
}

}  // namespace
}  // namespace dll_module_test
