#!/usr/bin/env bash
# Checks that a plug-in binary exports exactly its entry point (for the VST build under its two
# names, unless other names are given) and, for the Windows binary, that it needs no DLL beyond
# those every Windows has.
#   check_exports.sh BINARY [NAME...]
set -euo pipefail
binary="$1"
shift
names=(VSTPluginMain main)
if (($#)); then names=("$@"); fi
expected=$(printf '%s\n' "${names[@]}" | sort | tr '\n' ' ')
case "$binary" in
*.dll)
    dump=$(x86_64-w64-mingw32-objdump -p "$binary")
    exports=$(echo "$dump" |
        awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^[ \t]*\[/ {print $NF} on && /^$/ {on=0}')
    system='^(KERNEL32|USER32|GDI32|ADVAPI32|SHELL32|OLE32|COMDLG32|COMCTL32|MSVCRT)\.DLL$'
    # Windows matches DLL names in any case; the import libraries spell some in lower case.
    for dll in $(echo "$dump" | awk '/DLL Name:/ {print toupper($3)}'); do
        if ! [[ "$dll" =~ $system ]]; then
            echo "$binary needs a DLL that Windows does not ship: $dll"
            exit 1
        fi
    done
    ;;
*) exports=$(nm -D --defined-only "$binary" | awk '{print $3}') ;;
esac
sorted=$(echo "$exports" | sort | tr '\n' ' ')
if [ "$sorted" != "$expected" ]; then
    echo "unexpected exports of $binary: $sorted"
    exit 1
fi
echo "exports: $sorted"
