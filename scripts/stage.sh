# Sourced by the build and test scripts: `stage NAME COMMAND...` runs the command and prints how long
# it took, so that a run's log shows where its time went.
stage() {
  local name="$1" start=$SECONDS status=0
  shift
  "$@" || status=$?
  printf 'stage %s: %d s%s\n' "$name" $((SECONDS - start)) "$( ((status)) && printf ' (failed, exit %d)' $status)"
  return $status
}
