// Running scripts in document contexts: outcomes, the binding of bare names to the document,
// separate globals per document, and the time budget and heap cap that end runaway scripts while
// the context stays usable.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/forms/script/document_script_context.h"
#include "core/forms/script/tests/script_test_support.h"
#include "testing/scratch_folder.h"

namespace JavaScript {
namespace document_script_context_test {
namespace {

using ScriptTest::EngineScope;
using ScriptTest::FakeHost;

TEST(DocumentScriptContextTest, OutcomesAndCompletionValues) {
  EngineScope engine;
  FakeHost host;
  DocumentScriptContext context(host);
  const struct {
    const wchar_t* script;
    RunOutcome outcome;
    const wchar_t* text;
  } cases[] = {
      {L"6 * 7", RunOutcome::kCompleted, L"42"},
      {L"var kept = 'x' + 1; kept", RunOutcome::kCompleted, L"x1"},
      {L"1 +", RunOutcome::kSyntaxError, L"undefined"},
      {L"throw new Error('no')", RunOutcome::kThrew, L""},
      // After the syntax error and the throw the context still holds what the second script made.
      {L"kept", RunOutcome::kCompleted, L"x1"},
      {L"'\u00e9\u4e2d\U0001F600'.length", RunOutcome::kCompleted, L"4"},
      {L"'\u00e9\u4e2d\U0001F600'", RunOutcome::kCompleted, L"\u00e9\u4e2d\U0001F600"},
      {L"[typeof xfa_installed, xfa_installed, xfa_version].join()", RunOutcome::kCompleted, L"boolean,true,7"},
  };
  for (const auto& c : cases) {
    const ScriptResult result = context.RunScript(c.script);
    EXPECT_EQ(result.outcome, c.outcome) << c.script;
    EXPECT_EQ(result.text, c.text) << c.script;
  }
}

TEST(DocumentScriptContextTest, MembersAnswerAsBareNamesAndThroughThis) {
  EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  const struct {
    const wchar_t* script;
    const wchar_t* text;
  } cases[] = {
      {L"this.getField === getField", L"true"},
      {L"getField('txt').value + '/' + this.getField('txt').value", L"hello/hello"},
      {L"(function () { return getField('a.b').value; })()", L"bee"},
      {L"numPages === this.numPages", L"true"},
      {L"typeof numTemplates", L"undefined"},
      {L"numFields === this.numFields", L"true"},
  };
  for (const auto& c : cases) EXPECT_EQ(context.RunScript(c.script).text, c.text) << c.script;
}

TEST(DocumentScriptContextTest, OneDocumentsGlobalsAreInvisibleInAnother) {
  EngineScope engine;
  FakeHost first;
  FakeHost second;
  DocumentScriptContext one(first);
  DocumentScriptContext two(second);
  EXPECT_EQ(one.RunScript(L"var secret = 5; function helper() { return 1; } secret").text, L"5");
  EXPECT_EQ(two.RunScript(L"typeof secret + ',' + typeof helper").text, L"undefined,undefined");
  EXPECT_EQ(one.RunScript(L"helper() + secret").text, L"6");
}

TEST(DocumentScriptContextTest, AnEndlessLoopIsStoppedAndTheContextStaysUsable) {
  EngineScope engine({std::chrono::milliseconds(200)});
  FakeHost host;
  DocumentScriptContext context(host);
  const char* loops[] = {"while (true) {}", "for (;;) { try { while (true) {} } catch (e) {} }",
                         "Promise.resolve().then(() => { while (true) {} }); 1"};
  for (const char* loop : loops) {
    const std::wstring script(loop, loop + std::strlen(loop));
    EXPECT_EQ(context.RunScript(script).outcome, RunOutcome::kStopped) << loop;
    EXPECT_EQ(context.RunScript(L"1 + 1").text, L"2") << "after " << loop;
  }
}

// The scripts of one trigger (an action and its Next ones) share one budget: after a stop the
// rest of the chain does not run; the next chain and a lone script get a budget of their own.
TEST(DocumentScriptContextTest, AChainOfScriptsEndsAtItsFirstStop) {
  EngineScope engine({std::chrono::milliseconds(200)});
  FakeHost host;
  DocumentScriptContext context(host);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    context.BeginChain();
    EXPECT_EQ(context.RunScript(L"var ran = 1; ran").text, L"1");
    EXPECT_EQ(context.RunScript(L"while (true) {}").outcome, RunOutcome::kStopped);
    // A pair inside the chain adds to it.
    context.BeginChain();
    for (int later = 0; later < 4; ++later) {
      const ScriptResult result = context.RunScript(L"ran += 1; while (true) {}");
      EXPECT_EQ(result.outcome, RunOutcome::kStopped);
      EXPECT_EQ(result.text, L"");
    }
    context.EndChain();
    EXPECT_EQ(context.RunScript(L"ran += 1").outcome, RunOutcome::kStopped);
    context.EndChain();
    EXPECT_EQ(context.RunScript(L"ran").text, L"1");
  }
  // A chain's scripts that complete each answer as alone.
  context.BeginChain();
  EXPECT_EQ(context.RunScript(L"6 * 7").text, L"42");
  EXPECT_EQ(context.RunScript(L"throw 1").outcome, RunOutcome::kThrew);
  EXPECT_EQ(context.RunScript(L"ran + 1").text, L"2");
  context.EndChain();
  EXPECT_EQ(context.RunScript(L"while (true) {}").outcome, RunOutcome::kStopped);
}

TEST(DocumentScriptContextTest, AnAllocationLoopEndsAtTheHeapCap) {
  EngineLimits limits;
  limits.heapBytes = std::size_t{64} << 20;
  limits.timeBudget = std::chrono::seconds(60);
  EngineScope engine(limits);
  FakeHost host;
  {
    DocumentScriptContext context(host);
    EXPECT_EQ(
        context.RunScript(L"var kept = []; while (true) kept.push({ text: 'x'.repeat(1000) + kept.length });").outcome,
        RunOutcome::kStopped);
    // What the stopped script left reachable fills the heap until it is let go.
    EXPECT_EQ(context.RunScript(L"kept = null; 'freed'").text, L"freed");
    // Array buffers have a cap of their own: past it the allocation fails inside the script.
    EXPECT_EQ(context.RunScript(L"try { new ArrayBuffer(128 * 1024 * 1024); 'made' } catch (e) { e.name }").text,
              L"RangeError");
  }
  DocumentScriptContext fresh(host);
  EXPECT_EQ(fresh.RunScript(L"var list = []; for (var i = 0; i < 1000; ++i) list.push('y' + i); list.length").text,
            L"1000");
}

// One line that asks for more memory than the script may have ends that script only.
TEST(DocumentScriptContextTest, AScriptPastItsMemoryEndsAndTheNextOneRuns) {
  EngineLimits limits;
  // The caps end these scripts, not the clock.
  limits.timeBudget = std::chrono::seconds(60);
  // Texts a little longer than this stand for texts of V8's longest array.
  limits.longestList = 1 << 16;
  EngineScope engine(limits);
  FakeHost host;
  DocumentScriptContext context(host);
  const struct {
    const wchar_t* script;
    RunOutcome outcome;
    const wchar_t* text;
  } cases[] = {
      {L"try { new Array(5e7).fill(0); 'filled' } catch (e) { 'caught' }", RunOutcome::kStopped, L""},
      {L"new Array(5e7).fill(0); 'filled'", RunOutcome::kStopped, L""},
      {L"'x'.repeat(2 ** 28).split('').length", RunOutcome::kStopped, L""},
      {L"try { 'x'.repeat(2 ** 28).split('').length } catch (e) { 'caught' }", RunOutcome::kStopped, L""},
      // A completion value that does not fit in the heap cap as the program's text.
      {L"'x'.repeat(2 ** 28)", RunOutcome::kStopped, L""},
      // Global expressions over a text whose matches no list holds, through the text's methods and
      // the expression's own.
      {L"var s = 'x'.repeat(1 << 17); s.replace(/x/g, 'y').length", RunOutcome::kStopped, L""},
      {L"var s = 'x'.repeat(1 << 17); try { s.replace(/x/g, () => 'y').length } catch (e) { 'caught' }",
       RunOutcome::kStopped, L""},
      {L"var s = 'x'.repeat(1 << 17); s.replaceAll(/x/g, 'y').length", RunOutcome::kStopped, L""},
      {L"var s = 'x'.repeat(1 << 17); s.match(/x/g).length", RunOutcome::kStopped, L""},
      {L"var s = 'x'.repeat(1 << 17); s.match(/(?:)/g).length", RunOutcome::kStopped, L""},
      {L"var s = 'x'.repeat(1 << 17); [...s.matchAll(/x/g)].length", RunOutcome::kStopped, L""},
      {L"var s = 'x'.repeat(1 << 17); s.split(/x/).length", RunOutcome::kStopped, L""},
      {L"var s = 'x'.repeat(1 << 17); s.split(/(x)/, 2 ** 20).length", RunOutcome::kStopped, L""},
      {L"var s = 'x'.repeat(1 << 17); /x/g[Symbol.match](s).length", RunOutcome::kStopped, L""},
      {L"var s = 'x'.repeat(1 << 17); RegExp.prototype[Symbol.replace].call(/x/g, s, 'y').length", RunOutcome::kStopped,
       L""},
      // Past the list, but few matches or a bounded split: the engine's own answer.
      {L"var s = 'x'.repeat(1 << 17) + 'y'; [s.match(/y/g).length, s.replace(/y/g, 'z').slice(-2), "
       L"s.split(/y/).length, s.split(/x/, 3).length, [...s.matchAll(/x?y/g)][0].index].join()",
       RunOutcome::kCompleted, L"1,xz,2,3,131071"},
      // A long text is split here, a short one by the engine: the same parts.
      {L"var p = t => t.split(/(\\d)|-/, 2 ** 20); var a = p('x'.repeat(1 << 17) + 'a1b22-c'), b = p('xa1b22-c'); "
       L"a[0] = a[0].slice(-2); JSON.stringify(a) === JSON.stringify(b) && a.length",
       RunOutcome::kCompleted, L"9"},
      {L"var r = /y/g; r.lastIndex = 7; ('x'.repeat(1 << 17) + 'y').match(r); r.lastIndex", RunOutcome::kCompleted,
       L"0"},
      {L"('ab'.repeat(1 << 16)).replaceAll('a', '[$&$$]').slice(0, 11)", RunOutcome::kCompleted, L"[a$]b[a$]b["},
      {L"var t = ('x'.repeat(1 << 17) + '-ab').replaceAll('-', \"$'$`$<$1\"); t.length + t.slice(131072, 131075)",
       RunOutcome::kCompleted, L"262152abx"},
      // A text replaced everywhere by a text is ended by the heap cap, not by the process.
      {L"'x'.repeat(2 ** 28).replaceAll('x', 'y').length", RunOutcome::kStopped, L""},
      {L"[...new Intl.Segmenter().segment('a '.repeat(2 ** 16))].length", RunOutcome::kThrew, L""},
      {L"Array.from(new Intl.Segmenter().segment('a '.repeat(2 ** 16))).length", RunOutcome::kThrew, L""},
      {L"typeof Intl.Segmenter + typeof Intl.DateTimeFormat", RunOutcome::kCompleted, L"undefinedfunction"},
      {L"Array.from({ length: 1e8 }).length", RunOutcome::kStopped, L""},
      {L"try { Array.from({ length: 1e8 }, (v, i) => i).length } catch (e) { 'caught' }", RunOutcome::kStopped, L""},
      {L"util.printd('yyyy'.repeat(1 << 20), new Date(2027, 0, 2)).length", RunOutcome::kCompleted, L"4194304"},
      {L"typeof WebAssembly", RunOutcome::kCompleted, L"undefined"},
      {L"var memory = new WebAssembly.Memory({ initial: 1 }); for (;;) memory.grow(1024);", RunOutcome::kThrew, L""},
  };
  for (const auto& c : cases) {
    const ScriptResult result = context.RunScript(c.script);
    EXPECT_EQ(result.outcome, c.outcome) << c.script;
    EXPECT_EQ(result.text, c.text) << c.script;
    EXPECT_EQ(context.RunScript(L"[1, 2, 3].map(n => n * 2).join()").text, L"2,4,6") << "after " << c.script;
  }
  DocumentScriptContext next(host);
  EXPECT_EQ(next.RunScript(L"6 * 7").text, L"42");
}

// The fill that works in steps and the split that looks at the part count answer as V8's own.
TEST(DocumentScriptContextTest, GuardedBuiltinsAnswerAsTheEnginesOwn) {
  EngineScope engine;
  FakeHost host;
  DocumentScriptContext context(host);
  ScriptTest::ExpectAll(
      context,
      {
          {L"[1, 2, 3, 4, 5].fill(0, -2).join()", L"1,2,3,0,0"},
          {L"[1, 2, 3, 4, 5].fill(9, 1, { valueOf: () => 3 }).join()", L"1,9,9,4,5"},
          {L"[1, 2, 3].fill(7, 5).join() + '/' + [1, 2, 3].fill(7, NaN, -1).join()", L"1,2,3/7,7,3"},
          {L"var a = new Array(200000).fill(1, 10, 199990); [a.length, a.indexOf(1), a.lastIndexOf(1), 10 in a].join()",
           L"200000,10,199989,true"},
          {L"Array.prototype.fill.call({ length: 3 }, 4)[2]", L"4"},
          {L"var a = Array.from({ length: 70000, 5: 'x' }, (v, i) => v || i); [a.length, a[5], a[69999], "
           L"Array.from.length]"
           L".join() + Array.from('ab').join() + Array.from({ length: 2, 0: 1 }).join()",
           L"70000,x,69999,1a,b1,"},
          {L"Array.prototype.fill.length + '/' + String.prototype.split.length", L"1/2"},
          {L"'a,b,c'.split(',', 2).join('|') + '/' + 'abc'.split('').length", L"a|b/3"},
          // Longer than any array, but one part.
          {L"var long = 'x'.repeat(2 ** 27); long.split('y').length + '/' + long.split(/y/).length", L"1/1"},
          {L"[RegExp.prototype[Symbol.replace], RegExp.prototype[Symbol.match], RegExp.prototype[Symbol.matchAll], "
           L"RegExp.prototype[Symbol.split], String.prototype.replaceAll].map(f => f.name + f.length).join()",
           L"[Symbol.replace]2,[Symbol.match]1,[Symbol.matchAll]1,[Symbol.split]2,replaceAll2"},
          {L"'a1b22'.replace(/(\\d)+/g, '<$1>') + 'aXbx'.replace(/x/gi, (m, at) => at)", L"a<1>b<2>a1b3"},
          {L"'a1b2'.match(/\\d/g).join() + '/' + [...'a1b2'.matchAll(/(\\d)/g)].map(m => m[1] + '@' + m.index).join()",
           L"1,2/1@1,2@3"},
          {L"'a, b,c'.split(/\\s*,\\s*/).join('|') + '/' + 'aaa'.replaceAll('a', '$&$&') + '/' + 'abc'.replaceAll('', "
           L"'-')",
           L"a|b|c/aaaaaa/-a-b-c-"},
          {L"var r = /a/y; r.lastIndex = 1; 'aab'.replace(r, 'x') + r.lastIndex", L"axb2"},
          {L"class R extends RegExp { exec() { return null; } } 'abc'.replace(new R('b', 'g'), 'x') + 'abc'.match(new "
           L"R('b', 'g'))",
           L"abcnull"},
          {L"var e = []; try { RegExp.prototype[Symbol.match].call('a', 'a') } catch (x) { e.push(x.name) } "
           L"try { 'a'.replaceAll(/a/, 'b') } catch (x) { e.push(x.name) } e.join()",
           L"TypeError,TypeError"},
      });
}

// Host calls take what the program can use: a name longer than every field's is not read, and a
// conversion that loops or grows past the caps ends the script within its budget.
TEST(DocumentScriptContextTest, HostCallsBoundWhatTheyTakeAndKeepToTheBudget) {
  EngineScope engine({std::chrono::milliseconds(200)});
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  const struct {
    const wchar_t* script;
    RunOutcome outcome;
    const wchar_t* text;
  } cases[] = {
      {L"typeof this.getField('a'.repeat(1 << 27)).value", RunOutcome::kCompleted, L"undefined"},
      {L"typeof getField({ toString: () => 'a'.repeat(1 << 27) }).value", RunOutcome::kCompleted, L"undefined"},
      // The longest name of the form is still found.
      {L"getField('a.b').value", RunOutcome::kCompleted, L"bee"},
      {L"getField({ toString() { for (;;) {} } })", RunOutcome::kStopped, L""},
      {L"getField(new Proxy({}, { get() { for (;;) {} } }))", RunOutcome::kStopped, L""},
      {L"util.printf('%s', new Proxy({}, { get: () => () => 'x'.repeat(2 ** 28) }))", RunOutcome::kStopped, L""},
      {L"util.printf('%s'.repeat(1000), ...new Array(1000).fill('x'.repeat(1 << 20)))", RunOutcome::kStopped, L""},
      {L"resetForm(new Array(2 ** 32 - 1)); 'reset'", RunOutcome::kStopped, L""},
      // A completion value whose conversion loops.
      {L"({ toString() { for (;;) {} } })", RunOutcome::kStopped, L""},
  };
  for (const auto& c : cases) {
    const ScriptResult result = context.RunScript(c.script);
    EXPECT_EQ(result.outcome, c.outcome) << c.script;
    EXPECT_EQ(result.text, c.text) << c.script;
    EXPECT_EQ(context.RunScript(L"getField('txt').value").text, L"hello") << "after " << c.script;
  }
  DocumentScriptContext next(*host);
  EXPECT_EQ(next.RunScript(L"getField('a.b').value").text, L"bee");
}

TEST(DocumentScriptContextTest, AContextOutlivingTheEngineAnswersAsStopped) {
  FakeHost host;
  std::unique_ptr<DocumentScriptContext> context;
  {
    EngineScope engine;
    context = std::make_unique<DocumentScriptContext>(host);
    EXPECT_EQ(context->RunScript(L"var x = 1; x").text, L"1");
  }
  EXPECT_EQ(context->RunScript(L"x").outcome, RunOutcome::kStopped);
  EngineScope again;
  EXPECT_EQ(context->RunScript(L"x").outcome, RunOutcome::kStopped);
}

}  // namespace
}  // namespace document_script_context_test
}  // namespace JavaScript
