#!/usr/bin/env bash
# A running program that receives SIGTERM, SIGINT or SIGHUP (a desktop logout, a
# shutdown, Ctrl+C, a closed terminal) ends within seconds with status 0 and
# leaves its database sound, whatever window is open at that moment.
set -euo pipefail
racine=$1 programme=$2 base=$3
. "$racine/scripts/firebird-env"
export QT_QPA_PLATFORM=offscreen

dossier=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$dossier"' EXIT

echec=0
for signal in TERM INT HUP; do
  maison="$dossier/$signal"
  mkdir -p "$maison Data"
  cp "$base" "$maison Data/ROVANTIS.FDB"
  ROVANTIS_HOME="$maison" "$programme" >"$dossier/$signal.log" 2>&1 &
  pid=$!
  # The lock file appears once the program runs; the rest of the start-up
  # (connection, upgrade, first-use window) is given a few seconds.
  for _ in $(seq 100); do [ -e "$maison/Rovantis.lock" ] && break; sleep 0.1; done
  sleep 4
  kill -s "$signal" "$pid"
  fini=0
  for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || { fini=1; break; }; sleep 0.1; done
  if [ $fini = 0 ]; then
    echo "SIG$signal: the program is still running 15 s after the signal" >&2
    kill -9 "$pid"; wait "$pid" 2>/dev/null || true; pid=""; echec=1; continue
  fi
  statut=0; wait "$pid" || statut=$?
  pid=""
  if [ "$statut" != 0 ]; then
    echo "SIG$signal: exit status $statut instead of 0" >&2; cat "$dossier/$signal.log" >&2; echec=1
  fi
  verification=$(gfix -v -full -user SYSDBA "$maison Data/ROVANTIS.FDB" 2>&1) || {
    echo "SIG$signal: gfix failed: $verification" >&2; echec=1; }
  if [ -n "$verification" ]; then echo "SIG$signal: gfix found: $verification" >&2; echec=1; fi
done
[ $echec = 0 ] && echo "signals ok"
exit $echec
