// What a page may hold of the text it shows: under the usual limit a string of megabytes is
// read in full within 16 bytes per content byte; past a limit set low, the parse ends with a
// clear error before the text is decoded, also when a form the page loads outgrows it, and the
// memory the parse takes stays bounded.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/tests/test_font.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/repository.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace page_decoding_limit_test {
namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// The settings in force for one test.
class LimitSettings {
 public:
  LimitSettings(std::size_t minimumBytes, std::size_t bytesPerContentByte) {
    PageDecodingLimit::SetSettings({minimumBytes, bytesPerContentByte});
  }
  ~LimitSettings() { PageDecodingLimit::SetSettings(saved_); }
  LimitSettings(const LimitSettings&) = delete;
  LimitSettings& operator=(const LimitSettings&) = delete;

 private:
  PageDecodingLimit::Settings saved_ = PageDecodingLimit::GetSettings();
};

// A field of /proc/self/status in bytes (0 when absent).
std::size_t StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stoull(line.substr(key.size() + 1)) * 1024;
  }
  return 0;
}

// How far the resident size rose above its level before `work`, at its peak; nothing where the
// kernel does not let the peak be reset.
template <class Work>
std::optional<std::size_t> PeakGrowth(Work&& work) {
  {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
    reset.flush();
    if (!reset) return std::nullopt;
  }
  const std::size_t before = StatusBytes("VmRSS");
  work();
  const std::size_t peak = StatusBytes("VmHWM");
  return peak > before ? peak - before : 0;
}

class PageDecodingLimitTest : public ::testing::Test {
 protected:
  PageDecodingLimitTest() {
    ResourceFactories factories;
    factories[ERK_Font] = [this](Repository&, const PDFObject&, const PDFObjectReference*) { return font_; };
    factories[ERK_XObject] = XObjectForm::Factory();
    store_ = std::make_shared<Repository>(nullptr, factories);
    resources_ = std::make_unique<PageRepository>(store_);
  }

  // Resources with the test font as /F1 and, when given, a form /Fm showing `formContent`.
  void SetResources(const std::string& formContent = {}) {
    PDFObjectDictionary dictionary;
    auto fonts = std::make_unique<PDFObjectDictionary>();
    fonts->Set("F1", std::make_unique<PDFObjectDictionary>());
    dictionary.Set("Font", std::move(fonts));
    if (!formContent.empty()) {
      auto form = std::make_unique<PDFObjectStream>(formContent);
      form->Set("Subtype", std::make_unique<PDFObjectName>("Form"));
      form->Set("Resources", CloneAs(dictionary));
      auto xobjects = std::make_unique<PDFObjectDictionary>();
      xobjects->Set("Fm", std::move(form));
      dictionary.Set("XObject", std::move(xobjects));
    }
    resources_->LoadResources(&dictionary);
  }

  // The number of characters the page shows when its content parses; the error's text when not.
  std::string Parse(const PDFObjectStream& stream) {
    PageElementSequence page;
    try {
      ParseContentStream(page, stream, *resources_);
    } catch (const PageDecodingLimitExceeded& error) {
      return error.what();
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < page.GetCount(); ++i) {
      if (page.GetChild(i)->GetKind() != EPEK_TextObject) continue;
      for (const auto& phrase : static_cast<const TextObject*>(page.GetChild(i))->GetPhrases()) {
        count += phrase->GetChars().size();
      }
    }
    return std::to_string(count);
  }

  std::shared_ptr<TextTest::TestFont> font_ = std::make_shared<TextTest::TestFont>();
  std::shared_ptr<Repository> store_;
  std::unique_ptr<PageRepository> resources_;
};

std::string ShowOneString(std::size_t bytes) { return "BT /F1 10 Tf (" + std::string(bytes, 'a') + ") Tj ET"; }

std::string ShowArray(std::size_t strings) {
  std::string content = "BT /F1 10 Tf [";
  for (std::size_t i = 0; i < strings; ++i) content += "(a)-10 ";
  return content + "] TJ ET";
}

TEST_F(PageDecodingLimitTest, LongTextIsReadWithinSixteenBytesPerContentByte) {
  SetResources();
  const PDFObjectStream content(ShowOneString(8 * kMegabyte));
  std::string result;
  const auto growth = PeakGrowth([&] { result = Parse(content); });
  EXPECT_EQ(result, std::to_string(8 * kMegabyte));
  if (growth) {
    EXPECT_LE(*growth, 16 * content.GetBuffer().size()) << *growth / kMegabyte << " MB";
  }
}

TEST_F(PageDecodingLimitTest, TextPastTheLimitEndsTheParseWithinIt) {
  struct Case {
    const char* name;
    std::string content;
    std::string form;
    std::size_t bytesPerContentByte;
    const char* error;
  };
  const Case cases[] = {
      // 8 MB of content at 2 bytes a byte: 16 MB, where the string's characters need 88.
      {"one long string", ShowOneString(8 * kMegabyte), "", 2,
       "the text shown on the page takes more than its decoding limit of 16 MB"},
      // Each one-letter string becomes a phrase of its own, far more than 16 bytes a content byte.
      {"an array of many strings", ShowArray(400000), "", 16,
       "the text shown on the page takes more than its decoding limit of 43 MB"},
      // The form's loading fails and is handled, yet the page learns of it.
      {"a form the page draws", "BT /F1 10 Tf (page) Tj ET /Fm Do", ShowOneString(8 * kMegabyte), 2,
       "the text shown on the page takes more than its decoding limit of 16 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LimitSettings settings(kMegabyte, c.bytesPerContentByte);
    SetResources(c.form);
    const std::size_t limit = (c.content.size() + c.form.size()) * c.bytesPerContentByte;
    const PDFObjectStream content(c.content);
    std::string result;
    const auto growth = PeakGrowth([&] { result = Parse(content); });
    EXPECT_EQ(result, c.error);
    // The content's own copies (gathered, then its string read) besides what the limit lets in.
    if (growth) {
      EXPECT_LE(*growth, limit + 3 * (c.content.size() + c.form.size())) << *growth / kMegabyte << " MB";
    }
  }
}

// Content whose size is learned only when the budget would be passed without it: the budget
// passes exactly where it passes with the size given first, the size is asked at most once and
// not at all while the charges stay within the minimum, and a form's size given at its end counts
// for the rest of the page.
TEST(PageDecodingScopeTest, ASizeLearnedLatePassesWhereTheSizeGivenFirstPasses) {
  const LimitSettings settings(1000, 10);
  struct Row {
    const char* name;
    std::size_t size;  // of the page's content
    std::size_t charged;  // in one charge after 900 bytes
    bool passes;
    int asked;
  };
  for (const Row& row :
       {Row{"within the minimum", 50, 100, false, 0}, Row{"within the size's share", 500, 4000, false, 1},
        Row{"past the size's share", 500, 4200, true, 1}}) {
    SCOPED_TRACE(row.name);
    for (const bool late : {false, true}) {
      int asked = 0;
      std::optional<PageDecodingLimit::Scope> scope;
      if (late) {
        scope.emplace([&] {
          ++asked;
          return row.size;
        });
      } else {
        scope.emplace(row.size);
      }
      PageDecodingLimit::Charge(900);
      bool passed = false;
      try {
        PageDecodingLimit::Charge(row.charged);
      } catch (const PageDecodingLimitExceeded&) {
        passed = true;
      }
      EXPECT_EQ(passed, row.passes);
      if (late) {
        EXPECT_EQ(asked, row.asked);
      }
    }
  }
  // A form read through gives its size at its end; the page's budget keeps it.
  PageDecodingLimit::Scope page(std::size_t{0});
  {
    PageDecodingLimit::Scope form([] { return std::size_t{0}; });
    form.SetSize(300);
  }
  EXPECT_NO_THROW(PageDecodingLimit::Charge(2900));
  EXPECT_THROW(PageDecodingLimit::Charge(200), PageDecodingLimitExceeded);
}

}  // namespace
}  // namespace page_decoding_limit_test
}  // namespace Core
