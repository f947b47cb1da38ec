#!/bin/sh
# Runs a command on a fresh virtual display managed by openbox: the framework needs a window
# manager to open real windows on an X display. The display holds the window at twice its size.
exec xvfb-run -a -s "-screen 0 1920x1200x24" sh -c '
    ready=$(mktemp -u)
    openbox --startup "touch $ready" >/dev/null 2>&1 &
    manager=$!
    # The manager announces itself once it has taken the display; a loaded machine may take a while.
    waited=0
    while [ ! -e "$ready" ] && [ "$waited" -lt 600 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    rm -f "$ready"
    "$@"
    status=$?
    kill "$manager" 2>/dev/null
    exit "$status"' run-with-window-manager "$@"
