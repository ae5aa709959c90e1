#include "sane_device.h"

#include <cmath>
#include <cstring>

#include "sane_calls.h"

namespace Twain {
namespace {

bool IsWordNumber(const SANE_Option_Descriptor& d) {
  return (d.type == SANE_TYPE_INT || d.type == SANE_TYPE_FIXED || d.type == SANE_TYPE_BOOL) &&
         d.size == static_cast<SANE_Int>(sizeof(SANE_Word));
}

double FromWord(const SANE_Option_Descriptor& d, SANE_Word word) {
  return d.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

}  // namespace

SANE_Fixed ToSaneFixed(double value) { return static_cast<SANE_Fixed>(value * 65536.0 + (value < 0 ? -0.5 : 0.5)); }

SaneDevice::SaneDevice(SANE_Handle handle) : handle_(handle) {
  SANE_Int count = 0;
  if (Sane().controlOption(handle_, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) count = 0;
  for (SANE_Int option = 1; option < count; ++option) {
    const SANE_Option_Descriptor* d = Descriptor(option);
    if (!d || !d->name || !IsWordNumber(*d)) continue;
    SANE_Word word = 0;
    if (Sane().controlOption(handle_, option, SANE_ACTION_GET_VALUE, &word, nullptr) == SANE_STATUS_GOOD)
      initial_.emplace(d->name, FromWord(*d, word));
  }
}

const SANE_Option_Descriptor* SaneDevice::Descriptor(int option) const {
  return Sane().getOptionDescriptor(handle_, option);
}

int SaneDevice::Find(std::string_view name) const {
  SANE_Int count = 0;
  if (Sane().controlOption(handle_, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return -1;
  for (SANE_Int option = 1; option < count; ++option) {
    const SANE_Option_Descriptor* d = Descriptor(option);
    if (d && d->name && name == d->name && d->type != SANE_TYPE_GROUP)
      return SANE_OPTION_IS_ACTIVE(d->cap) ? option : -1;
  }
  return -1;
}

std::optional<double> SaneDevice::Number(std::string_view name) const {
  const int option = Find(name);
  if (option < 0) return std::nullopt;
  const SANE_Option_Descriptor* d = Descriptor(option);
  if (!d || !IsWordNumber(*d)) return std::nullopt;
  SANE_Word word = 0;
  if (Sane().controlOption(handle_, option, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD)
    return std::nullopt;
  return FromWord(*d, word);
}

std::optional<double> SaneDevice::InitialNumber(std::string_view name) const {
  const auto found = initial_.find(name);
  if (found == initial_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> SaneDevice::Text(std::string_view name) const {
  const int option = Find(name);
  if (option < 0) return std::nullopt;
  const SANE_Option_Descriptor* d = Descriptor(option);
  if (!d || d->type != SANE_TYPE_STRING || d->size <= 0) return std::nullopt;
  std::string value(static_cast<std::size_t>(d->size) + 1, '\0');
  if (Sane().controlOption(handle_, option, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
    return std::nullopt;
  value.resize(std::strlen(value.c_str()));
  return value;
}

SaneDevice::NumberChoices SaneDevice::Choices(std::string_view name) const {
  NumberChoices choices;
  const int option = Find(name);
  const SANE_Option_Descriptor* d = option < 0 ? nullptr : Descriptor(option);
  if (!d || !IsWordNumber(*d)) return choices;
  if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
    choices.kind = NumberChoices::Range;
    choices.min = FromWord(*d, d->constraint.range->min);
    choices.max = FromWord(*d, d->constraint.range->max);
    choices.quant = FromWord(*d, d->constraint.range->quant);
  } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
    choices.kind = NumberChoices::List;
    // The first word counts the words after it.
    const SANE_Word* words = d->constraint.word_list;
    for (SANE_Word i = 1; i <= words[0]; ++i) choices.list.push_back(FromWord(*d, words[i]));
  }
  return choices;
}

std::vector<std::string> SaneDevice::TextChoices(std::string_view name) const {
  std::vector<std::string> texts;
  const int option = Find(name);
  const SANE_Option_Descriptor* d = option < 0 ? nullptr : Descriptor(option);
  if (!d || d->constraint_type != SANE_CONSTRAINT_STRING_LIST || !d->constraint.string_list) return texts;
  for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) texts.emplace_back(*s);
  return texts;
}

SANE_Unit SaneDevice::Unit(std::string_view name) const {
  const int option = Find(name);
  const SANE_Option_Descriptor* d = option < 0 ? nullptr : Descriptor(option);
  return d ? d->unit : SANE_UNIT_NONE;
}

bool SaneDevice::SetNumber(std::string_view name, double value) {
  const int option = Find(name);
  const SANE_Option_Descriptor* d = option < 0 ? nullptr : Descriptor(option);
  if (!d || !IsWordNumber(*d) || !SANE_OPTION_IS_SETTABLE(d->cap)) return false;
  SANE_Word word = d->type == SANE_TYPE_FIXED ? ToSaneFixed(value) : static_cast<SANE_Word>(std::lround(value));
  return Sane().controlOption(handle_, option, SANE_ACTION_SET_VALUE, &word, nullptr) == SANE_STATUS_GOOD;
}

bool SaneDevice::SetText(std::string_view name, const std::string& value) {
  const int option = Find(name);
  const SANE_Option_Descriptor* d = option < 0 ? nullptr : Descriptor(option);
  if (!d || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(d->cap)) return false;
  if (value.size() + 1 > static_cast<std::size_t>(d->size)) return false;
  std::string buffer(static_cast<std::size_t>(d->size), '\0');
  std::memcpy(buffer.data(), value.data(), value.size());
  return Sane().controlOption(handle_, option, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD;
}

}  // namespace Twain
