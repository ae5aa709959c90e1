// The localisation module's costs: a look-up by key and by number (every user-interface text goes
// through one), a language switch (one compiled-in table parsed), and the parse of a table as
// large as a full user interface needs (1,640 entries, about 185 KB).
#include <benchmark/benchmark.h>

#include <boost/intrusive_ptr.hpp>
#include <string>

#include "common/localization/i_translator.h"
#include "language_presenter.h"

extern "C" Translator::ITranslator* GetTranslator();

namespace {

boost::intrusive_ptr<Translator::ITranslator> German() {
  boost::intrusive_ptr<Translator::ITranslator> translator(GetTranslator(), false);
  translator->SetLanguage(Translator::German);
  return translator;
}

void LookUpByKey(benchmark::State& state) {
  auto translator = German();
  const std::wstring present = L"IDS_CONTINUE";
  const std::wstring missing = L"IDS_NOT_IN_ANY_TABLE";
  for (auto _ : state) {
    benchmark::DoNotOptimize(&translator->Translate(present));
    benchmark::DoNotOptimize(&translator->Translate(missing));
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(LookUpByKey);

void LookUpByNumber(benchmark::State& state) {
  auto translator = German();
  for (auto _ : state) benchmark::DoNotOptimize(&translator->Translate(2759u));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LookUpByNumber);

void SwitchLanguage(benchmark::State& state) {
  boost::intrusive_ptr<Translator::ITranslator> translator(GetTranslator(), false);
  for (auto _ : state) {
    translator->SetLanguage(Translator::Russian);
    translator->SetLanguage(Translator::English);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SwitchLanguage);

void ParseFullSizeTable(benchmark::State& state) {
  std::string table = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root type=\"llxm\">\n";
  for (int i = 0; i < 1640; ++i) {
    table += "\t<string source=\"IDS_GENERATED_KEY_" + std::to_string(i) + "\" target=\"Описание команды номер " +
             std::to_string(i) + " для строки состояния.\\nКоманда &quot;" + std::to_string(i) + "&quot;\"/>\n";
  }
  table += "</root>\n";
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(table.data()), table.size());
  for (auto _ : state) {
    Translator::Detail::LanguagePresenter presenter(bytes);
    benchmark::DoNotOptimize(presenter.Size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
  state.counters["table_bytes"] = static_cast<double>(table.size());
}
BENCHMARK(ParseFullSizeTable);

}  // namespace

BENCHMARK_MAIN();
