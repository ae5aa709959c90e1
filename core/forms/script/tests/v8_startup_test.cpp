// V8's headers must be compiled with the configuration macros the library was built with, or
// handles and small integers are laid out differently on the two sides. The library states its
// configuration in the config.gypi beside its headers; V8 itself checks ours when it starts, and
// ends the process when they differ: the start runs in a fresh child process.

#include <gtest/gtest.h>
#include <libplatform/libplatform.h>
#include <v8.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace v8_startup_test {
namespace {

// The value of a numeric variable of config.gypi ('name': 0); -1 when it is not there.
int GypiValue(const std::string& text, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex("'" + name + "'\\s*:\\s*(\\d+)"))) return -1;
  return std::stoi(match[1]);
}

#ifdef V8_COMPRESS_POINTERS
constexpr int kPointerCompression = 1;
#else
constexpr int kPointerCompression = 0;
#endif
#ifdef V8_31BIT_SMIS_ON_64BIT_ARCH
constexpr int k31BitSmis = 1;
#else
constexpr int k31BitSmis = 0;
#endif
#ifdef V8_SANDBOX
constexpr int kSandbox = 1;
#else
constexpr int kSandbox = 0;
#endif

TEST(V8StartupTest, OurConfigurationMacrosMatchTheLibrarys) {
  std::ifstream file(KELO_V8_CONFIG);
  ASSERT_TRUE(file) << KELO_V8_CONFIG;
  std::stringstream text;
  text << file.rdbuf();
  const int compression = GypiValue(text.str(), "v8_enable_pointer_compression");
  ASSERT_NE(compression, -1);
  EXPECT_EQ(compression, kPointerCompression);
  // Pointer compression brings 31-bit small integers with it.
  EXPECT_EQ(GypiValue(text.str(), "v8_enable_31bit_smis_on_64bit_arch") == 1 || compression == 1, k31BitSmis == 1);
  const int sandbox = GypiValue(text.str(), "v8_enable_sandbox");
  EXPECT_EQ(sandbox == 1, kSandbox == 1);
}

// Starts V8 as the engine does and runs one script; V8 aborts here on a configuration mismatch.
[[noreturn]] void StartAndRun() {
  const std::unique_ptr<v8::Platform> platform = v8::platform::NewDefaultPlatform();
  v8::V8::InitializePlatform(platform.get());
  v8::V8::Initialize();
  const std::unique_ptr<v8::ArrayBuffer::Allocator> allocator(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
  v8::Isolate::CreateParams params;
  params.array_buffer_allocator = allocator.get();
  v8::Isolate* isolate = v8::Isolate::New(params);
  int status = 1;
  {
    v8::Isolate::Scope entered(isolate);
    v8::HandleScope scope(isolate);
    const auto context = v8::Context::New(isolate);
    v8::Context::Scope inside(context);
    const auto source = v8::String::NewFromUtf8Literal(isolate, "6 * 7");
    v8::Local<v8::Value> value;
    if (v8::Script::Compile(context, source).ToLocalChecked()->Run(context).ToLocal(&value) &&
        value->Int32Value(context).FromMaybe(0) == 42)
      status = 0;
  }
  // Released before the exit, so that a leak check at exit finds nothing of V8's.
  isolate->Dispose();
  v8::V8::Dispose();
  v8::V8::DisposePlatform();
  std::exit(status);
}

TEST(V8StartupTest, StartsAndRunsAScriptInAFreshProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartAndRun(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(std::string(v8::V8::GetVersion()).rfind("10.2.", 0), 0u) << v8::V8::GetVersion();
}

}  // namespace
}  // namespace v8_startup_test
