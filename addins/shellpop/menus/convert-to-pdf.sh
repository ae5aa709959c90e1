#!/bin/sh
# Nautilus's script "Convert to PDF": the selected files, as Nautilus names them, go on unchanged.
exec kelo-pdf-5-shellpop --convert -- "$@"
