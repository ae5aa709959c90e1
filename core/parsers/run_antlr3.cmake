# Runs the ANTLR 3 tool on one grammar (cmake -P, with ANTLR3_TOOL, OUTPUT_DIR and GRAMMAR set).
# The C target's templates, as Debian packages them with its StringTemplate, report a missing
# attribute ("warning(24): template error ... null.attributes") for every rule of every grammar;
# the generated code does not depend on it. Those lines are dropped; whatever else the tool says
# is shown, and a failed run fails the build with all of it.
execute_process(
  COMMAND ${ANTLR3_TOOL} -fo ${OUTPUT_DIR} ${GRAMMAR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "antlr3 failed (${status}):\n${out}")
endif()
string(REGEX REPLACE "warning\\(24\\):  template error: context \\[[^]\n]*\\] [0-9]+:[0-9]+ (no such property or can't access: null\\.[a-zA-Z]+|could not pass through undefined attribute [a-zA-Z]+)\n" "" rest "${out}")
string(STRIP "${rest}" rest)
if(rest)
  message(WARNING "antlr3: ${rest}")
endif()
