#!/usr/bin/env bash
# Registers the workshop program with the desktop, for this user: its menu entry and icon, and
# the file types it opens (measurements, drawings, nestings and quotes), so that a file manager
# opens them with it.
#   packaging/install-desktop.sh <program> [<data folder>]
# The data folder is XDG_DATA_HOME (~/.local/share) unless given; the default applications go
# where xdg-mime keeps them (XDG_CONFIG_HOME).
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ICONS="$HERE/../common/icons/images"
ID=tracelon-workshop
TYPES=(measurement drawing nesting quote)

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 <program> [<data folder>] (the program must exist and be executable)" >&2
    exit 2
fi
program="$(realpath "$1")"
data="${2:-${XDG_DATA_HOME:-$HOME/.local/share}}"

mkdir -p "$data/applications" "$data/mime/packages" "$data/icons/hicolor/scalable/apps" \
         "$data/icons/hicolor/scalable/mimetypes"

# Exec quotes the path, which may hold spaces; inside the quotes \, ", ` and $ are escaped.
quoted="$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\\\&/g')"
entry="$data/applications/$ID.desktop"
sed -e "s|@PROGRAM@|\"${quoted//|/\\|}\"|" "$HERE/$ID.desktop.in" > "$entry"
desktop-file-validate "$entry"

cp "$HERE/$ID-mime.xml" "$data/mime/packages/$ID.xml"
cp "$ICONS/Tracelon.svg" "$data/icons/hicolor/scalable/apps/$ID.svg"
mimes=()
for type in "${TYPES[@]}"; do
    cp "$ICONS/filetypes/$type.svg" "$data/icons/hicolor/scalable/mimetypes/application-x-tracelon-$type.svg"
    mimes+=("application/x-tracelon-$type")
done

update-mime-database "$data/mime"
if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$data/applications"
fi
XDG_DATA_HOME="$data" xdg-mime default "$ID.desktop" "${mimes[@]}"
echo "install-desktop: $entry opens ${mimes[*]}"
