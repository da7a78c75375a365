#!/bin/sh
# program_check.sh PROGRAM WORK   (run under xvfb-run, which gives it a display)
# HRB991 started as the user starts it: it takes a picture of the display shortly after its event
# loop starts (time for the first paint; the picture is for a person to look at); once the picture
# is there the program is stopped.  It must still have been running
# then (a program that ends by itself fails), and the picture must exist.
# It runs in a folder of its own with a data folder, as an installation holds it (it takes the
# running lock there), its libraries found beside the built program.
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work/DATA" && cp "$program" "$work/" || exit 1
HRB_SCREENSHOT=$work/hrb991.png HRB_SCREENSHOT_AFTER=300 LD_LIBRARY_PATH=$(dirname "$program") \
  "$work/$(basename "$program")" >"$work/out.txt" 2>&1 &
pid=$!
# Until the picture is complete (its closing IEND chunk written); bounded by the test's timeout,
# not by a guess of how long a start takes.
while ! tail -c 12 "$work/hrb991.png" 2>/dev/null | grep -q IEND; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "HRB991 ended by itself ($?) before its picture was taken" >&2
    cat "$work/out.txt" >&2
    exit 1
  fi
  sleep 0.05
done
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "HRB991 ended by itself ($?) instead of running until stopped" >&2
  cat "$work/out.txt" >&2
  exit 1
fi
kill "$pid"
wait "$pid"
exit 0
