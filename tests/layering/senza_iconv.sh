#!/bin/bash
# Code page 437 is the platform's own table: no program may convert text
# through iconv (glibc's is in libc itself, so the check is on the symbols a
# program asks for, not on the libraries it links).
set -u
esito=0
for programma in "$@"; do
    simboli=$( { nm -D "$programma" && nm "$programma" 2>/dev/null; } ) || {
        echo "$programma: nm cannot read it"
        esito=1
        continue
    }
    if [ -z "$simboli" ]; then
        echo "$programma: no symbols to check"
        esito=1
    elif grep -E '\b_?(lib)?iconv(_open|_close)?(@|$)' <<<"$simboli"; then
        echo "$programma: uses iconv"
        esito=1
    fi
done
[ $# -gt 0 ] || { echo "no programs to check"; esito=1; }
exit $esito
