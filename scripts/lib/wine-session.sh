# One Xvfb display and one warm Wine prefix for a whole run; sourced by scripts/with-wine and scripts/run.
# Everything started here is recorded by pid and stopped by wine_session_stop, nothing broader.

: "${QUINTREL_ROOT:?}"
session_dir=""
session_xvfb_pid=""
session_keeper_pid=""
session_keeper_exe=""

wine_session_log() { printf 'wine-session: %s\n' "$*" >&2; }

# A flushed prefix made once per Wine version and copied for each run (a copy takes about a second).
wine_template_prefix() {
    local cache="${QUINTREL_CACHE:-$QUINTREL_ROOT/build/cache}"
    local version
    version=$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n' '_')
    # A change of the settings below makes a new template.
    local settings_id
    settings_id=$(sed -n '/^wine_template_prefix()/,/^}/p' "$QUINTREL_ROOT/scripts/lib/wine-session.sh" | cksum | cut -d' ' -f1)
    local template="$cache/prefix-$version-$settings_id"
    if [ -f "$template/.ready" ]; then
        printf '%s\n' "$template"
        return 0
    fi
    mkdir -p "$cache"
    local work
    work=$(mktemp -d "$cache/prefix-new.XXXXXX")
    wine_session_log "making a Wine prefix (once per Wine version)"
    (
        export WINEPREFIX="$work/p"
        wine wineboot -i >"$work/wineboot.log" 2>&1 </dev/null
        mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
        cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
        cat >"$work/settings.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops\Default]
"EnableShell"=dword:00000001

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"=""

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
        wine regedit /S "$(winepath -w "$work/settings.reg" 2>/dev/null)" >>"$work/wineboot.log" 2>&1 </dev/null
        wineserver -w
    ) || { wine_session_log "prefix creation failed; see $work/wineboot.log"; return 1; }
    rm -rf "$template"
    mv "$work/p" "$template"
    touch "$template/.ready"
    rm -rf "$work"
    printf '%s\n' "$template"
}

# wine_session_start KEEPER_EXE: Xvfb on a free display, a fresh prefix, and the keeper that keeps Wine warm.
wine_session_start() {
    session_keeper_exe="$1"
    export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    session_dir=$(mktemp -d "${TMPDIR:-/tmp}/quintrel-wine.XXXXXX")

    local fdfile="$session_dir/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" >"$session_dir/xvfb.log" 2>&1 </dev/null &
    session_xvfb_pid=$!
    local i
    for i in $(seq 1 100); do
        [ -s "$fdfile" ] && break
        kill -0 "$session_xvfb_pid" 2>/dev/null || { wine_session_log "Xvfb did not start"; return 1; }
        sleep 0.1
    done
    [ -s "$fdfile" ] || { wine_session_log "Xvfb gave no display"; return 1; }
    export DISPLAY=":$(head -n1 "$fdfile")"

    local template
    template=$(wine_template_prefix) || return 1
    cp -a "$template" "$session_dir/prefix"
    rm -f "$session_dir/prefix/.ready"
    export WINEPREFIX="$session_dir/prefix"

    # Started first and with its own files: Wine's services inherit this process's descriptors.
    setsid wine "$session_keeper_exe" >"$session_dir/keeper.log" 2>&1 </dev/null &
    session_keeper_pid=$!
    if ! wine "$session_keeper_exe" ready >"$session_dir/keeper-ready.log" 2>&1 </dev/null; then
        wine_session_log "the keeper did not come up"
        return 1
    fi
    wine_session_log "DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
}

wine_session_stop() {
    if [ -n "$session_keeper_pid" ]; then
        timeout 20 wine "$session_keeper_exe" stop >/dev/null 2>&1 </dev/null || true
        local i
        for i in $(seq 1 50); do
            kill -0 "$session_keeper_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$session_keeper_pid" 2>/dev/null || true
        session_keeper_pid=""
    fi
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k >/dev/null 2>&1 || true
        timeout 30 wineserver -w >/dev/null 2>&1 || true
    fi
    if [ -n "$session_xvfb_pid" ]; then
        kill "$session_xvfb_pid" 2>/dev/null || true
        wait "$session_xvfb_pid" 2>/dev/null || true
        session_xvfb_pid=""
    fi
    if [ -n "$session_dir" ] && [ -z "${QUINTREL_KEEP_SESSION:-}" ]; then
        rm -rf "$session_dir"
    fi
    session_dir=""
}
