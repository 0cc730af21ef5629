#!/usr/bin/env bash
# Digest of what the program writes, to show that a change leaves every output byte as it was:
# the native saves (plain, compressed, and read back and saved again) and DXF exports of every
# DXF file under tests/data/ and the shared test data's dxf/ folder and of the drawing of every
# entity kind, and the curve library's offsets and Booleans over the rib shapes and the contours
# of those DXF files. One line per output: a name and the SHA-256 of its bytes, or "refused" and
# the SHA-256 of the messages for an input that is refused. The compressed saves are hashed with
# their ZIP time fields zeroed (the writer stamps the clock and cannot be given another).
#
# Before a change and after it, from the same machine:
#   tools/output-digest.sh build /tmp/before.txt     (on the old tree)
#   tools/output-digest.sh build /tmp/after.txt      (on the new tree)
#   tools/output-digest.sh --compare /tmp/before.txt /tmp/after.txt
# The comparison lists the changed, gone and new names and exits 1 when there are any.
#
#   tools/output-digest.sh [--keep DIR] [build-dir] [out-file]
# builds velmora_output_digest in build-dir (default build; configured when it is not) and writes
# the list to out-file (default <build-dir>/output-digest.txt). With --keep every hashed output is
# also written under DIR, named after its line, so that the outputs behind a changed line can be
# compared file by file. VELMORA_SHARED_TESTDATA names the shared test data folder when it is not
# ../shared/testdata or ../../shared/testdata beside the source tree; VELMORA_JOBS limits the
# build's jobs.
set -euo pipefail

if [[ ${1:-} == --compare ]]; then
  if [[ $# -ne 3 ]]; then
    echo "usage: $0 --compare BEFORE AFTER" >&2
    exit 2
  fi
  status=0
  awk '
    FNR == NR { before[$1] = $0; order[++n] = $1; next }
    {
      after[$1] = $0
      if (!($1 in before)) { print "new:     " $0; differ = 1 }
      else if (before[$1] != $0) {
        print "changed: " $1
        print "   before " substr(before[$1], length($1) + 2)
        print "   after  " substr($0, length($1) + 2)
        differ = 1
      }
    }
    END {
      for (i = 1; i <= n; ++i)
        if (!(order[i] in after)) { print "gone:    " before[order[i]]; differ = 1 }
      if (!differ) print "identical: " n " lines"
      exit differ
    }' "$2" "$3" || status=$?
  exit $status
fi

keep=()
if [[ ${1:-} == --keep ]]; then
  keep=(--keep "$(realpath -m "$2")")
  shift 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$source_dir/build}")
out=$(realpath -m "${2:-$build/output-digest.txt}")

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"${VELMORA_JOBS:-$(nproc)}" --target velmora_output_digest

folders=("tests/data=$source_dir/tests/data")
shared=${VELMORA_SHARED_TESTDATA:-}
for candidate in "$source_dir/../shared/testdata" "$source_dir/../../shared/testdata"; do
  if [[ -z $shared && -d $candidate/dxf ]]; then
    shared=$candidate
  fi
done
if [[ -n $shared && -d $shared/dxf ]]; then
  folders+=("shared/testdata/dxf=$(realpath "$shared/dxf")")
else
  echo "no shared test data found: its DXF files are left out" >&2
fi

program=$(find "$build" -name velmora_output_digest -type f -perm -u+x | head -n 1)
"$program" "${keep[@]}" "${folders[@]}" > "$out.partial"
mv "$out.partial" "$out"
echo "$(wc -l < "$out") lines in $out" >&2
