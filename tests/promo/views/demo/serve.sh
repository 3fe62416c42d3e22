#!/usr/bin/env bash
# Serves the promotion demo on http://127.0.0.1:8765 (the hosts of the App template): the two
# configurations here and the placeholder pictures the content generator made for PromoDemo.
# Usage: tests/promo/views/demo/serve.sh [build dir, default build/release]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
build="${1:-$root/build/release}"
pictures="$build/content/generated/resources/Textures/PromoDemo"
[ -d "$pictures" ] || { echo "no $pictures: build the game first" >&2; exit 1; }
site="$(mktemp -d)"
trap 'rm -rf "$site"' EXIT
mkdir -p "$site/ad2/Texture" "$site/adtop/Texture"
cp "$here/AdConfig.json" "$site/ad2/"
cp "$here/AdTopConfig.json" "$site/adtop/"
for f in "$pictures"/*.png; do
    name="$(basename "$f" .png)"
    cp "$f" "$site/ad2/Texture/$name.png"
    cp "$f" "$site/adtop/Texture/$name.png"
    case "$name" in poster*) cp "$f" "$site/ad2/Texture/$name.jpg" ;; esac
done
exec python3 -m http.server 8765 --bind 127.0.0.1 --directory "$site"
