#!/bin/sh
# Runs a command on a fresh virtual display managed by openbox: the framework needs a window
# manager to open real windows on an X display.
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 1
    "$@"
    status=$?
    kill "$manager" 2>/dev/null
    exit "$status"' run-with-window-manager "$@"
