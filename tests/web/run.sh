#!/usr/bin/env bash
# Browser tests of the web build (Debian packages: emscripten node-acorn nodejs npm
# chromium python3). Installs the tests' npm packages into tests/web/node_modules from the
# lock file, builds the site and the presenter check page if they are missing, serves both
# on a free local port, runs the tests with node's test runner and stops the server again.
#   GLINT_WEB_BUILD_DIR  the web build folder (default build/web; the site is its site/)
#   GLINT_WEB_OUT        where screenshots go (default tests/web/out)
#   CHROMIUM_PATH        the browser (default: chromium on PATH)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=${GLINT_WEB_BUILD_DIR:-$ROOT/build/web}
export GLINT_WEB_BUILD_DIR=$BUILD
cd "$HERE"

if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
if [ ! -f "$BUILD/site/index.html" ] || [ ! -f "$BUILD/site/glintpuzzle.wasm" ]; then
  "$ROOT/platform/backend/web/build.sh" build
fi
if [ ! -f "$BUILD/check/index.html" ]; then
  "$ROOT/platform/backend/web/build.sh" check
fi

# One server for both pages (the game's own, as ./glint web serves); port 0 lets it take a
# free port, which it then prints.
SERVED=$(mktemp -d)
ln -s "$BUILD/site" "$SERVED/site"
ln -s "$BUILD/check" "$SERVED/check"
LOG=$SERVED.log
python3 -u "$ROOT/platform/backend/web/serve.py" "$SERVED" 0 >"$LOG" 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true; wait "$SERVER" 2>/dev/null || true; rm -rf "$SERVED" "$LOG"' EXIT
PORT=""
for _ in $(seq 1 100); do
  PORT=$(sed -n 's|^serving http://127\.0\.0\.1:\([0-9][0-9]*\)/.*|\1|p' "$LOG" | head -n 1)
  [ -n "$PORT" ] && break
  kill -0 "$SERVER" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$PORT" ]; then
  echo "run.sh: the static server did not start:" >&2
  cat "$LOG" >&2
  exit 1
fi

export GLINT_WEB_URL="http://127.0.0.1:$PORT/site/"
export GLINT_WEB_CHECK_URL="http://127.0.0.1:$PORT/check/"
node --test --test-concurrency=1 "$HERE"/*.test.mjs
