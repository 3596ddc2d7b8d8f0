# The trader's download: make_package BUILD_DIR OUT_DIR puts
# OUT_DIR/orderpanel-<version>.zip together from a Windows build and prints
# its path. The same commit gives the same bytes wherever it is built: fixed
# file times and modes, sorted entries, no extra fields. Sourced, not run.

# Every file gets this time: the zip's own clock has no earlier date.
PACKAGE_TIME=198001010000

# The version the build was configured with: the one CMake project version.
package_version() {
  sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)$/\1/p' "$1/CMakeCache.txt"
}

make_package() {
  local build=$1 out=$2 version stage name file
  version=$(package_version "$build")
  [ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt" >&2; return 1; }
  cmake -DVERSION="$version" -DEXPERT="$ROOT/expert/orderpanel_expert.mq4" \
    -P "$ROOT/cmake/check_expert_version.cmake" >&2 || return 1
  name=orderpanel-$version
  stage=$(mktemp -d)
  mkdir -p "$stage/$name/MQL4/Experts/OrderPanel" "$out"
  cp "$build/orderpanel.exe" "$stage/$name/"
  cp "$ROOT"/expert/*.mq4 "$ROOT"/expert/*.mqh "$stage/$name/MQL4/Experts/OrderPanel/"
  # Plain text for Notepad: Windows line ends.
  sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$ROOT/docs/trader-guide.txt" >"$stage/$name/README.txt"
  sed -e 's/$/\r/' "$ROOT/LICENSE" >"$stage/$name/LICENSE.txt"
  # Made aside, so that the list never lists itself.
  (cd "$stage/$name" && find . -type f | LC_ALL=C sort | sed 's|^\./||' | xargs sha256sum >"$stage/SHA256SUMS")
  mv "$stage/SHA256SUMS" "$stage/$name/"
  find "$stage/$name" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
  find "$stage/$name" -exec env TZ=UTC touch -h -t "$PACKAGE_TIME" {} +
  rm -f "$out/$name.zip"
  (cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -X -D -q -9 -@ "$(realpath "$out")/$name.zip") || {
    rm -rf "$stage"
    return 1
  }
  rm -rf "$stage"
  echo "$out/$name.zip"
}

# The package of build/windows against one from a second, fresh build folder
# of the same sources: both zips, and both exes, must be the same bytes.
# Leaves the zips in build/package-1 and build/package-2.
same_package_twice() {
  local again=$BUILD/windows-again first second
  rm -rf "$again" "$BUILD/package-1" "$BUILD/package-2"
  logged windows-again eval 'cmake -S "$ROOT" -B "$again" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-i686.cmake" && cmake --build "$again" --target orderpanel' || return 1
  first=$(make_package "$BUILD/windows" "$BUILD/package-1") || return 1
  second=$(make_package "$again" "$BUILD/package-2") || return 1
  cmp "$BUILD/windows/orderpanel.exe" "$again/orderpanel.exe" || return 1
  cmp "$first" "$second" || return 1
  echo "$(basename "$first"): the same bytes from two build folders ($(sha256sum <"$first" | cut -c1-16)...)"
}
