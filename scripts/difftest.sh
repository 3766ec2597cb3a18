#!/usr/bin/env bash
# Differential test of the module: builds it at git revision REF and from the working
# tree, loads both into one reference host and drives them with the same random calls
# (kloc_difftest, tools/difftest/). Every call whose results differ is printed; the exit
# code is non-zero when any differs.
#
#   scripts/difftest.sh REF [CALLS] [kloc_difftest options...]
#   scripts/difftest.sh ce6f732 1000000
#   scripts/difftest.sh HEAD~1 200000 --family read --seed 7
#
# Builds go to build-difftest/ (the reference's sources are unpacked there with
# git archive), with ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
ref=${1:?usage: scripts/difftest.sh REF [CALLS] [kloc_difftest options...]}
calls=${2:-200000}
shift $(( $# >= 2 ? 2 : 1 ))

commit=$(git rev-parse --verify "$ref^{commit}")
root=build-difftest
mkdir -p "$root"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
configure() {  # source dir, build dir
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLOC_TESTS=OFF -DKLOC_BENCH=OFF \
    "${launcher[@]}" >/dev/null
}

# The reference revision: its sources once, its module built once.
ref_src="$root/src-$commit"
if [ ! -f "$ref_src/.complete" ]; then
  rm -rf "$ref_src"
  mkdir -p "$ref_src"
  git archive "$commit" | tar -x -C "$ref_src"
  touch "$ref_src/.complete"
fi
configure "$ref_src" "$root/ref-$commit"
cmake --build "$root/ref-$commit" -j 2 --target zubxkloc >/dev/null

# The working tree's module and the driver.
configure . "$root/current"
cmake --build "$root/current" -j 2 --target zubxkloc kloc_difftest >/dev/null

# Copies, so that the two modules are two files whatever the paths.
cp "$root/ref-$commit/zubxkloc.so" "$root/reference.so"
cp "$root/current/zubxkloc.so" "$root/working.so"
echo "reference: $ref ($commit); working tree: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src || echo ' + changes')"
exec "$root/current/kloc_difftest" "$root/reference.so" "$root/working.so" --calls "$calls" "$@"
