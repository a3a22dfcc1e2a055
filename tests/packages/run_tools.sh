#!/usr/bin/env bash
# Every tool of the build folder that a set-up command of scripts/ runs (build/bin/qv_...) is among
# the targets scripts/run builds, so that the README's commands work right after scripts/run.
#   run_tools.sh SOURCE_DIR
set -uo pipefail
root=${1:?uso: run_tools.sh SOURCE_DIR}
built=$(grep -E '^"\$root/scripts/build" ' "$root/scripts/run" | head -n1)
[ -n "$built" ] || { echo "scripts/run no compila nada con scripts/build"; exit 1; }
fail=0
for s in "$root"/scripts/*; do
  [ -f "$s" ] || continue
  case $(basename "$s") in run|build|test) continue ;; esac
  for tool in $(grep -oE 'bin/qv_[a-z0-9_]+|/qv_[a-z0-9_]+\}' "$s" | grep -oE 'qv_[a-z0-9_]+' | sort -u); do
    if ! grep -qw -- "$tool" <<<"$built"; then
      echo "scripts/$(basename "$s") usa $tool, que scripts/run no compila"; fail=1
    fi
  done
done
[ "$fail" = 0 ] && echo "scripts/run compila las herramientas de los comandos de configuración"
exit "$fail"
