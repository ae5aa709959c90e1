// The conversion driver through a converter that records its calls, over documents of blank pages.

#include "main/convert/base_converter.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/observer/event_listener.h"
#include "main/convert/document_statistics.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/fake_ocr_engine.h"
#include "testing/scratch_folder.h"

namespace base_converter_test {
namespace {

using ConverterFixtures::RecordingConverter;
using ConverterFixtures::ScriptedPort;
using Strings = std::vector<std::string>;

// Every progress value announced, and the future's events.
class Listener : public ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel>,
                 public ObserverGUI::Events::PropertyChangeListener<ObserverGUI::Future> {
 public:
  explicit Listener(RecordingConverter& converter) : converter_(converter) {
    converter.ObserverGUI::ProgressModel::AddListener(this);
    converter.ObserverGUI::Future::AddListener(this);
  }
  ~Listener() override {
    converter_.ObserverGUI::ProgressModel::RemoveListener(this);
    converter_.ObserverGUI::Future::RemoveListener(this);
  }
  void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>& event) override {
    values.push_back(event.source->GetProgress());
  }
  void OnPropertyChange(const ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>& event) override {
    properties.push_back(event.property);
  }
  std::vector<int> values, properties;

 private:
  RecordingConverter& converter_;
};

class BaseConverterTest : public ::testing::Test {
 protected:
  Core::Document& Pages(int count, const std::string& catalog = {}) {
    document_ = ConverterFixtures::Open(ConverterFixtures::WritePages(
        folder_ / "pages.pdf", std::vector<std::string>(count, "0 0 10 10 re f"), catalog));
    return *document_;
  }
  Core::Page& PageAt(int index) { return static_cast<Core::Page&>(*document_->GetPage(index)); }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  ScriptedPort port_;
};

TEST_F(BaseConverterTest, ProgressFoldsTheStagesOfEachPageIntoOnePercentage) {
  const struct {
    int pages;
    // What ConvertPage reports, as fractions of the page's conversion.
    std::vector<float> steps;
    std::vector<int> announced;
  } cases[] = {
      // Analysis done (half of the page), then the whole page.
      {1, {}, {50, 100}},
      // Each page is 25 points: its analysis shows at +12.5, the next page starts at a whole page.
      {4, {}, {12, 25, 37, 50, 62, 75, 87, 100}},
      // Half of the conversion of one page of four is 6.25 points, announced; 0.02 of it is not, and
      // a step back is ignored.
      {4, {0.02f, 0.5f, 0.4f}, {12, 18, 25, 37, 43, 50, 62, 68, 75, 87, 93, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    Pages(c.pages);
    std::vector<int> indices;
    for (int i = 0; i < c.pages; ++i) indices.push_back(i);
    RecordingConverter converter(*document_, indices, nullptr, port_);
    converter.onConvert = [&](RecordingConverter& self, Converter::PageData&) {
      for (float step : c.steps) self.SetProgress(step);
    };
    Listener listener(converter);
    EXPECT_EQ(converter.GetProgress(), 0);
    EXPECT_TRUE(converter.Run());
    EXPECT_EQ(listener.values, c.announced);
    EXPECT_EQ(converter.GetProgress(), 100);
    EXPECT_EQ(listener.properties, std::vector<int>{ObserverGUI::Future::PropertyDone});
  }
}

TEST_F(BaseConverterTest, InALongJobOnlyWholePagesAreAnnouncedAndNothingGoesBack) {
  Pages(60);
  std::vector<int> indices;
  for (int i = 0; i < 60; ++i) indices.push_back(i);
  RecordingConverter converter(*document_, indices, nullptr, port_);
  converter.onConvert = [](RecordingConverter& self, Converter::PageData&) {
    for (int step = 1; step <= 1000; ++step) self.SetProgress(step / 1000.0f);
    self.SetProgress(0.2f);  // backwards: ignored
    self.SetExtractionProgress(-5.0f);
  };
  Listener listener(converter);
  converter.Run();
  // One event as each following page starts, one when the last is done.
  ASSERT_EQ(listener.values.size(), 60u);
  for (std::size_t i = 0; i + 1 < listener.values.size(); ++i) {
    EXPECT_EQ(listener.values[i], static_cast<int>((i + 1) * 100 / 60)) << i;
  }
  EXPECT_EQ(listener.values.back(), 100);
}

TEST_F(BaseConverterTest, TheCallsOfAConversion) {
  const struct {
    const char* what;
    std::vector<int> indices;
    bool begin;
    std::function<void(RecordingConverter&)> onBegin;
    std::function<void(RecordingConverter&, Converter::PageData&)> onConvert;
    std::vector<int> answers;
    Strings calls;
    std::size_t questions;
    bool ran;
  } cases[] = {
      {"in the given order, duplicates too",
       {2, 0, 2},
       true,
       {},
       {},
       {},
       {"begin", "convert 2", "convert 0", "convert 2", "end keep"},
       0,
       true},
      {"BeginConversion false ends without EndConversion or a question",
       {0, 1},
       false,
       {},
       {},
       {},
       {"begin"},
       0,
       false},
      {"a cancel before the first page still ends, and the user keeps nothing",
       {0, 1},
       true,
       [](RecordingConverter& c) { c.Cancel(); },
       {},
       {},
       {"begin", "end drop"},
       1,
       true},
      {"a cancel before the first page, the user keeps what there is",
       {0, 1},
       true,
       [](RecordingConverter& c) { c.Cancel(); },
       {},
       {ScriptedPort::kYes},
       {"begin", "end keep"},
       1,
       true},
      {"a cancel inside a page ends after it",
       {0, 1, 2},
       true,
       {},
       [](RecordingConverter& c, Converter::PageData& d) {
         if (d.pageIndex == 1) c.Cancel();
       },
       {ScriptedPort::kYes},
       {"begin", "convert 0", "convert 1", "end keep"},
       1,
       true},
      {"an empty page list", {}, true, {}, {}, {}, {"begin", "end keep"}, 0, true},
      {"an index the document does not have is passed over",
       {7, 1, -1},
       true,
       {},
       {},
       {},
       {"begin", "convert 1", "end keep"},
       0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pages(3);
    port_.Restart(c.answers);
    RecordingConverter converter(*document_, c.indices, nullptr, port_);
    converter.beginAnswer = c.begin;
    converter.onBegin = c.onBegin;
    converter.onConvert = c.onConvert;
    Listener listener(converter);
    EXPECT_EQ(converter.Run(), c.ran);
    EXPECT_EQ(converter.Calls(), c.calls);
    EXPECT_EQ(port_.asked.size(), c.questions);
    EXPECT_TRUE(port_.shown.empty());
    EXPECT_TRUE(converter.IsDone());
    EXPECT_EQ(listener.properties.back(), ObserverGUI::Future::PropertyDone);
    EXPECT_GE(converter.GetProgress(), 0);
    EXPECT_LE(converter.GetProgress(), 100);
    EXPECT_FALSE(converter.Run()) << "a finished conversion does not run again";
  }
}

TEST_F(BaseConverterTest, TheKeepQuestionIsAWarningWithYesAndNo) {
  Pages(1);
  RecordingConverter converter(*document_, {0}, nullptr, port_);
  converter.onBegin = [](RecordingConverter& c) { c.Cancel(); };
  converter.Run();
  ASSERT_EQ(port_.asked.size(), 1u);
  EXPECT_EQ(port_.asked[0], L"Do you want to save completed conversion?");
  EXPECT_EQ(port_.askedButtons, (std::vector<int>{ScriptedPort::kYes, ScriptedPort::kNo}));
  EXPECT_EQ(port_.icons, std::vector<unsigned>{ScriptedPort::kIconWarning});
}

TEST_F(BaseConverterTest, CancelIsTakenOnceAndNotAfterTheEnd) {
  Pages(1);
  RecordingConverter converter(*document_, {0}, nullptr, port_);
  Listener listener(converter);
  EXPECT_TRUE(converter.Cancel());
  EXPECT_FALSE(converter.Cancel());
  EXPECT_TRUE(converter.IsCancelled());
  EXPECT_EQ(listener.properties, std::vector<int>{ObserverGUI::Future::PropertyCancelled});

  RecordingConverter finished(*document_, {0}, nullptr, port_);
  finished.Run();
  EXPECT_FALSE(finished.Cancel());
  EXPECT_FALSE(finished.IsCancelled());
}

TEST_F(BaseConverterTest, AnEditedPageStaysLoadedAndOthersAreReleased) {
  Pages(3);
  RecordingConverter converter(*document_, {0, 1, 2}, nullptr, port_);
  converter.onConvert = [](RecordingConverter&, Converter::PageData& d) {
    if (d.pageIndex == 1) d.page->SetModified(true);
  };
  converter.Run();
  EXPECT_EQ(converter.loadedWhileConverted, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(converter.pages, (std::vector<std::pair<int, std::size_t>>{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_FALSE(PageAt(0).IsLoaded());
  EXPECT_TRUE(PageAt(1).IsLoaded());
  EXPECT_FALSE(PageAt(2).IsLoaded());
}

TEST_F(BaseConverterTest, TheCaptionNamesThePageByLabelAndItsPlaceInTheJob) {
  const struct {
    const char* catalog;
    std::vector<int> indices;
    int pagesDone;
    std::wstring caption;
  } cases[] = {
      {"", {6, 0, 1}, 0, L"\"7\" (Page 1  of  3) "},
      {"", {6, 0, 1}, 2, L"\"2\" (Page 3  of  3) "},
      {"/PageLabels << /Nums [0 << /S /r >>] >>", {9, 3, 5}, 1, L"\"iv\" (Page 2  of  3) "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    Pages(10, c.catalog);
    RecordingConverter converter(*document_, c.indices, nullptr, port_);
    std::vector<std::wstring> captions;
    converter.onConvert = [&](RecordingConverter& self, Converter::PageData&) { captions.push_back(self.GetText()); };
    if (c.pagesDone == 0) {
      EXPECT_EQ(converter.GetText(), c.caption);
      continue;
    }
    converter.Run();
    ASSERT_GT(captions.size(), static_cast<std::size_t>(c.pagesDone));
    EXPECT_EQ(captions[static_cast<std::size_t>(c.pagesDone)], c.caption);
  }
}

TEST_F(BaseConverterTest, AFailingStepIsReportedOnceAndTheConversionStillEnds) {
  const struct {
    const char* what;
    bool throwInEnd;
    Strings calls;
  } cases[] = {
      {"a page", false, {"begin", "convert 0", "convert 1", "end keep"}},
      {"a page and the end", true, {"begin", "convert 0", "convert 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pages(3);
    port_.Restart({ScriptedPort::kYes});
    RecordingConverter converter(*document_, {0, 1, 2}, nullptr, port_);
    converter.onConvert = [](RecordingConverter&, Converter::PageData& d) {
      if (d.pageIndex == 1) throw std::runtime_error("page 2 is broken");
    };
    if (c.throwInEnd) converter.onEnd = [](RecordingConverter&) { throw std::runtime_error("cannot finish"); };
    Listener listener(converter);
    EXPECT_TRUE(converter.Run());
    EXPECT_EQ(converter.Calls(), c.calls);
    EXPECT_EQ(port_.shown, std::vector<std::wstring>{L"page 2 is broken"});
    EXPECT_TRUE(converter.IsCancelled());
    EXPECT_TRUE(converter.IsDone());
    EXPECT_EQ(listener.properties.back(), ObserverGUI::Future::PropertyDone);
  }
}

TEST_F(BaseConverterTest, OnItsOwnThreadAndJoinedBeforeItGoes) {
  Pages(4);
  RecordingConverter converter(*document_, {0, 1, 2, 3}, nullptr, port_);
  converter.Start();
  converter.Start();  // one worker only
  converter.Join();
  EXPECT_EQ(converter.Calls(), (Strings{"begin", "convert 0", "convert 1", "convert 2", "convert 3", "end keep"}));
  EXPECT_EQ(converter.GetProgress(), 100);
}

TEST_F(BaseConverterTest, RecognitionNeedsTheSwitchImagesAndAnEngineWhichIsOfferedOnce) {
  auto engine = std::make_shared<OcrTest::FakeEngineLog>();
  OCR::ShutdownEngine();
  OCR::ABBYOCRImpl::SetEngineFactory([engine] { return std::make_unique<OcrTest::FakeOcrEngine>(engine); });
  const struct {
    const char* what;
    bool ocr;
    int kind;
    bool installed;
    bool installing;  // the offer installs the engine
    bool answer;
    int offers;
    bool ocrAfter;
  } cases[] = {
      {"installed", true, 1, true, false, true, 0, true},
      {"offered and installed", true, 4, false, true, true, 1, true},
      {"offered and declined", true, 2, false, false, false, 1, false},
      {"not asked for", false, 1, false, true, false, 0, false},
      {"nothing to recognise", true, 0, false, true, false, 0, true},
  };
  Pages(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine->libraryMissing = !c.installed;
    auto statistics = std::make_shared<Converter::DocumentAnalyzer::DocumentStatistics>(document_.get());
    statistics->AddPage(0, std::make_shared<Converter::DocumentAnalyzer::PageStatistics>(1, false));
    statistics->contentKind = c.kind;
    statistics->ocr = c.ocr;
    RecordingConverter converter(*document_, {0}, statistics, port_);
    int offers = 0;
    EXPECT_EQ(converter.EnsureOCREngine([&] {
      ++offers;
      engine->libraryMissing = !c.installing;
    }),
              c.answer);
    EXPECT_EQ(offers, c.offers);
    EXPECT_EQ(statistics->ocr, c.ocrAfter);
    // Page statistics reach the converter only while the switch is on.
    EXPECT_EQ(converter.GetPageStatistics(0) != nullptr, c.ocrAfter);
    EXPECT_FALSE(converter.GetPageStatistics(3));
  }
  RecordingConverter plain(*document_, {0}, nullptr, port_);
  EXPECT_FALSE(plain.EnsureOCREngine({}));
  EXPECT_FALSE(plain.GetPageStatistics(0));
  OCR::ShutdownEngine();
  OCR::ABBYOCRImpl::SetEngineFactory({});
}

}  // namespace
}  // namespace base_converter_test
