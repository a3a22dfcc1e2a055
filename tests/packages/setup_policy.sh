#!/usr/bin/env bash
# scripts/setup with stand-ins for apt-get, dpkg and sudo: while the test list installs, the policy
# file answers 101 and is executable; afterwards the machine's own is back as it was, or none is
# left, also when the install fails; the run list alone never writes one.
#   setup_policy.sh SOURCE_DIR
set -uo pipefail
root=${1:?uso: setup_policy.sh SOURCE_DIR}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
# Nothing is installed; apt-get notes what the policy said when it ran, and fails on demand.
cat >"$tmp/bin/dpkg-query" <<'S'
#!/bin/sh
exit 1
S
cat >"$tmp/bin/dpkg" <<'S'
#!/bin/sh
exit 0
S
cat >"$tmp/bin/sudo" <<'S'
#!/bin/sh
exec "$@"
S
cat >"$tmp/bin/apt-get" <<'S'
#!/bin/sh
[ "$1" = update ] && exit 0
if [ -x "$QV_POLICY_RC" ]; then "$QV_POLICY_RC" ssh start; echo "$?" >"$QV_POLICY_SEEN"; else echo none >"$QV_POLICY_SEEN"; fi
exit "${QV_APT_FAILS:-0}"
S
chmod +x "$tmp/bin/"*
export PATH="$tmp/bin:$PATH" QV_POLICY_RC="$tmp/policy-rc.d" QV_POLICY_SEEN="$tmp/seen"
status=0
fail() { echo "FALLA: $*" >&2; status=1; }

# No policy of the machine's own, and the install fails.
QV_APT_FAILS=100 "$root/scripts/setup" --tests >/dev/null 2>&1 && fail "la instalación fallida no falló"
[ "$(cat "$tmp/seen")" = 101 ] || fail "durante la instalación la política respondió $(cat "$tmp/seen")"
[ -e "$QV_POLICY_RC" ] && fail "quedó la política después de una instalación fallida"

# The machine's own policy is put back as it was.
printf '#!/bin/sh\nexit 0\n' >"$QV_POLICY_RC"
chmod 750 "$QV_POLICY_RC"
"$root/scripts/setup" --tests >/dev/null 2>&1 || fail "la instalación falló"
[ "$(cat "$tmp/seen")" = 101 ] || fail "con una política propia, durante la instalación respondió $(cat "$tmp/seen")"
[ "$(cat "$QV_POLICY_RC")" = "$(printf '#!/bin/sh\nexit 0')" ] || fail "la política propia no volvió"
[ "$(stat -c %a "$QV_POLICY_RC")" = 750 ] || fail "la política propia volvió con otros permisos"

# The run list alone: no policy written.
rm -f "$QV_POLICY_RC"
"$root/scripts/setup" >/dev/null 2>&1 || fail "la instalación de la lista de ejecución falló"
[ "$(cat "$tmp/seen")" = none ] || fail "la lista de ejecución escribió una política"
exit $status
