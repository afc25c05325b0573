#!/usr/bin/env bash
# The desktop entry that scripts/run installs: valid for the desktop, with its
# icon beside it, and its Exec line starting the given program with the given
# installation even when the paths hold spaces and characters the format reserves.
set -euo pipefail
racine=$1
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

maison="$dossier/my rovantis \$HOME \"q\" 100% \\x"
mkdir -p "$dossier/bin dir"
programme="$dossier/bin dir/rovantis"
printf '#!/bin/sh\nprintf "%%s" "$ROVANTIS_HOME" > "%s/vu"\n' "$dossier" > "$programme"
chmod +x "$programme"

XDG_DATA_HOME="$dossier/data" ROVANTIS_HOME="$maison" "$racine/scripts/install-desktop-entry" "$programme"
entree="$dossier/data/applications/rovantis.desktop"
desktop-file-validate "$entree"
icone=$(sed -n 's/^Icon=//p' "$entree")
test -s "$dossier/data/icons/hicolor/scalable/apps/$icone.svg"

# Reads the Exec value back as a launcher does: the string escapes first, then
# the quoting, which follows the shell's double quotes; "%%" is a percent sign.
exec_=$(sed -n 's/^Exec=//p' "$entree")
exec_=${exec_//\\\\/\\}
exec_=${exec_//%%/%}
eval "$exec_"
vu=$(cat "$dossier/vu")
if [ "$vu" != "$maison" ]; then
  echo "The entry starts the program with ROVANTIS_HOME=[$vu] instead of [$maison]" >&2
  exit 1
fi

# Installing again (each run does) replaces the entry and leaves nothing beside it.
XDG_DATA_HOME="$dossier/data" ROVANTIS_HOME="$maison" "$racine/scripts/install-desktop-entry" "$programme"
test "$(ls "$dossier/data/applications" | grep -v '^mimeinfo.cache$')" = rovantis.desktop
echo "desktop entry ok"
