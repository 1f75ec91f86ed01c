#!/bin/bash
# Sets up and starts Lexidome.
#   ./lexidome.sh        install what is missing, build everything, start the game
#   ./lexidome.sh test   install what is missing, build everything, run every test
set -euo pipefail

ROOT="$(cd "$(dirname "$0")" && pwd)"
BUILD="$ROOT/build"            # release: game, tools, benchmarks, data folder
TEST_BUILD="$ROOT/build/asan"  # the same sources with ASan and UBSan, for tests
FUZZ_BUILD="$ROOT/build/fuzz"  # clang only: the fuzz targets of the file readers
JOBS="${LEXIDOME_JOBS:-$(nproc 2>/dev/null || echo 4)}"  # LEXIDOME_JOBS: fewer parallel jobs

# Debian packages the build, the data folder and the tests need.
PACKAGES=(
  build-essential
  cmake
  pkg-config
  googletest
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  scowl
  wordnet-base
  fonts-dejavu-core
  libfreetype-dev
  zlib1g-dev
  libsdl2-dev
  libsdl2-mixer-dev
  libfluidsynth-dev
  timgm6mb-soundfont
  espeak-ng
  xvfb
  xauth
  xdotool
  socat
  clang
  libclang-rt-dev
  clang-format-14
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Lexidome needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_release() {
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" -j "$JOBS"
}

build_tests() {
  cmake -S "$ROOT" -B "$TEST_BUILD" -DCMAKE_BUILD_TYPE=Debug \
        -DLEXIDOME_SANITIZE=ON -DLEXIDOME_BUILD_DATA=OFF \
        -DLEXIDOME_DATA_ROOT="$BUILD/data" >/dev/null
  cmake --build "$TEST_BUILD" -j "$JOBS"
}

# The fuzz targets need clang's libFuzzer; gcc stays the compiler of every
# other build. Without clang they are skipped.
build_fuzz() {
  if ! command -v clang++ >/dev/null 2>&1; then
    echo "Fuzz targets skipped: clang++ is not installed."
    return 0
  fi
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=Debug \
        -DLEXIDOME_BUILD_DATA=OFF -DLEXIDOME_DATA_ROOT="$BUILD/data" >/dev/null
  cmake --build "$FUZZ_BUILD" -j "$JOBS" --target fuzz_targets
}

install_packages
build_release

case "${1:-}" in
  test)
    build_tests
    build_fuzz
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    if [ -x "$FUZZ_BUILD/bin/fuzz_flic" ]; then
      (cd "$FUZZ_BUILD" && ctest --output-on-failure -j "$JOBS" -R '^fuzz_')
    fi
    cd "$TEST_BUILD"
    exec ctest --output-on-failure -j "$JOBS"
    ;;
  "")
    cd "$ROOT"
    exec "$BUILD/bin/lexidome"
    ;;
  *)
    echo "usage: $0 [test]" >&2
    exit 2
    ;;
esac
