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
# The reference host is the same for both modules there, so a change of the host is
# proved the other way round: one module (the working tree's), two hosts.
#
#   scripts/difftest.sh --host REF [CALLS] [--seed S] [--family NAME]...
#
# builds the driver once with REF's host/ files in place of the working tree's and once
# from the working tree, runs both with --dump on the same calls and compares the two
# streams line by line; the first differing call is shown.
#
# Both forms run on the standard reference host unless --host-variant names another host
# (one of host/host_variant.h's, or `all` for each in turn): a host that keeps the host
# interface with rules of its own, where a shortcut that holds only on our host shows.
#
#   scripts/difftest.sh --host-variant all ce6f732 1000000
#
# Builds go to build-difftest/ (the reference's sources are unpacked there with
# git archive), with ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
host_mode=false
variant=standard
while [ $# -gt 0 ]; do
  case "$1" in
    --host) host_mode=true; shift ;;
    --host-variant) variant=${2:?--host-variant needs a name or all}; shift 2 ;;
    *) break ;;
  esac
done
ref=${1:?usage: scripts/difftest.sh [--host] [--host-variant NAME|all] REF [CALLS] [kloc_difftest options...]}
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

# The reference revision's sources, unpacked once.
ref_src="$root/src-$commit"
if [ ! -f "$ref_src/.complete" ]; then
  rm -rf "$ref_src"
  mkdir -p "$ref_src"
  git archive "$commit" | tar -x -C "$ref_src"
  touch "$ref_src/.complete"
fi

if $host_mode; then
  # The working tree with REF's host/ in place of its own: the driver and the module
  # stay the working tree's, so only the host differs.
  mixed="$root/host-src-$commit"
  rm -rf "$mixed"
  mkdir -p "$mixed"
  git ls-files -z --cached --others --exclude-standard | grep -zv '^host/' | xargs -0 cp --parents -t "$mixed"
  cp -r "$ref_src/host" "$mixed/host"
  # The driver names the host variants; a host from before them runs as the standard one.
  [ -f "$mixed/host/host_variant.h" ] || cp host/host_variant.h "$mixed/host/"
  configure "$mixed" "$root/host-ref-$commit"
  cmake --build "$root/host-ref-$commit" -j 2 --target kloc_difftest >/dev/null
  configure . "$root/current"
  cmake --build "$root/current" -j 2 --target zubxkloc kloc_difftest >/dev/null
  cp "$root/current/zubxkloc.so" "$root/working.so"
  echo "host at $ref ($commit) against the working tree's host; module: working tree"
  [ "$variant" = standard ] || { echo "--host compares two hosts' standard forms; --host-variant is not for it" >&2; exit 2; }
  pipes=$(mktemp -d)
  trap 'rm -rf "$pipes"' EXIT
  mkfifo "$pipes/reference" "$pipes/working"
  "$root/host-ref-$commit/kloc_difftest" "$root/working.so" --dump "$pipes/reference" --calls "$calls" "$@" >/dev/null &
  "$root/current/kloc_difftest" "$root/working.so" --dump "$pipes/working" --calls "$calls" "$@" >/dev/null &
  # Line by line: the first call whose line differs is printed with both results.
  python3 - "$pipes/reference" "$pipes/working" <<'COMPARE'
import sys
number = 0
with open(sys.argv[1], "rb") as a, open(sys.argv[2], "rb") as b:
    for number, (x, y) in enumerate(zip(a, b), 1):
        if x != y:
            print(f"call {number} differs:\n  reference host: {x.decode(errors='replace').rstrip()}\n"
                  f"  working host:   {y.decode(errors='replace').rstrip()}")
            sys.exit(1)
    if a.read(1) or b.read(1):
        print("the two hosts made different numbers of calls")
        sys.exit(1)
print(f"{number} calls, no differences")
COMPARE
  status=$?
  kill %1 %2 2>/dev/null || true
  wait 2>/dev/null || true
  exit $status
fi

# The reference revision's module, built once.
configure "$ref_src" "$root/ref-$commit"
cmake --build "$root/ref-$commit" -j 2 --target zubxkloc >/dev/null

# The working tree's module and the driver.
configure . "$root/current"
cmake --build "$root/current" -j 2 --target zubxkloc kloc_difftest >/dev/null

# Copies, so that the two modules are two files whatever the paths.
cp "$root/ref-$commit/zubxkloc.so" "$root/reference.so"
cp "$root/current/zubxkloc.so" "$root/working.so"
echo "reference: $ref ($commit); working tree: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src || echo ' + changes')"
exec "$root/current/kloc_difftest" "$root/reference.so" "$root/working.so" --calls "$calls" --host-variant "$variant" "$@"
