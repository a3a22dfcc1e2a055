#!/usr/bin/env bash
# The package lists pass scripts/check-packages, and the check refuses the faults it is there for:
# a run list that names a test package, one that names a known service package, and (where it is
# installed here) a package that ships a service of its own although no list names it a service.
#   check_lists.sh SOURCE_DIR
set -uo pipefail
root=${1:?uso: check_lists.sh SOURCE_DIR}
check="$root/scripts/check-packages"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

if ! "$check"; then
  echo "FALLA: las listas del proyecto no pasan la verificación" >&2
  status=1
fi

# expect_refused NAME WANTED_TEXT RUN_LIST_LINES [SERVICES_FILE]
expect_refused() {
  local name=$1 wanted=$2 lines=$3 services=${4:-$root/scripts/packages-services.txt}
  printf '%s\n' "$lines" >"$tmp/run.txt"
  if QV_NO_CLOSURE=1 "$check" "$tmp/run.txt" "$root/scripts/packages-test.txt" "$services" 2>"$tmp/err.txt"; then
    echo "FALLA ($name): la verificación aceptó la lista" >&2
    status=1
  elif ! grep -q -- "$wanted" "$tmp/err.txt"; then
    echo "FALLA ($name): se esperaba \"$wanted\", se obtuvo:" >&2
    cat "$tmp/err.txt" >&2
    status=1
  fi
}

expect_refused "paquete de pruebas" "nombra libgtest-dev, que es de la lista de pruebas" $'cmake\nlibgtest-dev'
expect_refused "servidor conocido" "openssh-server inicia un servicio propio" $'cmake\n# a comment\nopenssh-server'
expect_refused "servidor de base de datos" "mariadb-server inicia un servicio propio" $'mariadb-client\nmariadb-server'
# A package that ships an enabled unit, found through its installed files alone.
: >"$tmp/none.txt"
if dpkg-query -W -f='${Status}' openssh-server 2>/dev/null | grep -q 'install ok installed'; then
  expect_refused "unidad instalada" "openssh-server (traído por la lista de ejecución) instala" "openssh-server" "$tmp/none.txt"
fi
exit $status
