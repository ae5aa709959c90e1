#pragma once
// A text poured onto pages (TextPaginator) as a job of the modal progress window: the pouring runs
// on a worker thread, so the program's windows keep drawing, and the bar shows how much of the
// text is on pages. Stop, Escape or a close request (SIGTERM makes one) cancel it between two
// pages; the run then answers false and the half-filled document is not to be used.
//
// Construct, Start (or Run on the calling thread), wait for IsDone, read IsPoured; the destructor
// cancels and joins the worker.

#include <atomic>
#include <string>
#include <thread>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "main/document/text/text_paginator.h"

namespace Core {
class Document;
}

namespace Documents {

class TextPouringJob : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  // Neither document is owned; both outlive the job.
  TextPouringJob(Core::Document& document, Core::Document& blank, std::wstring text,
                 TextPaginator::AbsentFontNotice absentFont = {});
  ~TextPouringJob() override;
  TextPouringJob(const TextPouringJob&) = delete;
  TextPouringJob& operator=(const TextPouringJob&) = delete;

  void Start();
  // Waits for the worker started by Start.
  void Join();
  // The worker body: false when cancelled or when the text could not be laid out.
  bool Run();
  bool IsPoured() const { return poured_.load(); }

  int GetProgress() const override { return percent_.load(); }
  bool HasText() const override { return false; }
  std::wstring GetText() const override { return {}; }

  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }

 private:
  TextPaginator paginator_;
  std::atomic<int> percent_{0};
  std::atomic<bool> poured_{false}, cancelled_{false}, done_{false};
  std::jthread thread_;
};

// On the GUI thread, the job under the modal progress window ("Converting from text document.
// Please wait..."), whose close (the close box, or a close request from outside) cancels it as Stop
// does; on any other thread, run there. True when the whole text was poured.
bool PourTextWithProgress(Core::Document& document, Core::Document& blank, const std::wstring& text,
                          TextPaginator::AbsentFontNotice absentFont = {});
// Whether the last pouring of the calling thread was stopped (Stop, or a close request) rather
// than failed, so that the conversion that asked for it reports no failure; asking clears it.
bool TakeStoppedPouring();

}  // namespace Documents
