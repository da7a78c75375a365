#!/bin/sh
# The peer of hrb280-bench: the same link lines, as CSV with a rules file, imported by hledger
# into an empty journal.  Run in a folder that hrb280-bench prepared and kept, or give the folder:
#   journal/autojournal/bench/hrb280-peer.sh DIR
set -e
cd "${1:-.}"
: > EMPTY.JOURNAL
/usr/bin/time -f 'hledger import: %e s, peak %M KB' hledger -f EMPTY.JOURNAL import --rules-file LINK.RULES LINK.CSV >/dev/null
