#!/bin/sh
# Usage, from the project's root: bundle-resources.sh TARGET
# Packs the built page, config/ and the platform's scripts into the resource bundle that the executable embeds.
set -eu

folder() {
  echo "<gresource prefix='$1'>"
  find "$2" -type f -printf "<file compressed='true' alias='%P'>%p</file>\n" | sort
  echo "</gresource>"
}

{
  echo "<gresources>"
  folder /page dist
  folder /config config
  folder /scripts src/platform/scripts
  echo "</gresources>"
} >"$1.xml"
glib-compile-resources --target="$1" "$1.xml"
