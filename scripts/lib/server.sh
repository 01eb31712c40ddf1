# Puts the company database where a Firebird server serves it under the alias
# every terminal asks for, so no terminal depends on its own folders.
# Sourced by scripts/server (for the machine's real server) and by the network
# tests (for a private server of their own): both configure a server the same way.

TAMBLO_DB_ALIAS=ESTFBKESTRUM20
TAMBLO_DB_FILE=ESTFBKESTRUM20.FDB

# tamblo_serve_database CONF_DIR DATA_DIR LOCAL_DB INSTALLER [OWNER]
#   CONF_DIR   the server's configuration folder (its databases.conf)
#   DATA_DIR   where the server keeps the company database
#   LOCAL_DB   this machine's own database; moved to DATA_DIR when the server
#              has none yet, never copied (one file, so no second set of figures)
#   INSTALLER  tamblo-install-db, for an empty database when neither exists
#   OWNER      the user the server runs as (files are given to it); empty: as is
# Sets TAMBLO_SERVED to the served file and TAMBLO_CHANGED to 1 when anything changed.
tamblo_serve_database() {
  local conf="$1" data="$2" local_db="$3" installer="$4" owner="${5:-}"
  local target="$data/$TAMBLO_DB_FILE" registry="$conf/databases.conf" registered
  TAMBLO_CHANGED=0
  TAMBLO_SERVED="$target"

  registered=$(sed -n "s/^[[:space:]]*$TAMBLO_DB_ALIAS[[:space:]]*=[[:space:]]*//p" "$registry" 2>/dev/null | head -n1 | sed 's/[[:space:]]*$//')
  if [ -n "$registered" ] && [ "$registered" != "$target" ]; then
    # Someone pointed the alias elsewhere on purpose: that file is the company's.
    echo "O apelido $TAMBLO_DB_ALIAS já aponta para $registered; nada foi alterado."
    TAMBLO_SERVED="$registered"
    return 0
  fi

  mkdir -p "$data" || return 1
  if [ -e "$target" ]; then
    if [ -e "$local_db" ] && [ "$(readlink -f "$local_db")" != "$(readlink -f "$target")" ]; then
      echo "Aviso: o servidor já tem $target; o banco local $local_db ficou onde está e não será usado."
    fi
  elif [ -e "$local_db" ]; then
    mv "$local_db" "$target" || return 1
    echo "Banco de dados desta máquina movido para $target."
    TAMBLO_CHANGED=1
  else
    local tmp
    tmp=$(mktemp -d) || return 1
    if ! "$installer" --root "$tmp" >/dev/null; then
      rm -rf "$tmp"
      echo "Erro: não foi possível criar o banco de dados vazio." >&2
      return 1
    fi
    mv "$tmp/Estoque/$TAMBLO_DB_FILE" "$target" && rm -rf "$tmp" || return 1
    echo "Banco de dados vazio criado em $target."
    TAMBLO_CHANGED=1
  fi
  if [ -n "$owner" ]; then
    chown "$owner:$owner" "$data" "$target" && chmod 0660 "$target" || return 1
  fi

  if [ -z "$registered" ]; then
    # A last line without its newline would swallow the alias.
    if [ -s "$registry" ] && [ -n "$(tail -c1 "$registry")" ]; then echo >>"$registry"; fi
    printf '%s = %s\n' "$TAMBLO_DB_ALIAS" "$target" >>"$registry" || return 1
    # A running server re-reads databases.conf only when its modification time,
    # in whole seconds, has changed: one that read it earlier in this same second
    # would never see the alias. A time a second ahead is always new to it.
    touch -d "@$(($(date +%s) + 1))" "$registry" || return 1
    echo "Apelido $TAMBLO_DB_ALIAS registrado em $registry."
    TAMBLO_CHANGED=1
  fi
  return 0
}
