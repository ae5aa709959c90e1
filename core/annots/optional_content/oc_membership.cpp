/*
 * Decides whether content tied to optional-content groups is shown, and writes that tie back to
 * the document. Loading accepts a membership dictionary or a single group and reduces both to a
 * list of groups, with a policy and an expression where a membership has them. IsVisible weighs
 * these against the states of the default configuration, the expression taking precedence over
 * groups and policy. Saving builds a new membership dictionary under lock_ and remembers the
 * reference it was stored under, so a repeated save writes to the same object.
 */
#include "core/annots/optional_content/oc_membership.h"

#include <algorithm>

#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_dictionary.h"

namespace Core {

OCMembership::OCMembership() : Resource(ERK_Properties) {}

OCMembership::~OCMembership() = default;

void OCMembership::DoLoad(const PDFObject& object, Repository* repository) { LoadDictionary(object, repository); }

void OCMembership::LoadDictionary(const PDFObject& object, Repository* repository) {
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  const PDFObject* resolved = object.Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Dictionary) return;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*resolved);
  properties_ = OCProperties::Of(repository);
  const PDFObject* type = dictionary.Get("Type");
  type = type ? type->Resolve(file) : nullptr;
  // Without a Type name source_ is left alone, so an object loaded fresh stays kNone and DoSave
  // returns its reference unchanged.
  if (!type || type->GetType() != EPOT_Name) return;
  const std::string& name = static_cast<const PDFObjectName&>(*type).GetName();
  if (name == "OCMD") {
    source_ = Source::kMembership;
    if (const PDFObject* groups = dictionary.Get("OCGs")) {
      if (groups->GetType() == EPOT_Array) {
        const auto& array = static_cast<const PDFObjectArray&>(*groups);
        for (std::size_t i = 0; i < array.Size(); ++i) AddGroup(array.Get(i)->ExpectReference());
      } else if (groups->GetType() == EPOT_Reference) {
        // A reference to an array of groups is read as that array.
        const PDFObject* target = groups->Resolve(file);
        if (target && target->GetType() == EPOT_Array) {
          const auto& array = static_cast<const PDFObjectArray&>(*target);
          for (std::size_t i = 0; i < array.Size(); ++i) AddGroup(array.Get(i)->ExpectReference());
        } else {
          // The reference itself is passed on, not its target, because FindOCG looks a group up by
          // reference.
          AddGroup(*groups);
        }
      }
    }
    if (const PDFObject* policy = dictionary.Get("P")) {
      policy = policy->Resolve(file);
      if (policy && policy->GetType() == EPOT_Name) policy_ = CloneAs(static_cast<const PDFObjectName&>(*policy));
    }
    if (const PDFObject* expression = dictionary.Get("VE")) {
      expression = expression->Resolve(file);
      if (expression && expression->GetType() == EPOT_Array)
        expression_ = CloneAs(static_cast<const PDFObjectArray&>(*expression));
    }
    // Remembering the membership's own reference makes WriteObject replace that object instead of
    // adding a second one.
    savedReference_ = CloneReference();
  } else if (name == "OCG") {
    // savedReference_ is not set in this branch: WriteObject then adds a new object for the
    // membership, and the group's own dictionary is not overwritten by it.
    source_ = Source::kGroup;
    if (properties_ && GetReference()) {
      if (auto group = properties_->FindOCG(*GetReference())) groups_.push_back(std::move(group));
    }
  }
}

// Entries the properties don't know are left out, so they have no say in the policy. It also keeps
// null pointers out of groups_, which IsVisible and WriteObject dereference unchecked.
void OCMembership::AddGroup(const PDFObject& entry) {
  if (!properties_ || entry.GetType() != EPOT_Reference) return;
  if (auto group = properties_->FindOCG(static_cast<const PDFObjectReference&>(entry)))
    groups_.push_back(std::move(group));
}

std::unique_ptr<PDFObjectReference> OCMembership::WriteObject(Repository* repository) {
  // The file is asked of the repository before this lock is taken: a save holds the repository's
  // lock while it takes this one.
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  std::lock_guard guard(lock_);
  if (!file) return savedReference_ ? CloneAs(*savedReference_) : nullptr;
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  dictionary->Set("Type", std::make_unique<PDFObjectName>("OCMD"));
  if (expression_) dictionary->Set("VE", expression_->Clone());
  if (policy_) dictionary->Set("P", policy_->Clone());
  // One group is written as a plain reference, any other number as an array, which is empty when
  // there are no groups.
  if (groups_.size() == 1 && groups_[0]->GetReference()) {
    dictionary->Set("OCGs", groups_[0]->GetReference()->Clone());
  } else {
    auto array = std::make_unique<PDFObjectArray>();
    for (const auto& group : groups_) {
      if (group->GetReference()) array->Add(*group->GetReference());
    }
    dictionary->Set("OCGs", std::move(array));
  }
  if (savedReference_) {
    file->SetIndirectObject(std::move(dictionary), savedReference_->GetNumber());
  } else {
    savedReference_ = CloneAs(*file->AddIndirectObject(std::move(dictionary)));
  }
  return CloneAs(*savedReference_);
}

std::unique_ptr<PDFObject> OCMembership::DoSave(Repository* repository) {
  // A group is written as a membership over it; a membership is written anew only when the
  // document's properties let it keep its groups. Anything else stays as read.
  if (source_ == Source::kGroup || (source_ == Source::kMembership && properties_)) return WriteObject(repository);
  return CloneReference();
}

void OCMembership::Clear() {
  std::lock_guard guard(lock_);
  groups_.clear();
  policy_.reset();
  expression_.reset();
  properties_.reset();
  source_ = Source::kNone;
}

bool OCMembership::IsVisible() const {
  if (!properties_) return true;
  const std::shared_ptr<OCConfig> config = properties_->GetDefaultConfig();
  if (!config) return true;
  // The map is taken once and used for the whole decision, so a layer switched meanwhile by
  // another thread can't give a mix of old and new states.
  const std::shared_ptr<const OCConfig::StateMap> states = config->GetStates();
  if (expression_) return EvaluateVE(*expression_, *config, *states, 0);
  if (groups_.empty()) return true;
  const auto on = [&](const std::shared_ptr<OCG>& group) {
    return !group->GetReference() || config->StateIn(*states, *group->GetReference());
  };
  // A missing or unknown policy falls through to the last line, where one group that is on is
  // enough. With group 5 on and group 7 off, AllOn and AllOff give false, AnyOff and the default
  // give true.
  const std::string_view policy = policy_ ? std::string_view(policy_->GetName()) : std::string_view();
  if (policy == "AllOn") return std::all_of(groups_.begin(), groups_.end(), on);
  if (policy == "AllOff") return std::none_of(groups_.begin(), groups_.end(), on);
  if (policy == "AnyOff") return !std::all_of(groups_.begin(), groups_.end(), on);
  return std::any_of(groups_.begin(), groups_.end(), on);
}

// Reads the array left to right: a name sets the operator, and each later operand is folded into
// value. For [And 5 [Not 7]] with 5 on and 7 off, And starts at true, 5 keeps it true, the nested
// array gives true for 7 being off, and the result is true.
bool OCMembership::EvaluateVE(const PDFObjectArray& expression, const OCConfig& config,
                              const OCConfig::StateMap& states, int depth) const {
  enum class Operator { kAnd, kOr, kNot };
  Operator op = Operator::kAnd;
  bool value = true;
  for (std::size_t i = 0; i < expression.Size(); ++i) {
    const PDFObject* entry = expression.Get(i);
    bool operand = false;
    switch (entry->GetType()) {
      case EPOT_Name: {
        const auto& name = static_cast<const PDFObjectName&>(*entry);
        op = name.Is("Or") ? Operator::kOr : name.Is("And") ? Operator::kAnd : Operator::kNot;
        // Or starts from false and And from true, so the first operand alone settles the value so
        // far. A name other than Or and And is taken as Not.
        value = op != Operator::kOr;
        continue;
      }
      case EPOT_Reference: {
        const auto& reference = static_cast<const PDFObjectReference&>(*entry);
        // An unknown group is passed over rather than counted as off: And over nothing but unknown
        // groups stays true, Or stays false.
        if (!properties_->FindOCG(reference)) continue;
        operand = config.StateIn(states, reference);
        break;
      }
      case EPOT_Array:
        // Limits the recursion on deeply nested input; an array beyond the limit is skipped and
        // leaves value as it is.
        if (depth + 1 >= kMaxExpressionDepth) continue;
        operand = EvaluateVE(static_cast<const PDFObjectArray&>(*entry), config, states, depth + 1);
        break;
      default: continue;
    }
    switch (op) {
      case Operator::kOr: value = value || operand; break;
      case Operator::kAnd: value = value && operand; break;
      case Operator::kNot: value = !operand; break;
    }
  }
  return value;
}

ResourceFactory OCMembership::Factory() {
  return [](Repository& repository, const PDFObject& object,
            const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    if (object.GetType() != EPOT_Dictionary) return nullptr;
    auto membership = std::make_shared<OCMembership>();
    // The reference is loaded in preference to the dictionary, since the group branch of
    // LoadDictionary needs one to find its group; LoadDictionary resolves it again itself.
    membership->Load(reference ? static_cast<const PDFObject*>(reference) : &object, &repository);
    return membership;
  };
}

}  // namespace Core
