#!/usr/bin/env bash
# Builds the Linux and Windows plug-ins and the command-line host, shows the plug-in through the
# host, renders a demo (a generated drum loop through the plug-in binary) and draws the editor.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
bash scripts/build.sh native
bash scripts/build.sh windows

host=build/native/bin/amberlow
demo=build/demo
mkdir -p "$demo"

echo
echo "Linux plug-in:   build/native/bin/TavAmberlow.so"
echo "Windows plug-in: build/windows/bin/TavAmberlow.dll"
echo
"$host" info
echo
"$host" generate "$demo/drums.wav" --seconds 8
"$host" render "$demo/drums.wav" "$demo/drums-glue.wav" --program "Glue Things Together" \
    --plot "$demo/drums-glue.png"
"$host" render "$demo/drums.wav" "$demo/drums-pump.wav" --program "Make it Pump"
"$host" snapshot "$demo/editor.png" --program "Glue Things Together" --meter -4
"$host" snapshot "$demo/editor-200.png" --program "Glue Things Together" --meter -4 --zoom 200
echo
echo "Demo: $demo/drums.wav is the dry loop; $demo/drums-glue.wav and $demo/drums-pump.wav"
echo "are the same loop through the plug-in; $demo/drums-glue.png pictures the first render;"
echo "$demo/editor.png shows the plug-in's editor, $demo/editor-200.png the same at 200 %."
