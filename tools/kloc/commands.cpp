// The command table: name, usage, summary, details and examples of every command. The
// examples all succeed (a test runs them).
#include "tools/kloc/tool.h"

namespace kloc::tool {

// Holds the one list that ties each command's name to its help texts and to the function that runs
// it, and looks a command up in it. commands() builds the list on its first call and hands out the
// same one afterwards; find_command walks it and returns the matching entry or throws usage_error.
// An entry's last member is its handler, such as run_week, so a caller that has found an entry
// holds both what to print as help and what to call. The entries are constant, and the references
// handed out stay good until the program's static objects are destroyed.
const std::vector<command>& commands() {
    // Being a local static, the table is built once, when first needed, and C++ guards that first
    // call if several threads make it together. Each row is positional: name, usage, summary,
    // details, examples, handler. Neighbouring string literals join into one, so a comma between
    // two pieces would push the rest into the next member, and a piece without its "\n" runs into
    // the following line. Backslashes meant for the reader are doubled: the batch example needs
    // "\\n" so that the shell's printf, not C++, makes the line break.
    static const std::vector<command> table = {
        {"version", "kloc version", "the module's image information block, module header and version record",
         "Shows the records a host reads to identify the module, and the version record that the\n"
         "export vzvercn1 copies out.\n",
         "kloc version\n", run_version},

        {"item", "kloc item N|KEY [--default TEXT] [--capacity N] [--gstyle]",
         "one locale item by number or key (slot 7)",
         "N is an item number (0 to 188) or KEY its key in any case (MON01, date_format; kloc items\n"
         "lists them). Shows the number, the key and the value in quotes. --default TEXT is the\n"
         "text slot 7 copies when the host has no such item; --capacity N the buffer's size\n"
         "(default 256; a value cut to it is shown up to its last whole character and reported\n"
         "with exit code 1); a number outside 0 to 188 is an error (exit code 1); --gstyle sets the host's GSTYLE option, which\n"
         "picks the second alternative of a font item such as FONT_SERIF (18).\n",
         "kloc item MON03 --locale de_DE\n"
         "kloc item 18\n"
         "kloc item 18 --gstyle\n"
         "kloc item DATE_FORMAT --locale ja_JP\n"
         "kloc item MON01 --capacity 7\n",
         run_item},

        {"items", "kloc items [--gstyle]", "every locale item with its number, key and value (slot 7)",
         "One line per item, 0 to 188: number, key and the value in quotes, for the --locale given.\n",
         "kloc items\n"
         "kloc items --locale fr_FR\n",
         run_items},

        {"set-item", "kloc set-item N|KEY VALUE", "check and store a new item value (slot 8)",
         "The module checks VALUE against the item catalogue (length; for numeric items a whole\n"
         "number within the item's range; read-only items refuse every value) and has the host\n"
         "store it; the stored value is then shown as slot 7 reads it back. A value lasts for the\n"
         "process: in a batch, the lines after it see it.\n",
         "kloc set-item DATE_SEP -\n"
         "kloc set-item FIRST_DAY_OF_WEEK 1 --locale de_DE\n"
         "kloc set-item HEIGHT 297\n",
         run_set_item},

        {"format",
         "kloc format date|datetime|time VALUE [PATTERN] [--item N|KEY] [--width N] [--decimals D] [--unrounded] "
         "[--field]",
         "write a date (slot 1), datetime (slot 2) or time (slot 3) by a pattern",
         "VALUE is YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS[.F]], H:MM[:SS[.F]] (hours may pass 23 for a\n"
         "time), the host's number (days from 1960-01-01 for a date, seconds for a datetime or a\n"
         "time) or now (the host's current local date, datetime or time of day). Without a\n"
         "PATTERN the locale's DATE_FORMAT, DATETIME_FORMAT or TIME_FORMAT is used, or the pattern\n"
         "item --item N|KEY (for instance 32 or DATE_FULL_FORMAT). --width N is the field width\n"
         "(default 512; negative right-aligns), --decimals D rounds to D places and gives %S its\n"
         "fraction, --unrounded leaves the value unrounded (then %s rounds). The text is printed\n"
         "bare on one line (a backslash, newline, tab and carriage return in it written as \\\\,\n"
         "\\n, \\t and \\r); --field prints the field in double quotes, with the padding of the\n"
         "--width given. A text cut to its field is printed and reported (status 1, exit code 1).\n",
         "kloc format date 2016-06-27 '%A %d %B %Y'\n"
         "kloc format date 2016-06-27 --item 32 --locale de_DE\n"
         "kloc format date 2026-12-14 --item DATE_LONG_FORMAT\n"
         "kloc format datetime now --locale de_DE\n"
         "kloc format date 2016-06-27 '[%A]' --width -12 --field\n"
         "kloc format datetime 2016-06-27T13:45:59.996 '%H:%M:%S' --decimals 2\n"
         "kloc format time 90061.5 '%H:%M:%S'\n"
         "kloc format date 20632 '%d %b %Y' --locale fr_FR\n",
         run_format},

        {"read", "kloc read date|datetime|time TEXT [PATTERN] [--item N|KEY]",
         "read a date (slot 4), datetime (slot 5) or time (slot 6) by a pattern",
         "Reads TEXT by the '%' PATTERN, by the pattern item --item N|KEY, or else by the locale's\n"
         "DATE_FORMAT, DATETIME_FORMAT or TIME_FORMAT. Shows the value in ISO form and as the\n"
         "host's number, then the status (2: a time read only in part). A text that is not read\n"
         "is an error.\n"
         "An item is read by the reading form of its pattern, so that it reads what it writes:\n"
         "the formatting-only modifiers go ('%#d' reads as '%d'), %x and %X are expanded,\n"
         "directives the reader lacks become its own (%L as %I, %T as %H:%M:%S), and weekday\n"
         "names, literal words ('de') and fields it cannot use are read over (%j). A PATTERN\n"
         "given on the command line is read as it is.\n",
         "kloc read date 03/15/2020\n"
         "kloc read date '15 March 2020' '%d %B %Y'\n"
         "kloc read date 15.03.2020 --locale de_DE\n"
         "kloc read date '14. März 2026' --item 31 --locale de_DE --encoding utf8\n"
         "kloc read date 'Mar 15, 2020' --item DATE_MEDIUM_FORMAT\n"
         "kloc read datetime '03/15/2020 10:30:45'\n"
         "kloc read time '10:30:15 pm' '%I:%M:%S %p'\n",
         run_read},

        {"week", "kloc week DATE [--convention U|W|V] [--width N] [--field | --number]",
         "a date as a week date (slot 13) or its week number (slot 15)",
         "DATE is YYYY-MM-DD, a day number or now (the host's current date). Conventions: V (ISO\n"
         "8601, the default; weekday 1 is Monday), W (weeks from Monday, week 0 before the first\n"
         "Monday), U (weeks from Sunday; weekday 1 is Sunday). The width (default 11) picks the\n"
         "layout: 2 ww, 3 Www, 5 yyWww, 7 yyWwwdd, 9 yyyyWwwdd, 11 yyyy-Www-dd. Prints the week\n"
         "date bare; --number prints the week number instead (under U and W with its fraction);\n"
         "--field prints the whole field in double quotes, the width written and the week number.\n",
         "kloc week 2024-01-30\n"
         "kloc week 2024-01-30 --width 8\n"
         "kloc week 2024-01-01 --convention U --field\n"
         "kloc week 2024-01-01 --convention U --number\n"
         "kloc week 23405\n",
         run_week},

        {"read-week", "kloc read-week TEXT [--convention U|W|V] [--window YEAR]", "read a week date (slot 14)",
         "Blanks and '-' are skipped; the two characters after the 'W' are the week, the digits\n"
         "before it the year, those after the week the weekday (1 when absent). A two-digit year is\n"
         "the one ending in those digits within the hundred years from --window (1900 when 0 or\n"
         "absent); a text without a year takes the current year. Shows the date in ISO form, its\n"
         "weekday and its day number.\n",
         "kloc read-week 2024-W05-2\n"
         "kloc read-week 24W05 --window 1930\n"
         "kloc read-week 2023-W00-01 --convention U\n",
         run_read_week},

        {"money", "kloc money AMOUNT [--width N] [--decimals D] [--item 170|171|KEY] [--field]",
         "an amount of money by the locale's currency layout (slot 10)",
         "AMOUNT is a number ('.' is the missing value), written with --decimals places (default:\n"
         "the currency's own, item 162 MON_INT_FRAC_DIGITS: 2 for en_US, 0 for ja_JP) by the layout\n"
         "of item 170 (CURR_FMT_L, the local symbol, the default) or 171 (CURR_FMT_I, the\n"
         "international one). Without --width the whole amount is printed; one that needs more than\n"
         "the slot's widest field, 32 bytes, is an error. --width N (0 to 256; above 32 gives 32 '*')\n"
         "fits the amount right-aligned into N bytes: when it does not fit, the separators go\n"
         "first, then decimals, then digits, and last the field is filled with '*'. Widths count\n"
         "bytes. The text is printed bare; --field prints the field in double quotes with its\n"
         "padding (the blank after a positive amount keeps it in line with amounts in parentheses).\n",
         "kloc money 1234.5\n"
         "kloc money -1234567.891 --locale de_DE\n"
         "kloc money 1234.5 --locale ja_JP\n"
         "kloc money -1234.5 --width 16 --locale de_DE --field\n"
         "kloc money 1234.5 --item CURR_FMT_I --locale fr_FR\n"
         "kloc money 1234.5 --width 8\n",
         run_money},

        {"read-number", "kloc read-number TEXT", "a number written the locale's way (slot 9)",
         "Reads the locale's decimal mark, group marks and signs (item 183, DEC_FMT_L) from the\n"
         "first 32 characters of TEXT.\n",
         "kloc read-number 1,234.5\n"
         "kloc read-number 1.234,5- --locale de_DE\n",
         run_read_number},

        {"read-money", "kloc read-money TEXT [--item 170|171|KEY]", "an amount of money (slot 11)",
         "Reads the locale's marks, signs and currency symbol (item 170 local, 171 international)\n"
         "from the first 32 characters of TEXT.\n",
         "kloc read-money '$1,234.50'\n"
         "kloc read-money '-1 234,50 €' --locale fr_FR\n"
         "kloc read-money 'EUR 12,50' --item 171 --locale de_DE\n",
         run_read_money},

        {"read-percent", "kloc read-percent TEXT", "a percentage; a '%' divides by 100 (slot 12)",
         "Reads TEXT by item 185 (PCT_FMT_L); the value is divided by 100 when the text holds a '%'.\n",
         "kloc read-percent 12.5%\n"
         "kloc read-percent '12,5 %' --locale de_DE\n",
         run_read_percent},

        {"tz",
         "kloc tz ZONE [--at DATETIME] [--basis local|utc|standard|daylight] [--country CC] | kloc tz --list"
         " | kloc tz --check [YEAR]",
         "a zone text's abbreviation, offset and daylight state (slot 22); every zone (slot 25)",
         "ZONE is a zone name (any case), an abbreviation or a generic name such as GMT+05.\n"
         "--at is the instant (default: now); --basis local (the default) reads it as the zone's\n"
         "wall-clock time, utc as UTC, standard and daylight force that time. --country sets the\n"
         "locale's country for this command, which decides between abbreviations (en_US: US).\n"
         "--list shows every zone name with its offsets and daylight-saving rule.\n"
         "--check lists the zones whose offset at noon, local time, differs from the system's tz\n"
         "database on some day of YEAR (default: this year; up to 2037), with both sides' changes.\n"
         "Where a zone name's offset at --at differs from the system's under basis local or utc,\n"
         "a note on standard error says so (--no-tz-note: none); the answer stays kloc's.\n",
         "kloc tz america/new_york --at 2015-07-01T12:00\n"
         "kloc tz CST --country CN\n"
         "kloc tz europe/berlin --at 2015-11-01T00:30 --basis utc\n"
         "kloc tz --list\n",
         run_tz},

        {"utc-offset", "kloc utc-offset SECONDS [--capacity N]", "an offset in seconds as +hh:mm (slot 20)",
         "Seconds are truncated; a --capacity of 3 to 5 gives the hours alone, below 3 nothing.\n",
         "kloc utc-offset -34200\n"
         "kloc utc-offset 19800 --capacity 3\n",
         run_utc_offset},

        {"zone", "kloc zone [--at DATETIME] [--basis local|utc|standard|daylight]",
         "the zone in force for the locale (slots 16, 18, 19, 22, 23, 24)",
         "Shows the active zone that --zone set: its name (slot 18), abbreviation (slot 19),\n"
         "offset (slot 16) and daylight flag as recorded (slot 22 without a zone text), then its\n"
         "offset (slot 23) and daylight-saving amount (slot 24) at the instant --at (default now)\n"
         "under --basis. Without --zone no zone is set and the host's default offset applies.\n",
         "kloc zone --zone america/new_york --at 2015-01-15T12:00\n"
         "kloc zone --zone asia/tokyo\n"
         "kloc zone --zone EST --at 2015-07-01T12:00\n"
         "kloc zone\n",
         run_zone},

        {"zone-offset", "kloc zone-offset ZONE", "a zone text's offset now (slot 17)",
         "ZONE is a zone name, abbreviation or generic name, with trailing blanks ignored; a\n"
         "named zone's rule is applied at the host's current local time. An empty ZONE gives the\n"
         "host's default offset.\n",
         "kloc zone-offset asia/kolkata\n"
         "kloc zone-offset EST\n"
         "kloc zone-offset 'EST   '\n",
         run_zone_offset},

        {"zone-known", "kloc zone-known NAME", "whether NAME is a zone name of the module's tables (slot 25)",
         "Answers known (exit code 0) or unknown (exit code 1, as grep -q). Names match in any\n"
         "case; abbreviations are no names.\n",
         "kloc zone-known europe/paris\n"
         "kloc zone-known america/new_york\n",
         run_zone_known},

        {"now", "kloc now", "the host's current local datetime and its parts (slot 21)",
         "Shows the datetime in ISO form and as the host's number, then year, month, day, hour,\n"
         "minute and second. With --zone NAME, the zone's wall-clock time now.\n",
         "kloc now\n", run_now},

        {"batch", "kloc batch [--locale L] [--zone NAME] [--encoding utf8|single] [--no-tz-note] < FILE",
         "run one command a line from standard input in one process, one result line each",
         "Each line is a command without the word kloc, split into words with simple shell\n"
         "quoting ('...', \"...\" and backslash); common options may come before or after its\n"
         "command. Every line starts afresh from the options it gives (else those given to batch,\n"
         "else en_US, UTF-8 and no zone); items stored by set-item stay for the lines after\n"
         "it. Each line gives exactly one line of output: the command's output as on the command\n"
         "line (formatted texts bare, --field in quotes) with its lines joined by tabs, or\n"
         "\"error: MESSAGE\". Blank lines and lines starting with '#' give none. A note on the\n"
         "system's tz database is the line's last field, \"note: TEXT\" (--no-tz-note given to\n"
         "batch: none on any line). When any line\n"
         "failed, the exit code is 1 and standard error counts the failed lines.\n",
         "printf 'format date 2016-06-27\\nread-number 1.234,5 --locale de_DE\\n' | kloc batch\n"
         "kloc batch --locale ja_JP < commands.txt\n",
         run_batch},
    };
    // Returned by reference, so entries are not copied and the address of an entry is the same on
    // every call. That is what lets find_command hand out a reference to a single row; returning a
    // copy of the table here would leave that reference dangling.
    return table;
}

// Returns only on a match, so the caller gets a valid entry without testing for null and must be
// ready for usage_error instead. The reference points into the static table, not at a copy, and
// does not depend on the name passed in, which may be a temporary.
const command& find_command(const std::string& name) {
    // A plain walk in table order, which is enough for a short list looked up by name. If two rows
    // had the same name, the first would win and the second could never be reached this way, so
    // names have to be unique.
    for (const command& c : commands()) {
        // The characters are compared, over the whole length and with case: "item" does not stop
        // at "items", "zone" does not match "zone-offset", and "Week" or "wee" match nothing. The
        // order of rows with a common beginning therefore does not matter.
        if (name == c.name) return c;
    }
    // Reached only when every row has been compared, which includes an empty name, as no row has
    // one. The name is put through quote_input because it is the user's own text, and the message
    // points to --help for the valid names.
    throw usage_error("unknown command " + quote_input(name) + " (kloc --help lists them)");
}

}  // namespace kloc::tool
