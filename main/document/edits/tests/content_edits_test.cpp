// What the content edits tell their callers about the history after an edit: the caret's typing
// reports text placed only when a step was recorded, the header/footer recorder
// takes a step only when exactly one was recorded and is the newest, and the text commands mark
// the document changed when anything of the history moved. An undo is no recorded step.

#include "main/document/edits/content/content_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/document/history/dummy_action.h"
#include "core/engine/engine_services.h"
#include "testing/open_document.h"

namespace content_edits_test {
namespace {

using Documents::Edits::ContentEdits;

void RecordStep(ContentEdits& edits) { edits.Record(std::make_unique<Core::DummyAction>(0)); }

TEST(ContentEditsTest, WhatAnEditRecordedSinceTheMark) {
  struct Row {
    const char* name;
    int steps;  // recorded before the mark
    int undos;  // undone before the mark
    std::function<void(ContentEdits&)> edit;
    bool recorded, positionMoved, oneStep, changed;
  };
  const Row rows[] = {
      {"a step on an empty history", 0, 0, RecordStep, true, true, true, true},
      {"an edit that recorded nothing", 1, 0, [](ContentEdits&) {}, false, false, false, false},
      {"a step after two undos, which go", 3, 2, RecordStep, true, true, true, true},
      // The end of the history stays where it was: the undone step goes as this one comes.
      {"a step after one undo", 2, 1, RecordStep, true, true, true, true},
      {"two steps", 1, 0,
       [](ContentEdits& edits) {
         RecordStep(edits);
         RecordStep(edits);
       },
       true, true, false, true},
      {"an undo", 2, 0, [](ContentEdits& edits) { edits.Undo(); }, false, true, false, true},
      {"the history forgotten", 2, 0, [](ContentEdits& edits) { edits.Forget(); }, false, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::OpenDocument document(Core::EngineServices());
    ContentEdits edits(document);
    for (int i = 0; i < row.steps; ++i) RecordStep(edits);
    for (int i = 0; i < row.undos; ++i) edits.Undo();
    const ContentEdits::Mark mark = edits.GetMark();
    row.edit(edits);
    EXPECT_EQ(edits.StepRecordedSince(mark), row.recorded);
    EXPECT_EQ(edits.PositionMovedSince(mark), row.positionMoved);
    EXPECT_EQ(edits.RecordedOneStepSince(mark), row.oneStep);
    EXPECT_EQ(edits.ChangedSince(mark), row.changed);
  }
}

}  // namespace
}  // namespace content_edits_test
