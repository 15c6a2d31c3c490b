#!/bin/bash
# Installs what is missing and touches nothing else. With the argument "npm", only the page's packages.
set -euo pipefail
cd "$(dirname "$0")/.."

install_debian_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not a Debian system: install the equivalents of tools/packages.txt yourself." >&2
    return
  fi
  local missing
  mapfile -t missing < <(comm -23 <(grep -Ev '^(#|$)' tools/packages.txt | sort -u) \
    <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
  ((${#missing[@]})) || return 0
  local as_root=()
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Compares versions, not times: a checkout gives the lock file a new time without changing it.
npm_packages_are_current() {
  node -e '
    const read = (file) => JSON.parse(require("node:fs").readFileSync(file, "utf8")).packages;
    const installed = read("node_modules/.package-lock.json");
    const isStale = ([path, { version, optional }]) =>
      path !== "" && (path in installed ? installed[path].version !== version : !optional);
    process.exit(Object.entries(read("package-lock.json")).some(isStale) ? 1 : 0);
  ' 2>/dev/null
}

install_npm_packages() {
  if ! node -e 'process.exit(parseInt(process.versions.node) < 20 ? 1 : 0)' 2>/dev/null; then
    echo "Brindle's build needs Node.js 20 or newer, with npm." >&2
    exit 1
  fi
  npm_packages_are_current || npm ci
  touch node_modules/.package-lock.json
}

[[ ${1:-} == npm ]] || install_debian_packages
install_npm_packages
