#!/usr/bin/env bash
# scripts/run and Quelvorant.ini: the script writes the ini of the embedded server when there is
# none and brings up to date the one it wrote, but never touches an ini that names another
# server (nor starts the embedded server for it), and keeps the lines someone added to an ini
# that still names the embedded socket. scripts/run runs here beside stand-ins of the set-up,
# the build, the server and the program, which log what they were asked.
#   run_ini.sh SOURCE_DIR
set -uo pipefail
src=${1:?uso: run_ini.sh SOURCE_DIR}
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
mkdir -p "$t/root/scripts" "$t/build/bin" "$t/xdg"
cp "$src/scripts/run" "$t/root/scripts/run"
log="$t/log"
stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$t/root/scripts/$1"; chmod +x "$t/root/scripts/$1"; }
stub setup ':'
stub build ':'
stub dbserver 'echo "dbserver $*" >>"'"$log"'"; mkdir -p "$2"; echo "$QV_STUB_PORT"'
stub server-setup 'echo "server-setup $*" >>"'"$log"'"; [ -s "$3/report-password" ] || echo clavereportes >"$3/report-password"'
printf '#!/usr/bin/env bash\necho "quelvorant" >>"%s"\n' "$log" >"$t/build/bin/quelvorant"; chmod +x "$t/build/bin/quelvorant"
ini="$t/build/bin/Quelvorant.ini"
sock="$t/xdg/quelvorant/server/mysqld.sock"
fail=0
check() { if [ "$2" = "$3" ]; then :; else echo "FALLA: $1: se esperaba «$3», se obtuvo «$2»"; fail=1; fi; }
run() { : >"$log"; QV_STUB_PORT=$1 QV_BUILD_DIR="$t/build" XDG_DATA_HOME="$t/xdg" "$t/root/scripts/run" 2>"$t/err" || { echo "FALLA: scripts/run terminó con error"; cat "$t/err"; fail=1; }; }
expected() { printf '[Server]\nDRIVER=MariaDB\nPORT=%s\nDATABASE=quelvorant\nSERVER=%s\n\n[Reportes]\nPASSWORD=clavereportes\n' "$1" "$sock"; }

# No ini: the embedded server is set up and the ini written, readable only by its owner.
run 31001
check "ini nuevo" "$(cat "$ini")" "$(expected 31001)"
check "permisos del ini" "$(stat -c %a "$ini")" "600"
check "servidor arrancado" "$(grep -c '^dbserver start' "$log")" "1"
check "base preparada" "$(grep -c "^server-setup $sock quelvorant " "$log")" "1"
# Its own ini, unchanged: brought up to date (the server came back on another port).
run 31002
check "ini propio al día" "$(cat "$ini")" "$(expected 31002)"

# An ini someone changed that still names the embedded socket: its own sections stay, the port
# follows the server.
{ expected 31002; printf '\n[Correo]\nSERVIDOR=smtp.firma.com.ar\n'; } >"$ini"
run 31003
check "ini editado" "$(cat "$ini")" "$(expected 31003 | sed 's/^PORT=.*/PORT=31003/'; printf '\n[Correo]\nSERVIDOR=smtp.firma.com.ar')"

# Inis that name the firm's own server or cluster (as the README says to write them, and in
# the spellings the program reads alike): never rewritten, no embedded server started.
touch "$t/xdg/quelvorant/embedded" # the marker of earlier versions of the script
for own in \
  '[Server]\nDRIVER=MariaDB\nPORT=3306\nDATABASE=firma\nSERVER=db.firma.local\n\n[Reportes]\nPASSWORD=otra\n' \
  '[server]\r\n  server = "10.0.0.5,10.0.0.6:3307"\r\nport=3306\r\ndatabase=firma\r\n' \
  '[Reportes]\nPASSWORD=otra\n[Server]\nSERVER=/var/run/mysqld/mysqld.sock\nDATABASE=firma\n'; do
  printf "$own" >"$ini"
  before=$(sha256sum <"$ini")
  run 31004
  check "ini de otro servidor intacto" "$(sha256sum <"$ini")" "$before"
  check "sin servidor propio" "$(grep -c '^dbserver\|^server-setup' "$log")" "0"
  check "el programa abre" "$(grep -c '^quelvorant' "$log")" "1"
done
[ "$fail" = 0 ] && echo "scripts/run deja como está el Quelvorant.ini de otro servidor"
exit "$fail"
