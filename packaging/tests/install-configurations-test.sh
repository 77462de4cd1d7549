#!/usr/bin/env bash
# An install of a built tree into a scratch prefix puts the measuring configurations' default
# files in "Settings" beside the programs, where the Measure page looks for them. Prints what is
# wrong and exits 1.
#   packaging/tests/install-configurations-test.sh <build folder>
set -uo pipefail

build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

if ! cmake --install "$build" --prefix "$prefix" > "$prefix/install.log" 2>&1; then
    cat "$prefix/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
failures=0
for file in attrDef/StandardPrj.tqad attrDef/StandardMsr.tqad pdfDef/Standard.pdfTmpl; do
    installed="$prefix/bin/Settings/Standard/$file"
    if [ ! -s "$installed" ]; then
        echo "FAIL: $installed is missing or empty"
        failures=$((failures + 1))
    elif ! cmp -s "$installed" "$build/bin/Settings/Standard/$file"; then
        echo "FAIL: $installed differs from the built file"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "install-configurations: the Standard configuration is installed beside the programs"
exit $((failures > 0))
