#!/usr/bin/env bash
# A running program that receives SIGTERM, SIGINT or SIGHUP (a desktop logout, a
# shutdown, Ctrl+C, a closed terminal) ends within seconds with status 0 and
# leaves its database sound: once while a start-up dialog waits for an answer,
# once in the main window.
set -euo pipefail
racine=$1 programme=$2 base=$3
. "$racine/scripts/firebird-env"
export QT_QPA_PLATFORM=offscreen

dossier=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$dossier"' EXIT
echec=0

# Starts the program on the installation $1, waits until it has its database
# open and a little more, sends signal $2, and checks the end and the database.
essayer() {
  local maison=$1 signal=$2 cas=$3
  ROVANTIS_HOME="$maison" "$programme" >"$dossier/journal" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    ls -l "/proc/$pid/fd" 2>/dev/null | grep -q 'ROVANTIS.FDB' && break
    sleep 0.1
  done
  sleep 2
  kill -s "$signal" "$pid"
  local fini=0
  for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || { fini=1; break; }; sleep 0.1; done
  if [ $fini = 0 ]; then
    echo "SIG$signal ($cas): still running 15 s after the signal" >&2
    kill -9 "$pid"; wait "$pid" 2>/dev/null || true; pid=""; echec=1; return
  fi
  local statut=0; wait "$pid" || statut=$?
  pid=""
  if [ "$statut" != 0 ]; then
    echo "SIG$signal ($cas): exit status $statut instead of 0" >&2; cat "$dossier/journal" >&2; echec=1
  fi
  local verification
  verification=$(gfix -v -full -user SYSDBA "$maison Data/ROVANTIS.FDB" 2>&1) || {
    echo "SIG$signal ($cas): gfix failed: $verification" >&2; echec=1; }
  if [ -n "$verification" ]; then echo "SIG$signal ($cas): gfix found: $verification" >&2; echec=1; fi
}

for signal in TERM INT HUP; do
  maison="$dossier/$signal"
  mkdir -p "$maison Data"
  cp "$base" "$maison Data/ROVANTIS.FDB"
  # First start in English: the getting-started window's question is open.
  essayer "$maison" "$signal" "start-up dialog open"
  # The workstation settings now exist; in Spanish that window is not shown and
  # the program reaches its main window.
  LC_ALL=C sed -i 's/ANG/ESP/' "$maison/ConfigPoste.cfg"
  essayer "$maison" "$signal" "main window"
done
[ $echec = 0 ] && echo "signals ok"
exit $echec
