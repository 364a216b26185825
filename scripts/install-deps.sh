#!/usr/bin/env bash
# Installs the Debian packages Curvix needs, and only those that dpkg reports missing, so that a
# second run costs nothing. Usage: scripts/install-deps.sh build|test|run
set -euo pipefail

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgtest-dev libgmock-dev
                libbenchmark-dev libmuparser-dev libxbyak-dev librsvg2-bin fonts-dejavu-core
                libfreetype-dev)
# Independent readers of exported pictures, desktop-file checkers, the fuzzer runtime, and a
# locale with a decimal comma for the numbers on the axes.
test_packages=(clang libclang-rt-14-dev python3 python3-pil emf2svg libwmf-bin poppler-utils fonts-urw-base35
               desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin mandoc xvfb
               xauth imagemagick poppler-utils locales-all)
run_packages=(xvfb xauth)

case "${1:-build}" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  run) wanted=("${build_packages[@]}" "${run_packages[@]}") ;;
  *) echo "usage: $0 build|test|run" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
