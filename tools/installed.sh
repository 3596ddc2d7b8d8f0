# The package as a trader installs it: installed_check KIND ZIP unpacks ZIP
# into a fresh folder and a fresh Wine prefix of KIND (win32 or win64), puts
# terminal-sim.exe beside the unpacked orderpanel.exe, and runs the real-press
# test from there. Sourced, not run.

# The packaged expert files are the ones terminal-sim.exe runs: the same names
# and bytes as the sources the build compiled it from, by the build's record.
packaged_expert_is_simulated() {
  local folder=$1 build=$BUILD/windows sources packaged source
  sources=$(ninja -C "$build" -t deps CMakeFiles/terminal-sim.dir/sim/terminal_sim_win32.cpp.obj |
    grep -E '/expert/[^/]+\.(mq4|mqh)$' | LC_ALL=C sort)
  packaged=$(cd "$folder/MQL4/Experts/OrderPanel" && ls | LC_ALL=C sort)
  if [ -z "$sources" ] || [ "$(xargs -n1 basename <<<"$sources" | LC_ALL=C sort)" != "$packaged" ]; then
    echo "the package's expert files ($(echo $packaged)) are not those the simulator was built from:" $sources
    return 1
  fi
  for source in $sources; do
    [ "$source" -nt "$build/terminal-sim.exe" ] && { echo "terminal-sim.exe is older than $source"; return 1; }
    cmp "$source" "$folder/MQL4/Experts/OrderPanel/$(basename "$source")" || return 1
  done
}

installed_check() (
  local kind=$1 zip=$2 place=$BUILD/installed-$1 folder status
  rm -rf "$place" && mkdir -p "$place" && unzip -q "$zip" -d "$place" || return 1
  folder=$place/$(basename "$zip" .zip)
  packaged_expert_is_simulated "$folder" || return 1
  cp "$BUILD/windows/terminal-sim.exe" "$BUILD/windows/windows_tests.exe" "$folder/"
  wine_session_start "installed-$kind" "$kind" || return 1
  "$ROOT/tools/wine_launch.sh" "$folder/windows_tests.exe" --gtest_filter='Installed.*' </dev/null >"$place/test.log" 2>&1
  status=$?
  wine_session_stop
  if [ "$status" -ne 0 ]; then
    echo "installed in a $kind prefix, the press failed; the last lines of $place/test.log:"
    tail -n 20 "$place/test.log"
  fi
  return "$status"
)
