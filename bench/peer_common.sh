# What the peer comparisons share; sourced by bench/*_vs_*.sh, never run on its own.

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Ends the script with status 2 unless every TOOL is on the PATH.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
  done
}

# Points SANE_CONFIG_DIR at FOLDER/config, which names only SANE's test backend: one device whose
# document feeder gives ten colour pages of its colour pattern, with any further test.conf LINEs.
sane_test_feeder() {
  local config="$1/config"
  shift
  mkdir -p "$config"
  echo test >"$config/dll.conf"
  printf '%s\n' 'number_of_devices 1' 'scan-source "Automatic Document Feeder"' 'mode Color' \
    'test-picture "Color pattern"' "$@" >"$config/test.conf"
  export SANE_CONFIG_DIR="$config"
}

# Runs the command under GNU time with its output dropped; prints "SECONDS KIB". A failing command
# ends the script with its status and standard error. Uses the script's scratch folder $work.
measure() {
  local status=0
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "$0: failed ($status): $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/time"
}

# Prints the cupsd.conf of a print server of the script's own: it listens only on FOLDER/cups.sock,
# lets every local client do everything and keeps the history of finished jobs (lpstat lists them).
private_cupsd_conf() {
  cat <<EOF
Listen $1/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
}
