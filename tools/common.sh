# Shared set-up of ./test and ./run: packages, builds, and a Wine session with
# a virtual display. Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
export PATH=/usr/lib/wine:$PATH

# Debian 12's package names; the fuzzer runtime is added to match the clang
# that is installed. The exe is 32-bit, as the terminal is: Wine runs it with
# its 32-bit loader (wine32, of the i386 architecture), in 64-bit prefixes
# beside wine64.
# The 64-bit MinGW compiler builds nothing of ours: the MQL4 check uses it to
# compare the expert's DLL imports with Windows' own 32-bit declarations, and
# skips that stage without it.
PACKAGES=(cmake ninja-build g++ clang clang-format googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 wine32:i386 xvfb fonts-wine xdotool imagemagick
  xauth zip unzip)

missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
  done
}

install_packages() {
  local as=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "installing $* needs root or sudo"; return 1; }
    as=(sudo)
  fi
  echo "installing: $*"
  "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null &&
    "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

# wine32 is of the i386 architecture, which apt knows of only once added.
ensure_i386() {
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  local as=()
  [ "$(id -u)" -eq 0 ] || as=(sudo)
  echo "adding the i386 architecture for wine32"
  "${as[@]}" dpkg --add-architecture i386
}

ensure_packages() {
  local distro missing major
  distro=$(. /etc/os-release 2>/dev/null && echo "$ID $VERSION_ID")
  [ "$distro" = "debian 12" ] || echo "note: these package names are Debian 12's; this system is ${distro:-unknown}"
  missing=$(missing_packages "${PACKAGES[@]}")
  if [ -n "$missing" ]; then ensure_i386 || return 1; fi
  if [ -n "$missing" ]; then install_packages $missing || return 1; fi
  major=$(clang --version 2>/dev/null | sed -nE 's/.*clang version ([0-9]+).*/\1/p' | head -1)
  [ -n "$major" ] || { echo "clang is not installed"; return 1; }
  missing=$(missing_packages "libclang-rt-$major-dev")
  if [ -n "$missing" ]; then install_packages $missing || return 1; fi
}

# logged NAME COMMAND...: runs a build quietly into build/NAME-build.log; on
# failure names the log and shows its last lines.
logged() {
  local name=$1 log=$BUILD/$1-build.log
  shift
  mkdir -p "$BUILD"
  if "$@" >"$log" 2>&1; then return 0; fi
  echo "$name build failed; the last lines of $log:"
  tail -n 40 "$log"
  return 1
}

build_host() {
  logged host eval 'cmake -S "$ROOT" -B "$BUILD/host" -G Ninja -DCMAKE_BUILD_TYPE=Debug && cmake --build "$BUILD/host"'
}

# build_windows [DIR]: the shipped build, 32-bit, in build/windows or DIR.
build_windows() {
  local dir=${1:-$BUILD/windows}
  # A folder configured for the 64-bit toolchain before keeps it in its
  # cache: start it anew.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q 'mingw-w64-i686.cmake' "$dir/CMakeCache.txt"; then rm -rf "$dir"; fi
  logged windows eval 'cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-i686.cmake" && cmake --build "$dir"'
}

# A Wine prefix of our own, made anew, a display of our own, and a persistent
# wineserver so that Wine's background services don't hold CTest's pipes.
# wine_session_start NAME [win64|win32]: a 64-bit prefix unless told. `wine`
# is Wine's 32-bit loader: it runs our 32-bit programs in either kind and
# hands 64-bit ones (a win64 prefix's own tools) to wine64.
wine_session_start() {
  local name=$1
  export WINEPREFIX=$BUILD/wine-$name WINEDEBUG=-all WINEARCH=${2:-win64} WINEDLLOVERRIDES="mscoree,mshtml="
  rm -rf "$WINEPREFIX"
  # Several sessions may run side by side: take the first display whose
  # server really starts, among a bounded few.
  local display
  for display in $(seq 90 139) none; do
    [ "$display" = none ] && { echo "no virtual display could be started on :90 to :139"; return 1; }
    [ -e /tmp/.X$display-lock ] || [ -e /tmp/.X11-unix/X$display ] && continue
    Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.1; done
    kill -0 "$XVFB_PID" 2>/dev/null && [ -e /tmp/.X11-unix/X$display ] && break
    kill "$XVFB_PID" 2>/dev/null
  done
  export DISPLAY=:$display
  wine wineboot -i >/dev/null 2>&1 </dev/null
  wine_settings
  wineserver -w
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

# A virtual desktop behaves most like Windows: frames drawn, activation raises.
wine_settings() {
  local reg=(wine reg add)
  "${reg[@]}" 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
  "${reg[@]}" 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f
} >/dev/null 2>&1 </dev/null

wine_session_stop() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait "${XVFB_PID:-}" 2>/dev/null
  XVFB_PID=
}
