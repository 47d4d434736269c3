#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks CI holds the C++ code to besides the compiler's warnings: every C++ file of
# the tree in the layout of .clang-format, and no finding of .clang-tidy's checks in the
# C++ files a change touches. The change is what differs from a base: LX_BASE when set,
# else where HEAD left origin/main (or main); where that is HEAD itself (on main, or a
# clean clone of it) or there is no such branch, the last commit. Where there is no commit
# to compare with (a clone one commit deep), clang-tidy is skipped with a line that says
# so; LX_TIDY_ALL=1 checks every file instead (about eleven minutes on six cores).
#   scripts/check-style.sh [BUILD_DIR]    (default build-test: a built tree, for its
#                                          compile_commands.json and generated headers)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-test}
jobs=${LX_JOBS:-$(nproc)}
status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h')

# ---- Layout: the whole tree (a second or two)
if ! out=$(clang-format --dry-run -Werror "${sources[@]}" 2>&1); then
  echo "Lines not in the layout of .clang-format (git clang-format, or clang-format -i FILE, fixes them):" >&2
  head -60 <<<"$out" >&2
  status=1
else
  echo "Layout: ${#sources[@]} C++ files as .clang-format has them"
fi

# ---- clang-tidy: the files the change touches
base=${LX_BASE:-}
if [ -z "$base" ]; then
  for ref in origin/main main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
      base=$(git merge-base HEAD "$ref" || true)
      break
    fi
  done
fi
if [ -z "$base" ] || [ "$(git rev-parse "$base")" = "$(git rev-parse HEAD)" ]; then
  base=$(git rev-parse -q --verify 'HEAD~1^{commit}' || true)
fi
if [ "${LX_TIDY_ALL:-0}" = 1 ]; then
  changed=("${sources[@]}")
  what="of the tree"
elif [ -n "$base" ]; then
  # Against the working tree, so that uncommitted changes count too.
  mapfile -t changed < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
  what="changed since $(git rev-parse --short "$base")"
else
  echo "clang-tidy: skipped, no commit to compare with (LX_BASE=<commit> or LX_TIDY_ALL=1 to run it)"
  exit "$status"
fi

db="$build_dir/compile_commands.json"
if [ ! -f "$db" ]; then
  echo "clang-tidy: no $db (configure and build $build_dir first)" >&2
  exit 1
fi
# The translation units the build compiles, as paths relative to the tree.
mapfile -t compiled < <(sed -n 's|^ *"file": *"'"$PWD"'/\(.*\)",\{0,1\}$|\1|p' "$db" | grep -v "^$build_dir/" | sort -u)
is_compiled() { printf '%s\n' "${compiled[@]}" | grep -qxF "$1"; }

# A changed source is checked itself; a changed header through the source of the same
# name beside it, else through the first compiled source that includes it, and its own
# findings are shown (the header filter names the changed headers only).
units=()
headers=()
for f in "${changed[@]}"; do
  case $f in
    *.cpp) is_compiled "$f" && units+=("$f") ;;
    *.h)
      headers+=("$f")
      unit=
      if is_compiled "${f%.h}.cpp"; then
        unit=${f%.h}.cpp
      else
        name=$(basename "$f")
        for c in $(git grep -l -F "$name" -- '*.cpp' || true); do
          if is_compiled "$c" && grep -Eq "^#include [\"<]([^\">]*/)?${name//./\\.}[\">]" "$c"; then
            unit=$c
            break
          fi
        done
      fi
      [ -n "$unit" ] && units+=("$unit")
      ;;
  esac
done
mapfile -t units < <(printf '%s\n' "${units[@]}" | sed '/^$/d' | sort -u)

if [ ${#units[@]} -eq 0 ]; then
  echo "clang-tidy: no compiled C++ file $what"
  exit "$status"
fi
filter='^$'
if [ ${#headers[@]} -gt 0 ]; then
  filter="^$PWD/($(printf '%s\n' "${headers[@]}" | sed 's/[.]/\\./g' | paste -sd'|'))\$"
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Clang's -Wconversion takes in -Wsign-conversion, which the build (GCC's meaning of the
# flag) leaves out. Each file's findings go to a log of its own; a finding is an error.
export build_dir filter logs
printf '%s\n' "${units[@]}" | xargs -P "$jobs" -I{} sh -c '
  log="$logs/$(echo "{}" | tr / _).log"
  clang-tidy -p "$build_dir" --quiet --warnings-as-errors="*" --header-filter="$filter" \
    --extra-arg=-Wno-sign-conversion "{}" >"$log" 2>&1 || echo "{}" >>"$logs/failed"
'
if [ -f "$logs/failed" ]; then
  echo "clang-tidy findings in the files $what:" >&2
  for f in $(sort "$logs/failed"); do
    grep -v -E '^[0-9]+ (warnings?|errors?) (generated|treated as errors)\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Error while processing' \
      "$logs/$(echo "$f" | tr / _).log" >&2 || true
  done
  status=1
else
  echo "clang-tidy: ${#units[@]} files $what, no finding"
fi
exit "$status"
