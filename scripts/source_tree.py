"""The source files of a tree, as the checks under scripts/ read them."""

import os


def source_files(root, suffixes):
    """The files below `root` whose names end in one of `suffixes`, as paths relative to it, sorted
    folder by folder. Build folders (named build* or holding a CMakeCache.txt) and hidden folders
    hold no sources of ours and stay out."""
    found = []
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        dirs[:] = sorted(
            d
            for d in dirs
            if not d.startswith(".")
            and not d.startswith("build")
            and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))
        )
        for name in sorted(files):
            if name.endswith(suffixes):
                found.append(os.path.normpath(os.path.join(rel_folder, name)))
    return found
