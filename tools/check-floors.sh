#!/bin/bash
# Fails when a shell source includes a header of another folder that is not on a lower floor (ARCHITECTURE.md).
set -euo pipefail
cd "$(dirname "$0")/.."

floor_of() {
  case $1 in
    platform) echo 1 ;;
    data_folder) echo 2 ;;
    storage | agent | agent_clients | update) echo 3 ;;
    lib) echo 4 ;;
    *) echo "?" ;;
  esac
}

status=0
while IFS= read -r file; do
  relative=${file#src/}
  folder=${relative%%/*}
  [[ $folder == main.cpp ]] && folder=lib
  own=$(floor_of "$folder")
  while IFS= read -r included; do
    target=${included%%/*}
    [[ $target == "$folder" ]] && continue
    theirs=$(floor_of "$target")
    if [[ $own == "?" || $theirs == "?" ]]; then
      echo "$file: $included is in no floor" >&2
      status=1
    elif ((theirs >= own)); then
      echo "$file: includes $included, which is not on a lower floor" >&2
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.cpp' -o -name '*.hpp')
exit $status
