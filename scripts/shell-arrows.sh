#!/usr/bin/env bash
# The include arrows between the shell's component folders: one arrow per pair of folders (with
# the number of include lines behind it), checked against the folder order in
# Src/shell/folder-order.txt (bottom first; a folder includes only from itself and the folders
# listed before it). Prints every upward arrow, every folder caught in a cycle, and the counts.
# With -a it lists every arrow too. Answers 1 when an arrow runs upward or a folder is unlisted.
set -euo pipefail
cd "$(dirname "$0")/.."
all=0
[[ "${1:-}" == "-a" ]] && all=1
order=Src/shell/folder-order.txt

# "from to" for every include line between two folders of Src/shell.
arrows=$(grep -rHo --include='*.h' --include='*.cpp' '^#include "shell/[a-z0-9_]*/' Src/shell |
  sed -E 's#^Src/shell/([a-z0-9_]+)/[^:]*:\#include "shell/([a-z0-9_]+)/#\1 \2#' |
  awk '$1 != $2')
folders=$(find Src/shell -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

status=0
report=$(awk -v all="$all" '
  FNR == 1 { part++ }
  part == 1 && !/^#/ && NF { rank[$1] = ++ranks; name[ranks] = $1 }
  part == 2 { folder[$1] = 1 }
  part == 3 { lines[$1 " " $2]++ }
  END {
    status = 0
    for (f in folder) {
      if (!(f in rank)) { printf "unlisted folder: %s\n", f; status = 1 }
      n++; id[f] = n; label[n] = f
    }
    for (a in lines) {
      split(a, p, " ")
      arrows++
      reach[id[p[1]], id[p[2]]] = 1
      up = !(p[1] in rank) || !(p[2] in rank) || rank[p[2]] > rank[p[1]]
      if (up) { upward++; printf "upward: %s -> %s (%d lines)\n", p[1], p[2], lines[a]; status = 1 }
      else if (all) printf "arrow: %s -> %s (%d lines)\n", p[1], p[2], lines[a]
    }
    for (k = 1; k <= n; k++)
      for (i = 1; i <= n; i++)
        if ((i, k) in reach)
          for (j = 1; j <= n; j++)
            if ((k, j) in reach) reach[i, j] = 1
    for (i = 1; i <= n; i++)
      if ((i, i) in reach) { cyclic++; printf "in a cycle: %s\n", label[i] }
    printf "folders %d, arrows %d, upward %d, folders in cycles %d\n", n, arrows, upward,
           cyclic
    exit status
  }' "$order" <(echo "$folders") <(echo "$arrows")) || status=$?
grep -v '^folders ' <<<"$report" | sort || true
grep '^folders ' <<<"$report"
exit "$status"
