/*
 * Drives a SaveContext through its save steps and checks the step, percentage, caption, cancel
 * flag and events that result. Most tests pass Translate as the caption lookup, so a caption that
 * went through it starts with "text of ". EventLog listens to both event sources of a context and
 * flattens what it hears into one list of strings, which lets a test compare order across the two
 * kinds. The last test shares a context between a worker and the test thread, with atomics
 * carrying the worker's state back.
 */
#include "core/objects/write/save_context.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/objects/base/core_exception.h"

namespace save_context_test {
namespace {

using Core::SaveContext;
using ChangeEvent = ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>;
using PropertyChangeEvent = ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>;

// Marks translated captions so that a test sees the lookup was used.
std::wstring Translate(const std::wstring& key) { return L"text of " + key; }

// Records every event of both kinds in the order they arrive.
class EventLog : public ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel>,
                 public ObserverGUI::Events::PropertyChangeListener<ObserverGUI::Future> {
 public:
  explicit EventLog(SaveContext& context) : context_(context) {
    // The base has to be named in each call, because both bases offer AddListener and an
    // unqualified call would be ambiguous.
    context_.ObserverGUI::ProgressModel::AddListener(this);
    context_.ObserverGUI::Future::AddListener(this);
  }
  // Unregisters through the stored reference, so the log must be destroyed before its context.
  // Declaring it after the context in the same scope ensures that.
  ~EventLog() override {
    context_.ObserverGUI::ProgressModel::RemoveListener(this);
    context_.ObserverGUI::Future::RemoveListener(this);
  }

  void OnChange(const ChangeEvent& event) override {
    // The two bases are separate subobjects of the context, so the cast selects the one expected
    // as the source of this kind of event.
    EXPECT_EQ(event.source, static_cast<ObserverGUI::ProgressModel*>(&context_));
    entries.push_back("change");
  }
  void OnPropertyChange(const PropertyChangeEvent& event) override {
    EXPECT_EQ(event.source, static_cast<ObserverGUI::Future*>(&context_));
    entries.push_back("property " + std::to_string(event.property));
  }

  std::vector<std::string> entries;

 private:
  SaveContext& context_;
};

TEST(SaveContextTest, NewContextHasNoStepNoProgressAndNoCancel) {
  SaveContext context(&Translate);
  EXPECT_EQ(context.GetProgress(), 0);
  EXPECT_EQ(context.GetText(), L"");
  // HasText is expected to be true even though the caption is still empty, so it can't serve as a
  // test for an empty caption.
  EXPECT_TRUE(context.HasText());
  EXPECT_FALSE(context.IsDone());
  EXPECT_TRUE(context.IsCancellable());
  EXPECT_FALSE(context.IsCancelled());
}

TEST(SaveContextTest, ObjectProgressRoundsToNearestPercent) {
  SaveContext context(&Translate);
  context.BeginObjects(3);
  const float expected[] = {100.0f / 3.0f, 200.0f / 3.0f, 100.0f};
  // Two of three objects give 66.67, which must show as 67; truncation would give 66.
  const int rounded[] = {33, 67, 100};
  for (int i = 0; i < 3; ++i) {
    context.ObjectSaved();
    EXPECT_NEAR(context.GetPercentValue(), expected[i], 1e-4) << "after object " << i + 1;
    EXPECT_EQ(context.GetProgress(), rounded[i]) << "after object " << i + 1;
  }
}

TEST(SaveContextTest, EachStepSetsItsCaptionAndStartsFromZero) {
  struct Case {
    std::function<void(SaveContext&)> begin;
    std::function<void(SaveContext&)> itemSaved;  // empty for steps without items
    std::int32_t step;
    const wchar_t* key;
    // Percentage after one item, 100 divided by the item count: 4 pages give 25, 8 attachments
    // give 12.5. Not read for steps whose itemSaved is empty.
    float afterOneItem;
  };
  const std::vector<Case> cases = {
      {[](SaveContext& c) { c.BeginPages(4); }, [](SaveContext& c) { c.PageSaved(); }, 1, L"IDS_SAVE_PAGES", 25.0f},
      {[](SaveContext& c) { c.BeginAttachments(8); }, [](SaveContext& c) { c.AttachmentSaved(); }, 2,
       L"IDS_SAVE_ATTACHMENTS", 12.5f},
      {[](SaveContext& c) { c.BeginDocumentStructure(); }, [](SaveContext& c) { c.DocumentStructureSaved(); }, 3,
       L"IDS_SAVE_DOCUMENT_STRUCTURE", 100.0f},
      {[](SaveContext& c) { c.BeginFileStructure(); }, {}, 4, L"IDS_SAVE_FILE_STRUCTURE", 0.0f},
      {[](SaveContext& c) { c.BeginHeader(); }, {}, 5, L"IDS_SAVE_HEADER", 0.0f},
      {[](SaveContext& c) { c.BeginObjects(5); }, [](SaveContext& c) { c.ObjectSaved(); }, 6, L"IDS_SAVE_OBJECTS",
       20.0f},
      {[](SaveContext& c) { c.BeginXrefTable(); }, {}, 7, L"IDS_SAVE_XREF_TABLE", 0.0f},
      {[](SaveContext& c) { c.BeginSignature(); }, {}, 8, L"IDS_SAVE_SIGNATURE", 0.0f},
  };
  // One context runs through all the cases, so a percentage or caption left over from the previous
  // step would show up in the next.
  SaveContext context(&Translate);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step);
    // The previous step ended complete; the new one starts at zero.
    context.SetComplete();
    c.begin(context);
    EXPECT_EQ(context.GetStep(), c.step);
    EXPECT_EQ(context.GetProgress(), 0);
    EXPECT_EQ(context.GetText(), std::wstring(L"text of ") + c.key);
    EXPECT_FALSE(context.IsDone());
    // An empty std::function converts to false; calling it would throw std::bad_function_call.
    if (c.itemSaved) {
      c.itemSaved(context);
      EXPECT_FLOAT_EQ(context.GetPercentValue(), c.afterOneItem);
    }
    context.SetComplete();
    EXPECT_EQ(context.GetProgress(), 100);
    EXPECT_EQ(context.GetStep(), c.step) << "SetComplete keeps the step";
  }
}

TEST(SaveContextTest, StepWithoutItemsReportsNothingAndStaysAtZero) {
  SaveContext context(&Translate);
  // With a count of zero there is no share per item to compute, yet progress must still read 0
  // here and reach 100 through SetComplete.
  context.BeginPages(0);
  EXPECT_EQ(context.GetProgress(), 0);
  context.SetComplete();
  EXPECT_EQ(context.GetProgress(), 100);
}

TEST(SaveContextTest, FinishIsDoneWithItsCaptionAndFullProgress) {
  SaveContext context(&Translate);
  context.BeginObjects(10);
  // One object of ten leaves progress at 10, so the 100 expected below has to come from Finish.
  context.ObjectSaved();
  context.Finish();
  EXPECT_TRUE(context.IsDone());
  EXPECT_EQ(context.GetProgress(), 100);
  EXPECT_EQ(context.GetText(), L"text of IDS_SAVE_FINISH");
}

TEST(SaveContextTest, ResetClearsCancelAndPercentButKeepsStep) {
  SaveContext context(&Translate);
  context.BeginObjects(2);
  // Brings progress to 50, so that the zero after Reset is a real change.
  context.ObjectSaved();
  EXPECT_TRUE(context.Cancel());
  EXPECT_TRUE(context.IsCancelled());
  context.Reset();
  EXPECT_FALSE(context.IsCancelled());
  EXPECT_EQ(context.GetProgress(), 0);
  EXPECT_EQ(context.GetStep(), SaveContext::StepObjects);
}

TEST(SaveContextTest, ProgressRaisesChangeEventsAndCancelAndFinishRaisePropertyEvents) {
  SaveContext context(&Translate);
  // Attached before Reset, so the event from Reset is part of the expected list.
  EventLog log(context);
  context.Reset();
  context.BeginHeader();
  context.SetComplete();
  context.BeginObjects(1);
  context.ObjectSaved();
  context.Cancel();
  context.Finish();
  // The five calls from Reset to ObjectSaved account for the five change entries. The whole list
  // is compared, so an additional, missing or reordered event fails the test.
  const std::vector<std::string> expected = {"change", "change",     "change",    "change",
                                             "change", "property 0", "property 1"};
  EXPECT_EQ(log.entries, expected);
}

TEST(SaveContextTest, CaptionsShowTheirKeysWithoutALookup) {
  SaveContext context;
  context.BeginXrefTable();
  EXPECT_EQ(context.GetText(), L"IDS_SAVE_XREF_TABLE");
}

TEST(SaveContextTest, CancelledContextRaisesAbortSaveThreadFromTheCaller) {
  SaveContext context(&Translate);
  EXPECT_NO_THROW(context.ThrowIfCancelled("Core::PDFFile::SaveIndirects"));
  context.Cancel();
  try {
    context.ThrowIfCancelled("Core::PDFFile::SaveIndirects");
    // Reached only if nothing was thrown; without it the test would pass silently in that case.
    FAIL() << "no exception";
  } catch (const Core::CCore_Exception& e) {
    EXPECT_EQ(e.GetErrorCode(), 0);
    const std::string message = e.what();
    EXPECT_NE(message.find("Message: Abort save thread\n"), std::string::npos) << message;
    // The function name is the string handed to ThrowIfCancelled, not the name of the function
    // that really made the call.
    EXPECT_NE(message.find("In function: Core::PDFFile::SaveIndirects\n"), std::string::npos) << message;
    // The message names the caller's source file, relative to the project.
    EXPECT_NE(message.find("In file: {hl}save_context_test.cpp{hl=file:\\\\core\\objects\\write\\tests\\"),
              std::string::npos)
        << message;
  }
}

// A worker in the manner of the file writer: tests the flag before each object, while another
// thread watches the progress and cancels.
TEST(SaveContextTest, CancelFromAnotherThreadStopsTheWorkerBeforeTheNextObject) {
  SaveContext context(&Translate);
  // Large enough that the worker is likely, though not certain, to be still running when the
  // cancel request comes.
  constexpr std::uint32_t kObjects = 1000000;
  std::atomic<std::uint32_t> saved{0};
  std::atomic<bool> aborted{false};
  // Done before the worker starts, since Reset clears the cancel flag and a later call could wipe
  // out the request.
  context.Reset();
  std::thread worker([&] {
    try {
      context.BeginObjects(kObjects);
      for (std::uint32_t i = 0; i < kObjects; ++i) {
        context.ThrowIfCancelled("Core::PDFFile::SaveIndirects");
        context.ObjectSaved();
        // Stores a count, not an index, so it equals kObjects exactly when the last object has
        // been saved.
        saved.store(i + 1);
      }
      context.SetComplete();
    } catch (const Core::CCore_Exception&) {
      aborted.store(true);
    }
    // Placed after the try block so that both the completed and the aborted run end as done.
    context.Finish();
  });
  while (saved.load() == 0 && !context.IsDone()) std::this_thread::yield();
  context.Cancel();
  // The worker uses these locals by reference, and the checks below need its final state, so it
  // must have ended first.
  worker.join();

  EXPECT_TRUE(context.IsDone());
  EXPECT_TRUE(context.IsCancelled());
  // The worker may have finished before the request arrived only if it saved every object.
  EXPECT_TRUE(aborted.load() || saved.load() == kObjects);
  // Progress is 100 after an aborted run too, so full progress alone doesn't prove that every
  // object was saved.
  EXPECT_EQ(context.GetProgress(), 100);
}

}  // namespace
}  // namespace save_context_test
