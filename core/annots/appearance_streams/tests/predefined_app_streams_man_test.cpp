// The built-in appearances: the stamp table and its lookups, the forms made from the drawings
// (boxes, no property names left, the icons' overlays, one form per document), and the loader's
// queue and threads (a stamp queued once, the report when the queue is built, a stamp asked for
// never waiting for the loader, four threads sharing one build, stopping while a stamp builds)
// and a document's manager: one per load, closed cleanly while its loader works.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/annots/appearance_streams/predefined_app_streams_man.h"
#include "core/annots/appearance_streams/predefined_drawings.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/repository.h"
#include "core/objects/base/memory_output_buffer.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/thread_mark.h"
#include "testing/whole_file.h"

namespace Core {
namespace predefined_app_streams_man_test {
namespace {

using namespace std::chrono_literals;

// Answers null both for a missing element and for one whose XObject is not a form, so a single
// null check in a test covers the two.
std::shared_ptr<XObjectForm> FormOf(const std::shared_ptr<RasterImage>& element) {
  return element ? std::dynamic_pointer_cast<XObjectForm>(element->GetXObject()) : nullptr;
}

// The form's content as it is written into the file.
std::string Written(XObjectForm& form) {
  CMemory_Output_Buffer out;
  GraphicsStateStack written;
  form.GetContent()->Write(out, *form.GetResources(), written, nullptr);
  written.WriteEnd(out);
  return out.GetString();
}

// Counts builds; with the gate closed, each build waits until it opens, except on the one thread
// let through. It outlives the manager it watches.
class Gate {
 public:
  // Called at the start of each build.
  void Pass(std::int32_t index) {
    // The build is counted before it waits, so a test can see it start while it is held. Waiting
    // releases the lock, which lets other threads be counted, open the gate or read the counts
    // meanwhile.
    std::unique_lock<std::mutex> hold(lock_);
    ++builds_[index];
    ++started_;
    // One condition variable serves the builds held here and the tests in WaitForBuilds, so
    // everyone is woken and each checks its own condition.
    changed_.notify_all();
    changed_.wait(hold, [&] { return open_ || std::this_thread::get_id() == through_; });
  }
  void Close() {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = false;
  }
  // To be called before the thread starts its build: nothing is notified here, so a thread already
  // held would not wake up for it.
  void LetThrough(std::thread::id thread) {
    std::lock_guard<std::mutex> hold(lock_);
    through_ = thread;
  }
  void Open() {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until `count` builds have started.
  bool WaitForBuilds(int count) {
    std::unique_lock<std::mutex> hold(lock_);
    // The count covers all indices and never goes down, so builds already finished count as well.
    // False means that ten seconds passed without enough of them.
    return changed_.wait_for(hold, 10s, [&] { return started_ >= count; });
  }
  int Builds(std::int32_t index) {
    std::lock_guard<std::mutex> hold(lock_);
    // An index never built is inserted with a count of 0, which is the answer the tests expect for
    // it.
    return builds_[index];
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool open_ = true;
  // A default id equals that of no running thread, so a closed gate holds every build until
  // LetThrough names one.
  std::thread::id through_;
  int started_ = 0;
  std::map<std::int32_t, int> builds_;
};

// A manager whose stamp builds, on the loader's thread or on a caller's, first pass the gate. The
// mutex is not held at that point, so a held build does not block requests or queue lookups.
class GatedMan : public PredefinedAppStreamsMan {
 public:
  GatedMan(std::shared_ptr<Repository> repository, std::shared_ptr<Gate> gate, StampLoader::Report report = {})
      : PredefinedAppStreamsMan(std::move(repository), std::move(report)), gate_(std::move(gate)) {}
  // Has to happen here: once this destructor is over, gate_ is gone and a virtual call reaches the
  // base's version. The base destructor calls Stop again and finds nothing left to wait for.
  ~GatedMan() override { Stop(); }

  std::shared_ptr<RasterImage> BuildStampAppearance(std::int32_t index) override {
    // Comes before the base's look at stopped_. A build held here while Stop is called is
    // therefore counted, but once let go it answers null and keeps no stamp.
    gate_->Pass(index);
    return PredefinedAppStreamsMan::BuildStampAppearance(index);
  }

  void Close() { gate_->Close(); }
  void Open() { gate_->Open(); }
  void LetThrough(std::thread::id thread) { gate_->LetThrough(thread); }
  bool WaitForBuilds(int count) { return gate_->WaitForBuilds(count); }
  int Builds(std::int32_t index) { return gate_->Builds(index); }

 private:
  std::shared_ptr<Gate> gate_;
};

// The drawings are part of the program, so these tests load no PDF.
std::shared_ptr<Repository> Store() { return std::make_shared<Repository>(nullptr); }

TEST(StandardStampTableTest, NamesIndicesAndBoxes) {
  struct Case {
    int index;
    std::string_view name;
    float width;
  };
  for (const Case c : {Case{0, "Approved", 182}, Case{1, "Experimental", 232}, Case{3, "AsIs", 142},
                       Case{5, "NotForPublicRelease", 322}, Case{11, "TopSecret", 232}, Case{14, "Completed", 182},
                       Case{16, "PreliminaryResults", 322}, Case{17, "Void", 142}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetStandardStampName(c.index), c.name);
    EXPECT_EQ(GetStandardStampIndex(c.name), c.index);
    const Math::Rectangle box = GetPredefinedStampBBox(c.index);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 0);
    EXPECT_EQ(box.GetWidth(), c.width);
    EXPECT_EQ(box.GetHeight(), 52);
  }
  // Outside the table: the box and drawing of index 0, but no name; names compare exactly.
  for (int outside : {-1, 18, 40}) {
    EXPECT_EQ(GetPredefinedStampBBox(outside).GetWidth(), 182);
    // Comparing addresses shows that the very same bytes are served. Index 18 matters most here,
    // since as a drawing number it would be the normal note icon.
    EXPECT_EQ(GetPredefinedStampData(outside).data(), GetPredefinedStampData(0).data());
    EXPECT_EQ(GetPredefinedStampDataLength(outside), GetPredefinedStampDataLength(0));
    EXPECT_TRUE(GetStandardStampName(outside).empty());
  }
  EXPECT_EQ(GetStandardStampIndex("approved"), -1);
  EXPECT_EQ(GetStandardStampIndex(""), -1);
  EXPECT_EQ(GetDynamicStampBox().GetWidth(), 300);
  EXPECT_EQ(GetDynamicStampBox().GetHeight(), 100);
  EXPECT_EQ(GetNoteIconBox().GetWidth(), 24);
  EXPECT_EQ(GetNoteIconBox().GetHeight(), 24);
  // Pack(255, 126, 0) gives 0 * 65536 + 126 * 256 + 255 = 32511, which is 0x007EFF: red ends up in
  // the lowest byte.
  EXPECT_EQ(StandardStamps::At(2).color, 0x007EFFu) << "orange, packed blue-green-red";
}

TEST(PredefinedAppStreamsManTest, EveryStampFormHasItsBoxAndNoPropertyNames) {
  PredefinedAppStreamsMan man(Store());
  for (int index = 0; index < StandardStamps::kCount; ++index) {
    SCOPED_TRACE(index);
    const auto element = man.GetStampAppearance(index);
    const auto form = FormOf(element);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(element->GetName().empty());
    EXPECT_EQ(form->GetFormBBox().GetWidth(), StandardStamps::kTable[index].width);
    EXPECT_EQ(form->GetFormBBox().GetHeight(), 52);
    ASSERT_NE(form->GetGroup(), nullptr);
    EXPECT_TRUE(form->GetGroup()->isolated);
    EXPECT_FALSE(form->GetGroup()->knockout);
    EXPECT_TRUE(form->IsChanged()) << "written with the document";
    const std::string content = Written(*form);
    EXPECT_EQ(content.find("/MC0"), std::string::npos);
    EXPECT_EQ(content.find("/MC1"), std::string::npos);
    // Only the operand naming the property list was replaced, so the operator that opens a section
    // must still be there.
    EXPECT_NE(content.find("BDC"), std::string::npos) << "the sections stay";
    EXPECT_GT(content.size(), 1000u) << "frame, bands and lettering";
    // The same pointer, not an equal form: the second call is answered from the manager's map.
    EXPECT_EQ(man.GetStampAppearance(index), element) << "built once";
  }
}

TEST(PredefinedAppStreamsManTest, AnIndexOutsideTheTableDrawsTheFirstStampUnderItsOwnIndex) {
  PredefinedAppStreamsMan man(Store());
  const auto forty = man.GetStampAppearance(40);
  const auto zero = man.GetStampAppearance(0);
  ASSERT_NE(FormOf(forty), nullptr);
  // The lookups fold 40 to drawing 0, but the manager's map is keyed by the index as given. The
  // two are separate elements with the same content.
  EXPECT_NE(forty, zero);
  EXPECT_EQ(FormOf(forty)->GetFormBBox().GetWidth(), 182);
  EXPECT_EQ(Written(*FormOf(forty)), Written(*FormOf(zero)));
  EXPECT_EQ(man.PeekStampAppearance(40), forty);
}

TEST(PredefinedAppStreamsManTest, NoteIconsAreBuiltOncePerDocumentWithTheirOverlays) {
  PredefinedAppStreamsMan man(Store());
  PredefinedAppStreamsMan other(Store());
  const auto icon = man.GetNoteIcon();
  const auto down = man.GetNoteIconDown();
  ASSERT_NE(FormOf(icon), nullptr);
  ASSERT_NE(FormOf(down), nullptr);
  EXPECT_EQ(man.GetNoteIcon(), icon);
  EXPECT_EQ(man.GetNoteIconDown(), down);
  EXPECT_NE(down, icon);
  // Each form is built against the repository of its own manager, so sharing one between documents
  // would mix their objects.
  EXPECT_NE(FormOf(other.GetNoteIcon()), FormOf(icon)) << "each document has its own form";
  for (const auto& element : {icon, down}) {
    const auto form = FormOf(element);
    EXPECT_EQ(form->GetFormBBox().GetWidth(), 24);
    EXPECT_EQ(form->GetFormBBox().GetHeight(), 24);
    ASSERT_NE(form->GetGroup(), nullptr);
    EXPECT_TRUE(form->GetGroup()->isolated);
    const std::string content = Written(*form);
    EXPECT_EQ(content.find("/MC0"), std::string::npos);
    // Three operands come before rg; the pattern starts with a space and so matches the last two,
    // whatever the first is.
    EXPECT_NE(content.find(" 0.6859 0.0 rg"), std::string::npos) << content;
    // The drawing, then two empty forms of the same box under the names the resources gave.
    const auto& xobjects = form->GetResources()->GetEntries(ERK_XObject);
    // The overlays have equal boxes and no content, yet each must be registered as an entry of its
    // own.
    ASSERT_EQ(xobjects.size(), 2u);
    for (const auto& [name, resource] : xobjects) {
      EXPECT_EQ(name.front(), 'X');
      EXPECT_NE(content.find("/" + name + " Do"), std::string::npos) << content;
      const auto overlay = std::dynamic_pointer_cast<XObjectForm>(resource);
      ASSERT_NE(overlay, nullptr);
      EXPECT_EQ(overlay->GetFormBBox().GetWidth(), 24);
      EXPECT_EQ(overlay->GetContent()->GetCount(), 0u);
    }
  }
  // The panel colour tells the two icons apart, which shows that the down flag chose the right
  // drawing.
  EXPECT_NE(Written(*FormOf(icon)).find("1.0 1.0 1.0 rg"), std::string::npos) << "white panel";
  EXPECT_NE(Written(*FormOf(down)).find("0.5329 0.5529 0.5649 rg"), std::string::npos) << "grey panel";
}

TEST(PredefinedAppStreamsManTest, IconsAskedFromManyThreadsAreOneElement) {
  PredefinedAppStreamsMan man(Store());
  // Each thread writes only its own slot, and the slots are read after the joins, so the vector
  // needs no lock.
  std::vector<std::shared_ptr<RasterImage>> seen(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] { seen[i] = i % 2 ? man.GetNoteIconDown() : man.GetNoteIcon(); });
  }
  for (auto& thread : threads) thread.join();
  // Even threads ask for the normal icon and odd ones for the down icon, so seen[5] must equal
  // seen[1] and seen[6] must equal seen[0].
  for (int i = 0; i < 8; ++i) EXPECT_EQ(seen[i], seen[i % 2]) << i;
  // Without this, a build failing in every thread would pass the comparisons above with nulls.
  EXPECT_NE(seen[0], nullptr);
}

TEST(StampLoaderTest, PeekQueuesOnceAndReportsWhenTheQueueIsBuilt) {
  std::atomic<int> reports{0};
  GatedMan man(Store(), std::make_shared<Gate>(), [&] { ++reports; });
  // Closed before the first request; otherwise stamp 3 could be finished before the second one is
  // made.
  man.Close();
  EXPECT_EQ(man.PeekStampAppearance(3), nullptr);
  ASSERT_TRUE(man.WaitForBuilds(1));
  EXPECT_EQ(man.PeekStampAppearance(3), nullptr) << "being built: not queued again";
  EXPECT_EQ(man.PeekStampAppearance(4), nullptr);
  EXPECT_EQ(man.PeekStampAppearance(4), nullptr);
  // The index being built stays at the front until its build ends, so the queue is 3 and 4; the
  // repeated requests added nothing.
  EXPECT_EQ(man.GetLoader().GetQueueSize(), 2u);
  EXPECT_EQ(reports, 0);
  man.Open();
  ASSERT_TRUE(man.GetLoader().WaitUntilIdle(10s));
  // The loader reports before it clears its running flag, so once the wait returns the count is
  // final.
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(man.Builds(3), 1);
  EXPECT_EQ(man.Builds(4), 1);
  EXPECT_NE(man.PeekStampAppearance(3), nullptr);
  EXPECT_NE(man.PeekStampAppearance(4), nullptr);
  EXPECT_EQ(man.GetLoader().GetQueueSize(), 0u);
  EXPECT_FALSE(man.GetLoader().IsRunning()) << "a built stamp starts no thread";
  // A later request runs a new thread, and reports again.
  EXPECT_EQ(man.PeekStampAppearance(5), nullptr);
  // The gate is still open, so this build is not held.
  ASSERT_TRUE(man.GetLoader().WaitUntilIdle(10s));
  EXPECT_EQ(reports, 2);
}

TEST(StampLoaderTest, StampsAskedForFromTheReportAreBuiltBeforeTheThreadEnds) {
  std::atomic<int> reports{0};
  std::unique_ptr<PredefinedAppStreamsMan> man;
  // The report reaches the manager through the variable it is captured from. That is set by then,
  // because no thread exists until the first request below.
  man = std::make_unique<PredefinedAppStreamsMan>(Store(), [&] {
    if (++reports == 1) man->PeekStampAppearance(7);
  });
  man->PeekStampAppearance(6);
  ASSERT_TRUE(man->GetLoader().WaitUntilIdle(10s));
  // Stamp 6 empties the queue and brings the first report, which queues 7. The running flag is
  // still set, so no second thread starts; the same one builds 7 and reports again.
  EXPECT_EQ(reports, 2);
  EXPECT_NE(man->PeekStampAppearance(7), nullptr);
}

TEST(StampLoaderTest, AStampAskedForIsBuiltOnTheCallingThreadWhileTheLoaderIsBusy) {
  GatedMan man(Store(), std::make_shared<Gate>());
  man.Close();
  man.PeekStampAppearance(1);
  ASSERT_TRUE(man.WaitForBuilds(1));
  // The loader holds stamp 1: asking for 2 and even for 1 does not wait for it.
  std::shared_ptr<RasterImage> two, one;
  std::thread caller([&] {
    // Run by the caller itself, so its id is registered before either of its builds reaches the
    // gate.
    man.LetThrough(std::this_thread::get_id());
    two = man.GetStampAppearance(2);
    one = man.GetStampAppearance(1);
  });
  // Would never return if either request waited for the loader, since the gate opens only further
  // down.
  caller.join();
  EXPECT_NE(FormOf(two), nullptr);
  EXPECT_NE(FormOf(one), nullptr);
  EXPECT_TRUE(man.GetLoader().IsRunning()) << "the loader is still inside its build";
  man.Open();
  ASSERT_TRUE(man.GetLoader().WaitUntilIdle(10s));
  // The loader's build of 1 ends second; its element is dropped because the caller's is already in
  // the map.
  EXPECT_EQ(man.PeekStampAppearance(1), one) << "the element first kept stays";
}

TEST(StampLoaderTest, OneStampAskedFromFourThreadsIsBuiltOnce) {
  GatedMan man(Store(), std::make_shared<Gate>());
  man.Close();
  std::vector<std::shared_ptr<RasterImage>> seen(4);
  std::vector<std::thread> threads;
  std::vector<KeloTest::ThreadMark> marks(4);
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      marks[i].Here();
      seen[i] = man.GetStampAppearance(9);
    });
  }
  // One build started does not mean that all four threads have arrived. The check on the marks
  // below makes sure they have before the gate opens; a latecomer would just find the finished
  // stamp and prove nothing about sharing.
  ASSERT_TRUE(man.WaitForBuilds(1));
  // The builder waits at the gate, the other three for its build.
  for (const auto& mark : marks) EXPECT_TRUE(mark.WaitUntilBlocked());
  man.Open();
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(man.Builds(9), 1);
  ASSERT_NE(seen[0], nullptr);
  for (const auto& element : seen) EXPECT_EQ(element, seen[0]);
}

TEST(StampLoaderTest, StoppingWhileAStampBuildsFinishesItAndBuildsNoMore) {
  std::atomic<int> reports{0};
  auto man = std::make_unique<GatedMan>(Store(), std::make_shared<Gate>(), [&] { ++reports; });
  man->Close();
  man->PeekStampAppearance(1);
  man->PeekStampAppearance(2);
  ASSERT_TRUE(man->WaitForBuilds(1));
  // Set only after Stop returns, so it stays false for as long as Stop is waiting for the loader's
  // thread.
  std::atomic<bool> stopped{false};
  KeloTest::ThreadMark stopping;
  std::thread closer([&] {
    stopping.Here();
    man->Stop();
    stopped = true;
  });
  EXPECT_TRUE(stopping.WaitUntilBlocked());
  EXPECT_FALSE(stopped) << "the stamp being built is finished first";
  man->Open();
  closer.join();
  EXPECT_EQ(man->Builds(1), 1);
  // Stop empties the queue before it waits, so stamp 2 is dropped while 1 is still at the gate.
  EXPECT_EQ(man->Builds(2), 0);
  // The loop tests the running flag before it looks for an empty queue, so it leaves without
  // reaching the report.
  EXPECT_EQ(reports, 0) << "a stopped loader does not report";
  // Stopped: nothing more is queued or built.
  EXPECT_EQ(man->PeekStampAppearance(3), nullptr);
  // The count of 0 below shows that both calls turn back at the stopped flag, before a build gets
  // as far as the gate.
  EXPECT_EQ(man->GetStampAppearance(3), nullptr);
  EXPECT_FALSE(man->GetLoader().IsRunning());
  EXPECT_EQ(man->Builds(3), 0);
  man.reset();
}

// A loaded document whose built-in appearances are watched by the gate.
struct GatedDocument {
  explicit GatedDocument(const std::filesystem::path& folder) {
    DocumentServices services = KeloTest::XObjectServices();
    // The lambda holds its own share of the gate and no pointer to this struct. The gate is
    // already made at this point, as member initialisers run before the constructor's body.
    services.createPredefinedAppStreams = [gate = gate](Document& owner) -> std::unique_ptr<IPredefinedAppStreams> {
      return std::make_unique<GatedMan>(owner.GetRepository(), gate);
    };
    const auto path = folder / "blank.pdf";
    KeloTest::WriteFile(
        path, KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"}));
    document = std::make_unique<KeloTest::OpenDocument>(services);
    loaded = document->Load(path);
  }
  // Declared before the document and so destroyed after it: the gate is still there while closing
  // waits for a build.
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  std::unique_ptr<KeloTest::OpenDocument> document;
  bool loaded = false;
};

TEST(PredefinedAppStreamsDocumentTest, ClosingADocumentWhileAStampBuildsWaitsForItAndBuildsNoMore) {
  KeloTest::ScratchFolder folder;
  GatedDocument opened(folder.Path());
  ASSERT_TRUE(opened.loaded);
  IPredefinedAppStreams* man = opened.document->GetPredefinedAppStreamsMan();
  ASSERT_NE(man, nullptr);
  opened.gate->Close();
  for (int index : {4, 5, 6}) EXPECT_EQ(man->PeekStampAppearance(index), nullptr);
  ASSERT_TRUE(opened.gate->WaitForBuilds(1));
  // The gate opens once closing has dropped the queue, so the build under way is the last.
  const StampLoader& loader = static_cast<GatedMan*>(man)->GetLoader();
  // Stamp 4 is held at the gate and still queued, with 5 and 6 behind it, so there is something
  // for closing to drop.
  EXPECT_GT(loader.GetQueueSize(), 0u);
  // Needs a thread of its own because closing blocks until the gate opens. Reading the loader
  // meanwhile works because the manager cannot go before the held build returns, and nothing here
  // touches the loader after opening the gate.
  std::thread opener([&] {
    for (const auto until = std::chrono::steady_clock::now() + 10s;
         loader.GetQueueSize() != 0 && std::chrono::steady_clock::now() < until;)
      std::this_thread::yield();
    opened.gate->Open();
  });
  opened.document.reset();
  opener.join();
  EXPECT_EQ(opened.gate->Builds(4), 1);
  EXPECT_EQ(opened.gate->Builds(5), 0);
  EXPECT_EQ(opened.gate->Builds(6), 0);
}

TEST(PredefinedAppStreamsDocumentTest, ADocumentClosedAsItsLoaderStartsEndsCleanly) {
  KeloTest::ScratchFolder folder;
  // The gate is left open, so closing meets the loader wherever it happens to be: starting,
  // building or between stamps. Several rounds give different timings a chance.
  for (int round = 0; round < 5; ++round) {
    GatedDocument opened(folder.Path());
    ASSERT_TRUE(opened.loaded);
    IPredefinedAppStreams* man = opened.document->GetPredefinedAppStreamsMan();
    for (int index = 0; index < StandardStamps::kCount; ++index) man->PeekStampAppearance(index);
    std::thread drawer([man] { man->GetNoteIcon(); });
    // Joined before the document closes, because the thread uses a plain pointer to the manager
    // the document owns.
    drawer.join();
    opened.document.reset();
  }
}

TEST(PredefinedAppStreamsDocumentTest, EachLoadHasItsOwnManager) {
  KeloTest::ScratchFolder folder;
  GatedDocument opened(folder.Path());
  ASSERT_TRUE(opened.loaded);
  // Holding the element keeps it alive past the second load, so its address cannot be reused and
  // the comparison below means something.
  const auto icon = opened.document->GetPredefinedAppStreamsMan()->GetNoteIcon();
  ASSERT_TRUE(opened.document->Load(folder / "blank.pdf"));
  EXPECT_NE(opened.document->GetPredefinedAppStreamsMan()->GetNoteIcon(), icon);
  EXPECT_EQ(KeloTest::OpenDocument().GetPredefinedAppStreamsMan(), nullptr) << "no service, no manager";
}

}  // namespace
}  // namespace predefined_app_streams_man_test
}  // namespace Core
