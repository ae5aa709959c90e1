// The form edits on a real form: a value the scripts store is one undo step that undo and redo
// move between, a value they refuse or leave as it was is none, and a creation given up or a
// forgotten history leaves nothing to undo.

#include "main/document/edits/forms/form_edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/document/history/action_history.h"
#include "core/document/history/rollable_action.h"
#include "core/engine/engine_services.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/page/page/page.h"
#include "testing/open_document.h"
#include "testing/samples.h"

namespace form_edits_test {
namespace {

constexpr const char* kSample = "form-text-js-qdf.pdf";
constexpr const wchar_t* kField = L"txtPINNum";

using Store = Documents::Edits::FormEdits::Store;

// As a program without scripts: the text is stored as typed.
bool StoreAsTyped(const std::shared_ptr<Core::FormField>& field, const std::wstring& value) {
  field->SetValue(value, nullptr);
  return true;
}

// A step that counts how often it was applied and reverted.
struct CountedStep : Core::RollableAction {
  CountedStep(int& applied, int& reverted) : Core::RollableAction(1, 0), applied_(applied), reverted_(reverted) {}
  void Apply(Core::Document*) override { ++applied_; }
  void Revert(Core::Document*) override { ++reverted_; }

 private:
  int& applied_;
  int& reverted_;
};

class FormEditsOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto sample = KeloTest::SamplePath(kSample);
    KELO_REQUIRE_FILE(sample);
    ASSERT_TRUE(document_.Load(sample));
    dynamic_cast<Core::Page&>(*document_.GetPage(0)).LoadAnnotations();
    auto* form = dynamic_cast<Core::AcroForm*>(document_.GetAcroForm());
    ASSERT_NE(form, nullptr);
    field_ = form->FindField(kField);
    ASSERT_NE(field_, nullptr);
  }

  KeloTest::OpenDocument document_{Core::EngineServices()};
  std::shared_ptr<Core::FormField> field_;
};

TEST_F(FormEditsOracleTest, AStoredValueIsOneStepAndARefusedOneNone) {
  struct Row {
    const char* name;
    std::wstring typed;
    Store store;
    std::optional<std::wstring> stored;  // none: nothing recorded
    // What the field holds after, where that is not the value stored (or "" without one).
    std::optional<std::wstring> held = {};
  };
  const Row rows[] = {
      {"typed and stored", L"Café", StoreAsTyped, L"Café"},
      {"the scripts store another value", L"документы",
       [](const auto& field, const std::wstring&) {
         field->SetValue(L"Документы", nullptr);
         return true;
       },
       L"Документы"},
      // A validate action that answers no: the value never reaches the field.
      {"refused", L"Café", [](const auto&, const std::wstring&) { return false; }, std::nullopt},
      // The refusal decides, even where the value reached the field first.
      {"refused once in the field", L"Café",
       [](const auto& field, const std::wstring& value) {
         field->SetValue(value, nullptr);
         return false;
       },
       std::nullopt, L"Café"},
      // A keystroke action may turn the entry back into the value held.
      {"stored as it was", L"Café", [](const auto&, const std::wstring&) { return true; }, std::nullopt},
      {"the value held typed again", L"",
       [](const auto&, const std::wstring&) -> bool { throw std::logic_error("the scripts were asked"); },
       std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    field_->SetValue(L"", nullptr);
    Core::ActionHistory& history = document_.GetActionHistory();
    history.Clear();
    int told = 0;
    Documents::Edits::FormEdits edits(document_, [&told] { ++told; });
    EXPECT_EQ(edits.Commit(field_, row.typed, L"", 0, row.store), row.stored);
    EXPECT_EQ(field_->GetValue(), row.held.value_or(row.stored.value_or(L"")));
    EXPECT_EQ(history.GetLast(), row.stored ? 0 : -1);
    EXPECT_EQ(told, row.stored ? 1 : 0);
    if (!row.stored) continue;
    history.Undo(&document_);
    EXPECT_EQ(field_->GetValue(), L"");
    history.Redo(&document_);
    EXPECT_EQ(field_->GetValue(), *row.stored);
  }
}

TEST_F(FormEditsOracleTest, StepsAreRecordedOnceAndAGivenUpOneLeavesNothingToUndo) {
  Core::ActionHistory& history = document_.GetActionHistory();
  history.Clear();
  int told = 0, applied = 0, reverted = 0;
  Documents::Edits::FormEdits edits(document_, [&told] { ++told; });

  edits.Apply(std::make_unique<CountedStep>(applied, reverted));
  edits.Record(std::make_unique<CountedStep>(applied, reverted));
  edits.Record(nullptr);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(history.GetLast(), 1);
  EXPECT_EQ(told, 2);

  // The field's value as it stands is no change.
  EXPECT_FALSE(edits.RecordValue(field_, field_->GetValue(), 0));
  EXPECT_EQ(history.GetLast(), 1);

  EXPECT_TRUE(edits.DropLast());
  EXPECT_EQ(reverted, 1);
  EXPECT_EQ(history.GetLast(), 0);
  // An undone step is not the creation to give up.
  history.Undo(&document_);
  EXPECT_FALSE(edits.DropLast());
  EXPECT_EQ(reverted, 2);
  EXPECT_EQ(told, 3);

  edits.Forget();
  EXPECT_FALSE(history.HasActions());
  EXPECT_EQ(told, 4);
}

}  // namespace
}  // namespace form_edits_test
