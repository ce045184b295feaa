#!/usr/bin/env bash
# Checks that the window refuses to start with a clear message, without crashing:
#   expect-refusal.sh VANDOR SCENES "TEXT" [VAR=VALUE | -u VAR]...
# runs VANDOR on the scenes folder in the environment given (env arguments) and passes when it
# exits with code 2 and its error output contains TEXT and starts with the game's own message.
set -uo pipefail
vandor=$1 scenes=$2 text=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env "$@" "$vandor" --scenes "$scenes" --data-dir "$work/data" --frames 2 2>"$work/err"
code=$?
cat "$work/err"
if ((code != 2)); then
    echo "expected exit code 2, got $code" >&2
    exit 1
fi
if ! grep -qF -- "$text" "$work/err"; then
    echo "expected the message to contain: $text" >&2
    exit 1
fi
if [[ $(head -n 1 "$work/err") != "vandor: "* ]]; then
    echo "expected the game's own message first, with nothing from a library before it" >&2
    exit 1
fi
