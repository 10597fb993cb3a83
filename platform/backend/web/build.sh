#!/usr/bin/env bash
# The browser build (Debian packages: emscripten node-acorn nodejs python3, brotli optional).
#   build.sh build   configure with emcmake into build/web, build, assemble build/web/site/
#   build.sh         the same, then serve the site on http://127.0.0.1:8080/ (serve.py:
#                    precompressed copies, content types, cache headers)
#   build.sh serve   serve the site already built
#   build.sh check   build the presenter check page (build/web/check/) the browser tests use
#   build.sh test    run the browser tests (tests/web/run.sh; builds what is missing)
# GLINT_WEB_BUILD_DIR moves the build folder, GLINT_JOBS caps the parallel jobs,
# GLINT_WEB_PORT changes the port, GLINT_WEB_OPT the optimisation (default -O2).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
BUILD=${GLINT_WEB_BUILD_DIR:-$ROOT/build/web}
SITE=$BUILD/site
JOBS=${GLINT_JOBS:-$(nproc)}
PORT=${GLINT_WEB_PORT:-8080}
HERE=$ROOT/platform/backend/web
# Debian's emscripten runs its JavaScript optimiser on node with the system's modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

configure() {
  if ! command -v emcmake >/dev/null; then
    echo "build.sh: emscripten is not installed (apt-get install emscripten node-acorn)" >&2
    exit 1
  fi
  # The system's JSON package config would hand emscripten /usr/include (glibc's headers);
  # the stand-in in cmake/ exposes the JSON headers alone.
  # CMake knows link groups only for the usual native linkers; wasm-ld finds symbols across
  # archives by itself, and emcc takes the group flags.
  # -O2: -Os saves a sixth of the download but doubles the start-up work before the first
  # frame; -O3 is no faster than -O2 here and larger.
  emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=${GLINT_WEB_OPT:--O2} -DNDEBUG" \
    -Dnlohmann_json_DIR="$HERE/cmake" \
    "-DCMAKE_CXX_LINK_GROUP_USING_RESCAN=LINKER:--start-group;LINKER:--end-group" \
    -DCMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED=TRUE >"$BUILD/configure.log" 2>&1 || {
    cat "$BUILD/configure.log" >&2
    exit 1
  }
}

# assemble FOLDER PROGRAM: index.html loading PROGRAM.js and PROGRAM.wasm, with its .js and .wasm, the app
# manifest, icons and the service worker stamped with this build's version, and a gzip
# (and, where the brotli tool is installed, brotli) copy of every file worth compressing.
assemble() {
  local folder=$1 program=$2 tmp=$1.new
  rm -rf "$tmp"
  mkdir -p "$tmp"
  sed "s/glintpuzzle\.\(js\|wasm\)/$program.\1/g" "$HERE/index.html" >"$tmp/index.html"
  cp "$BUILD/$program.js" "$BUILD/$program.wasm" "$tmp/"
  cp "$HERE/site/manifest.webmanifest" "$HERE/site/favicon.svg" "$tmp/"
  python3 "$HERE/site/icons.py" "$tmp"
  local files version list
  files=$(cd "$tmp" && ls | LC_ALL=C sort)
  version=$(cd "$tmp" && cat $files | sha256sum | cut -c1-16)
  list=$(printf '"./"'; for f in $files; do printf ', "%s"' "$f"; done)
  sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$list|" "$HERE/site/sw.js" >"$tmp/sw.js"
  echo "$version" >"$tmp/version.txt"
  local f
  for f in "$tmp"/*.html "$tmp"/*.js "$tmp"/*.wasm "$tmp"/*.webmanifest "$tmp"/*.svg; do
    gzip -9 -n -k "$f"
    if command -v brotli >/dev/null; then brotli -q 11 -k "$f"; fi
  done
  rm -rf "$folder"
  mv "$tmp" "$folder"
}

build() {
  configure
  cmake --build "$BUILD" --target glintpuzzle -j "$JOBS"
  assemble "$SITE" glintpuzzle
  echo "build.sh: site in $SITE"
}

check() {
  configure
  cmake --build "$BUILD" --target glintpuzzle_presenter_check -j "$JOBS"
  assemble "$BUILD/check" glintpuzzle_presenter_check
  echo "build.sh: presenter check page in $BUILD/check"
}

serve() {
  if [ ! -f "$SITE/index.html" ]; then
    echo "build.sh: nothing built yet in $SITE (run: build.sh build)" >&2
    exit 1
  fi
  exec python3 "$HERE/serve.py" "$SITE" "$PORT"
}

mkdir -p "$BUILD"
case "${1:-}" in
  build) build ;;
  serve) serve ;;
  check) check ;;
  test) exec "$ROOT/tests/web/run.sh" ;;
  "") build && serve ;;
  *)
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
