#!/usr/bin/env bash
# The desktop registration in a scratch XDG tree: the entry is valid and names the program, each
# file type is told by its extension, and the workshop program is its default application
# after the install and not before. Prints what is wrong and exits 1.
#   packaging/tests/install-desktop-test.sh <program>
set -uo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# A plain session: xdg-mime asks the desktop's own tools otherwise.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID XDG_SESSION_DESKTOP
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
# The system folders stay readable for the shared types (text/plain), never written.
export XDG_DATA_DIRS="$scratch/system:/usr/share"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_DIRS"
# The program under a path with a space, which the entry must quote.
mkdir -p "$scratch/my programs"
ln -s "$(realpath "$program")" "$scratch/my programs/TracelonHost"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

declare -A expected=(
    [tqn8]=application/x-tracelon-measurement
    [tqnsketch]=application/x-tracelon-drawing
    [dvnx]=application/x-tracelon-nesting
    [dvq]=application/x-tracelon-quote
)

for ext in "${!expected[@]}"; do
    before="$(xdg-mime query default "${expected[$ext]}" 2>/dev/null || true)"
    [ -z "$before" ] || fail "before the install, ${expected[$ext]} opens with '$before'"
done

if ! out="$("$HERE/../install-desktop.sh" "$scratch/my programs/TracelonHost" 2>&1)"; then
    fail "install-desktop.sh failed: $out"
fi

entry="$XDG_DATA_HOME/applications/tracelon-workshop.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
grep -qxF "Exec=\"$(realpath "$scratch/my programs/TracelonHost")\" %f" "$entry" \
    || fail "the entry does not run the program: $(grep '^Exec=' "$entry")"

for ext in "${!expected[@]}"; do
    file="$scratch/sample.$ext"
    printf 'sample\n' > "$file"
    type="$(xdg-mime query filetype "$file" 2>&1)"
    [ "$type" = "${expected[$ext]}" ] || fail ".$ext is '$type', not ${expected[$ext]}"
    app="$(xdg-mime query default "${expected[$ext]}" 2>&1)"
    [ "$app" = "tracelon-workshop.desktop" ] || fail "${expected[$ext]} opens with '$app'"
    [ -f "$XDG_DATA_HOME/icons/hicolor/scalable/mimetypes/${expected[$ext]/\//-}.svg" ] \
        || fail "no icon for ${expected[$ext]}"
done
printf 'sample\n' > "$scratch/other.txt"
other="$(xdg-mime query filetype "$scratch/other.txt" 2>&1)"
[ "$other" = "text/plain" ] || fail "a .txt file became '$other'"
[ -f "$XDG_DATA_HOME/icons/hicolor/scalable/apps/tracelon-workshop.svg" ] || fail "no program icon"

if [ "$failures" -eq 0 ]; then
    echo "install-desktop: all checks passed"
    exit 0
fi
exit 1
