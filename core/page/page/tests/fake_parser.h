#pragma once
// A content parser for the page tests: each parse appends one marked point and looks up the
// font F1, so that loads leave a trace in the content and in the resource use counts. It can be
// told to fail on one content stream (after its element, as a parse that breaks off half way
// does), to throw something that is not a parsing error, or to wait at a gate until released.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "core/content/elements/mp_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/document/document/resource_kind.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/page/page/page_support.h"

namespace PageTest {

class FakeParser {
 public:
  // Parses of each content stream, by object number.
  std::map<int, int> Parses() const {
    std::lock_guard<std::mutex> hold(lock_);
    return parses_;
  }
  void BreakOn(int number) { broken_ = number; }
  void ThrowLogicErrorOn(int number) { logicError_ = number; }
  // Parses of the content stream wait at the gate until it opens.
  void CloseGate(int number) {
    std::lock_guard<std::mutex> hold(lock_);
    gate_ = number;
  }
  void OpenGate() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      gate_ = -1;
    }
    changed_.notify_all();
  }
  // Waits (bounded) until a parse is waiting at the gate.
  bool WaitForArrival(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, timeout, [this] { return waiting_ > 0; });
  }

  void Parse(Core::PageElementSequence& target, const Core::PDFObject& contents, Core::PageRepository& resources) {
    const int number = contents.GetType() == Core::EPOT_Reference
                           ? static_cast<const Core::PDFObjectReference&>(contents).GetNumber()
                           : 0;
    {
      std::unique_lock<std::mutex> hold(lock_);
      if (number == gate_) {
        ++waiting_;
        changed_.notify_all();
        changed_.wait(hold, [this, number] { return gate_ != number; });
        --waiting_;
      }
      ++parses_[number];
    }
    if (number == logicError_) throw std::logic_error("not a parsing error");
    resources.GetResource("F1", Core::ERK_Font);
    target.Append(std::make_unique<Core::MPElement>("Parsed"));
    if (number == broken_) throw std::runtime_error("content breaks off here");
    target.Append(std::make_unique<Core::MPElement>("Complete"));
  }

  Core::PageSupport Support() {
    Core::PageSupport support;
    support.parseContent = [this](Core::PageElementSequence& target, const Core::PDFObject& contents,
                                  Core::PageRepository& resources) { Parse(target, contents, resources); };
    return support;
  }

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::map<int, int> parses_;
  int broken_ = -1;
  int logicError_ = -1;
  int gate_ = -1;
  int waiting_ = 0;
};

// The object number of a fixture page's content stream.
inline int ContentNumber(int page) { return 11 + 2 * page; }

}  // namespace PageTest
