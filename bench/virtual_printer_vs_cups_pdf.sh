#!/usr/bin/env bash
# Time from lp to the finished PDF, through our virtual printer beside cups-pdf on one print server
# of the script's own.
#
#   bench/virtual_printer_vs_cups_pdf.sh [-n RUNS] [-x] BUILD [FILE.ps|FILE.pdf...]
#
# Run as root (cupsd runs both backends as root, as on an installed system). Starts cupsd in the
# foreground with a configuration in a temporary folder and two queues:
#   ours      Kelo_PDF_5: BUILD's backend (kelo-pdf) and queue description, its spool folder in the
#             temporary folder; the user's conversion service (kelo-pdf-5-recaster) and the server
#             engine (kelo-pdf-5-servitor, beside the workspace program that re-saves each PDF)
#             started by a session bus of their own. There is no display, so each print is saved
#             into ~/Documents/Kelo PDF 5 Files without a dialog, as the print tests have it (and
#             the workspace program cannot re-save it). With -x the session has a virtual X server
#             (Xvfb): each print's save dialog is answered with Return as soon as it is there (as
#             scripts/check-package answers it) and the workspace program re-saves the PDF;
#   cups-pdf  CUPS_PDF_Bench: cups-pdf's backend and description, writing into the temporary
#             folder (its configuration is a file /etc/cups/cups-pdf-<name>.conf for the run, named
#             by the queue's device and removed at the end).
# Then for each file, after one print per queue that is not counted, runs RUNS prints per queue
# (5 by default), alternating them so both see the same machine load. Each is timed from the start
# of lp until the PDF is finished in its output folder: its writer is done (ours: the job's spool
# file is gone, which happens after the re-save; cups-pdf: lpstat lists the job as completed),
# pdfinfo reads it without a complaint and its size and time stay as they were at the poll before.
# The time is that of the poll that first saw the file as it stays. Prints the medians of that time
# and of the PDF's size, with its page count. Without FILEs it writes and runs the three inputs of
# the comparison: a 3-page PostScript file, a 200-page and a 1-page PDF (bench/make_book.py).
# Builds nothing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

runs=5
display_road=false
while [[ "${1:-}" == -* ]]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    -x) display_road=true; shift ;;
    *) break ;;
  esac
done
if [[ $# -lt 1 ]]; then
  echo "usage: $0 [-n RUNS] [-x] BUILD [FILE.ps|FILE.pdf...]" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
shift
[[ "$(id -u)" == 0 ]] || { echo "$0: runs as root (cupsd runs the printers' backends as root)" >&2; exit 2; }
PATH="$PATH:/usr/sbin"
require_tools cupsd lpadmin lp lpstat pdfinfo dbus-daemon dbus-send gs
if $display_road; then require_tools Xvfb xdotool; fi
cups_pdf=/usr/lib/cups/backend/cups-pdf
cups_pdf_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[[ -x "$cups_pdf" && -f "$cups_pdf_ppd" ]] ||
  { echo "$0: cups-pdf is not installed (printer-driver-cups-pdf, scripts/setup-deps)" >&2; exit 2; }
backend="$build/services/recaster/kelo-pdf"
ppd="$build/services/recaster/kelo-pdf-5.ppd"
recaster="$build/services/recaster/kelo-pdf-5-recaster"
servitor="$build/services/servitor/kelo-pdf-5-servitor"
workspace="$build/main/kelo-pdf-5"
for program in "$backend" "$recaster" "$servitor" "$workspace"; do
  [[ -x "$program" ]] || { echo "$0: $program is not built" >&2; exit 2; }
done
[[ -f "$ppd" ]] || { echo "$0: $ppd is not there (configure BUILD)" >&2; exit 2; }

# A short folder: the server's and the bus's socket paths must fit a socket address.
work="$(mktemp -d /tmp/kelo-vp-bench-XXXXXX)"
# The print server's filters run as lp and read below it.
chmod 0755 "$work"
name="kelobench$$"
cups_pdf_conf="/etc/cups/cups-pdf-$name.conf"
daemon=""
bus=""
xserver=""
cleanup() {
  local pid
  if [[ -s "$work/bus/started" ]]; then
    while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$work/bus/started"
  fi
  for pid in $bus $daemon $xserver; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -f "$cups_pdf_conf"
  rm -rf "$work"
}
trap cleanup EXIT

for sub in spool state cache tmp log bin bin/backend home home/.config run store bus bus/services engine \
  kelo-spool cups-pdf-out cups-pdf-spool cups-pdf-anon cups-pdf-log inputs; do
  mkdir -p "$work/$sub"
done
chmod 0700 "$work/run"
# The filters run as lp and write their scratch files there.
chown root:lp "$work/tmp"
chmod 1770 "$work/tmp"
chmod 0711 "$work/kelo-spool"
for helper in daemon notifier filter; do
  [[ -e "/usr/lib/cups/$helper" ]] && ln -s "/usr/lib/cups/$helper" "$work/bin/$helper"
done
# Copies: cupsd runs a backend as root only when the file itself is 0700.
install -m 0700 "$backend" "$work/bin/backend/kelo-pdf"
install -m 0700 "$cups_pdf" "$work/bin/backend/cups-pdf"
private_cupsd_conf "$work" >"$work/cupsd.conf"
cat >"$work/cups-files.conf" <<EOF
ServerRoot $work
RequestRoot $work/spool
StateDir $work/state
CacheDir $work/cache
TempDir $work/tmp
ServerBin $work/bin
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
User lp
Group lp
SystemGroup root
SetEnv KELO_PDF_SPOOL $work/kelo-spool
EOF
# cups-pdf reads /etc/cups/cups-pdf-NAME.conf for a device cups-pdf:/NAME.
cat >"$cups_pdf_conf" <<EOF
Out $work/cups-pdf-out
Spool $work/cups-pdf-spool
AnonDirName $work/cups-pdf-anon
Log $work/cups-pdf-log
EOF

cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
daemon=$!
export CUPS_SERVER="$work/cups.sock" CUPS_SERVERROOT="$work"
for ((i = 0; i < 1000; i++)); do
  lpstat -r >/dev/null 2>&1 && break
  kill -0 "$daemon" 2>/dev/null || { echo "$0: cupsd ended at start" >&2; cat "$work/log/"* >&2; exit 1; }
  sleep 0.02
done
ours=Kelo_PDF_5
peer=CUPS_PDF_Bench
# lpadmin warns of every queue given a printer description (-P) as deprecated: kept in the log.
lpadmin -p "$ours" -E -v kelo-pdf:/ -D "Kelo PDF 5" -P "$ppd" 2>>"$work/log/lpadmin" ||
  { cat "$work/log/lpadmin" >&2; exit 1; }
lpadmin -p "$peer" -E -v "cups-pdf:/$name" -D "cups-pdf" -P "$cups_pdf_ppd" 2>>"$work/log/lpadmin" ||
  { cat "$work/log/lpadmin" >&2; exit 1; }

# The user's session: its own bus that starts the conversion service and the server engine on
# demand, no display. The engine runs from a folder with the workspace program beside it, as
# installed; the launcher notes each service's process id, and keeps it running as systemd would.
cp "$servitor" "$work/engine/kelo-pdf-5-servitor"
ln -s "$workspace" "$work/engine/kelo-pdf-5"
service_file() {
  cat >"$work/bus/services/$1.service" <<EOF
[D-BUS Service]
Name=$1
Exec=/bin/sh -c 'echo \$\$ >>$work/bus/started && exec /usr/bin/env INVOCATION_ID=kelo-bench $2'
EOF
}
service_file org.kelo.Pdf5.Recaster "$recaster"
service_file org.kelo.Pdf5.Servitor "$work/engine/kelo-pdf-5-servitor"
cat >"$work/bus/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:path=$work/bus/socket</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/bus/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
display=""
if $display_road; then
  exec 3>"$work/display"
  Xvfb -displayfd 3 -ac -nolisten tcp -screen 0 1280x1024x24 >"$work/log/xvfb.out" 2>&1 &
  xserver=$!
  exec 3>&-
  for ((i = 0; i < 500; i++)); do
    [[ -s "$work/display" ]] && break
    sleep 0.02
  done
  [[ -s "$work/display" ]] || { echo "$0: Xvfb did not start" >&2; cat "$work/log/xvfb.out" >&2; exit 1; }
  display=":$(head -1 "$work/display")"
fi
exec 3>"$work/bus/address"
env -i DISPLAY="$display" PATH="$PATH" HOME="$work/home" USER=root LOGNAME=root LANG=C.UTF-8 \
  XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" KELO_PDF_HOME="$work/store" \
  KELO_PDF_SPOOL="$work/kelo-spool" CUPS_SERVER="$CUPS_SERVER" CUPS_SERVERROOT="$CUPS_SERVERROOT" \
  OMP_THREAD_LIMIT=1 dbus-daemon --config-file="$work/bus/bus.conf" --nofork --print-address=3 \
  >"$work/log/bus.out" 2>&1 &
bus=$!
exec 3>&-
for ((i = 0; i < 500; i++)); do
  [[ -s "$work/bus/address" ]] && break
  sleep 0.02
done
[[ -s "$work/bus/address" ]] || { echo "$0: the session bus did not start" >&2; cat "$work/log/bus.out" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS="$(head -1 "$work/bus/address")"
export DBUS_SESSION_BUS_ADDRESS
# The session starts the conversion service; its user has printed nothing yet.
dbus-send --session --print-reply --reply-timeout=30000 --dest=org.kelo.Pdf5.Recaster / \
  org.freedesktop.DBus.Peer.Ping >/dev/null ||
  { echo "$0: the conversion service did not start" >&2; cat "$work/log/bus.out" >&2; exit 1; }

ours_out="$work/home/Documents/Kelo PDF 5 Files"
port="$work/kelo-spool/kelo-pdf-5/root"

# The job id in lp's "request id is QUEUE-N (1 file(s))".
job_of() { sed -n "s/^request id is $2-\([0-9]*\) .*/\1/p" "$1"; }
# Whether the writer of job $2 of queue $1 is done.
writer_done() {
  if [[ "$1" == "$ours" ]]; then
    ! compgen -G "$port/$2.*" >/dev/null
  else
    lpstat -W completed -o "$1" | grep -q "^$1-$2 "
  fi
}
seconds() { echo "${EPOCHREALTIME/,/.}"; }
dialog="Set output file name for Kelo PDF 5"
# With a display: answers the save dialog with its proposal (Return in its name box, which has
# the focus), again when it is still open a few seconds later.
answered=0
answer_dialog() {
  local window
  window="$(DISPLAY="$display" xdotool search --name "^$dialog\$" 2>/dev/null | head -1 || true)"
  [[ -n "$window" ]] && ((SECONDS - answered > 3)) || return 0
  DISPLAY="$display" xdotool windowfocus --sync "$window" key Return >/dev/null 2>&1 || true
  answered=$SECONDS
}

# Prints FILE titled TITLE to QUEUE, whose PDFs go to OUT; prints "SECONDS BYTES PAGES".
measure() {
  local queue="$1" out="$2" file="$3" title="$4"
  local begin job pdf="" state="" last="" seen="" readable=false limit
  answered=0
  rm -f "$out"/*.pdf
  begin=$(seconds)
  lp -d "$queue" -t "$title" "$file" >"$work/said" 2>"$work/err" ||
    { echo "$0: lp -d $queue $file failed: $(cat "$work/err")" >&2; exit 1; }
  job=$(job_of "$work/said" "$queue")
  [[ -n "$job" ]] || { echo "$0: lp gave no job id: $(cat "$work/said")" >&2; exit 1; }
  limit=$(($(date +%s) + 120))
  for (( ; ; )); do
    (($(date +%s) < limit)) ||
      { echo "$0: job $job of $queue gave no finished PDF in $out" >&2; ls -la "$out" "$port" >&2 || true
        cat "$work/log/error_log" "$work/log/bus.out" >&2 || true; exit 1; }
    [[ -n "$pdf" ]] || pdf="$(compgen -G "$out/*.pdf" | head -1 || true)"
    if $display_road && [[ "$queue" == "$ours" && -z "$pdf" ]]; then answer_dialog; fi
    if [[ -n "$pdf" ]]; then
      state="$(stat -c '%s %.9Y' "$pdf" 2>/dev/null || true)"
      # A file that went again was not the PDF (a temporary one).
      [[ -n "$state" ]] || pdf=""
      if [[ "$state" != "$last" ]]; then
        last="$state"
        seen=$(seconds)
        readable=false
      elif [[ -n "$state" ]] && writer_done "$queue" "$job"; then
        if ! $readable && pdfinfo "$pdf" >"$work/info" 2>"$work/info-err" && [[ ! -s "$work/info-err" ]]; then
          readable=true
        fi
        # Unchanged across the pdfinfo run too.
        $readable && [[ "$(stat -c '%s %.9Y' "$pdf")" == "$last" ]] && break
      fi
    fi
    sleep 0.01
  done
  echo "$(echo "$seen - $begin" | bc -l) ${last%% *} $(awk '/^Pages:/ { print $2 }' "$work/info")"
}

if [[ $# -eq 0 ]]; then
  {
    echo '%!PS-Adobe-3.0'
    echo '%%Pages: 3'
    echo '%%EndComments'
    for n in 1 2 3; do
      echo "%%Page: $n $n"
      echo "/Helvetica findfont 24 scalefont setfont 72 700 moveto (Page $n of the printed comparison) show showpage"
    done
    echo '%%EOF'
  } >"$work/inputs/three.ps"
  for pages in 200 1; do
    mkdir -p "$work/inputs/$pages"
    /usr/bin/python3 "$here/make_book.py" "$work/inputs/$pages" "$pages" >/dev/null
    mv "$work/inputs/$pages/book.pdf" "$work/inputs/book-$pages.pdf"
  done
  set -- "$work/inputs/three.ps" "$work/inputs/book-200.pdf" "$work/inputs/book-1.pdf"
fi

printf '%-24s %5s | %7s %10s %5s | %10s %10s %5s\n' file pages 'ours s' 'ours bytes' pages 'cups-pdf s' \
  'bytes' pages
for file in "$@"; do
  [[ -f "$file" ]] || { echo "$0: no file $file" >&2; exit 2; }
  case "$file" in
    *.pdf) pages=$(pdfinfo "$file" | awk '/^Pages:/ { print $2 }') ;;
    *) pages=$(sed -n 's/^%%Pages: *\([0-9]*\).*/\1/p' "$file" | head -1) ;;
  esac
  title="$(basename "${file%.*}")"
  measure "$ours" "$ours_out" "$file" "$title" >/dev/null
  measure "$peer" "$work/cups-pdf-out" "$file" "$title" >/dev/null
  : >"$work/ours"
  : >"$work/peer"
  for ((i = 0; i < runs; i++)); do
    measure "$ours" "$ours_out" "$file" "$title" >>"$work/ours"
    measure "$peer" "$work/cups-pdf-out" "$file" "$title" >>"$work/peer"
  done
  row=()
  for tool in ours peer; do
    for column in 1 2 3; do row+=("$(cut -d' ' -f$column "$work/$tool" | median)"); done
  done
  printf '%-24s %5s | %7.2f %10s %5s | %10.2f %10s %5s\n' "$(basename "$file")" "${pages:-?}" "${row[@]}"
done
