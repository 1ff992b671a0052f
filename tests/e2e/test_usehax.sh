#!/usr/bin/env bash
# --usehax: images come from their processed versions named in assets.txt,
# and the orderly quit skips the resource list.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
write_script <<'SCRIPT'
0 mainfbo set 1
0 .fade set 1
2 quit set 1
SCRIPT

start_program --windowed --usehax
wait_exit 120
expect_status 0
expect_line '^found asset! [0-9]+$'
expect_line "^hax versions for 'layerit/pcpuhelin\.jpg': "
expect_no_line '^NO HAX VERSIONS!!!$'
expect_last_line "it is quit keyframe!"
expect_no_line '^res [0-9]+: '
expect_no_line '^resources dumped\.$'
[[ ! -e $WORK/texture_list.txt ]] || fail "texture_list.txt was written under --usehax"

pass
