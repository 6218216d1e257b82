#!/usr/bin/env bash
# Shows that Ardour (7 or later: Debian's ardour, driven headless through its Lua interpreter on
# its dummy audio back end) finds our LV2 plug-in and that a session with it keeps the settings and
# the program names when it is saved and reopened:
#   1. a new session in a temporary folder: Ardour lists the plug-in and its presets, a track gets
#      the plug-in by its URI, a factory preset is loaded, then Process, Ratio, Time and Output
#      are set; the session is saved and closed;
#   2. two programs are renamed in the plug-in state the session saved, as the plug-in's editor
#      would have renamed them (Ardour's Lua has no way into the plug-in's own programs);
#   3. the session is reopened: the controls must read as set, and Output is moved so that the
#      plug-in's state differs and Ardour saves it anew; saved and closed again;
#   4. that new state, written by the plug-in after Ardour restored the old one into it, must
#      hold the renamed programs, every other program's factory name and the new Output;
#   5. Ardour sees the plug-in's inline display (the picture its mixer strip shows): a track gets
#      the plug-in in a new session run under gdb, which asks Ardour's own LV2Plugin, as Ardour
#      activates it, whether it has one. Ardour's Lua cannot ask that; without gdb (installed
#      with Ardour, or skipped when nothing may be installed) this step is left out.
#   scripts/try-ardour.sh [LV2_FOLDER]
# LV2_FOLDER holds TavAmberlow.lv2 (for a build: build/native/lv2); without it Ardour looks where
# LV2 plug-ins are installed (~/.lv2, /usr/local/lib/lv2, /usr/lib/lv2). Ardour is installed when
# missing, unless AMBERLOW_NO_INSTALL is set: then the check is skipped (exit 77). Needs nothing
# else a minimal Debian system lacks (coreutils, sed, grep, awk).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
uri=https://tav-soundlabs.de/lv2/amberlow

# Ardour's Lua interpreter carries its major version: ardour7-lua on Debian 12, ardour8-lua on 13.
find_lua_tool() {
    compgen -c ardour | grep -E '^ardour[0-9]+-lua$' | sort -V | tail -n 1
}
lua_tool="$(find_lua_tool || true)"
if [ -z "$lua_tool" ]; then
    if [ -n "${AMBERLOW_NO_INSTALL:-}" ]; then
        echo "Ardour's Lua interpreter is not installed (Debian's ardour): skipped"
        exit 77
    fi
    bash "$root/scripts/install-deps.sh" ardour
    lua_tool="$(find_lua_tool)"
fi
if ! command -v gdb >/dev/null && [ -z "${AMBERLOW_NO_INSTALL:-}" ]; then
    bash "$root/scripts/install-deps.sh" gdb
fi
# Named before HOME moves below, so that the user's own ~/.lv2 is still the one searched.
if (($#)); then
    LV2_PATH="$(realpath "$1")"
else
    LV2_PATH="$HOME/.lv2:/usr/local/lib/lv2:/usr/lib/lv2"
fi
export LV2_PATH

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Ardour's configuration and caches, and the plug-in's memory slots and preferences, stay in here.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
session="$work/session"
name=amberlow-check

# The Lua shared by both runs: the five controls by name, read through Ardour's control inputs
# (0 to 4 in port order).
cat >"$work/common.lua" <<'LUA'
controls = {"Process", "Ratio", "Time", "Compression", "Output"}
function control_values(insert)
    local values = {}
    for i, label in ipairs(controls) do
        local value, ok = ARDOUR.LuaAPI.get_processor_param(insert, i - 1, true)
        assert(ok, "no control " .. label)
        values[#values + 1] = string.format("%s=%g", label, value)
    end
    return table.concat(values, " ")
end
function set_control(insert, label, value)
    for i, known in ipairs(controls) do
        if known == label then
            assert(ARDOUR.LuaAPI.set_processor_param(insert, i - 1, value), "cannot set " .. label)
            return
        end
    end
    error("no control " .. label)
end
-- The plug-in takes new control values when it runs: wait until the engine has processed a few
-- cycles (the dummy back end runs in real time, later on a loaded machine).
function let_it_run()
    local from = AudioEngine:processed_samples()
    for _ = 1, 500 do
        if AudioEngine:processed_samples() - from >= 8192 then
            return
        end
        ARDOUR.LuaAPI.usleep(20000)
    end
    error("Ardour's engine does not run")
end
-- Our lines reach the log as they are printed, so that the log shows how far a run got even if
-- Ardour aborts.
io.stdout:setvbuf("line")
-- Ardour loads its MIDI instrument names in a thread of its own at start-up; a session created
-- while that thread still runs sometimes aborts Ardour ("exception not rethrown"). Its end is the
-- sign that the start-up work is done: wait for it (a minute at most).
local function names_loading()
    local threads = io.popen("grep -lx MIDNAMLoader /proc/$PPID/task/*/comm 2>/dev/null")
    local found = threads:read("a")
    threads:close()
    return found ~= ""
end
AudioEngine:set_backend("None (Dummy)", "", "")
local waited = 0
while names_loading() and waited < 600 do
    ARDOUR.LuaAPI.usleep(100000)
    waited = waited + 1
end
print(string.format("Ardour started (its MIDI names loaded after %.1f s)", waited / 10))
-- The last line of a script: the check passes only if every step before it ran.
function finished(script)
    print("-- " .. script .. ": every step ran")
end
LUA

cat >"$work/save.lua" <<LUA
dofile("$work/common.lua")
local session = create_session("$session", "$name", 48000)
assert(session, "Ardour cannot create a session")
-- Ardour's plug-in list (it needs a session first).
local listed = nil
for info in ARDOUR.LuaAPI.list_plugins():iter() do
    if info.unique_id == "$uri" and info.type == ARDOUR.PluginType.LV2 then
        listed = info
    end
end
assert(listed, "Ardour does not list $uri")
print("Ardour lists the LV2 plug-in: " .. listed.name .. " <" .. listed.unique_id .. ">")

local track = session:new_audio_track(2, 2, nil, 1, "Amberlow", ARDOUR.PresentationInfo.max_order,
    ARDOUR.TrackMode.Normal, true):front()
local insert = ARDOUR.LuaAPI.new_plugin(session, "$uri", ARDOUR.PluginType.LV2, "")
assert(not insert:isnil(), "Ardour cannot instantiate $uri")
assert(track:add_processor_by_index(insert, 0, nil, true) == 0, "cannot add the plug-in")
local plugin = insert:to_insert():plugin(0)
print("its presets in Ardour: " .. listed:get_presets(false):size())
assert(plugin:load_preset(plugin:preset_by_label("Kick")), "cannot load the preset Kick")
let_it_run()
local kick = control_values(insert)
print("preset Kick loaded: " .. kick)
assert(kick == "Process=2 Ratio=3 Time=3 Compression=5 Output=4", "the preset Kick did not load")
set_control(insert, "Process", 1)   -- Clear
set_control(insert, "Ratio", 6)     -- 10:1
set_control(insert, "Time", 7.5)
set_control(insert, "Output", 4.5)  -- dB
let_it_run()
local saved = control_values(insert)
print("set and saved: " .. saved)
local file = assert(io.open("$work/controls.txt", "w"))
file:write(saved)
file:close()
assert(session:save_state("", false, false, false, false, false) == 0, "cannot save")
close_session()
finished("save.lua")
LUA

cat >"$work/reopen.lua" <<LUA
dofile("$work/common.lua")
local session = load_session("$session", "$name")
assert(session, "Ardour cannot open the session")
local insert = session:route_by_name("Amberlow"):nth_plugin(0)
assert(not insert:isnil(), "the reopened session has no plug-in on the track")
local file = assert(io.open("$work/controls.txt"))
local saved = file:read("a")
file:close()
print("reopened: " .. control_values(insert))
assert(control_values(insert) == saved, "the controls differ from the saved ones: " .. saved)
set_control(insert, "Output", 6)
let_it_run()
print("Output moved, saved again: " .. control_values(insert))
assert(session:save_state("", false, false, false, false, false) == 0, "cannot save")
close_session()
finished("reopen.lua")
LUA

# The plug-in's state folder (plugins/ID/stateN) that the session file names now.
state_file() {
    local folder
    folder="$(sed -n 's/.*<lv2 .*state-dir="\([^"]*\)".*/\1/p' "$session/$name.ardour")"
    ls "$session"/plugins/*/"$folder"/state.ttl
}
# The bank (.tvb image: a 5-byte header, then 33 records of a 24-byte name and 12 floats) in a
# state file, as bytes into FILE, and back.
bank_out() {
    sed -n '/#bank> """/,/"""^^/p' "$1" | sed -e 's/.*#bank> """//' -e 's/""".*//' | base64 -d >"$2"
}
bank_in() {
    local first last
    first="$(grep -n '#bank> """' "$1" | cut -d: -f1)"
    last="$(awk -v from="$first" 'NR >= from && /"""\^\^/ { print NR; exit }' "$1")"
    {
        head -n $((first - 1)) "$1"
        printf '%s%s%s\n' "$(sed -n "${first}s/\(#bank> \"\"\"\).*/\1/p" "$1")" \
            "$(base64 -w 76 "$2")" "$(sed -n "${last}s/.*\(\"\"\"^^\)/\1/p" "$1")"
        tail -n +$((last + 1)) "$1"
    } >"$1.new"
    mv "$1.new" "$1"
}
record_offset() { echo $((5 + $1 * (24 + 12 * 4))); }
program_name() { dd if="$1" bs=1 skip="$(record_offset "$2")" count=24 status=none | tr -d '\0'; }
rename_program() {
    { printf '%s' "$3"; head -c $((24 - ${#3})) /dev/zero; } |
        dd of="$1" bs=1 seek="$(record_offset "$2")" conv=notrunc status=none
}
# The Output value (parameter 6, normalised to 0..1 of 30 dB) of the working program, record 0.
working_output() {
    dd if="$1" bs=1 skip=$(($(record_offset 0) + 24 + 6 * 4)) count=4 status=none | od -An -tf4 | tr -d ' '
}

# run_lua SCRIPT: runs the script in Ardour and shows Ardour's output without its chatter about
# what this check does not use. Ardour sometimes aborts while it starts, before the script has done
# anything; such a run is tried again, a few times. An abort once the script has started, or a
# script that did not reach its last line, fails the check.
run_lua() {
    local script="$1" attempt status
    for attempt in 1 2 3 4; do
        status=0
        "$lua_tool" "$work/$script" >"$work/lua.log" 2>&1 || status=$?
        grep -v -e '^\[WARNING\]: No synth' -e 'drops pool trash' -e 'dispatch of call slot' \
            "$work/lua.log" || true
        if ((status > 128)) && ! grep -q '^Ardour started' "$work/lua.log" && ((attempt < 4)); then
            echo "Ardour ended by signal $((status - 128)) while starting, before $script began: trying again"
            continue
        fi
        break
    done
    if ((status != 0)); then
        echo "$script: Ardour ended with status $status"
        return 1
    fi
    if ! grep -qx -- "-- $script: every step ran" "$work/lua.log"; then
        echo "$script did not run to its end"
        return 1
    fi
}

started=$SECONDS
echo "== Ardour $("$lua_tool" --version 2>/dev/null | head -n1 || true)${LV2_PATH:+ (LV2_PATH=$LV2_PATH)}"
run_lua save.lua

saved="$(state_file)"
bank_out "$saved" "$work/saved.tvb"
factory_names=()
for i in $(seq 0 32); do factory_names+=("$(program_name "$work/saved.tvb" "$i")"); done
echo "saved state $(basename "$(dirname "$saved")"): program 0 \"${factory_names[0]}\", 11 \"${factory_names[11]}\""
rename_program "$work/saved.tvb" 0 "Ardour Round Trip"
rename_program "$work/saved.tvb" 11 "Glue, Renamed"
bank_in "$saved" "$work/saved.tvb"
echo "renamed in the saved state: program 0 \"Ardour Round Trip\", 11 \"Glue, Renamed\""

run_lua reopen.lua

status=0
resaved="$(state_file)"
if [ "$resaved" = "$saved" ]; then
    echo "Ardour saved no new plug-in state after the reopening"
    status=1
fi
bank_out "$resaved" "$work/resaved.tvb"
expected=("${factory_names[@]}")
expected[0]="Ardour Round Trip"
expected[11]="Glue, Renamed"
for i in $(seq 0 32); do
    found="$(program_name "$work/resaved.tvb" "$i")"
    if [ "$found" != "${expected[$i]}" ]; then
        echo "program $i is \"$found\" after the round trip, not \"${expected[$i]}\""
        status=1
    fi
done
output="$(working_output "$work/resaved.tvb")"
echo "state saved after reopening, $(basename "$(dirname "$resaved")"): program 0 \"$(program_name "$work/resaved.tvb" 0)\", 11 \"$(program_name "$work/resaved.tvb" 11)\", working program's Output $output (of 30 dB)"
if [ "$output" != 0.2 ]; then
    echo "the working program's Output is $output, not 0.2 (6 dB)"
    status=1
fi
[ $status -eq 0 ] && echo "Ardour keeps the plug-in's settings and program names across a save and a reopening"

cat >"$work/inline.lua" <<LUA
dofile("$work/common.lua")
local session = create_session("$work/inline", "inline", 48000)
assert(session, "Ardour cannot create a session")
local track = session:new_audio_track(2, 2, nil, 1, "Inline", ARDOUR.PresentationInfo.max_order,
    ARDOUR.TrackMode.Normal, true):front()
local insert = ARDOUR.LuaAPI.new_plugin(session, "$uri", ARDOUR.PluginType.LV2, "")
assert(not insert:isnil(), "Ardour cannot instantiate $uri")
assert(track:add_processor_by_index(insert, 0, nil, true) == 0, "cannot add the plug-in")
let_it_run()
close_session()
finished("inline.lua")
LUA
# Every time Ardour activates an LV2 plug-in, gdb calls that LV2Plugin's has_inline_display() (its
# object is the first argument, rdi on x86-64) and prints the answer.
cat >"$work/inline.gdb" <<'GDB'
set pagination off
set breakpoint pending on
break _ZN6ARDOUR9LV2Plugin8activateEv
commands
silent
printf "Ardour: inline display %d\n", ((int (*)(void*)) _ZN6ARDOUR9LV2Plugin18has_inline_displayEv)($rdi) & 0xff
continue
end
run
GDB
if command -v gdb >/dev/null; then
    # The Lua interpreter's command is a shell script that sets Ardour's folders and runs the
    # interpreter's binary: gdb runs that binary with the same settings.
    wrapper="$(command -v "$lua_tool")"
    binary="$(sed -n 's/^exec \([^ ]*\) .*/\1/p' "$wrapper")"
    (
        eval "$(grep '^export ' "$wrapper")"
        gdb -q -batch -x "$work/inline.gdb" --args "$binary" "$work/inline.lua" >"$work/inline.log" 2>&1
    ) || true
    grep -e '^Ardour: inline display' -e '^-- inline.lua' "$work/inline.log" || true
    if ! grep -qx -- "-- inline.lua: every step ran" "$work/inline.log"; then
        echo "inline.lua did not run to its end under gdb"
        status=1
    elif grep -q '^Ardour: inline display 0' "$work/inline.log" ||
        ! grep -q '^Ardour: inline display 1' "$work/inline.log"; then
        echo "Ardour sees no inline display on the plug-in"
        status=1
    else
        echo "Ardour sees the plug-in's inline display"
    fi
else
    echo "gdb is not installed: whether Ardour sees the inline display is not checked"
fi
echo "($((SECONDS - started)) s in Ardour)"
exit $status
