// The one source of the targets that make the shared precompiled headers (cmake/KeloTargets.cmake):
// the headers are compiled for it, it adds nothing of its own.
