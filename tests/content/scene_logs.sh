#!/bin/sh
# Runs one build-list scene headless for 300 frames and fails on any warning or error line of the game's own
# that the allowed table does not name for that scene (or for every scene, "*").
# usage: scene_logs.sh GAME SCENE ALLOWED_FILE
game=$1
scene=$2
allowed=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$("$game" --headless --frames 300 --scene "$scene" --data-dir "$data" 2>&1)
rc=$?
if [ $rc -ne 0 ]; then
    echo "$out" | tail -20
    echo "scene $scene exited $rc"
    exit 1
fi
bad=0
echo "$out" | grep -E '^\[(warning|error|exception|assertion)\] ' | while IFS= read -r line; do
    text=${line#*] }
    ok=0
    # Table lines: SCENE|TEXT|REASON; a line is allowed when its text contains TEXT.
    while IFS='|' read -r s t reason; do
        case "$s" in ''|'#'*) continue ;; esac
        if [ "$s" = "*" ] || [ "$s" = "$scene" ]; then
            case "$text" in *"$t"*) ok=1; break ;; esac
        fi
    done < "$allowed"
    if [ $ok -eq 0 ]; then
        echo "unexpected in $scene: $line"
        echo x
    fi
done | tee /dev/stderr | grep -qx x && bad=1
exit $bad
