#!/bin/sh
# Nautilus's script "Convert to PDF and Email": the selected files, as Nautilus names them, go on
# unchanged.
exec kelo-pdf-5-shellpop --convert-and-mail -- "$@"
