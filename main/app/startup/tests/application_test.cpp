/*
 * Runs the application object against a recording double of the start-up services, to check which
 * steps a command line and the stored settings lead to, and in which order. A test sets the
 * double's answers and the settings before InitInstance, then compares the recorded step names,
 * the application's state and the settings store. Tests that start the application make a
 * TempStoreHome first, so the settings they write and read belong to that test. Some step names
 * carry an argument, as in "LoadRecentFileList 6", and have to match to the letter.
 */
#include "main/app/startup/application.h"

#include <gtest/gtest.h>

#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/settings/settings_values.h"
#include "main/app/startup/tests/recording_startup.h"
#include "main/command/command_ids.h"
#include "platform/module_path.h"
#include "platform/wide_path.h"
#include "testing/temp_store_home.h"

namespace application_test {
namespace {

using Steps = std::vector<std::string>;

TEST(ApplicationTest, APlainStartRunsEveryStepInOrder) {
  KeloTest::TempStoreHome home;
  Common::Settings::WriteAllowAutomaticUpdates(true);
  KeloTest::RecordingStartup services;
  App::Application application(services);
  EXPECT_TRUE(application.InitInstance({}));
  // The whole list is compared, so a step added, dropped or moved in the start-up fails here
  // first. StartGraphics stands twice because the first start is a probe, stopped again before the
  // lasting one.
  const Steps expected{
      "StartLocalization",
      "SetApplicationIdentity",
      "IsAnotherInstanceRunning",
      "LoadRecentFileList 6",
      "ApplySkin",
      "InitializePdfCore",
      "InitializeJavaScript",
      "LoadOptimizedSaveSettings",
      "InitializeHtmlDialogs",
      "ApplySavedLanguage",
      "RunAutomaticUpdateCheck",
      "ShowSplash",
      "StartGraphics",
      "StopGraphics",
      "StartGraphics",
      "RegisterDocumentTemplates",
      "CreateMainFrame",
      "ConnectLanguageChanged",
      "HideSplash",
      "RunCommand 2362",
      "IsPdfHandler",
      "ShowAssociationDialog",
      "RestoreAndShowMainWindow",
      "BringMainWindowToFront",
      "RefreshCommand 2652",
      "RefreshCommand 2655",
      "BringWelcomeWindowToTop",
  };
  EXPECT_EQ(services.steps, expected);
  // An ordinary start leaves a window handle in the settings; a start with -newInstance leaves 0
  // there, as the hidden-mode test checks.
  EXPECT_EQ(Common::Settings::ReadHandler(), 0x1234u);
  EXPECT_FALSE(application.IsHidden());
  EXPECT_EQ(application.ShowCommand(), 1);
  EXPECT_EQ(application.StylesFolder().substr(application.StylesFolder().size() - 7), L"/Styles");

  // Emptied so that the comparison below sees the shut-down steps alone.
  services.steps.clear();
  EXPECT_EQ(application.ExitInstance(), 0);
  EXPECT_EQ(services.steps,
            (Steps{"CloseWelcomeWindow", "StopServerPipe", "ShutdownOcr", "SaveOptimizedSaveSettings"}));
  // The page settings loaded at start are written back.
  EXPECT_EQ(Common::Settings::ReadDefaultPageSize(), L"Letter");
}

TEST(ApplicationTest, HiddenModeShowsNothingAndLeavesTheFrameHidden) {
  KeloTest::TempStoreHome home;
  // Updates are allowed here so that the missing update check further down comes from the way the
  // program was started and not from the setting.
  Common::Settings::WriteAllowAutomaticUpdates(true);
  KeloTest::RecordingStartup services;
  // A software probe is what brings up the graphics message in an ordinary start, so its absence
  // below shows that hidden mode holds it back.
  services.probeMode = Graphics::RuntimeMode::Software;
  App::Application application(services);
  EXPECT_TRUE(application.InitInstance({L"-hideMode", L"-empty", L"-newInstance", L"-startServerPipe", L"pipe"}));
  EXPECT_TRUE(application.IsHidden());
  EXPECT_TRUE(application.IsEmptyStart());
  for (const char* step :
       {"RunAutomaticUpdateCheck", "ShowSplash", "HideSplash", "ShowAssociationDialog", "IsPdfHandler",
        "RestoreAndShowMainWindow", "ShowGraphicsFailureMessage", "IsAnotherInstanceRunning", "RunCommand 2362"}) {
    EXPECT_FALSE(services.Has(step)) << step;
  }
  EXPECT_TRUE(services.Has("CreateMainFrame hidden"));
  EXPECT_TRUE(services.Has("StartServerPipe"));
  // A new instance leaves the running instance's handle alone.
  EXPECT_EQ(Common::Settings::ReadHandler(), 0u);
}

// Starts that finish before a main frame is made. Each row's step list is exact, so it also proves
// that nothing ran after the last step named.
TEST(ApplicationTest, EarlyEnds) {
  struct Case {
    const char* what;
    std::vector<std::wstring> arguments;
    void (*arrange)(KeloTest::RecordingStartup&);
    // The expected result of InitInstance. It does not say that a window exists: handing a file to
    // a running instance gives true with no main window.
    bool keepsRunning;
    Steps steps;
  };
  // The two -cc rows hold no IsAnotherInstanceRunning step: the re-save is done in this process
  // without asking for a running instance. They differ only in the answer of IsPdfFile, and both
  // end with false.
  const Case cases[] = {
      {"closing the previous instances",
       {L"-ClosePreviousInstance"},
       [](KeloTest::RecordingStartup&) {},
       true,
       {"ClosePreviousInstances"}},
      {"no localisation module",
       {},
       [](KeloTest::RecordingStartup& s) { s.localizationWorks = false; },
       false,
       {"StartLocalization", "ShowLocalizationFailure"}},
      {"a running instance takes the file",
       {L"a.pdf"},
       [](KeloTest::RecordingStartup& s) { s.anotherInstance = true; },
       true,
       {"StartLocalization", "SetApplicationIdentity", "IsAnotherInstanceRunning", "HandOver"}},
      {"re-saving a PDF",
       {L"a.pdf", L"-cc"},
       [](KeloTest::RecordingStartup&) {},
       false,
       {"StartLocalization", "SetApplicationIdentity", "InitializePdfCore", "IsPdfFile", "ReSaveFile"}},
      {"re-saving leaves another file alone",
       {L"a.txt", L"-cc"},
       [](KeloTest::RecordingStartup& s) { s.pdfFile = false; },
       false,
       {"StartLocalization", "SetApplicationIdentity", "InitializePdfCore", "IsPdfFile"}},
  };
  for (const Case& c : cases) {
    KeloTest::TempStoreHome home;
    // Differs from the "Letter" that a full start writes back on exit, so a write-back after a
    // start that ended early would show.
    Common::Settings::WriteDefaultPageSize(L"A4");
    KeloTest::RecordingStartup services;
    c.arrange(services);
    App::Application application(services);
    EXPECT_EQ(application.InitInstance(c.arguments), c.keepsRunning) << c.what;
    EXPECT_EQ(services.steps, c.steps) << c.what;
    EXPECT_FALSE(services.HasMainWindow()) << c.what;
    // ExitInstance has to cope with a start that stopped at any of these points, even before
    // localisation.
    application.ExitInstance();
    EXPECT_TRUE(services.Has("CloseWelcomeWindow")) << c.what;
    // Settings never loaded are never written back.
    EXPECT_EQ(Common::Settings::ReadDefaultPageSize(), L"A4") << c.what;
  }
}

TEST(ApplicationTest, AFileOnTheCommandLineIsLockedAndOpened) {
  KeloTest::TempStoreHome home;
  KeloTest::RecordingStartup services;
  App::Application application(services);
  EXPECT_TRUE(application.InitInstance({L"/tmp/a.pdf"}));
  const auto& s = services.steps;
  // Gives the position of a step's first occurrence. An absent step gives the list's size, so a
  // missing left-hand step fails the comparisons below.
  const auto at = [&s](const char* step) { return std::find(s.begin(), s.end(), step) - s.begin(); };
  // The file is locked before the environment is loaded, and opened once the frame exists but
  // while the splash is still up.
  EXPECT_LT(at("LockFile"), at("LoadRecentFileList 6"));
  EXPECT_LT(at("CreateMainFrame"), at("LoadDocument"));
  EXPECT_LT(at("LoadDocument"), at("HideSplash"));
  // Counted rather than looked up by name: the lock is given back exactly once in a start.
  EXPECT_EQ(services.unlocks, 1);
  // The getting-started window neither opens nor comes up over the document.
  EXPECT_TRUE(Common::Settings::ReadShowPresentation());
  // The setting checked above would still allow the window, so it is the file on the command line
  // that keeps it away.
  EXPECT_FALSE(services.Has("RunCommand 2362"));
  EXPECT_FALSE(services.Has("BringWelcomeWindowToTop"));
}

TEST(ApplicationTest, TheProgramsFolderIsRecordedWhenNoneIs) {
  KeloTest::TempStoreHome home;
  {
    KeloTest::RecordingStartup services;
    App::Application application(services);
    EXPECT_TRUE(application.InitInstance({}));
  }
  const auto program = Platform::ExecutablePath();
  ASSERT_TRUE(program);
  EXPECT_EQ(Common::Settings::ReadInstallFolder(), Platform::FromPath(program->parent_path()));
  // A recorded folder stays.
  Common::Settings::WriteInstallFolder(L"/opt/kelo");
  KeloTest::RecordingStartup services;
  App::Application application(services);
  EXPECT_TRUE(application.InitInstance({}));
  EXPECT_EQ(Common::Settings::ReadInstallFolder(), L"/opt/kelo");
}

TEST(ApplicationTest, AFrameThatCannotLoadEndsTheStart) {
  KeloTest::TempStoreHome home;
  KeloTest::RecordingStartup services;
  // The double then refuses CreateMainFrame; ConnectLanguageChanged is the step that follows it in
  // a full start.
  services.frameLoads = false;
  App::Application application(services);
  EXPECT_FALSE(application.InitInstance({}));
  EXPECT_FALSE(services.Has("ConnectLanguageChanged"));
}

TEST(ApplicationTest, TheGraphicsMessageShowsOncePerUser) {
  // Made outside the loop on purpose: both starts share one settings store, which is how the
  // second knows that the message was already shown. A store for each start would show it twice.
  KeloTest::TempStoreHome home;
  for (int start = 0; start < 2; ++start) {
    KeloTest::RecordingStartup services;
    services.probeMode = Graphics::RuntimeMode::Software;
    App::Application application(services);
    ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
    EXPECT_EQ(services.Has("ShowGraphicsFailureMessage"), start == 0) << start;
    EXPECT_FALSE(application.HardwareDrawing());
    application.ExitInstance();
  }
}

// The first request is the probe and asks for hardware with smoothing whatever the settings say;
// the second combines the probe's answer with the user's settings.
TEST(ApplicationTest, GraphicsRequests) {
  using Graphics::RuntimeMode::Hardware;
  using Graphics::RuntimeMode::Software;
  struct Case {
    Graphics::RuntimeMode::Enum probeMode;
    bool probeSmoothing;
    std::optional<bool> useGpu, smooth;
    Graphics::RuntimeMode::Enum mode;
    bool smoothing, available;
  };
  // In these rows hardware is kept only if the probe reached it and the user did not turn it off.
  // Smoothing is available in software mode, or in hardware mode when the probe reported it. Row
  // four: the probe gives hardware without smoothing, the user refuses the GPU, so software is
  // requested with smoothing on. Row five: smoothing stays available but is off by the user's
  // choice.
  const Case cases[] = {
      {Hardware, true, {}, {}, Hardware, true, true},     {Hardware, false, {}, {}, Hardware, false, false},
      {Software, false, {}, {}, Software, true, true},    {Hardware, false, false, {}, Software, true, true},
      {Hardware, true, {}, false, Hardware, false, true},
  };
  for (const Case& c : cases) {
    KeloTest::TempStoreHome home;
    // An empty optional writes nothing, so the row runs with the setting's default.
    if (c.useGpu) Common::Settings::WriteUseGpuAcceleratedGraphics(*c.useGpu);
    if (c.smooth) Common::Settings::WriteSmoothImages(*c.smooth);
    KeloTest::RecordingStartup services;
    services.probeMode = c.probeMode;
    services.probeSmoothing = c.probeSmoothing;
    App::Application application(services);
    ASSERT_TRUE(application.InitInstance({L"-hideMode"}));
    ASSERT_EQ(services.graphicsRequests.size(), 2u);
    EXPECT_EQ(services.graphicsRequests[0].mode, Hardware);
    EXPECT_TRUE(services.graphicsRequests[0].smoothImages);
    EXPECT_EQ(services.graphicsRequests[1].mode, c.mode);
    EXPECT_EQ(services.graphicsRequests[1].smoothImages, c.smoothing);
    EXPECT_EQ(application.SmoothingAvailable(), c.available);
  }
}

TEST(ApplicationTest, ControlKeysForNewAndOpen) {
  using namespace Platform::Ui;
  // InitInstance is not called: the keys are translated without a completed start.
  KeloTest::RecordingStartup services;
  App::Application application(services);
  struct Case {
    int key;
    unsigned modifiers;
    int command;  // 0: not taken
  };
  const Case cases[] = {
      {'N', Modifier::Control, CommandId::kNewFile},
      {'O', Modifier::Control, CommandId::kOpenFile},
      {'N', Modifier::Control | Modifier::Shift, CommandId::kNewFile},
      {'N', Modifier::Control | Modifier::Alt, 0},  // typed for some characters on international keyboards
      {'O', Modifier::Alt, 0},
      {'N', 0, 0},
      {'P', Modifier::Control, 0},
  };
  for (const Case& c : cases) {
    services.commands.clear();
    InputEvent key;
    key.kind = InputKind::KeyDown;
    key.virtualKey = c.key;
    key.modifiers = c.modifiers;
    // The return value tells whether the key was taken, and a key not taken must run no command.
    // Shift beside Control changes nothing, Alt beside Control refuses the key.
    EXPECT_EQ(application.PreTranslateKey(key), c.command != 0) << c.key << " " << c.modifiers;
    EXPECT_EQ(services.commands, c.command ? std::vector<int>{c.command} : std::vector<int>{});
  }
}

// 0 and 1 change places; the other values tried, 2 and -1, both give 2.
TEST(ApplicationTest, InvertCheckState) {
  EXPECT_EQ(App::InvertCheckState(0), 1);
  EXPECT_EQ(App::InvertCheckState(1), 0);
  EXPECT_EQ(App::InvertCheckState(2), 2);
  EXPECT_EQ(App::InvertCheckState(-1), 2);
}

// The destructor clears the current application, which lets the tests make one after another.
TEST(ApplicationTest, OneCurrentApplication) {
  KeloTest::RecordingStartup services;
  {
    App::Application application(services);
    EXPECT_EQ(App::Application::GetApplication(), &application);
  }
  EXPECT_EQ(App::Application::GetApplication(), nullptr);
}

}  // namespace
}  // namespace application_test
