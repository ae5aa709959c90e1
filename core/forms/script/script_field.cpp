/*
 * Writes field data, field events and their answers into frames of the script channel and reads
 * them back. The parts carry no names, so each Put function and its Read counterpart must keep the
 * same order, and a change to one needs the same change in the other. A tag or enum code that
 * arrives out of range is mapped to a fixed value instead of being cast as it is.
 */
#include "core/forms/script/script_field.h"

#include <utility>

#include "core/forms/script/script_channel.h"

namespace JavaScript {

void PutFieldDatum(ScriptFrameWriter& writer, const FieldDatum& datum) {
  // The tag is the variant's index: 0 for none, with nothing after it, 1 for a flag, 2 for a
  // number, 3 for a text. Reordering FieldDatum's alternatives would change what the cases of
  // ReadFieldDatum mean.
  writer.PutByte(static_cast<std::uint8_t>(datum.index()));
  if (const bool* flag = std::get_if<bool>(&datum)) writer.PutByte(*flag ? 1 : 0);
  if (const std::int64_t* number = std::get_if<std::int64_t>(&datum)) writer.PutNumber(*number);
  if (const std::wstring* text = std::get_if<std::wstring>(&datum)) writer.PutText(*text);
}

FieldDatum ReadFieldDatum(ScriptFrameReader& reader) {
  FieldDatum datum;
  switch (reader.Byte()) {
    case 1: datum = reader.Byte() != 0; break;
    case 2: datum = reader.Number(); break;
    case 3: datum = reader.Text(); break;
    default: break;
  }
  return reader.Failed() ? FieldDatum() : datum;
}

void PutFieldEvent(ScriptFrameWriter& writer, const FieldEvent& event) {
  writer.PutByte(static_cast<std::uint8_t>(event.kind));
  // The flag keeps an absent value apart from an empty text. The text is written either way, as
  // are the two selection numbers below, so the layout is the same for every event.
  writer.PutByte(event.value ? 1 : 0);
  writer.PutText(event.value.value_or(std::wstring()));
  writer.PutText(event.change);
  writer.PutByte(event.willCommit ? 1 : 0);
  writer.PutByte(event.selection ? 1 : 0);
  writer.PutNumber(event.selection ? event.selection->first : 0);
  writer.PutNumber(event.selection ? event.selection->second : 0);
  writer.PutByte(event.modifier ? 1 : 0);
  writer.PutByte(event.shift ? 1 : 0);
}

FieldEvent ReadFieldEvent(ScriptFrameReader& reader) {
  FieldEvent event;
  const std::uint8_t kind = reader.Byte();
  event.kind = kind <= static_cast<std::uint8_t>(FieldEventKind::kCalculate) ? static_cast<FieldEventKind>(kind)
                                                                             : FieldEventKind::kCalculate;
  const bool hasValue = reader.Byte() != 0;
  std::wstring value = reader.Text();
  if (hasValue) event.value = std::move(value);
  event.change = reader.Text();
  event.willCommit = reader.Byte() != 0;
  const bool hasSelection = reader.Byte() != 0;
  const auto from = static_cast<int>(reader.Number());
  const auto to = static_cast<int>(reader.Number());
  if (hasSelection) event.selection = std::make_pair(from, to);
  event.modifier = reader.Byte() != 0;
  event.shift = reader.Byte() != 0;
  return event;
}

void PutFieldEventAnswer(ScriptFrameWriter& writer, const FieldEventAnswer& answer) {
  writer.PutByte(static_cast<std::uint8_t>(answer.outcome));
  writer.PutByte(answer.rc ? 1 : 0);
  writer.PutText(answer.change);
  writer.PutText(answer.value);
}

FieldEventAnswer ReadFieldEventAnswer(ScriptFrameReader& reader) {
  FieldEventAnswer answer;
  const std::uint8_t outcome = reader.Byte();
  // An unknown outcome counts as a stopped run, so it cannot pass for a success.
  answer.outcome = outcome <= static_cast<std::uint8_t>(RunOutcome::kStopped) ? static_cast<RunOutcome>(outcome)
                                                                              : RunOutcome::kStopped;
  answer.rc = reader.Byte() != 0;
  answer.change = reader.Text();
  answer.value = reader.Text();
  return answer;
}

}  // namespace JavaScript
