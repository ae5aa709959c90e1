// The scanning library against SANE's test device: the connection's states, the inventory, the
// settings and the transfers' flags and stores. What the pixels hold is compared with scanimage
// in scanbridge_oracle_test.cpp.

#include "scanbridge/scanbridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "image_transfers.h"
#include "page_reader.h"
#include "sane_calls.h"
#include "sane_session.h"
#include "scanner_description.h"
#include "source_settings.h"
#include "test_device.h"
#include "testing/scratch_folder.h"
#include "twain_codes.h"

namespace scanbridge_test {
namespace {

using namespace Twain::Codes;
using ScanbridgeTest::OpenDevice;
using ScanbridgeTest::RunUntilComplete;
using ScanbridgeTest::TestDevice;
using Twain::ScannerInfo;

// Base for the tests that need a device. A skip in SetUp leaves the test body unrun, so on a
// machine without the backend these tests report as skipped, while the plain TESTs on names,
// frames and descriptions still run.
class ScanbridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestDevice::Available()) GTEST_SKIP() << "SANE's test backend is not installed (libsane1 brings it)";
    // Writes the default configuration before each test; a test that needs other options calls
    // Configure again before it opens the device.
    TestDevice::Configure();
  }
};

// Counts the calls to SANE and notes any made while SANE is not running.
struct CallLog {
  // Counts attempts, as it goes up before the real init answers. The counters are atomic because
  // an acquisition calls SANE from its own thread while the test reads them.
  std::atomic<int> inits{0};
  std::atomic<int> calls{0};
  std::atomic<bool> running{false};
  std::atomic<int> callsWhileDown{0};
};

// The wrappers keep a reference to the log, so the log has to outlive the override they are
// installed in: declare the log first, then the override.
Twain::SaneCalls Logged(CallLog& log) {
  const Twain::SaneCalls& real = Twain::RealSane();
  Twain::SaneCalls calls;
  // The wrappers copy this lambda, which dies with the function; the copy still refers to the
  // caller's log. init and exit do not use it, because init is rightly called while SANE is down.
  const auto note = [&log] {
    ++log.calls;
    if (!log.running) ++log.callsWhileDown;
  };
  calls.init = [&log, &real](SANE_Int* version) {
    ++log.inits;
    ++log.calls;
    const SANE_Status status = real.init(version);
    // Taken from the status and not set outright, so that calls made after a failed init count as
    // made while SANE is down.
    log.running = status == SANE_STATUS_GOOD;
    return status;
  };
  calls.exit = [&log, &real] {
    ++log.calls;
    real.exit();
    log.running = false;
  };
  // The comma operator runs note first and then returns the real call's answer, so a call is
  // counted even if it fails.
  calls.getDevices = [note, &real](const SANE_Device*** d) { return note(), real.getDevices(d); };
  calls.open = [note, &real](SANE_String_Const n, SANE_Handle* h) { return note(), real.open(n, h); };
  calls.close = [note, &real](SANE_Handle h) { note(), real.close(h); };
  calls.getOptionDescriptor = [note, &real](SANE_Handle h, SANE_Int o) {
    return note(), real.getOptionDescriptor(h, o);
  };
  calls.controlOption = [note, &real](SANE_Handle h, SANE_Int o, SANE_Action a, void* v, SANE_Int* i) {
    return note(), real.controlOption(h, o, a, v, i);
  };
  calls.getParameters = [note, &real](SANE_Handle h, SANE_Parameters* p) { return note(), real.getParameters(h, p); };
  calls.start = [note, &real](SANE_Handle h) { return note(), real.start(h); };
  calls.read = [note, &real](SANE_Handle h, SANE_Byte* b, SANE_Int m, SANE_Int* l) {
    return note(), real.read(h, b, m, l);
  };
  calls.cancel = [note, &real](SANE_Handle h) { note(), real.cancel(h); };
  return calls;
}

// The test device's options and parameters, with a start that starts no reader and reads that
// answer `status`. The test backend ends a reader that still runs with an asynchronous thread
// cancel, which can land while the thread holds a lock of the C library (the allocator's, the
// locale's): the thread's exit, or the program's, then waits on it for ever. A device that fails
// its first read is the case where that reader would still run.
Twain::SaneCalls FailingEveryRead(SANE_Status status) {
  // Sets just the calls that drive a transfer. Opening the device, its options and its parameters
  // still come from the test device, so a connection reaches its first read in the usual way.
  Twain::SaneCalls calls;
  calls.start = [](SANE_Handle) { return SANE_STATUS_GOOD; };
  calls.read = [status](SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int* length) {
    *length = 0;
    return status;
  };
  calls.cancel = [](SANE_Handle) {};
  return calls;
}

// SANE's reads, with `status` answered instead of the end of page `page` (counted from 1): the
// device's reader has then finished, so that its cancel interrupts nothing.
Twain::SaneCalls FailingOnPage(int page, SANE_Status status, std::atomic<int>& starts) {
  Twain::SaneCalls calls;
  // The count of starts serves as the page number, since each page in these tests begins with one
  // start. The counter belongs to the caller and must be zero before the acquisition.
  calls.start = [&starts](SANE_Handle h) {
    ++starts;
    return Twain::RealSane().start(h);
  };
  calls.read = [&starts, page, status](SANE_Handle h, SANE_Byte* b, SANE_Int m, SANE_Int* l) {
    const SANE_Status real = Twain::RealSane().read(h, b, m, l);
    // Data reads pass unchanged, so the page arrives whole and only its end turns into the
    // failure. With page 2, the first end of page comes at starts == 1 and passes; the second
    // comes at starts == 2 and is replaced.
    return real == SANE_STATUS_EOF && starts == page ? status : real;
  };
  return calls;
}

TEST_F(ScanbridgeTest, TheInventoryListsBothTestDevicesWithWhatTheyOffer) {
  Twain::Scanbridge scanner;
  scanner.Init(nullptr, "Kelo PDF 5", "5.0", "Kelo", "Kelo PDF");
  const auto& scanners = scanner.GetScannerInfoStore();
  ASSERT_EQ(scanners.size(), 2u);
  EXPECT_EQ(scanners[0].name, "test:0");
  EXPECT_EQ(scanners[1].name, "test:1");
  const ScannerInfo& info = scanners[0];
  // The resolution set below holds 250, which is no standard value: it is there as the device's
  // current and default resolution. The description test further down has a range without it.
  EXPECT_EQ(info.colorModes, (std::set<int>{ScannerInfo::Grayscale, ScannerInfo::Color}));
  // The range rule: its ends, the current and default value, and the standard values between.
  EXPECT_EQ(info.dpis, (std::set<int>{75, 100, 150, 200, 250, 300, 400, 600, 900, 1200}));
  EXPECT_EQ(info.minDpi, 75);
  EXPECT_EQ(info.maxDpi, 1200);
  EXPECT_EQ(info.currentDpi, 250);
  EXPECT_EQ(info.defaultDpi, 250);
  EXPECT_EQ(info.dpiStep, 1);
  EXPECT_FLOAT_EQ(info.physicalWidth, 200);
  EXPECT_FLOAT_EQ(info.physicalHeight, 200);
  EXPECT_TRUE(info.fileTransfer);
  EXPECT_FALSE(info.duplex);
  EXPECT_FALSE(info.fixedSettings);
  // The named sizes within a bed of 200 by 200 mm, by ascending code.
  EXPECT_EQ(info.paperSizes,
            (std::vector<std::wstring>{L"B6",    L"A6",     L"C6", L"A7",  L"A8",    L"A9",    L"A10",
                                       L"B7",    L"B8",     L"B9", L"B10", L"JISB6", L"JISB7", L"JISB8",
                                       L"JISB9", L"JISB10", L"C7", L"C8",  L"C9",    L"C10",   L"Budiness Card"}));
  for (auto cap : {ScannerInfo::ColorModeCap, ScannerInfo::PaperSizeCap, ScannerInfo::ResolutionCap})
    EXPECT_TRUE(scanner.IsSupported(cap, info)) << cap;
  // A code other than the three above is answered with false, even for a scanner that supports all
  // of those.
  EXPECT_FALSE(scanner.IsSupported(static_cast<ScannerInfo::SupportedCap>(7), info));
  // Filling the list has to open each device to ask what it offers; none may stay open as the
  // connection's source afterwards.
  EXPECT_FALSE(scanner.IsDSourceOpen());
}

// An empty result is not remembered, so a scanner that appears later is found by the next call. A
// filled list is kept and costs no further calls to SANE.
TEST_F(ScanbridgeTest, AFilledListIsKeptAndAnEmptyOneIsAskedForAgain) {
  CallLog log;
  Twain::SaneCallsOverride logged(Logged(log));
  TestDevice::SetBackends("");
  Twain::Scanbridge scanner;
  scanner.Init(nullptr, "Kelo PDF 5", "5.0", "Kelo", "Kelo PDF");
  EXPECT_TRUE(scanner.GetScannerInfoStore().empty());
  TestDevice::SetBackends("test\n");
  EXPECT_EQ(scanner.GetScannerInfoStore().size(), 2u);
  // Taken after the list was filled, so that any further call to SANE shows as a difference.
  const int calls = log.calls;
  EXPECT_EQ(scanner.GetScannerInfoStore().size(), 2u);
  EXPECT_EQ(log.calls, calls) << "a filled list is returned without asking SANE";
  // One init for the listing that found nothing and one for the listing that found two devices;
  // the third request added none.
  EXPECT_EQ(log.inits, 2);
  EXPECT_FALSE(log.running) << "the inventory closes the manager again";
}

// Two connections in one process share SANE. The first holds test:0 open, so the second cannot
// open it to describe it and lists test:1 alone.
TEST_F(ScanbridgeTest, ADeviceThatDoesNotOpenIsLeftOutOfTheList) {
  Twain::Scanbridge first;
  ASSERT_TRUE(OpenDevice(first, "test:0"));  // the test device opens only once at a time
  Twain::Scanbridge second;
  second.Init(nullptr, "Kelo PDF 5", "5.0", "Kelo", "Kelo PDF");
  const auto& scanners = second.GetScannerInfoStore();
  ASSERT_EQ(scanners.size(), 1u);
  EXPECT_EQ(scanners[0].name, "test:1");
  // The second connection's close leaves SANE running for the first.
  EXPECT_TRUE(first.SetDPI(150));
  int dpi = 0;
  first.GetImageDPI(dpi);
  EXPECT_EQ(dpi, 150);
  first.CloseAll();
}

// Walks one connection through its states in order: nothing open, manager open, source chosen,
// source open, enabled, closed. At each step the calls that do not fit the state must answer false
// and leave it unchanged, so the order of the lines matters.
TEST_F(ScanbridgeTest, StateStepsAnswerAsTheConnectionStands) {
  CallLog log;
  Twain::SaneCallsOverride logged(Logged(log));
  Twain::Scanbridge scanner;
  scanner.Init(nullptr, "Kelo PDF 5", "5.0", "Kelo", "Kelo PDF");
  // Nothing open: no event is taken, and SANE is not asked.
  EXPECT_FALSE(scanner.ProcessMessage(nullptr, nullptr));
  EXPECT_FALSE(scanner.Enable(false));
  EXPECT_FALSE(scanner.SetCurrentSource("test:0"));
  EXPECT_FALSE(scanner.SetDPI(300));
  // The refusals above come from the connection's own state; not even an init was attempted.
  EXPECT_EQ(log.calls, 0);

  EXPECT_TRUE(scanner.OpenDSourceManager());
  EXPECT_TRUE(scanner.OpenDSourceManager());
  EXPECT_EQ(log.inits, 1) << "a second open of the manager starts nothing";
  EXPECT_FALSE(scanner.SetCurrentSource("TEST:0")) << "names differing in case are different";
  // Indexes count from 0, so with two devices 2 is the first one out of range.
  EXPECT_FALSE(scanner.SetCurrentSource(2));
  EXPECT_TRUE(scanner.SetCurrentSource(1));
  // A choice may be replaced until a source is opened; the last one, test:0, is what OpenDSource
  // opens below.
  EXPECT_TRUE(scanner.SetCurrentSource("test:0"));
  EXPECT_FALSE(scanner.ProcessMessage(nullptr, nullptr));
  ASSERT_TRUE(scanner.OpenDSource());
  EXPECT_TRUE(scanner.OpenDSource()) << "an open source reports success";
  EXPECT_FALSE(scanner.SetCurrentSource("test:1")) << "no choice while a source is open";
  EXPECT_FALSE(scanner.ProcessMessage(nullptr, nullptr)) << "not enabled";

  EXPECT_FALSE(scanner.SetDPI(0));
  EXPECT_TRUE(scanner.SetDPI(300));
  // Starts at a value no scanner reports, so a GetImageDPI that wrote nothing would not pass.
  int dpi = -1;
  scanner.GetImageDPI(dpi);
  EXPECT_EQ(dpi, 300);
  EXPECT_FALSE(scanner.UseDuplex()) << "the test device has no duplex source";

  ASSERT_TRUE(scanner.Enable(false));
  RunUntilComplete(scanner);
  ASSERT_TRUE(scanner.IsComplite());
  // The flatbed gives a single page, after which the acquisition is complete. The source stays
  // enabled, which is why the next Enable and SetDPI are refused.
  EXPECT_EQ(scanner.GetBitmapStore().size(), 1u);
  // A second enable fails but still clears the flags; Reset clears only completion.
  EXPECT_FALSE(scanner.Enable(false));
  EXPECT_FALSE(scanner.IsComplite());
  EXPECT_FALSE(scanner.SetDPI(100)) << "no settings while enabled";
  scanner.CloseAll();
  EXPECT_FALSE(scanner.IsDSourceOpen());
  // Closing drops the bitmaps, so a caller has to take its pages before CloseAll. The paths of
  // file transfers survive it, as the numbering test below shows.
  EXPECT_TRUE(scanner.GetBitmapStore().empty());
  EXPECT_FALSE(log.running);

  // Without a dialog the choice is the system's first scanner, which a later open finds by name.
  scanner.SelectSource();
  EXPECT_FALSE(log.running);
  ASSERT_TRUE(scanner.OpenDSourceManager());
  EXPECT_TRUE(scanner.OpenDSource());
  Twain::Scanbridge other;
  other.Init(nullptr, "Kelo PDF 5", "5.0", "Kelo", "Kelo PDF");
  // Shows which device was chosen by what is left: an open device is missing from another
  // connection's list, so a list of test:1 alone means that test:0 is the open one.
  ASSERT_EQ(other.GetScannerInfoStore().size(), 1u) << "the chosen device is open";
  EXPECT_EQ(other.GetScannerInfoStore()[0].name, "test:1");
  scanner.CloseAll();
  EXPECT_FALSE(log.running);
  EXPECT_EQ(log.callsWhileDown, 0);
}

// Completion and cancellation are separate flags. Reset ends the first and keeps the second, so a
// caller can still tell after a Reset that the user cancelled; the next Enable clears both.
TEST_F(ScanbridgeTest, ResetKeepsTheCancelOfAnAcquisition) {
  // One acquisition with the device's own status, as in ScanbridgeDeviceStatusTest.
  TestDevice::Configure({"resolution 150.0"});
  Twain::SaneCallsOverride failing(FailingEveryRead(SANE_STATUS_CANCELLED));
  Twain::Scanbridge scanner;
  ASSERT_TRUE(OpenDevice(scanner));
  ASSERT_TRUE(scanner.Enable(true));  // no user interface of the device's own: as without
  RunUntilComplete(scanner);
  EXPECT_TRUE(scanner.IsComplite());
  EXPECT_TRUE(scanner.IsCanceled()) << "cancelled on the first page";
  EXPECT_TRUE(scanner.GetBitmapStore().empty());
  scanner.Reset();
  EXPECT_FALSE(scanner.IsComplite());
  EXPECT_TRUE(scanner.IsCanceled());
  scanner.CloseAll();
}

TEST_F(ScanbridgeTest, ACopySharesTheConnectionAndOutlivesTheOriginal) {
  // Held by pointer so that the original can be destroyed in the middle of the test while its
  // copies live on.
  auto original = std::make_unique<Twain::Scanbridge>();
  ASSERT_TRUE(OpenDevice(*original));
  Twain::Scanbridge copy(*original);
  EXPECT_TRUE(copy.IsDSourceOpen());
  Twain::Scanbridge assigned;
  assigned = copy;
  original.reset();
  EXPECT_TRUE(assigned.IsDSourceOpen());
  ASSERT_TRUE(copy.Enable(false));
  // Enabled through one object, run through another and read from the first again: this works only
  // if all of them refer to one state, stores included.
  RunUntilComplete(assigned);
  EXPECT_EQ(copy.GetBitmapStore().size(), 1u);
  // Closing through any copy closes the connection for all of them, whereas destroying one copy,
  // as above, leaves it open for the rest.
  assigned.CloseAll();
  EXPECT_FALSE(copy.IsDSourceOpen());
}

// The test device's feeder holds ten sheets and then reports that no documents are left. After at
// least one page that is the normal end of a batch, so it counts neither as a failure nor as a
// cancel.
TEST_F(ScanbridgeTest, TheFeederGivesTenPagesThenCompletes) {
  TestDevice::Configure({"scan-source \"Automatic Document Feeder\"", "resolution 75.0"});
  Twain::Scanbridge scanner;
  ASSERT_TRUE(OpenDevice(scanner));
  ASSERT_TRUE(scanner.Enable(false));
  RunUntilComplete(scanner);
  EXPECT_TRUE(scanner.IsComplite());
  EXPECT_FALSE(scanner.IsCanceled());
  ASSERT_EQ(scanner.GetBitmapStore().size(), 10u);
  for (const auto& page : scanner.GetBitmapStore()) {
    EXPECT_EQ(page.xDpi, 75);
    EXPECT_EQ(page.yDpi, 75);
    EXPECT_EQ(page.width, page.bitmap->width);
    EXPECT_EQ(page.height, page.bitmap->height);
  }
  EXPECT_FALSE(scanner.ProcessMessage(nullptr, nullptr)) << "one event per acquisition";
  scanner.CloseAll();
}

// The pages before the failing one are kept, so each case keeps page - 1 of them. In native
// transfers a cancel sets the cancelled flag if no page was kept and not after page 1 has arrived;
// in file transfers it sets the flag on page 2 as well. A jam or an I/O error does not set it.
TEST_F(ScanbridgeTest, AFailedOrCancelledPageEndsTheBatchWithThePagesBeforeIt) {
  struct Case {
    const char* what;
    bool fileTransfer;
    int page;  // the page whose read answers `status`
    SANE_Status status;
    std::size_t kept;
    bool canceled;
  } cases[] = {
      {"native, cancel on page 2", false, 2, SANE_STATUS_CANCELLED, 1, false},
      {"native, cancel on page 1", false, 1, SANE_STATUS_CANCELLED, 0, true},
      {"files, cancel on page 2", true, 2, SANE_STATUS_CANCELLED, 1, true},
      {"native, jam on page 3", false, 3, SANE_STATUS_JAMMED, 2, false},
      {"files, I/O error on page 3", true, 3, SANE_STATUS_IO_ERROR, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDevice::Configure({"scan-source \"Automatic Document Feeder\"", "resolution 75.0"});
    // New for each case, since the count must start at zero, and declared before the override that
    // refers to it.
    std::atomic<int> starts{0};
    Twain::SaneCallsOverride failing(FailingOnPage(c.page, c.status, starts));
    KeloTest::ScratchFolder folder;
    Twain::Scanbridge scanner;
    scanner.SetResultBMPPath((folder / "page%d.bmp").string());
    ASSERT_TRUE(OpenDevice(scanner));
    // The mode is chosen on an open source and before Enable, which starts the transfers.
    if (c.fileTransfer) scanner.SwitchToFileTransferMode();
    ASSERT_TRUE(scanner.Enable(false));
    RunUntilComplete(scanner);
    EXPECT_TRUE(scanner.IsComplite());
    EXPECT_EQ(scanner.IsCanceled(), c.canceled);
    // Each mode fills its own store: paths for file transfers, bitmaps for native ones.
    EXPECT_EQ(c.fileTransfer ? scanner.GetImagePathStore().size() : scanner.GetBitmapStore().size(), c.kept);
    scanner.CloseAll();
  }
}

// The device's own read status on every read: the batch ends on its first page with the flags of a
// failed transfer.
class ScanbridgeDeviceStatusTest : public ScanbridgeTest, public ::testing::WithParamInterface<SANE_Status> {};

TEST_P(ScanbridgeDeviceStatusTest, EndsTheBatchAsAFailedTransfer) {
  TestDevice::Configure({"scan-source \"Automatic Document Feeder\"", "resolution 150.0"});
  Twain::SaneCallsOverride failing(FailingEveryRead(GetParam()));
  Twain::Scanbridge scanner;
  ASSERT_TRUE(OpenDevice(scanner));
  ASSERT_TRUE(scanner.Enable(false));
  RunUntilComplete(scanner);
  EXPECT_TRUE(scanner.IsComplite());
  // This is what sets a failure apart from a cancel: the same run with SANE_STATUS_CANCELLED, in
  // the Reset test above, ends with the flag set.
  EXPECT_FALSE(scanner.IsCanceled());
  EXPECT_TRUE(scanner.GetBitmapStore().empty());
  scanner.CloseAll();
}

// Each status runs as a test of its own. SANE_STATUS_NO_DOCS counts as a failure here because it
// answers a read; at the start of a later page it is the feeder's normal end.
INSTANTIATE_TEST_SUITE_P(Statuses, ScanbridgeDeviceStatusTest,
                         ::testing::Values(SANE_STATUS_JAMMED, SANE_STATUS_NO_DOCS, SANE_STATUS_IO_ERROR));

TEST_F(ScanbridgeTest, ACancelAtTheDeviceBeforeAnyPageClosesTheSource) {
  Twain::SaneCalls calls;
  // The cancel comes from start, before there is a page to read. Everything else is left to the
  // test device.
  calls.start = [](SANE_Handle) { return SANE_STATUS_CANCELLED; };
  Twain::SaneCallsOverride cancelling(calls);
  Twain::Scanbridge scanner;
  ASSERT_TRUE(OpenDevice(scanner));
  ASSERT_TRUE(scanner.Enable(false));
  RunUntilComplete(scanner);
  EXPECT_TRUE(scanner.IsComplite());
  EXPECT_TRUE(scanner.IsCanceled());
  // Checked before CloseAll: the connection closed the source itself, and the CloseAll that
  // follows must cope with that.
  EXPECT_FALSE(scanner.IsDSourceOpen());
  scanner.CloseAll();
}

// Events are deliberately not run after Enable, so the close meets an acquisition in progress.
// CloseAll and the destructor must both wait for its thread before they end SANE.
TEST_F(ScanbridgeTest, ClosingDuringAnAcquisitionJoinsItsThreadBeforeSaneEnds) {
  TestDevice::Configure(
      {"scan-source \"Automatic Document Feeder\"", "resolution 300.0", "read-limit true", "read-limit-size 4096"});
  CallLog log;
  Twain::SaneCallsOverride logged(Logged(log));
  for (bool byDestructor : {false, true}) {
    SCOPED_TRACE(byDestructor ? "destructor" : "CloseAll");
    auto scanner = std::make_unique<Twain::Scanbridge>();
    ASSERT_TRUE(OpenDevice(*scanner));
    ASSERT_TRUE(scanner->Enable(false));
    if (byDestructor) {
      scanner.reset();
    } else {
      scanner->CloseAll();
      EXPECT_FALSE(scanner->IsDSourceOpen());
    }
    EXPECT_FALSE(log.running);
  }
  // A thread that outlived the close would have called SANE after its exit and been counted here.
  // The log spans both rounds, so this covers CloseAll and the destructor.
  EXPECT_EQ(log.callsWhileDown, 0);
}

TEST_F(ScanbridgeTest, FileTransfersNumberTheirFilesAcrossAcquisitions) {
  KeloTest::ScratchFolder folder;
  Twain::Scanbridge scanner;
  scanner.SetResultBMPPath((folder / "scan%d.bmp").string());
  for (int acquisition = 0; acquisition < 2; ++acquisition) {
    // The third argument is true on the first round only: the second has to keep the path already
    // stored, and Init would empty the store.
    ASSERT_TRUE(OpenDevice(scanner, "test:0", acquisition == 0));
    // Set again in each round, after the source has been opened anew.
    scanner.SwitchToFileTransferMode();
    scanner.SetDPI(75);
    ASSERT_TRUE(scanner.Enable(false));
    RunUntilComplete(scanner);
    scanner.CloseAll();
    scanner.Reset();
  }
  // Read after CloseAll and Reset, which leave both the paths and the running number alone: the
  // first round took 0 and the second took 1.
  const auto& files = scanner.GetImagePathStore();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].path, (folder / "scan0.bmp").string());
  EXPECT_EQ(files[1].path, (folder / "scan1.bmp").string());
  EXPECT_TRUE(std::filesystem::exists(files[1].path));
  // Init empties the file store; the files stay.
  scanner.Init(nullptr, "Kelo PDF 5", "5.0", "Kelo", "Kelo PDF");
  EXPECT_TRUE(scanner.GetImagePathStore().empty());
  EXPECT_TRUE(std::filesystem::exists(folder / "scan0.bmp"));
}

TEST_F(ScanbridgeTest, AFileThatCannotBeWrittenFailsItsTransferAndUsesUpItsNumber) {
  KeloTest::ScratchFolder folder;
  Twain::Scanbridge scanner;
  // The folder "missing" is never created, so the file cannot be opened for writing, although the
  // name itself is valid.
  scanner.SetResultBMPPath((folder / "missing" / "scan%d.bmp").string());
  ASSERT_TRUE(OpenDevice(scanner));
  scanner.SwitchToFileTransferMode();
  ASSERT_TRUE(scanner.Enable(false));
  RunUntilComplete(scanner);
  EXPECT_TRUE(scanner.IsComplite());
  EXPECT_FALSE(scanner.IsCanceled());
  EXPECT_TRUE(scanner.GetImagePathStore().empty());
  scanner.CloseAll();
  scanner.Reset();
  scanner.SetResultBMPPath((folder / "scan%d.bmp").string());
  ASSERT_TRUE(OpenDevice(scanner, "test:0", false));
  scanner.SwitchToFileTransferMode();
  ASSERT_TRUE(scanner.Enable(false));
  RunUntilComplete(scanner);
  ASSERT_EQ(scanner.GetImagePathStore().size(), 1u);
  // The failed transfer took number 0, so this one gets 1. Setting a new pattern does not start
  // the numbering again.
  EXPECT_EQ(scanner.GetImagePathStore()[0].path, (folder / "scan1.bmp").string());
  scanner.CloseAll();
}

// The pattern is read as printf would read it, but checked first: it needs one %d, no more and no
// fewer. A %% stands for a plain percent sign and does not count, so "100%%-%d" with 3 gives
// "100%-3". Any other pattern gives no name.
TEST(ScanbridgeNamesTest, TransferFileNamesTakeExactlyOneDirective) {
  EXPECT_EQ(Twain::TransferFileName("/tmp/scan%d.bmp", 0), "/tmp/scan0.bmp");
  EXPECT_EQ(Twain::TransferFileName("/tmp/scan%d.bmp", 12), "/tmp/scan12.bmp");
  EXPECT_EQ(Twain::TransferFileName("/tmp/100%%-%d.bmp", 3), "/tmp/100%-3.bmp");
  EXPECT_EQ(Twain::TransferFileName("/tmp/scan.bmp", 0), std::nullopt);
  EXPECT_EQ(Twain::TransferFileName("/tmp/scan%d-%d.bmp", 0), std::nullopt);
  EXPECT_EQ(Twain::TransferFileName("", 0), std::nullopt);
}

// Sizes come in inches and are converted from the top left corner: 8.5 in is 8.5 * 2.54 = 21.59 cm
// or 215.9 mm, and 2 in is 2 * 72 = 144 points. The tolerances allow for float rounding.
TEST(ScanbridgeFrameTest, TheScanAreaIsGivenInTheDevicesUnit) {
  const auto centimetres = Twain::FrameOfSize(8.5f, 11, TWUN_CENTIMETERS);
  EXPECT_NEAR(centimetres.right, 21.59, 1e-4);
  EXPECT_NEAR(centimetres.bottom, 27.94, 1e-4);
  EXPECT_EQ(centimetres.left, 0);
  EXPECT_EQ(centimetres.top, 0);
  EXPECT_NEAR(Twain::FrameOfSize(8.5f, 11, TWUN_MILLIMETERS).right, 215.9, 1e-3);
  EXPECT_NEAR(Twain::FrameOfSize(1, 2, TWUN_POINTS).bottom, 144, 1e-4);
  EXPECT_NEAR(Twain::FrameOfSize(1, 2, 99).bottom, 2, 1e-6) << "an unknown unit counts as inches";
}

// The description of a scanner from capability answers, case by case.
TEST(ScanbridgeDescriptionTest, AnswersBecomeTheScannersRecord) {
  const auto values = [](int container, std::set<float> v) {
    Twain::CapabilityAnswer answer;
    answer.containerType = container;
    answer.values = std::move(v);
    return answer;
  };
  // Plays a scanner that has just the given capabilities. The map is taken by value because the
  // list of supported capabilities is added to it.
  const auto describe = [](std::map<int, Twain::CapabilityAnswer> answers) {
    std::set<float> listed;
    // Gathered before the next line adds CAP_SUPPORTEDCAPS to the map; the list therefore holds
    // the caller's capabilities and not itself.
    for (const auto& [cap, answer] : answers) listed.insert(static_cast<float>(cap));
    answers[CAP_SUPPORTEDCAPS].containerType = TWON_ARRAY;
    answers[CAP_SUPPORTEDCAPS].values = listed;
    return Twain::DescribeScanner(
        "s", [&](int cap) { return answers.count(cap) ? answers[cap] : Twain::CapabilityAnswer{}; });
  };
  Twain::CapabilityAnswer range;
  range.containerType = TWON_RANGE;
  range.min = 75;
  range.max = 1200;
  range.current = 300;
  range.defaultValue = 200;
  range.step = 25;
  auto info = describe({{ICAP_XRESOLUTION, range}});
  // The ends and the standard values between them. 250 is missing, unlike in the test device's
  // list, because here the current value is 300 and the default 200.
  EXPECT_EQ(info.dpis, (std::set<int>{75, 100, 150, 200, 300, 400, 600, 900, 1200}));
  EXPECT_EQ(info.dpiStep, 25);

  // A single value serves as both minimum and maximum, and no default is made up for it. One
  // resolution together with one colour mode leaves nothing to choose, hence fixedSettings.
  info = describe({{ICAP_XRESOLUTION, values(TWON_ONEVALUE, {300})}, {ICAP_PIXELTYPE, values(TWON_ENUMERATION, {2})}});
  EXPECT_EQ(info.minDpi, 300);
  EXPECT_EQ(info.maxDpi, 300);
  EXPECT_EQ(info.dpis, std::set<int>{300});
  EXPECT_EQ(info.defaultDpi, 0);
  EXPECT_TRUE(info.fixedSettings);

  info = describe({{ICAP_PHYSICALWIDTH, values(TWON_ONEVALUE, {8.5f})}});
  EXPECT_EQ(info.physicalWidth, 0) << "a width without a height is not reported";

  info = describe({{ICAP_SUPPORTEDSIZES, values(TWON_ENUMERATION, {3, 1, 4, 8})},
                   {ICAP_PIXELTYPE, values(TWON_ENUMERATION, {0, 1, 2, 3})},
                   {ICAP_XFERMECH, values(TWON_ENUMERATION, {0, 1, 2})},
                   {CAP_DUPLEX, values(TWON_ONEVALUE, {2})}});
  // The names follow the ascending codes and not the order given: 1, 3 and 4 give the three names,
  // and 8 adds none. In the same way pixel type 3 is left out of the colour modes below.
  EXPECT_EQ(info.paperSizes, (std::vector<std::wstring>{L"A4 Letter", L"US Letter", L"US Legal"}));
  EXPECT_EQ(info.colorModes, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(info.fileTransfer);
  EXPECT_TRUE(info.duplex);
  EXPECT_FALSE(info.fixedSettings);
}

TEST_F(ScanbridgeTest, APageBeyondTheCapIsRefusedBeforeItIsRead) {
  // A hand scanner does not tell SANE its page height beforehand, so its size cannot be worked out
  // from the parameters; the cap has to hold for both kinds.
  for (const char* hand : {"hand-scanner false", "hand-scanner true"}) {
    SCOPED_TRACE(hand);
    TestDevice::Configure({hand, "resolution 100.0"});
    // This test talks to SANE directly, without a Scanbridge, so it has to start the session
    // itself and release it once per round.
    ASSERT_TRUE(Twain::SaneSession::Acquire());
    SANE_Handle handle = nullptr;
    ASSERT_EQ(Twain::Sane().open("test:0", &handle), SANE_STATUS_GOOD);
    ASSERT_EQ(Twain::Sane().start(handle), SANE_STATUS_GOOD);
    // 80 by 100 mm of grey at 100 dpi is about 123 KB; a hand scanner's page is 11 cm wide. The
    // refused page is read to its end and dropped: the next page starts.
    const Twain::ScannedPage refused = Twain::ReadPage(handle, 64 * 1024);
    EXPECT_EQ(refused.status, SANE_STATUS_NO_MEM);
    EXPECT_EQ(refused.image, nullptr);
    ASSERT_EQ(Twain::Sane().start(handle), SANE_STATUS_GOOD);
    // The same device and options with the normal cap give a page, so the refusal above was due to
    // the cap alone.
    const Twain::ScannedPage read = Twain::ReadPage(handle, Twain::kMaxPageBytes);
    EXPECT_EQ(read.status, SANE_STATUS_GOOD);
    ASSERT_NE(read.image, nullptr);
    EXPECT_GT(read.image->height, 0);
    // The order counts: the scan is ended before its handle is closed, and the handle is closed
    // before the session that it belongs to is released. The next round can then open the device
    // with its new configuration.
    Twain::Sane().cancel(handle);
    Twain::Sane().close(handle);
    Twain::SaneSession::Release();
  }
}

}  // namespace
}  // namespace scanbridge_test
