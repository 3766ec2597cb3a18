#!/bin/sh
# kloc's notes on the system's tz database, and tz --check, against a small database that
# the test compiles itself from test_zones.zi with zic: never the machine's own.
# The date library reads the database from /usr/share/zoneinfo and from nowhere else, so
# each case runs in a private mount namespace in which the test's database (or an empty
# one, or none) is mounted there; the machine's files are left as they are.
#   sh system_zone_test.sh KLOC ZIC ZONE_SOURCE
# Exits 77 (skipped) where no mount namespace can be made.
set -u
kloc=$1
zic=$2
source=$3

if unshare --mount true 2>/dev/null; then
    namespace="unshare --mount"
elif unshare --map-root-user --mount true 2>/dev/null; then
    namespace="unshare --map-root-user --mount"
else
    echo "skipped: no private mount namespace can be made here (unshare)"
    exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/zoneinfo" "$tmp/empty"
"$zic" -b fat -d "$tmp/zoneinfo" "$source" || { echo "zic failed on $source"; exit 1; }
echo kloc-test >"$tmp/zoneinfo/+VERSION"
# The same database with a file that is no zone file under a zone's name.
cp -R "$tmp/zoneinfo" "$tmp/damaged"
printf 'not a zone file\n' >"$tmp/damaged/America/Sao_Paulo"

export TZ=UTC0
failures=0
started=$(date -u +%Y-%m-%d)

# run_with DATABASE ARGS...: kloc ARGS with DATABASE (a directory, or "none" for no
# /usr/share/zoneinfo at all) as the system's tz database. Standard output, standard
# error and the exit code go to $tmp/out, $tmp/err and $code.
run_with() {
    database=$1
    shift
    # shellcheck disable=SC2016
    $namespace sh -c '
        mount -t tmpfs kloc-test /usr/share || exit 125
        if [ "$1" != none ]; then
            mkdir /usr/share/zoneinfo && mount --bind "$1" /usr/share/zoneinfo || exit 125
        fi
        shift
        exec "$@"' sh "$database" "$kloc" "$@" >"$tmp/out" 2>"$tmp/err"
    code=$?
}

fail() {
    echo "FAIL $1: $2"
    echo "  stdout:"; sed 's/^/    /' "$tmp/out"
    echo "  stderr:"; sed 's/^/    /' "$tmp/err"
    failures=$((failures + 1))
}

# expect NAME EXIT STDERR [STDOUT_PART]: the last run's exit code, its standard error
# exactly (with a UTC time of today written <now>), and a text its output contains.
expect() {
    today=$(date -u +%Y-%m-%d)
    sed -E "s/($started|$today)T[0-9]{2}:[0-9]{2}:[0-9]{2} UTC/<now> UTC/" "$tmp/err" >"$tmp/err.seen"
    printf '%s' "$3" >"$tmp/err.expected"
    [ -n "$3" ] && echo >>"$tmp/err.expected"
    if [ "$code" != "$2" ]; then
        fail "$1" "exit code $code, expected $2"
    elif ! cmp -s "$tmp/err.seen" "$tmp/err.expected"; then
        fail "$1" "standard error is not: $3"
    elif [ -n "${4:-}" ] && ! grep -qF -- "$4" "$tmp/out"; then
        fail "$1" "standard output lacks: $4"
    fi
}

note() { echo "kloc: note: the system's tz database gives $1; kloc's built-in rule, older and the same for every year, gives $2"; }

# Notes for single answers. kloc's answer stays on standard output.
db=$tmp/zoneinfo
run_with "$db" tz america/new_york --at 2026-07-01T12:00
expect agrees 0 "" "-04:00"
run_with "$db" tz america/mexico_city --at 2026-07-01T12:00
expect differs 0 "$(note "America/Mexico_City -06:00 (CST) at 2026-07-01T12:00:00 local time" -05:00)" "-05:00"
run_with "$db" tz america/mexico_city --at 2026-01-15T12:00
expect differs_in_summer_only 0 ""
run_with "$db" tz MEXICO/GENERAL --at 2026-07-01T12:00
expect link_in_upper_case 0 "$(note "Mexico/General -06:00 (CST) at 2026-07-01T12:00:00 local time" -05:00)"
run_with "$db" tz america/caracas --at 2001-02-03T04:05 --basis utc
expect utc_basis 0 "$(note "America/Caracas -04:00 (-04) at 2001-02-03T04:05:00 UTC" -04:30)" "-04:30"
run_with "$db" tz europe/paris --at 2026-03-29T01:30
expect hour_of_change 0 "$(note "Europe/Paris +01:00 (CET) at 2026-03-29T01:30:00 local time" +02:00)" "+02:00"
run_with "$db" tz europe/amsterdam --at 1900-07-01T12:00
expect offset_with_seconds 0 "$(note "Europe/Amsterdam +00:19:32 (AMT) at 1900-07-01T12:00:00 local time" +02:00)"
run_with "$db" tz america/new_york --at 2026-03-08T02:30
expect skipped_clock_time 0 ""
run_with "$db" tz america/new_york --at 2026-11-01T01:30
expect repeated_clock_time 0 ""
run_with "$db" tz america/mexico_city --at 2026-07-01T12:00 --basis daylight
expect forced_basis 0 ""
run_with "$db" tz america/caracas --at 2040-07-01T12:00
expect beyond_the_database 0 ""
run_with "$db" tz america/mexico_city --at 2026-07-01T12:00 --no-tz-note
expect note_turned_off 0 "" "-05:00"
run_with "$db" zone-offset america/caracas
expect zone_offset 0 "$(note "America/Caracas -04:00 (-04) at <now> UTC" -04:30)" "-04:30"
run_with "$db" zone-offset 'america/caracas   '
expect zone_offset_trailing_blanks 0 "$(note "America/Caracas -04:00 (-04) at <now> UTC" -04:30)"
run_with "$db" format date 2026-07-01 --zone America/Caracas
expect zone_option 0 "$(note "America/Caracas -04:00 (-04) at <now> UTC" -04:30)"
run_with "$db" zone --zone america/caracas --at 2001-02-03T04:05
expect zone_command 0 "$(note "America/Caracas -04:00 (-04) at <now> UTC" -04:30)
$(note "America/Caracas -04:00 (-04) at 2001-02-03T04:05:00 local time" -04:30)"
run_with "$db" zone --zone america/caracas --at 1e300
expect zone_command_beyond_the_calendar 0 "$(note "America/Caracas -04:00 (-04) at <now> UTC" -04:30)"
run_with "$db" format date 2026-07-01 --zone no/such_zone
expect no_note_on_failure 2 "kloc: unknown zone 'no/such_zone': no zone name, abbreviation or generic name (kloc tz --list)"

# Batch lines carry their note as a last field; --no-tz-note given to batch is every
# line's default.
cat >"$tmp/batch" <<'EOF'
tz america/mexico_city --at 2026-07-01T12:00
tz america/new_york --at 2026-07-01T12:00
tz america/mexico_city --at 2026-07-01T12:00 --no-tz-note
tz america/caracas --at 2026-13-01
zone-known america/caracas
EOF
notes_of_lines() { sed -E 's/^.*\tnote: /note: /; t; s/^error: .*/(error)/; t; s/.*/(none)/' "$tmp/out"; }
run_with "$db" batch <"$tmp/batch"
notes_of_lines >"$tmp/notes"
printf '%s\n' "note: the system's tz database gives America/Mexico_City -06:00 (CST) at 2026-07-01T12:00:00 local time; kloc's built-in rule, older and the same for every year, gives -05:00" \
    "(none)" "(none)" "(error)" "(none)" >"$tmp/notes.expected"
if [ "$code" != 1 ] || ! cmp -s "$tmp/notes" "$tmp/notes.expected"; then
    fail batch "exit code $code; note fields: $(cat "$tmp/notes")"
fi
run_with "$db" batch --no-tz-note <"$tmp/batch"
notes_of_lines >"$tmp/notes"
printf '%s\n' "(none)" "(none)" "(none)" "(error)" "(none)" >"$tmp/notes.expected"
if [ "$code" != 1 ] || ! cmp -s "$tmp/notes" "$tmp/notes.expected"; then
    fail batch_without_notes "exit code $code; note fields: $(cat "$tmp/notes")"
fi

# tz --check: the zones that differ at noon on some day, with both sides' changes; the
# long list of zones the test's database lacks is written <absent> here.
cat >"$tmp/check.expected" <<'EOF'
Zones whose offset in kloc differs from the system's tz database (version kloc-test) at noon, local time, on some day of 2026;
both sides' offsets with the local times at which they change:

AMERICA/MEXICO_CITY (America/Mexico_City): 203 days differ
  kloc    -06:00 (CST); from 04-05 02:00 -05:00 (CDT); from 10-25 02:00 -06:00 (CST)
  system  -06:00 (CST)

MEXICO/GENERAL (Mexico/General): 203 days differ
  kloc    -06:00 (CST); from 04-05 02:00 -05:00 (CDT); from 10-25 02:00 -06:00 (CST)
  system  -06:00 (CST)

AMERICA/CARACAS (America/Caracas): 365 days differ
  kloc    -04:30 (VET)
  system  -04:00 (-04)

3 of 529 zones differ, 4 agree; 522 not in the system's database: <absent>
EOF
check_report() {
    sed -E 's/(not in the system.s database): .*/\1: <absent>/' "$tmp/out" >"$tmp/check"
    if [ "$code" != 0 ] || [ -s "$tmp/err" ] || ! cmp -s "$tmp/check" "$1"; then
        fail "$2" "the report differs from $1: $(diff "$1" "$tmp/check")"
    fi
}
run_with "$db" tz --check 2026
check_report "$tmp/check.expected" check
grep -q "database: CST6CDT, EST5EDT, MST7MDT, PST8PDT, " "$tmp/out" || fail check_absent "absent zones not listed"

# A year of the zones' history: changes and offsets to the second.
run_with "$db" tz --check 1937
grep -A 2 "^EUROPE/AMSTERDAM " "$tmp/out" >"$tmp/block"
cat >"$tmp/block.expected" <<'EOF'
EUROPE/AMSTERDAM (Europe/Amsterdam): 303 days differ
  kloc    +01:00 (CET); from 03-28 01:00 +02:00 (CEST); from 10-31 01:00 +01:00 (CET)
  system  +00:19:32 (AMT); from 07-01 00:00 +01:00 (CET)
EOF
if [ "$code" != 0 ] || ! cmp -s "$tmp/block" "$tmp/block.expected"; then
    fail check_history "Amsterdam in 1937: $(cat "$tmp/block")"
fi

# A file that is no zone file is reported, never handed to the library.
run_with "$tmp/damaged" tz --check 2026
sed -E 's/(not in the system.s database): [^;]*/\1: <absent>/' "$tmp/out" >"$tmp/check"
tail -n 1 "$tmp/check" >"$tmp/check.last"
echo "3 of 529 zones differ, 4 agree; 521 not in the system's database: <absent>; 1 unreadable there: AMERICA/SAO_PAULO" \
    >"$tmp/check.last.expected"
if [ "$code" != 0 ] || ! cmp -s "$tmp/check.last" "$tmp/check.last.expected"; then
    fail check_damaged_zone_file "exit code $code; last line: $(cat "$tmp/check.last")"
fi
run_with "$tmp/damaged" tz america/sao_paulo --at 2026-07-01T12:00
expect damaged_zone_file 0 "" "-03:00"

year_before=$(date -u +%Y)
run_with "$db" tz --check
year_after=$(date -u +%Y)
if [ "$code" != 0 ] || ! { grep -q "on some day of $year_before;" "$tmp/out" || grep -q "on some day of $year_after;" "$tmp/out"; }; then
    fail check_this_year "the report is not for $year_after"
fi
run_with "$db" tz --check 2038
expect check_past_the_database 2 "kloc: YEAR must be a whole number from 1582 to 2037, not '2038'"

# No database: no notes, and tz --check says why and fails.
run_with "$tmp/empty" tz --check 2026
expect check_empty_database 1 "kloc: the system's tz database holds no zones"
run_with "$tmp/empty" tz america/caracas --at 2001-02-03T04:05
expect notes_without_zones 0 "" "-04:30"
run_with none tz --check 2026
expect check_no_database 1 "kloc: the system's tz database cannot be read: discover_tz_dir failed to find zoneinfo"
run_with none zone-offset america/caracas
expect notes_without_database 0 "" "-04:30"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "all cases passed"
