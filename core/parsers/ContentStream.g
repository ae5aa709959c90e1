// Page content: operands followed by an operator keyword. Token kinds and lexer rules follow the
// content syntax; the operator alternatives are left-factored (operands are collected on a stack
// in ContentParseState and each keyword checks and converts them), so no alternative needs a
// syntactic predicate. Actions read token positions, never token text.
grammar ContentStream;

options {
  language = C;
}

@lexer::includes {
#include "core/parsers/content_lexing.h"
}

@lexer::context {
  Core::ContentDiagnostics* diagnostics;
}

@parser::includes {
#include "core/parsers/content_parse_state.h"
}

@parser::postinclude {
#define STATE (ctx->state)
}

@parser::context {
  Core::ContentParseState* state;
}

@parser::members {
// The number of entries of the token name table (the hand-written lexer reads its keywords there).
std::size_t ContentStreamTokenNameCount() {
  return sizeof(ContentStreamParserTokenNames) / sizeof(ContentStreamParserTokenNames[0]);
}
}

// The operator keywords, in the order of their token codes.
operation
  : 'w' { STATE->Dispatch(Core::ContentOperator::SetLineWidth); }
  | 'J' { STATE->Dispatch(Core::ContentOperator::SetLineCap); }
  | 'j' { STATE->Dispatch(Core::ContentOperator::SetLineJoin); }
  | 'M' { STATE->Dispatch(Core::ContentOperator::SetMiterLimit); }
  | 'd' { STATE->Dispatch(Core::ContentOperator::SetDash); }
  | 'ri' { STATE->Dispatch(Core::ContentOperator::SetRenderingIntent); }
  | 'i' { STATE->Dispatch(Core::ContentOperator::SetFlatness); }
  | 'gs' { STATE->Dispatch(Core::ContentOperator::SetExtGState); }
  | 'q' { STATE->Dispatch(Core::ContentOperator::SaveState); }
  | 'Q' { STATE->Dispatch(Core::ContentOperator::RestoreState); }
  | 'cm' { STATE->Dispatch(Core::ContentOperator::ConcatMatrix); }
  | 'Tc' { STATE->Dispatch(Core::ContentOperator::SetCharSpacing); }
  | 'Tw' { STATE->Dispatch(Core::ContentOperator::SetWordSpacing); }
  | 'Tz' { STATE->Dispatch(Core::ContentOperator::SetHorizontalScaling); }
  | 'TL' { STATE->Dispatch(Core::ContentOperator::SetLeading); }
  | 'Tf' { STATE->Dispatch(Core::ContentOperator::SetFont); }
  | 'Tr' { STATE->Dispatch(Core::ContentOperator::SetTextRenderMode); }
  | 'Ts' { STATE->Dispatch(Core::ContentOperator::SetTextRise); }
  | 'CS' { STATE->Dispatch(Core::ContentOperator::SetStrokeColorSpace); }
  | 'cs' { STATE->Dispatch(Core::ContentOperator::SetFillColorSpace); }
  | 'SC' { STATE->Dispatch(Core::ContentOperator::SetStrokeColor); }
  | 'SCN' { STATE->Dispatch(Core::ContentOperator::SetStrokeColorN); }
  | 'sc' { STATE->Dispatch(Core::ContentOperator::SetFillColor); }
  | 'scn' { STATE->Dispatch(Core::ContentOperator::SetFillColorN); }
  | 'G' { STATE->Dispatch(Core::ContentOperator::SetStrokeGray); }
  | 'g' { STATE->Dispatch(Core::ContentOperator::SetFillGray); }
  | 'RG' { STATE->Dispatch(Core::ContentOperator::SetStrokeRGB); }
  | 'rg' { STATE->Dispatch(Core::ContentOperator::SetFillRGB); }
  | 'K' { STATE->Dispatch(Core::ContentOperator::SetStrokeCMYK); }
  | 'k' { STATE->Dispatch(Core::ContentOperator::SetFillCMYK); }
  | 'm' { STATE->Dispatch(Core::ContentOperator::MoveTo); }
  | 'l' { STATE->Dispatch(Core::ContentOperator::LineTo); }
  | 'c' { STATE->Dispatch(Core::ContentOperator::CurveTo); }
  | 'v' { STATE->Dispatch(Core::ContentOperator::CurveToV); }
  | 'y' { STATE->Dispatch(Core::ContentOperator::CurveToY); }
  | 're' { STATE->Dispatch(Core::ContentOperator::AppendRectangle); }
  | 'h' { STATE->Dispatch(Core::ContentOperator::ClosePath); }
  | 'S' { STATE->Dispatch(Core::ContentOperator::StrokePath); }
  | 's' { STATE->Dispatch(Core::ContentOperator::CloseStrokePath); }
  | 'f' { STATE->Dispatch(Core::ContentOperator::FillPath); }
  | 'F' { STATE->Dispatch(Core::ContentOperator::FillPathObsolete); }
  | 'f*' { STATE->Dispatch(Core::ContentOperator::FillPathEvenOdd); }
  | 'B' { STATE->Dispatch(Core::ContentOperator::FillStrokePath); }
  | 'B*' { STATE->Dispatch(Core::ContentOperator::FillStrokePathEvenOdd); }
  | 'b' { STATE->Dispatch(Core::ContentOperator::CloseFillStrokePath); }
  | 'b*' { STATE->Dispatch(Core::ContentOperator::CloseFillStrokePathEvenOdd); }
  | 'n' { STATE->Dispatch(Core::ContentOperator::EndPath); }
  | 'W' { STATE->Dispatch(Core::ContentOperator::ClipNonZero); }
  | 'W*' { STATE->Dispatch(Core::ContentOperator::ClipEvenOdd); }
  | 'BT' { STATE->Dispatch(Core::ContentOperator::BeginText); }
  | 'ET' { STATE->Dispatch(Core::ContentOperator::EndText); }
  | 'Td' { STATE->Dispatch(Core::ContentOperator::MoveTextPosition); }
  | 'TD' { STATE->Dispatch(Core::ContentOperator::MoveTextPositionSetLeading); }
  | 'Tm' { STATE->Dispatch(Core::ContentOperator::SetTextMatrix); }
  | 'T*' { STATE->Dispatch(Core::ContentOperator::NextLine); }
  | 'Tj' { STATE->Dispatch(Core::ContentOperator::ShowText); }
  | QUOTE { STATE->Dispatch(Core::ContentOperator::NextLineShowText); }
  | '"' { STATE->Dispatch(Core::ContentOperator::SetSpacingNextLineShowText); }
  | 'TJ' { STATE->Dispatch(Core::ContentOperator::ShowTextArray); }
  | 'd0' { STATE->Dispatch(Core::ContentOperator::SetGlyphWidth); }
  | 'd1' { STATE->Dispatch(Core::ContentOperator::SetGlyphWidthAndBounds); }
  | 'sh' { STATE->Dispatch(Core::ContentOperator::PaintShading); }
  | 'BI' { STATE->BeginInlineImage(); }
      ( k=NAME v=object { STATE->AddInlineImageEntry(k, v); } )*
      d=INLINEDATA 'EI' { STATE->PaintInlineImage(d); }
  | 'Do' { STATE->Dispatch(Core::ContentOperator::PaintXObject); }
  | 'MP' { STATE->Dispatch(Core::ContentOperator::MarkPoint); }
  | 'DP' { STATE->Dispatch(Core::ContentOperator::MarkPointWithProperties); }
  | 'BMC' { STATE->Dispatch(Core::ContentOperator::BeginMarkedContent); }
  | 'BDC' { STATE->Dispatch(Core::ContentOperator::BeginMarkedContentWithProperties); }
  | 'EMC' { STATE->Dispatch(Core::ContentOperator::EndMarkedContent); }
  | 'BX' { STATE->Dispatch(Core::ContentOperator::BeginCompatibility); }
  | 'EX' { STATE->Dispatch(Core::ContentOperator::EndCompatibility); }
  ;

// An operand inside an array, a dictionary or an inline image's entries.
object returns [Core::PDFObject* value]
@init { $value = NULL; }
  : t=INTEGER { $value = STATE->MakeInteger(t); }
  | t=REAL { $value = STATE->MakeReal(t); }
  | t=NAME { $value = STATE->MakeName(t); }
  | t=LITERAL { $value = STATE->MakeLiteral(t); }
  | t=HEXSTRING { $value = STATE->MakeHexString(t); }
  | c=compound { $value = c; }
  ;

// Objects that only appear as operands of arrays, dictionaries and a few operators. Containers
// deeper than the nesting limit are skipped whole.
compound returns [Core::PDFObject* value]
@init { $value = NULL; }
  : 'true' { $value = STATE->MakeBool(true); }
  | 'false' { $value = STATE->MakeBool(false); }
  | 'null' { $value = STATE->MakeNull(); }
  | { STATE->CanNest() }?=> a=array { $value = a; }
  | { STATE->CanNest() }?=> d=dictionary { $value = d; }
  | { !STATE->CanNest() }?=> ('[' | '<<') { STATE->SkipTooDeep(); }
  ;

array returns [Core::PDFObject* value]
@init { $value = NULL; }
  : '[' { $value = STATE->OpenArray(); }
    ( o=object { STATE->AddToArray($value, o); } )*
    ']' { STATE->CloseContainer(); }
  ;

dictionary returns [Core::PDFObject* value]
@init { $value = NULL; }
  : '<<' { $value = STATE->OpenDictionary(); }
    ( k=NAME v=object { STATE->AddToDictionary($value, k, v); } )*
    '>>' { STATE->CloseContainer(); }
  ;

// The whole content: every token either is an operand, ends an operation, or is reported and
// skipped, so a fault never ends the parse early.
content
  : ( operand | operation | stray )* EOF { STATE->Finish(); }
  ;

operand
@init { STATE->BeginOperand(); }
  : t=INTEGER { STATE->PushInteger(t); }
  | t=REAL { STATE->PushReal(t); }
  | t=NAME { STATE->PushName(t); }
  | t=LITERAL { STATE->PushString(t, Core::EPOT_Literal); }
  | t=HEXSTRING { STATE->PushString(t, Core::EPOT_HexString); }
  | c=compound { STATE->PushObject(c); }
  ;

stray
  : t=']' { STATE->Stray(t); }
  | t='>>' { STATE->Stray(t); }
  | t='EI' { STATE->Stray(t); }
  | t=INLINEDATA { STATE->Stray(t); }
  ;

// "ID" opens the image data; the data end where the scan finds "EI" (content_lexing.h).
INLINEDATA
  : 'ID'
    {
      const unsigned char* dataStart = NULL;
      const unsigned char* dataEnd = Core::ContentLexing::ScanInlineData(
          (const unsigned char*)INPUT->nextChar, (const unsigned char*)INPUT->data + INPUT->sizeBuf, &dataStart);
      SEEK((ANTLR3_MARKER)dataEnd);
      LEXSTATE->tokenStartCharIndex = (ANTLR3_MARKER)dataStart;
    }
  ;

INTEGER
  : ('+' | '-')? ( Digit+ ( '.' Digit* { $type = REAL; } )? | '.' Digit+ { $type = REAL; } )
  ;

// A number with a decimal point; matched by the INTEGER rule, which changes its type.
fragment REAL
  : '.' Digit+
  ;

// The token covers the name's bytes without the slash.
NAME
  : '/' { LEXSTATE->tokenStartCharIndex = GETCHARINDEX(); }
    ( '!' | '"' | '#' | '$' | '&' | '\'' | '*'..'.' | '0'..';' | '=' | '?'..'Z' | '\\' | '^'..'~' )*
  ;

// Nested parentheses are counted by a scanner rather than by recursion, which bounds the depth.
LITERAL
  : '('
    {
      const Core::ContentLexing::Scan scan = Core::ContentLexing::ScanLiteral(
          (const unsigned char*)INPUT->nextChar, (const unsigned char*)INPUT->data + INPUT->sizeBuf, ctx->diagnostics);
      SEEK((ANTLR3_MARKER)scan.end);
      if (!scan.ok) SKIP();
    }
  ;

HEXSTRING
  : '<' ( HexDigit | '\u0000' | '\t' | '\n' | '\f' | '\r' | ' ' )* '>'
  ;

fragment HexDigit
  : '0'..'9' | 'A'..'F' | 'a'..'f'
  ;

fragment EscapeSequence
  : '\\' ( '\n' | '\r' | ' ' | '(' | ')' | '[' | '\\' | ']' | 'b' | 'f' | 'n' | 'r' | 't' | OctalEscape )
  ;

fragment Digit
  : '0'..'9'
  ;

fragment OctalEscape
  : ('0'..'3') ('0'..'7') ('0'..'7') | ('0'..'7') ('0'..'7') | ('0'..'7')
  ;

// The single-quote operator (a named token, because the vocabulary file cannot spell it).
QUOTE
  : '\''
  ;

COMMENT
  : '%' ~('\n' | '\r')* { SKIP(); }
  ;

WHITESPACE
  : ( '\u0000' | '\t' | '\n' | '\f' | '\r' | ' ' )+ { SKIP(); }
  ;
