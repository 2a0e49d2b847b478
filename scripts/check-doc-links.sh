#!/usr/bin/env bash
# Checks the relative links of the project's Markdown pages (README.md, docs/, the layer READMEs
# under Src/): every linked file exists and every #anchor names a heading of its page, as the
# repository host turns headings into anchors. Prints each broken link as FILE:LINE: TARGET and
# exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The anchors of a page's headings, one a line: lower case, without the characters other than
# letters, digits, blanks, '-' and '_', blanks as '-'; a repeated anchor takes -1, -2, ...
anchors() {
  awk '
    /^```/ { fence = !fence; next }
    fence || !/^#+ / { next }
    {
      text = $0
      sub(/^#+ +/, "", text)
      text = tolower(text)
      gsub(/[^a-z0-9 _-]/, "", text)
      gsub(/ /, "-", text)
      name = text
      if (seen[text]++) name = text "-" (seen[text] - 1)
      print name
    }' "$1"
}

broken=0
while IFS= read -r page; do
  dir=$(dirname "$page")
  # FILE:LINE:TARGET for every inline link outside code fences.
  while IFS=$'\t' read -r line target; do
    case "$target" in
      http://* | https://* | mailto:*) continue ;;
    esac
    path=${target%%#*}
    anchor=
    [[ "$target" == *#* ]] && anchor=${target#*#}
    file=$page
    [[ -n "$path" ]] && file="$dir/$path"
    if [[ ! -e "$file" ]]; then
      echo "$page:$line: $target (no such file)"
      broken=1
    elif [[ -n "$anchor" ]] && ! anchors "$file" | grep -qxF -- "$anchor"; then
      echo "$page:$line: $target (no such heading)"
      broken=1
    fi
  done < <(awk '
    /^```/ { fence = !fence; next }
    fence { next }
    {
      rest = $0
      while (match(rest, /\]\([^) ]+\)/)) {
        printf "%d\t%s\n", NR, substr(rest, RSTART + 2, RLENGTH - 3)
        rest = substr(rest, RSTART + RLENGTH)
      }
    }' "$page")
done < <(ls README.md docs/*.md Src/*/README.md)

if [[ $broken -eq 0 ]]; then
  echo "All links resolve."
fi
exit $broken
