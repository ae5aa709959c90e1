#!/usr/bin/env bash
# V8 through Debian's libnode108 and libnode-dev, unpacked (not installed: they conflict with the
# machines' Node.js) into one fixed folder that CMake takes as KELO_LIBNODE_ROOT. Does nothing when
# the folder is already complete; otherwise downloads the two packages of one version, unpacks them
# beside the folder and renames the result into place, so a failed run leaves no half-filled folder.
set -euo pipefail
root="${KELO_LIBNODE_ROOT:-/opt/kelo/libnode108}"
library="$root/usr/lib/x86_64-linux-gnu/libnode.so.108"
header="$root/usr/include/node/v8.h"
[[ -f "$root/.version" && -f "$library" && -f "$header" ]] && exit 0

sudo_cmd=()
if [[ "$(id -u)" != 0 ]]; then
  command -v sudo >/dev/null || { echo "libnode: run as root (or install sudo)" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
# A machine whose package lists were never fetched (or were cleaned) knows no candidate yet.
version="$(apt-cache policy libnode108 2>/dev/null | sed -n 's/^ *Candidate: *//p')"
if [[ -z "$version" || "$version" == "(none)" ]]; then
  "${sudo_cmd[@]}" apt-get update
  version="$(apt-cache policy libnode108 | sed -n 's/^ *Candidate: *//p')"
fi
[[ -n "$version" && "$version" != "(none)" ]] || { echo "libnode: no libnode108 package known to apt" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# apt downloads as its own user when it can: that user writes here.
if [[ "$(id -u)" == 0 ]] && id _apt >/dev/null 2>&1; then chown _apt "$work"; else chmod 755 "$work"; fi
echo "libnode: fetching libnode108 and libnode-dev $version into $root"
(cd "$work" && apt-get download -q "libnode108=$version" "libnode-dev=$version")
parent="$(dirname "$root")"
"${sudo_cmd[@]}" mkdir -p "$parent"
staged="$("${sudo_cmd[@]}" mktemp -d "$parent/.libnode.XXXXXX")"
for deb in "$work"/*.deb; do
  "${sudo_cmd[@]}" dpkg-deb -x "$deb" "$staged"
done
printf '%s\n' "$version" | "${sudo_cmd[@]}" tee "$staged/.version" >/dev/null
"${sudo_cmd[@]}" chmod 755 "$staged"
if [[ ! -f "$staged/usr/lib/x86_64-linux-gnu/libnode.so.108" || ! -f "$staged/usr/include/node/v8.h" ]]; then
  "${sudo_cmd[@]}" rm -rf "$staged"
  echo "libnode: the packages did not hold libnode.so.108 and v8.h" >&2
  exit 1
fi
# An incomplete folder from an older run goes first; a run beside this one may have finished first.
[[ -e "$root" && ! -f "$root/.version" ]] && "${sudo_cmd[@]}" rm -rf "$root"
if ! "${sudo_cmd[@]}" mv -T "$staged" "$root" 2>/dev/null; then
  "${sudo_cmd[@]}" rm -rf "$staged"
  [[ -f "$root/.version" ]] || { echo "libnode: could not move the unpacked packages to $root" >&2; exit 1; }
fi
