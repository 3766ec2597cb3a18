#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, when it is not there yet.
set -euo pipefail

packages=(cmake ninja-build g++ clang libgtest-dev libbenchmark-dev libicu-dev pkg-config
  libhowardhinnant-date-dev tzdata pybind11-dev python3-dev python3-numpy python3-pandas python3-pytest
  python3-hypothesis)
# The number benchmarks compare the module's reader with fast_float's (header only).
packages+=(libfast-float-dev)
# The pytest suite's distributed test runs a local cluster of worker processes.
packages+=(python3-dask python3-distributed)
# The Python benchmark (bench/python_compare.py) also compares with these; not needed by
# the build or the tests (the pytest suite's column tests need pandas, above).
if [ "${KLOC_BENCH_PYTHON:-0}" = 1 ]; then packages+=(python3-babel python3-icu); fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
