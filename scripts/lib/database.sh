# Where the company database is, as the program itself finds it, and whether
# the program runs on this machine. Sourced by the backup and restore commands,
# from the source tree or from where the package installs them.

TAMBLO_DB_ALIAS=ESTFBKESTRUM20
TAMBLO_DB_FILE=ESTFBKESTRUM20.FDB
# The program's own user and password for the database.
TAMBLO_DB_USER=SYSDBA
TAMBLO_DB_PASSWORD=quillform

# tamblo_find_database: sets
#   TAMBLO_INSTALL  the installation folder ($TAMBLO_ROOT/Estoque, by default ~/Kestrum/Estoque)
#   TAMBLO_SERVER   the server's address from SetupRede.Ini, empty when the database is on this machine
#   TAMBLO_LOCAL    this machine's database file
#   TAMBLO_DB       what Firebird is asked for: the server's alias, or the local file
# SetupRede.Ini is read by the program's rules: its first line, when it holds
# at least 8 characters and starts with a digit, is the server's address.
tamblo_find_database() {
  local root="${TAMBLO_ROOT:-$HOME/Kestrum}" line=""
  TAMBLO_INSTALL="${root%/}/Estoque"
  TAMBLO_LOCAL="$TAMBLO_INSTALL/$TAMBLO_DB_FILE"
  TAMBLO_SERVER=""
  if [ -f "$TAMBLO_INSTALL/SetupRede.Ini" ]; then
    IFS= read -r line <"$TAMBLO_INSTALL/SetupRede.Ini" || true
    line="${line%$'\r'}"
    # Trimmed: the client library is not asked to make sense of blanks.
    line="$(printf '%s' "$line" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')"
    if [ "${#line}" -ge 8 ] && [[ "$line" == [0-9]* ]]; then
      TAMBLO_SERVER="$line"
    fi
  fi
  if [ -n "$TAMBLO_SERVER" ]; then
    TAMBLO_DB="$TAMBLO_SERVER:$TAMBLO_DB_ALIAS"
  else
    TAMBLO_DB="$TAMBLO_LOCAL"
  fi
}

# tamblo_program_running: true while a copy of the program runs on this
# machine (it holds a lock on this file for as long as it lives).
tamblo_program_running() {
  local lock="${TMPDIR:-/tmp}/InstanciaIniciadaEstoque.lock"
  [ -e "$lock" ] || return 1
  ! flock -n -s "$lock" true 2>/dev/null
}

# tamblo_gbak ARGS...: Firebird's backup tool with the program's user; never
# waits for an answer on the terminal (a damaged backup file makes it ask for
# the next volume).
tamblo_gbak() {
  gbak -user "$TAMBLO_DB_USER" -password "$TAMBLO_DB_PASSWORD" "$@" </dev/null
}

# tamblo_isql DATABASE: runs the statements read from standard input.
tamblo_isql() {
  isql-fb -q -user "$TAMBLO_DB_USER" -password "$TAMBLO_DB_PASSWORD" "$1"
}

tamblo_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "Erro: o programa $tool não está instalado (pacote firebird3.0-utils)." >&2
      exit 2
    fi
  done
}
