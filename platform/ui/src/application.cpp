#include "platform/ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

#include <clocale>
#include <optional>
#include <stdexcept>

#include "gui_dispatch.h"
#include "platform/timer_service.h"
#include "platform/ui/gui_timer_service.h"

namespace Platform::Ui {

namespace {

// A Quit not yet taken up by Run (GUI thread only): the toolkit forgets one that comes while no
// loop runs, and its next loop would then run for ever.
std::optional<int> pendingQuit;

// The toolkit's own texts in the chosen language (GUI thread only).
std::unique_ptr<QTranslator> toolkitTexts;

}  // namespace

struct Application::Impl {
  std::unique_ptr<QApplication> app;
  std::shared_ptr<Platform::TimerService> timers;
  std::shared_ptr<Platform::TimerService> previousTimers;
};

Application::Application(int& argc, char** argv, const ApplicationOptions& options) : impl_(std::make_unique<Impl>()) {
  if (QCoreApplication::instance()) throw std::logic_error("a GUI application exists already");
  impl_->app = std::make_unique<QApplication>(argc, argv);
  KeepNumbersInC();
  QCoreApplication::setApplicationName(QString::fromStdString(options.name));
  QApplication::setQuitOnLastWindowClosed(options.quitWithLastWindow);
  if (!options.style.empty()) {
    if (auto* style = QStyleFactory::create(QString::fromStdString(options.style))) QApplication::setStyle(style);
  }
  Detail::StartDispatch();
  impl_->timers = MakeGuiTimerService();
  impl_->previousTimers = Platform::TimerService::Install(impl_->timers);
}

Application::~Application() {
  Platform::TimerService::Install(impl_->previousTimers);
  impl_->timers.reset();
  Detail::StopDispatch();
  if (toolkitTexts) QCoreApplication::removeTranslator(toolkitTexts.get());
  toolkitTexts.reset();
  impl_->app.reset();
}

int Application::Run() {
  // The loop still starts, and the toolkit forgets the quit of the loops before.
  if (const auto code = pendingQuit) QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(*code); });
  const int code = QApplication::exec();
  pendingQuit.reset();
  return code;
}

void Application::Quit(int code) {
  pendingQuit = code;
  QCoreApplication::exit(code);
}

bool Application::Exists() { return QCoreApplication::instance() != nullptr; }

void Application::KeepNumbersInC() { std::setlocale(LC_NUMERIC, "C"); }

bool Application::SetLanguage(const std::string& code) {
  if (QCoreApplication::instance() == nullptr) return false;
  if (toolkitTexts) QCoreApplication::removeTranslator(toolkitTexts.get());
  toolkitTexts = std::make_unique<QTranslator>();
  if (!toolkitTexts->load(QLocale(QString::fromStdString(code)), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    toolkitTexts.reset();
    return false;
  }
  return QCoreApplication::installTranslator(toolkitTexts.get());
}

}  // namespace Platform::Ui
